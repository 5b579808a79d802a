#include "DragDrop.h"

#include "common/Failure.h"
#include "common/FolderCollection.h"
#include "common/Main.h"
#include "filelist/AddFolder.h"
#include "filelist/FileList.h"

#include <QDir>
#include <QMimeData>
#include <QUrl>

namespace {

constexpr int DirectoryAttribute = 16;

// The full local paths that the data offers, in its order; addresses that
// name no local file are no paths.
QStringList droppedPaths(const QMimeData &data)
{
    QStringList paths;
    if (!data.hasUrls())
        return paths;
    const QList<QUrl> urls = data.urls();
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = QDir::toNativeSeparators(url.toLocalFile());
        if (!path.isEmpty())
            paths.append(path);
    }
    return paths;
}

bool isFolder(const QString &path)
{
    const int attributes = AddFolder::GetAttributes(path);
    return Main::FolderExists(path) && attributes >= 0 && (attributes & DirectoryAttribute) != 0;
}

} // namespace

bool ListDropHandler::acceptsDrag(const QMimeData &data) const
{
    if (!data.hasUrls())
        return false;
    const QList<QUrl> urls = data.urls();
    for (const QUrl &url : urls)
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return true;
    return false;
}

void ListDropHandler::drop(const QMimeData &data)
{
    // Read once: the data may be gone by the time a long walk returns.
    const QStringList paths = droppedPaths(data);
    for (const QString &path : paths) {
        // A path that cannot be dealt with is passed over quietly; what was
        // appended before it stays.
        try {
            if (isFolder(path))
                addFolder(path);
            else
                m_list.append(path);
        } catch (const Failure &) {
        } catch (const std::exception &) {
        }
    }
}

void ListDropHandler::addFolder(const QString &path)
{
    // A root folder ends in a separator already and gets a second one; the
    // per-file rule collapses it in the paths it appends.
    FolderCollection folders{path + Main::Separator()};
    AddFolder::GetSubDirectories2016(folders, true, m_messages);
    AddFolder::EventPump events;
    for (const QString &entry : std::as_const(folders)) {
        QString folder = entry;
        folder.chop(1);
        const QStringList names = AddFolder::ListFilesInFolder(folder, QStringLiteral("*.*"));
        QStringList paths;
        for (const QString &name : names) {
            const QString path = AddFolder::WantedFilePath(folder, name);
            if (!path.isEmpty())
                paths.append(path);
        }
        m_list.append(paths);
        events.pump();
    }
}
