#include "FolderScan.h"

#include "common/ErrorReport.h"
#include "common/FolderCollection.h"
#include "common/Main.h"
#include "common/Services.h"
#include "common/SettingsStore.h"
#include "filelist/AddFolder.h"
#include "filelist/BrowseForFolder.h"
#include "filelist/FileList.h"

namespace {

// Sets the default pointer when the handler leaves before its last statement
// (an exception that no statement trapped); the last statement does it itself.
class DefaultPointerOnExit
{
public:
    explicit DefaultPointerOnExit(WindowPointer &pointer) : m_pointer(pointer) {}
    ~DefaultPointerOnExit()
    {
        if (m_armed)
            m_pointer.setPointer(Pointer::Default);
    }
    void arm() { m_armed = true; }
    void disarm() { m_armed = false; }

private:
    WindowPointer &m_pointer;
    bool m_armed = false;
};

} // namespace

void PushButton3_Click(FileList &list, WindowPointer &pointer, SettingsStore &settings, DialogService &dialogs,
                       MessageService &messages)
{
    ErrorReport report(messages, QStringLiteral("Form1.PushButton3_Click"));
    const QString extension = QStringLiteral("webm");

    report.run(104, [&] { settings.write(QStringLiteral("Extension"), extension); });

    QString chosen;
    report.run(106, [&] {
        const QString start = settings.read(QStringLiteral("LastFolder"), QString());
        chosen = AddFolder::BrowseForFolder(dialogs, QStringLiteral("Please select folder:"), start);
    });
    if (report.test(108, [&] { return chosen.isEmpty(); }))
        return;

    report.run(112, [&] { settings.write(QStringLiteral("LastFolder"), chosen); });  // 110, 112

    DefaultPointerOnExit pointerGuard(pointer);
    pointerGuard.arm();
    report.run(118, [&] { pointer.setPointer(Pointer::Busy); });

    // A root folder ends in a separator already and gets a second one; the
    // per-file rule collapses it in the paths it appends.
    FolderCollection folders;
    report.run(120, [&] { folders = FolderCollection{chosen + Main::Separator()}; });
    report.run(122, [&] { AddFolder::GetSubDirectories2016(folders, true, messages); });

    // The window stays alive while a large tree's files are listed, too.
    AddFolder::EventPump events;
    const QString pattern = QStringLiteral("*.") + extension;
    for (const QString &entry : std::as_const(folders)) {                                // 124
        QString folder = entry;
        report.run(126, [&] { folder.chop(1); });
        QStringList names;
        report.run(128, [&] { names = AddFolder::ListFilesInFolder(folder, pattern); });
        // The folder's wanted files join the list together, in one change.
        QStringList paths;
        for (const QString &name : std::as_const(names)) {                               // 130
            report.run(138, [&] {                                                        // 132 to 138
                const QString path = AddFolder::WantedFilePath(folder, name);
                if (!path.isEmpty())
                    paths.append(path);
            });
        }
        report.run(138, [&] { list.append(paths); });
        events.pump();                                                                   // 140
    }

    pointerGuard.disarm();
    report.run(142, [&] { pointer.setPointer(Pointer::Default); });
}
