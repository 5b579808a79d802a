#include "BrowseForFolder.h"

#include "common/Services.h"

namespace AddFolder {

QString BrowseForFolder(DialogService &dialogs, const QString &prompt, const QString &initialFolder)
{
    return dialogs.getExistingDirectory(prompt, initialFolder);
}

} // namespace AddFolder
