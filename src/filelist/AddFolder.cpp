#include "AddFolder.h"

#include "common/ErrorReport.h"
#include "common/Main.h"
#include "filelist/FileList.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <utility>

#ifdef Q_OS_UNIX
#include <climits>
#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>
#endif

namespace AddFolder {

namespace {

// How often the walk hands pending window events to their handlers.
constexpr qint64 PumpIntervalMs = 5;

// Attribute values that the walk compares whole.
constexpr int HiddenSystemFolder = 22;   // directory, system, hidden
constexpr int HiddenSystemAlias = 1046;  // alias, directory, system, hidden
constexpr int HiddenArchiveFile = 34;    // archive, hidden

// Error numbers that remove a folder from the walk quietly.
constexpr int PermissionDenied = 70;
constexpr int PathNotFound = 76;

#ifdef Q_OS_UNIX
constexpr qsizetype MaxPathBytes = PATH_MAX;
constexpr qsizetype MaxNameBytes = NAME_MAX;
#else
constexpr qsizetype MaxPathBytes = 260;
constexpr qsizetype MaxNameBytes = 259;
#endif

// --- One folder's entries, straight from the file system ---------------------

enum class EntryType { File, Directory, Link, Unknown };

struct Entry
{
    QString name;
    EntryType type;
};

struct Listing
{
    QList<Entry> entries;
    int error = 0;  // 0, PermissionDenied, PathNotFound or -1 for any other failure
};

// Case-insensitive first, so that "b" and "B" stand together; the exact
// comparison decides ties, so the order never depends on the file system.
bool nameLess(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

// What a listing is for: the walk needs only the entries that may be folders.
enum class Wanted { Everything, FoldersOnly };

// The name of a file-system entry, or "" when its bytes do not survive the
// round trip through text (invalid in the file system's encoding): no path
// could reach it.
QString entryName(const char *raw)
{
    const QByteArray bytes = QByteArray::fromRawData(raw, qsizetype(qstrlen(raw)));
    QString name = QFile::decodeName(bytes);
    bool ascii = true;
    for (const char c : bytes) {
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (!ascii && QFile::encodeName(name) != bytes)
        return {};
    return name;
}

// The entries of a folder but "." and "..", hidden ones included, sorted by
// name.
Listing readFolder(const QString &folder, Wanted wanted = Wanted::Everything)
{
    Listing listing;
#ifdef Q_OS_UNIX
    const QByteArray encoded = QFile::encodeName(folder);
    DIR *dir = ::opendir(encoded.constData());
    if (!dir) {
        if (errno == EACCES || errno == EPERM)
            listing.error = PermissionDenied;
        else if (errno == ENOENT || errno == ENOTDIR)
            listing.error = PathNotFound;
        else
            listing.error = -1;
        return listing;
    }
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(dir);
        if (!entry) {
            if (errno != 0)
                listing.error = -1;
            break;
        }
        const char *raw = entry->d_name;
        if (raw[0] == '.' && (raw[1] == '\0' || (raw[1] == '.' && raw[2] == '\0')))
            continue;
        EntryType type = EntryType::File;
        switch (entry->d_type) {
        case DT_DIR: type = EntryType::Directory; break;
        case DT_LNK: type = EntryType::Link; break;
        case DT_UNKNOWN: type = EntryType::Unknown; break;
        default: type = EntryType::File; break;  // files, pipes, devices: no directories
        }
        if (type == EntryType::File && wanted == Wanted::FoldersOnly)
            continue;
        QString name = entryName(raw);
        if (name.isEmpty())
            continue;
        listing.entries.append({std::move(name), type});
    }
    ::closedir(dir);
#else
    const QFileInfo info(folder);
    if (!info.isDir()) {
        listing.error = PathNotFound;
        return listing;
    }
    if (!info.isReadable()) {
        listing.error = PermissionDenied;
        return listing;
    }
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo entry = it.fileInfo();
        const EntryType type = entry.isSymLink() ? EntryType::Link
            : entry.isDir()                      ? EntryType::Directory
                                                 : EntryType::File;
        if (type == EntryType::File && wanted == Wanted::FoldersOnly)
            continue;
        listing.entries.append({entry.fileName(), type});
    }
#endif
    std::sort(listing.entries.begin(), listing.entries.end(),
              [](const Entry &a, const Entry &b) { return nameLess(a.name, b.name); });
    return listing;
}

// --- Which real folder a path is --------------------------------------------

#ifdef Q_OS_UNIX
using FolderKey = std::pair<quint64, quint64>;  // device, inode

bool folderKey(const QString &path, FolderKey *key, bool *isFolder)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    *isFolder = S_ISDIR(st.st_mode);
    *key = {quint64(st.st_dev), quint64(st.st_ino)};
    return true;
}
#else
using FolderKey = QString;

bool folderKey(const QString &path, FolderKey *key, bool *isFolder)
{
    const QFileInfo info(path);
    if (!info.exists())
        return false;
    *isFolder = info.isDir();
    *key = info.canonicalFilePath();
    return !key->isEmpty();
}
#endif

// --- What a path is, with as few questions to the file system as possible ---

struct PathKind
{
    bool exists = false;  // the path or, for a link, its target
    bool isDirectory = false;
    bool isLink = false;
};

PathKind examine(const QString &path)
{
    PathKind kind;
    if (path.isEmpty())
        return kind;
#ifdef Q_OS_UNIX
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st;
    if (::lstat(encoded.constData(), &st) != 0)
        return kind;
    if (S_ISLNK(st.st_mode)) {
        kind.isLink = true;
        if (::stat(encoded.constData(), &st) != 0)
            return kind;
    }
    kind.exists = true;
    kind.isDirectory = S_ISDIR(st.st_mode);
#else
    const QFileInfo info(path);
    kind.isLink = info.isSymLink();
    kind.exists = info.exists();
    kind.isDirectory = kind.exists && info.isDir();
#endif
    return kind;
}

QString withoutTrailingSeparators(const QString &path)
{
    QString result = path;
    while (result.size() > 1 && result.endsWith(Main::Separator()))
        result.chop(1);
    return result;
}

bool isHiddenName(const QString &path)
{
#ifdef Q_OS_UNIX
    const QString name = Main::GetFileNameOfPath(path);
    return name.startsWith(QLatin1Char('.')) && name != QLatin1String(".") && name != QLatin1String("..");
#else
    return QFileInfo(path).isHidden();
#endif
}

int attributesOf(const QString &path, const PathKind &kind)
{
    if (!kind.exists && !kind.isLink)
        return -1;
    int attributes = 0;
    if (isHiddenName(path))
        attributes += 2;
    if (kind.isDirectory)
        attributes += 16;
    if (kind.isLink)
        attributes += 1024;
    return attributes;
}

// --- Wildcard match, ignoring case -------------------------------------------

class NameMatcher
{
public:
    explicit NameMatcher(const QString &pattern)
    {
        // "*.*" matches every name, also one without a dot.
        if (pattern == QLatin1String("*") || pattern == QLatin1String("*.*")) {
            m_kind = Kind::All;
            return;
        }
        // "*.webm" and the like: a plain ending.
        const QStringView tail = QStringView(pattern).mid(1);
        if (pattern.startsWith(QLatin1Char('*')) && !tail.contains(QLatin1Char('*'))
            && !tail.contains(QLatin1Char('?'))) {
            m_kind = Kind::Suffix;
            m_suffix = tail.toString();
            return;
        }
        QString expression;
        for (const QChar c : pattern) {
            if (c == QLatin1Char('*'))
                expression += QStringLiteral(".*");
            else if (c == QLatin1Char('?'))
                expression += QLatin1Char('.');
            else
                expression += QRegularExpression::escape(QString(c));
        }
        m_kind = Kind::Expression;
        m_expression.setPattern(QRegularExpression::anchoredPattern(expression));
        m_expression.setPatternOptions(QRegularExpression::CaseInsensitiveOption
                                       | QRegularExpression::DotMatchesEverythingOption);
    }

    bool matches(const QString &name) const
    {
        switch (m_kind) {
        case Kind::All: return true;
        case Kind::Suffix: return name.endsWith(m_suffix, Qt::CaseInsensitive);
        case Kind::Expression: return m_expression.match(name).hasMatch();
        }
        return false;
    }

private:
    enum class Kind { All, Suffix, Expression };
    Kind m_kind = Kind::All;
    QString m_suffix;
    QRegularExpression m_expression;
};

// --- The walk -----------------------------------------------------------------

bool isRootFolder(const QString &folder)
{
#ifdef Q_OS_UNIX
    return !folder.isEmpty() && withoutTrailingSeparators(folder) == QLatin1String("/");
#else
    return QDir(withoutTrailingSeparators(folder)).isRoot();
#endif
}

// A folder whose sub-folders are looked at: the root of a file system
// always, any other folder unless it is a hidden system folder. kind is what
// examine() said of the folder.
bool isWalkable(const QString &folder, const PathKind &kind)
{
    if (isRootFolder(folder))
        return true;
    const int attributes = attributesOf(withoutTrailingSeparators(folder), kind);
    return attributes != HiddenSystemAlias && attributes != HiddenSystemFolder;
}

bool fitsPath(const QString &path)
{
    return QFile::encodeName(path).size() < MaxPathBytes;
}

struct Walk
{
    Walk(MessageService &messages)
        : report(messages, QStringLiteral("AddFolder.GetSubDirectories2016"), QStringLiteral("PirrowTitle"))
    {
    }

    ErrorReport report;
    EventPump events;
    QSet<FolderKey> seen;  // the real folders taken in this walk

    // True the first time a real folder is met in this walk.
    bool isNew(const QString &path)
    {
        FolderKey key;
        bool isFolder = false;
        if (!folderKey(path, &key, &isFolder) || !isFolder)
            return false;
        if (seen.contains(key))
            return false;
        seen.insert(key);
        return true;
    }
};

// Step 2 over one level: the qualifying direct sub-folders of each folder of
// given, in order. A folder whose sub-folders cannot be listed because it is
// refused or gone is removed from given.
FolderCollection findSubFolders(FolderCollection &given, Walk &walk)
{
    ErrorReport &report = walk.report;
    FolderCollection found;
    const FolderCollection folders = given;  // given may lose items on the way
    for (const QString &folder : folders) {                                             // 106
        PathKind kind;  // also the folder object's answers
        if (!report.test(108, [&] {                                                     // 108, 110
                kind = examine(folder);
                return kind.isDirectory && fitsPath(folder);
            }))
            continue;
        walk.events.pump();                                                             // 112, 114
        if (!report.test(116, [&] { return isWalkable(folder, kind); }))                // 116
            continue;

        // 118 to 136; a failure here concerns this folder alone (138 to 148).
        const Listing listing = readFolder(folder, Wanted::FoldersOnly);
        if (listing.error == PermissionDenied || listing.error == PathNotFound) {
            const qsizetype at = given.indexOf(folder);
            if (at >= 0)
                given.removeAt(at);
        }
        for (const Entry &entry : listing.entries) {
            walk.events.pump();                                                         // 120
            const QString &name = entry.name;                                           // 122
            if (entry.type == EntryType::File)
                continue;
            if (QFile::encodeName(name).size() > MaxNameBytes)                         // 124
                continue;
            if (HasUnsupportedCharacters(name))                                        // 126
                continue;
            if (name.contains(QLatin1Char('?')))                                       // 128
                continue;
            if (name == QLatin1String(".") || name == QLatin1String(".."))             // 130
                continue;
            const QString subFolder = folder + name + Main::Separator();               // 132, 134
            if (walk.isNew(subFolder))
                found.append(subFolder);
        }
    }
    return found;
}

} // namespace

void EventPump::pump()
{
    if (m_sincePump.isValid() && m_sincePump.elapsed() < PumpIntervalMs)
        return;
    QCoreApplication::processEvents();
    m_sincePump.start();
}

void GetSubDirectories2016(FolderCollection &folders, bool deeper, MessageService &messages)
{
    Walk walk(messages);                                                                // 100 to 104
    walk.report.run(104, [&] {
        for (const QString &folder : std::as_const(folders))
            walk.isNew(folder);
    });

    // 106 to 148 for the given folders, then 150: the same for each level
    // found, one level further down each time, until a level finds nothing.
    QList<FolderCollection> levels;
    walk.report.run(106, [&] { levels.append(findSubFolders(folders, walk)); });
    walk.report.run(150, [&] {
        while (deeper && !levels.isEmpty() && !levels.last().isEmpty()) {
            FolderCollection next = findSubFolders(levels.last(), walk);
            if (next.isEmpty())
                break;
            levels.append(std::move(next));
        }
    });

    // 152 to 160: the found folders that still exist and are no hidden system
    // folders join the given collection, level by level.
    for (const FolderCollection &level : std::as_const(levels)) {
        for (const QString &folder : level) {                                           // 152
            PathKind kind;
            if (!walk.report.test(154, [&] {
                    kind = examine(folder);
                    return kind.isDirectory;
                }))
                continue;
            walk.events.pump();                                                         // 156
            if (!walk.report.test(158, [&] { return isWalkable(folder, kind); }))
                continue;
            walk.report.run(160, [&] { folders.append(folder); });
        }
    }
}

QStringList ListFilesInFolder(const QString &folder, const QString &pattern)
{
    QString base = folder;
    if (!base.endsWith(Main::Separator()))
        base += Main::Separator();
    const NameMatcher matcher(pattern);
    QStringList names;
    const Listing listing = readFolder(base);
    for (const Entry &entry : listing.entries) {
        if (!matcher.matches(entry.name))
            continue;
        // The listing knows plain files and folders already; links and
        // entries of unknown type are looked at.
        const bool isFile = entry.type == EntryType::File
            || (entry.type != EntryType::Directory && FileExistsByHandle(base + entry.name));
        if (isFile)
            names.append(entry.name);
    }
    return names;
}

bool HasUnsupportedCharacters(const QString &name)
{
    for (const QChar c : name) {
        int code = c.unicode();
#ifdef Q_OS_WIN
        // The character's code in the system's ANSI code page: "?" when the
        // page cannot carry it, negative for a double-byte character.
        const QByteArray local = QString(c).toLocal8Bit();
        if (local.size() != 1)
            code = local.isEmpty() ? 63 : -1;
        else
            code = uchar(local.at(0));
#endif
        if (code < 32 || (code >= 127 && code <= 159) || code == 63)
            return true;
    }
    return false;
}

bool FileExistsByHandle(const QString &path)
{
    const PathKind kind = examine(path);
    return kind.exists && !kind.isDirectory;
}

int GetAttributes(const QString &path)
{
    const QString bare = withoutTrailingSeparators(path);
    return attributesOf(bare, examine(bare));
}

QString WantedFilePath(const QString &folder, const QString &name)
{
    if (name.startsWith(QLatin1Char('~')))                                              // 132
        return {};
    const QString path = Main::JoinPath(folder, name);                                  // 134
    const PathKind kind = examine(path);                                                // 138
    if (!kind.exists || kind.isDirectory)
        return {};
    if (attributesOf(path, kind) == HiddenArchiveFile)
        return {};
    return Main::NormalizeBackslashes(path);
}

void AddFileIfWanted(FileList &list, const QString &folder, const QString &name)
{
    const QString path = WantedFilePath(folder, name);
    if (!path.isEmpty())
        list.append(path);
}

} // namespace AddFolder
