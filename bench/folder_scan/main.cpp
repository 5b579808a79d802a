// Builds a tree of 2,000 folders and 40,000 files (a tenth of them WebM
// files, some with upper-case names), then times, in one run, find(1)
// looking for the WebM files and the program's folder scan over the same
// tree, and the longest wait of the event loop while the scan runs (a
// 10 ms timer). A dropped folder (every name) is timed too. Prints
// "name: value" lines.
//
//   bench_folder_scan [--keep] [ROOT]
//
// Without ROOT the tree goes into a temporary folder that is removed at the end.
#include "common/Services.h"
#include "common/SettingsStore.h"
#include "filelist/AddFolder.h"
#include "filelist/DragDrop.h"
#include "filelist/FileList.h"
#include "filelist/FolderScan.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int TopFolders = 20;
constexpr int SecondFolders = 9;   // below each top folder
constexpr int ThirdFolders = 10;   // below each second-level folder
constexpr int FilesPerFolder = 20; // two of them WebM files
constexpr int Runs = 5;

class Dialogs : public DialogService
{
public:
    explicit Dialogs(QString folder) : m_folder(std::move(folder)) {}
    QStringList getOpenFileNames(const QString &, const QString &) override { return {}; }
    QString getExistingDirectory(const QString &, const QString &) override { return m_folder; }

private:
    QString m_folder;
};

class Messages : public MessageService
{
public:
    void inform(const QString &) override {}
    bool ask(const QString &) override { return false; }
    void reportError(const QString &text) override { std::fprintf(stderr, "error: %s\n", qPrintable(text)); }
};

class Settings : public SettingsStore
{
public:
    QString read(const QString &, const QString &defaultText) const override { return defaultText; }
    void write(const QString &, const QString &) override {}
};

class Pointer_ : public WindowPointer
{
public:
    Pointer pointer() const override { return m_pointer; }
    void setPointer(Pointer p) override { m_pointer = p; }

private:
    Pointer m_pointer = Pointer::Default;
};

void touch(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
}

// Returns the number of folders made below root; files go into every folder but root.
int buildTree(const QString &root)
{
    int folders = 0;
    int fileNumber = 0;
    auto fill = [&](const QString &folder) {
        QDir().mkpath(folder);
        ++folders;
        for (int i = 0; i < FilesPerFolder; ++i) {
            QString name;
            if (i == 0)
                name = QStringLiteral("clip%1.webm").arg(fileNumber);
            else if (i == 1)
                name = (folders % 3 == 0 ? QStringLiteral("CLIP%1.WEBM") : QStringLiteral("Clip%1.WebM")).arg(fileNumber);
            else
                name = QStringLiteral("file%1.%2").arg(fileNumber).arg(i % 2 ? QStringLiteral("txt") : QStringLiteral("mp4"));
            touch(folder + QLatin1Char('/') + name);
            ++fileNumber;
        }
    };
    for (int a = 0; a < TopFolders; ++a) {
        const QString top = root + QStringLiteral("/top%1").arg(a);
        fill(top);
        for (int b = 0; b < SecondFolders; ++b) {
            const QString second = top + QStringLiteral("/second%1").arg(b);
            fill(second);
            for (int c = 0; c < ThirdFolders; ++c)
                fill(second + QStringLiteral("/third%1").arg(c));
        }
    }
    return folders;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Times find(1); returns the number of paths it printed.
int runFind(const QString &root, double *ms)
{
    QElapsedTimer clock;
    clock.start();
    QProcess find;
    find.setStandardInputFile(QProcess::nullDevice());
    find.start(QStringLiteral("find"), {root, QStringLiteral("-iname"), QStringLiteral("*.webm")});
    find.waitForFinished(-1);
    const QByteArray out = find.readAllStandardOutput();
    *ms = clock.nsecsElapsed() / 1e6;
    return int(out.count('\n'));
}

// Runs work with a 10 ms timer on the event loop; returns the longest span
// without a tick (from the start to the first tick and from the last to the end included).
double longestGap(const std::function<void()> &work, double *ms)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    clock.start();
    work();
    const qint64 end = clock.nsecsElapsed();
    longest = std::max(longest, end - last);
    tick.stop();
    *ms = end / 1e6;
    return longest / 1e6;
}

void print(const char *name, double value)
{
    std::printf("%s: %.2f\n", name, value);
    std::fflush(stdout);
}

void print(const char *name, int value)
{
    std::printf("%s: %d\n", name, value);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QStringList args = app.arguments().mid(1);
    const bool keep = args.removeAll(QStringLiteral("--keep")) > 0;
    QTemporaryDir temporary;
    temporary.setAutoRemove(!keep);
    const QString root = args.isEmpty() ? temporary.path() + QStringLiteral("/tree") : args.first();

    QElapsedTimer clock;
    clock.start();
    QDir(root).removeRecursively();
    const int folders = buildTree(root);
    print("tree_folders", folders);
    print("tree_files", folders * FilesPerFolder);
    print("tree_build_ms", clock.nsecsElapsed() / 1e6);

    // The list as the window shows it.
    FileList list;
    QTreeView view;
    view.setModel(&list);
    view.resize(520, 300);
    view.show();
    Pointer_ pointer;
    Settings settings;
    Dialogs dialogs(QDir::toNativeSeparators(root));
    Messages messages;

    double ms = 0;
    runFind(root, &ms);  // warm the caches for both
    QList<double> findTimes, scanTimes, gaps, dropTimes, dropGaps, walkTimes, listTimes;
    int found = 0, scanned = 0, dropped = 0;
    for (int run = 0; run < Runs; ++run) {
        found = runFind(root, &ms);
        findTimes.append(ms);

        list.clear();
        gaps.append(longestGap([&] { PushButton3_Click(list, pointer, settings, dialogs, messages); }, &ms));
        scanTimes.append(ms);
        scanned = list.count();

        // The scan's two phases on their own: the walk, then the listing.
        FolderCollection walked{QDir::toNativeSeparators(root) + QDir::separator()};
        clock.restart();
        AddFolder::GetSubDirectories2016(walked, true, messages);
        walkTimes.append(clock.nsecsElapsed() / 1e6);
        clock.restart();
        qsizetype names = 0;
        for (QString folder : std::as_const(walked)) {
            folder.chop(1);
            names += AddFolder::ListFilesInFolder(folder, QStringLiteral("*.webm")).size();
        }
        listTimes.append(clock.nsecsElapsed() / 1e6);
        if (names != found)
            std::fprintf(stderr, "listing found %lld names\n", qlonglong(names));

        list.clear();
        ListDropHandler handler(list, messages);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(root)});
        dropGaps.append(longestGap([&] { handler.drop(data); }, &ms));
        dropTimes.append(ms);
        dropped = list.count();
        QCoreApplication::processEvents();
    }

    print("find_matches", found);
    print("scan_matches", scanned);
    print("drop_files", dropped);
    print("find_ms", median(findTimes));
    print("scan_ms", median(scanTimes));
    print("scan_vs_find_ratio", median(scanTimes) / median(findTimes));
    print("walk_ms", median(walkTimes));
    print("listing_ms", median(listTimes));
    print("max_ui_gap_ms", *std::max_element(gaps.begin(), gaps.end()));
    print("drop_ms", median(dropTimes));
    print("drop_max_ui_gap_ms", *std::max_element(dropGaps.begin(), dropGaps.end()));
    return found == scanned && dropped == folders * FilesPerFolder ? 0 : 1;
}
