#pragma once
#include "common/FolderCollection.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

class FileList;
class MessageService;

// The pieces of the folder scan, shared with drag and drop and the samples.
namespace AddFolder {

// Extends folders in place with every qualifying folder below them, level by
// level: the given folders, then all qualifying folders one level below
// them, then two levels below, and so on. Symbolic links to folders are
// followed, but no real folder is taken twice in one walk, so link cycles end
// and no file is listed twice through them. A folder that cannot be read or
// has vanished is removed quietly; other failures are reported at
// "AddFolder.GetSubDirectories2016". Pending window events are pumped now and
// then, so the window stays responsive during a long walk.
void GetSubDirectories2016(FolderCollection &folders, bool deeper, MessageService &messages);

// The names (without folder) of the files in folder that match the wildcard
// pattern ("*" any run, "?" one character), ignoring case; "*.*" matches every
// name. Hidden files included, directories excluded. The names come sorted,
// ignoring case first; an unreadable or missing folder gives an empty list.
QStringList ListFilesInFolder(const QString &folder, const QString &pattern);

// True when a folder name holds a character that the system's single-byte
// code page cannot carry, a control character (codes below 32 and 127 to
// 159) or a "?". False for an empty name.
bool HasUnsupportedCharacters(const QString &name);

// True for an existing path that is not a directory; the file is not opened.
bool FileExistsByHandle(const QString &path);

// The attribute value of a path as the walk compares it: a sum of 2 (hidden),
// 4 (system), 16 (directory), 32 (archive) and 1024 (alias, a symbolic link).
// On POSIX, hidden is a name beginning with "." and system and archive are
// never set. -1 when the path cannot be examined.
int GetAttributes(const QString &path);

// The per-file rule: folder without its trailing separator, and a file name.
// Skips names beginning with "~", paths that are no existing file and files
// whose attribute value is exactly 34 (archive and hidden); appends the rest
// through NormalizeBackslashes. No duplicate test.
void AddFileIfWanted(FileList &list, const QString &folder, const QString &name);
// The per-file rule without the list: the path that it would append, or "".
QString WantedFilePath(const QString &folder, const QString &name);

// Keeps the window alive during long work on the user-interface thread:
// pump() hands pending window events to their handlers when a few
// milliseconds have passed since the last time (and at its first call), so
// that calling it often costs next to nothing.
class EventPump
{
public:
    void pump();

private:
    QElapsedTimer m_sincePump;
};

} // namespace AddFolder
