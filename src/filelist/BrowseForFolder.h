#pragma once
#include <QString>

class DialogService;

namespace AddFolder {

// Shows the modal folder chooser with the prompt, starting at initialFolder
// when it exists. Returns the chosen folder without a trailing separator
// (except for a file-system root), or "" when nothing was chosen.
QString BrowseForFolder(DialogService &dialogs, const QString &prompt, const QString &initialFolder);

} // namespace AddFolder
