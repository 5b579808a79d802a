#pragma once
#include <QChar>
#include <QString>

// Path and file procedures shared by the whole program. Paths are texts; the
// platform's separator joins folders ("\" on Windows, "/" on POSIX). The rules
// are written once and take the style as a parameter, so that both platforms'
// cases are tested on either.
namespace Main {

enum class PathStyle { Windows, Posix };

#ifdef Q_OS_WIN
inline constexpr PathStyle NativePathStyle = PathStyle::Windows;
#else
inline constexpr PathStyle NativePathStyle = PathStyle::Posix;
#endif

constexpr QChar Separator(PathStyle style = NativePathStyle)
{
    return style == PathStyle::Windows ? QChar(u'\\') : QChar(u'/');
}

// True when the path's last-modified date can be read: also for a folder.
bool FileExists(const QString &path);
// True when the path names an existing directory.
bool FolderExists(const QString &path);
// Up to and including the last separator; "" when there is none.
QString GetFolderOfPath(const QString &path, PathStyle style = NativePathStyle);
// After the last separator; the whole path when there is none.
QString GetFileNameOfPath(const QString &path, PathStyle style = NativePathStyle);
// Without the last "." and what follows, searched over the whole path;
// unchanged when there is no "." or the last one is the first character.
QString StripExtension(const QString &path);
// Deletes a file; every failure is ignored.
void DeleteFileQuietly(const QString &path);
// Collapses doubled separators: a run of m becomes ceil(m/2). A leading run
// becomes exactly two on Windows (\\server\share) and one on POSIX.
QString NormalizeBackslashes(const QString &path, PathStyle style = NativePathStyle);

// folder + separator + name, with nothing collapsed.
QString JoinPath(const QString &folder, const QString &name, PathStyle style = NativePathStyle);
// The name inside the folder: one separator between them, whether or not the
// folder ends in one.
QString PathInFolder(const QString &folder, const QString &name, PathStyle style = NativePathStyle);

// The folder that holds the running program, without a trailing separator.
QString ProgramFolder();
// Tests place the program's own files (pointers, samples) in a folder of their own.
void SetProgramFolder(const QString &folder);

// T: the value of TEMP when it is set and not empty, otherwise the platform's
// temp folder; without a trailing separator.
QString TempFolder();

} // namespace Main
