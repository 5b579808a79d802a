#include "AddFiles.h"

#include "FileList.h"
#include "common/ErrorReport.h"
#include "common/Main.h"
#include "common/Services.h"

namespace AddFiles {

QString PickFolder(const QString &pick)
{
    QString folder = Main::GetFolderOfPath(pick);
    if (folder.isEmpty())
        return folder;
    const QString withoutSeparator = folder.first(folder.size() - 1);
    // "/" on POSIX, "D:\" on Windows: a root keeps its separator.
    const bool root = withoutSeparator.isEmpty()
        || (Main::NativePathStyle == Main::PathStyle::Windows && withoutSeparator.size() == 2
            && withoutSeparator.at(1) == QLatin1Char(':'));
    return root ? folder : withoutSeparator;
}

qsizetype ResultTextLength(const QStringList &picks)
{
    if (picks.isEmpty())
        return 0;
    qsizetype length = PickFolder(picks.first()).size() + 1;
    for (const QString &pick : picks)
        length += Main::GetFileNameOfPath(pick).size() + 1;
    return length + 1;
}

} // namespace AddFiles

void PushButton1_Click(FileList &list, DialogService &dialogs, MessageService &messages)
{
    ErrorReport report(messages, QStringLiteral("Form1.PushButton1_Click"));

    // 104 to 110: the dialog starts with no file name, multiple selection,
    // the title and the one WebM filter; they travel with the call at 112.
    QStringList picks;
    report.run(112, [&] { picks = dialogs.getOpenFileNames(AddFiles::dialogTitle(), AddFiles::dialogFilter()); });
    if (AddFiles::ResultTextLength(picks) > AddFiles::ResultBufferLength) {
        // Nothing is added, not even the picks that would have fitted.
        messages.inform(AddFiles::tooManyFilesMessage());
        return;
    }

    if (picks.isEmpty()) // 114: cancelled
        return;

    if (picks.size() == 1) { // 118
        report.run(122, [&] { list.append(picks.first()); });
        return;
    }

    // 134 to 142: folder, separator and name, a doubled separator collapsed
    // (a root folder gives one), in the dialog's order. One insert for all,
    // so that thousands of picks land at once.
    QStringList paths;
    paths.reserve(picks.size());
    for (const QString &pick : picks) {
        QString path;
        if (!report.run(136, [&] { path = Main::JoinPath(AddFiles::PickFolder(pick), Main::GetFileNameOfPath(pick)); }))
            continue;
        if (!report.run(138, [&] { path = Main::NormalizeBackslashes(path); }))
            continue;
        paths.append(path);
    }
    report.run(140, [&] { list.append(paths); });
}
