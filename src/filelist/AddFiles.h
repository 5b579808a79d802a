#pragma once
#include <QString>
#include <QStringList>

class DialogService;
class FileList;
class MessageService;

// "Add WebM File(s)": picks files in the file-open dialog and appends them.
void PushButton1_Click(FileList &list, DialogService &dialogs, MessageService &messages);

namespace AddFiles {

inline QString dialogTitle() { return QStringLiteral("Add File(s) - Hold Ctrl or Shift to select multiple files"); }
inline QString dialogFilter() { return QStringLiteral("WebM Files (*.webm)"); }
inline QString tooManyFilesMessage()
{
    return QStringLiteral("You've selected too many files to add.") + QStringLiteral("\r\r")
        + QStringLiteral("Please try adding via the \"Add All\" button.");
}

// The characters the dialog's result holds for these picks: the folder and
// each name, each followed by one NUL, and one closing NUL.
qsizetype ResultTextLength(const QStringList &picks);
// What the dialog's result may hold at most.
inline constexpr qsizetype ResultBufferLength = 30000;

// The folder of a pick as the dialog names it: without a trailing separator,
// except for a file-system root.
QString PickFolder(const QString &pick);

} // namespace AddFiles
