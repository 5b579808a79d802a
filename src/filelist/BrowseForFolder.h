#pragma once
#include "common/Main.h"

#include <QString>

class DialogService;

namespace AddFolder {

// Shows the modal folder chooser of the main window with the prompt,
// starting at initialFolder when it exists. Returns the chosen folder with
// the platform's separators and without a trailing separator (except for a
// file-system root such as "/" or "D:\"), or "" when nothing was chosen.
QString BrowseForFolder(DialogService &dialogs, const QString &prompt, const QString &initialFolder);

// The chooser's answer in the form that BrowseForFolder returns.
QString ChosenFolderForm(const QString &path, Main::PathStyle style = Main::NativePathStyle);

} // namespace AddFolder
