#include "AddFolder.h"

namespace AddFolder {

void GetSubDirectories2016(FolderCollection &, bool, MessageService &) {}
QStringList ListFilesInFolder(const QString &, const QString &) { return {}; }
bool HasUnsupportedCharacters(const QString &) { return false; }
bool FileExistsByHandle(const QString &) { return false; }
void AddFileIfWanted(FileList &, const QString &, const QString &) {}

} // namespace AddFolder
