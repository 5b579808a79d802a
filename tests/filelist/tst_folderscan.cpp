// "Add All WebM File(s) In Folder" over real folders, with the real settings
// file and a scripted folder chooser.
#include "filelist/FolderScan.h"

#include "common/BuildConfig.h"
#include "common/Main.h"
#include "common/SettingsStore.h"
#include "filelist/FileList.h"
#include "support/Doubles.h"
#include "support/TestFolder.h"

#include <QFile>
#include <QTest>

namespace {

QString sep()
{
    return QString(Main::Separator());
}

QStringList relative(const QStringList &paths, const QString &base)
{
    QStringList result;
    for (const QString &path : paths)
        result.append(path.startsWith(base + sep()) ? path.mid(base.size() + 1) : path);
    return result;
}

} // namespace

class TestFolderScan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appendsWebmFilesLevelByLevel();
    void cancelWritesOnlyTheExtension();
    void scanningTwiceListsEveryFileTwice();
    void failuresAreReportedAndThePointerComesBack();
};

// A three-level tree with every rule of the scan in it.
void TestFolderScan::appendsWebmFilesLevelByLevel()
{
    TestFolder tmp;
    for (const char *file : {"top.webm", "UPPER.WEBM", ".hidden.webm", "~skip.webm", "notes.txt", "a/a.webm",
                             "a/a1/deep.webm", "a/a1/deeper/deepest.webm", "b/-dash \"q\".webm",
                             "b/line\nfeed.webm", ".hid/in-hidden.webm", "x.webm/inside.webm",
                             "ctl\tname/never.webm", "видео/клип.webm"})
        tmp.write(QString::fromUtf8(file));
    QVERIFY(QFile::link(tmp.path(), tmp.file(QStringLiteral("a/a1/loop"))));
    QVERIFY(QFile::link(tmp.file(QStringLiteral("a")), tmp.file(QStringLiteral("b/again"))));

    TestFolder settingsFolder;
    QSettingsStore settings(settingsFolder.file(QStringLiteral("settings.ini")));
    settings.write(QStringLiteral("LastFolder"), QStringLiteral("/somewhere/before"));
    FileList list;
    list.append(QStringLiteral("kept.webm"));
    FakePointer pointer;
    ScriptedDialogs dialogs;
    dialogs.folderAnswers.enqueue(tmp.path());
    ScriptedMessages messages;

    PushButton3_Click(list, pointer, settings, dialogs, messages);

    QCOMPARE(relative(list.items(), tmp.path()),
             (QStringList{QStringLiteral("kept.webm"),
                          // the chosen folder
                          QStringLiteral(".hidden.webm"), QStringLiteral("top.webm"), QStringLiteral("UPPER.WEBM"),
                          // one level down: .hid, a, b, x.webm, видео
                          QStringLiteral(".hid/in-hidden.webm"), QStringLiteral("a/a.webm"),
                          QStringLiteral("b/-dash \"q\".webm"), QStringLiteral("b/line\nfeed.webm"),
                          QStringLiteral("x.webm/inside.webm"), QStringLiteral("видео/клип.webm"),
                          // two and three levels down
                          QStringLiteral("a/a1/deep.webm"), QStringLiteral("a/a1/deeper/deepest.webm")}));
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(dialogs.asked.first().title, QStringLiteral("Please select folder:"));
    QCOMPARE(dialogs.asked.first().argument, QStringLiteral("/somewhere/before"));
    QCOMPARE(settings.read(QStringLiteral("LastFolder"), QString()), tmp.path());
    QCOMPARE(settings.read(QStringLiteral("Extension"), QString()), QStringLiteral("webm"));
    QCOMPARE(pointer.history, (QList<Pointer>{Pointer::Busy, Pointer::Default}));
    QVERIFY(messages.shown.isEmpty());
}

void TestFolderScan::cancelWritesOnlyTheExtension()
{
    TestFolder settingsFolder;
    QSettingsStore settings(settingsFolder.file(QStringLiteral("settings.ini")));
    FileList list;
    list.append(QStringLiteral("kept.webm"));
    FakePointer pointer;
    ScriptedDialogs dialogs;  // no answer: cancelled
    ScriptedMessages messages;

    PushButton3_Click(list, pointer, settings, dialogs, messages);

    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(dialogs.asked.first().argument, QString());
    QCOMPARE(settings.read(QStringLiteral("Extension"), QString()), QStringLiteral("webm"));
    QCOMPARE(settings.read(QStringLiteral("LastFolder"), QStringLiteral("<none>")), QStringLiteral("<none>"));
    QCOMPARE(list.items(), QStringList{QStringLiteral("kept.webm")});
    QVERIFY(pointer.history.isEmpty());
    QVERIFY(messages.shown.isEmpty());
}

void TestFolderScan::scanningTwiceListsEveryFileTwice()
{
    TestFolder tmp;
    const QString one = tmp.write(QStringLiteral("one.webm"));
    const QString two = tmp.write(QStringLiteral("sub/two.webm"));
    TestFolder settingsFolder;
    QSettingsStore settings(settingsFolder.file(QStringLiteral("settings.ini")));
    FileList list;
    FakePointer pointer;
    ScriptedDialogs dialogs;
    dialogs.folderAnswers << tmp.path() << tmp.path();
    ScriptedMessages messages;

    PushButton3_Click(list, pointer, settings, dialogs, messages);
    PushButton3_Click(list, pointer, settings, dialogs, messages);

    QCOMPARE(list.items(), (QStringList{one, two, one, two}));
    QCOMPARE(dialogs.asked.at(1).argument, tmp.path());  // the second click starts at the first choice
}

// A store that refuses writes: both writes are reported with their statement
// numbers, and the scan still runs and sets the pointer back.
void TestFolderScan::failuresAreReportedAndThePointerComesBack()
{
    TestFolder tmp;
    const QString clip = tmp.write(QStringLiteral("clip.webm"));
    MemorySettings settings;
    settings.failWrites = true;
    FileList list;
    FakePointer pointer;
    ScriptedDialogs dialogs;
    dialogs.folderAnswers.enqueue(tmp.path());
    ScriptedMessages messages;

    PushButton3_Click(list, pointer, settings, dialogs, messages);

    const QString tail = QStringLiteral("\r\rPlease email screenshot of this message to ")
        + QLatin1String(BuildConfig::SupportEmailAddress);
    QCOMPARE(messages.errors(),
             (QStringList{QStringLiteral("Permission denied\r\nin Quelvaro2021/08/31.Form1.PushButton3_Click at line 104")
                              + tail,
                          QStringLiteral("Permission denied\r\nin Quelvaro2021/08/31.Form1.PushButton3_Click at line 112")
                              + tail}));
    QCOMPARE(messages.shown.first().title, QStringLiteral("Application Error"));
    QCOMPARE(list.items(), QStringList{clip});
    QCOMPARE(pointer.history, (QList<Pointer>{Pointer::Busy, Pointer::Default}));
}

QTEST_GUILESS_MAIN(TestFolderScan)
#include "tst_folderscan.moc"
