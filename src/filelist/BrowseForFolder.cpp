/*
 * Brings the folder chooser's answer into one form: the platform's separators, a bare drive letter
 * turned into its root, and trailing separators removed except on a root. BrowseForFolder asks the
 * dialog service and passes the answer through ChosenFolderForm; isRoot decides where chopping
 * stops.
 */
#include "BrowseForFolder.h"

#include "common/Services.h"

namespace AddFolder {

namespace {

bool isRoot(const QString &path, Main::PathStyle style)
{
    if (style == Main::PathStyle::Posix)
        return path == QLatin1String("/");
    // "D:\" or the root of the current drive.
    return path == QLatin1String("\\")
        || (path.size() == 3 && path.at(0).isLetter() && path.at(1) == QLatin1Char(':')
            && path.at(2) == QLatin1Char('\\'));
}

} // namespace

QString ChosenFolderForm(const QString &path, Main::PathStyle style)
{
    QString folder = path;
    // Converting forward slashes first lets the loop below treat them as separators too.
    if (style == Main::PathStyle::Windows)
        folder.replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QChar separator = Main::Separator(style);
    // A drive letter alone ("D:") names the drive's root.
    if (style == Main::PathStyle::Windows && folder.size() == 2 && folder.at(0).isLetter()
        && folder.at(1) == QLatin1Char(':'))
        folder += separator;
    // On POSIX, "/home//" gives "/home" and "///" gives "/"; an empty answer stays empty.
    while (folder.endsWith(separator) && !isRoot(folder, style))
        folder.chop(1);
    return folder;
}

QString BrowseForFolder(DialogService &dialogs, const QString &prompt, const QString &initialFolder)
{
    return ChosenFolderForm(dialogs.getExistingDirectory(prompt, initialFolder));
}

} // namespace AddFolder
