#pragma once
#include "common/FolderCollection.h"

#include <QString>
#include <QStringList>

class FileList;
class MessageService;

// The pieces of the folder scan, shared with drag and drop and the samples.
namespace AddFolder {

// Extends folders in place with every qualifying folder below them, level by level.
void GetSubDirectories2016(FolderCollection &folders, bool deeper, MessageService &messages);
// The names (without folder) of the files in folder that match the wildcard
// pattern, ignoring case; hidden files included, directories excluded.
QStringList ListFilesInFolder(const QString &folder, const QString &pattern);
// True when a folder name holds a control character or a "?".
bool HasUnsupportedCharacters(const QString &name);
// True for an existing path that is not a directory.
bool FileExistsByHandle(const QString &path);
// The per-file rule: folder without its trailing separator, and a file name.
void AddFileIfWanted(FileList &list, const QString &folder, const QString &name);

} // namespace AddFolder
