/*
 * Holds the path and file helpers of Main. The separator comes from the style argument, so Windows
 * and POSIX rules both run on either platform. The program folder can be replaced by one
 * function-local static, which SetProgramFolder writes and ProgramFolder reads.
 */
#include "Main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Main {

namespace {

QString &programFolderOverride()
{
    // Empty means no override, so ProgramFolder falls back to the application's folder.
    static QString folder;
    return folder;
}

// Each run of m separators becomes ceil(m/2), pairs replaced left to right.
QString collapsePairs(QStringView text, QChar separator)
{
    QString result;
    result.reserve(text.size());
    qsizetype run = 0;
    for (QChar c : text) {
        if (c == separator) {
            ++run;
            // Odd places in a run are kept. A run of 3 keeps the first and third, giving 2, which
            // is ceil(3/2).
            if (run % 2 == 1)
                result += c;
        } else {
            run = 0;
            result += c;
        }
    }
    return result;
}

} // namespace

bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).lastModified().isValid();
}

bool FolderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString GetFolderOfPath(const QString &path, PathStyle style)
{
    const qsizetype last = path.lastIndexOf(Separator(style));
    // With no separator, lastIndexOf gives -1 and the folder is empty.
    return last < 0 ? QString() : path.left(last + 1);
}

QString GetFileNameOfPath(const QString &path, PathStyle style)
{
    // A missing separator gives -1, so mid(0) returns the whole path.
    return path.mid(path.lastIndexOf(Separator(style)) + 1);
}

QString StripExtension(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // A dot at 0 keeps ".profile" whole. The dot is sought over the whole path, so "a.b\c" becomes
    // "a".
    return dot <= 0 ? path : path.left(dot);
}

void DeleteFileQuietly(const QString &path)
{
    // Folders are skipped, and the result of QFile::remove is ignored.
    if (!path.isEmpty() && !QFileInfo(path).isDir())
        QFile::remove(path);
}

QString NormalizeBackslashes(const QString &path, PathStyle style)
{
    const QChar separator = Separator(style);
    qsizetype leading = 0;
    while (leading < path.size() && path.at(leading) == separator)
        ++leading;
    // Example on Windows: \\\srv\\x becomes \\srv\x. The leading run of three is forced to two,
    // and the inner pair collapses to one.
    if (leading == 0)
        return collapsePairs(path, separator);
    const QString prefix(style == PathStyle::Windows ? 2 : 1, separator);
    return prefix + collapsePairs(QStringView(path).mid(leading), separator);
}

QString JoinPath(const QString &folder, const QString &name, PathStyle style)
{
    return folder + Separator(style) + name;
}

QString PathInFolder(const QString &folder, const QString &name, PathStyle style)
{
    return folder.endsWith(Separator(style)) ? folder + name : JoinPath(folder, name, style);
}

QString ProgramFolder()
{
    if (!programFolderOverride().isEmpty())
        return programFolderOverride();
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void SetProgramFolder(const QString &folder)
{
    programFolderOverride() = folder;
}

QString TempFolder()
{
    const QString fromEnvironment = qEnvironmentVariable("TEMP");
    QString folder = fromEnvironment.isEmpty() ? QDir::tempPath() : fromEnvironment;
    folder = QDir::toNativeSeparators(folder);
    // The size > 1 check keeps a root such as "/" from becoming empty.
    while (folder.size() > 1 && folder.endsWith(Separator()))
        folder.chop(1);
    return folder;
}

} // namespace Main
