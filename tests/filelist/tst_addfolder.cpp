// The pieces of the folder scan on real folders: listing one folder, the
// name and file tests, the per-file rule and the walk over a tree.
#include "filelist/AddFolder.h"

#include "common/Main.h"
#include "filelist/FileList.h"
#include "support/Doubles.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace {

// Paths in these tests are built with the program's own separator, so they compare equal to what
// AddFolder returns.
QString sep()
{
    return QString(Main::Separator());
}

// This makes a symbolic link; the tests wrap each call in QVERIFY because a failed link would
// break the fixture.
bool link(const QString &target, const QString &linkPath)
{
    return QFile::link(target, linkPath);
}

// With an effective user id of 0, mode-000 folders stay readable, so the permission checks are
// skipped or relaxed in that case.
bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// Folders of a walked collection relative to base, "." for base itself.
QStringList relative(const FolderCollection &folders, const QString &base)
{
    // Each walked folder is cut back to the part after base and its separator. For base "/tmp/t",
    // "/tmp/t/a/" becomes "a/" and "/tmp/t/" becomes "", which is shown as ".". A folder outside
    // base is kept whole.
    QStringList result;
    for (const QString &folder : folders) {
        QString rel = folder.startsWith(base + sep()) ? folder.mid(base.size() + 1) : folder;
        result.append(rel.isEmpty() ? QStringLiteral(".") : rel);
    }
    return result;
}

} // namespace

// These slots use real folders made by TestFolder, links created on disk, and permission changes.
class TestAddFolder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listFilesInFolder_data();
    void listFilesInFolder();
    void listFilesOfMissingOrUnreadableFolder();
    void hasUnsupportedCharacters_data();
    void hasUnsupportedCharacters();
    void fileExistsByHandle();
    void perFileRule_data();
    void perFileRule();
    void walkGoesLevelByLevel();
    void walkOneLevelOnly();
    void walkSkipsUnsupportedFolderNames();
    void walkEndsOnLinkLoops();
    void walkPassesOverUnreadableFolder();
    void walkKeepsGoingWhenFoldersVanish();
    void walkReachesFortyLevels();
};

// One folder with every kind of entry a listing meets.
void TestAddFolder::listFilesInFolder_data()
{
    // The columns are the pattern, whether the folder path ends in a separator, and the names
    // expected back.
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("trailingSeparator");
    QTest::addColumn<QStringList>("expected");

    // Only the file entries match. The folders "x.webm" and "sub.webm", the link to a folder and
    // the dead link are all missing, while the link to a file is present. The order ignores letter
    // case, so "a.webm" comes before "B.WEBM".
    const QStringList webm{QStringLiteral(".hidden.webm"), QStringLiteral("a.webm"), QStringLiteral("B.WEBM"),
                           QStringLiteral("file-link.webm"), QStringLiteral("~t.webm")};
    QTest::newRow("*.webm") << QStringLiteral("*.webm") << false << webm;
    // Neither a mixed-case pattern nor a trailing separator changes the result.
    QTest::newRow("case of the pattern") << QStringLiteral("*.WeBm") << true << webm;
    // "*.*" also matches "noext", which has no dot.
    QTest::newRow("*.* matches names without a dot")
        << QStringLiteral("*.*") << false
        << QStringList{QStringLiteral(".hidden.webm"), QStringLiteral("a.webm"), QStringLiteral("B.WEBM"),
                       QStringLiteral("c.web["), QStringLiteral("file-link.webm"), QStringLiteral("noext"), QStringLiteral("notes.txt"),
                       QStringLiteral("~t.webm")};
    // "?" stands for exactly one character, and "[" is matched as itself, not as the start of a
    // set.
    QTest::newRow("? and brackets") << QStringLiteral("?.web[") << false << QStringList{QStringLiteral("c.web[")};
    QTest::newRow("no match") << QStringLiteral("*.mkv") << false << QStringList{};
}

void TestAddFolder::listFilesInFolder()
{
    QFETCH(QString, pattern);
    QFETCH(bool, trailingSeparator);
    QFETCH(QStringList, expected);

    TestFolder tmp;
    for (const char *name : {"a.webm", "B.WEBM", ".hidden.webm", "~t.webm", "notes.txt", "noext", "c.web["})
        tmp.write(QString::fromUtf8(name));
    tmp.mkdir(QStringLiteral("x.webm"));
    tmp.mkdir(QStringLiteral("sub.webm/inner.webm"));
    QVERIFY(link(tmp.file(QStringLiteral("a.webm")), tmp.file(QStringLiteral("file-link.webm"))));
    QVERIFY(link(tmp.file(QStringLiteral("x.webm")), tmp.file(QStringLiteral("dir-link.webm"))));
    // The link target "gone" is never created, so this link is dead.
    QVERIFY(link(tmp.file(QStringLiteral("gone")), tmp.file(QStringLiteral("dead-link.webm"))));

    const QString folder = tmp.path() + (trailingSeparator ? sep() : QString());
    QCOMPARE(AddFolder::ListFilesInFolder(folder, pattern), expected);
}

void TestAddFolder::listFilesOfMissingOrUnreadableFolder()
{
    TestFolder tmp;
    // A folder that does not exist gives an empty list rather than an error.
    QVERIFY(AddFolder::ListFilesInFolder(tmp.file(QStringLiteral("missing")), QStringLiteral("*.*")).isEmpty());
    const QString file = tmp.write(QStringLiteral("a.webm"));
    // A path to a file, used as a folder, also gives an empty list.
    QVERIFY(AddFolder::ListFilesInFolder(file, QStringLiteral("*.*")).isEmpty());

    const QString closed = tmp.mkdir(QStringLiteral("closed"));
    tmp.write(QStringLiteral("closed/in.webm"));
    // Mode 000 takes away every permission from the folder.
    QVERIFY(QFile::setPermissions(closed, {}));
    const QStringList names = AddFolder::ListFilesInFolder(closed, QStringLiteral("*.webm"));
    // Permissions are restored before the check so the folder can still be removed afterwards.
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Root can read a mode-000 folder, so emptiness is only required when not running as root.
    if (!runningAsRoot())
        QVERIFY(names.isEmpty());
}

void TestAddFolder::hasUnsupportedCharacters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("unsupported");

    // The empty name counts as supported.
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("plain") << QStringLiteral("Holiday 2021") << false;
    QTest::newRow("quotes, tilde, dash") << QStringLiteral("-\"it's\" ~x $y `z`") << false;
    QTest::newRow("any script") << QStringLiteral("日本語 Ελληνικά עברית 😀") << false;
    QTest::newRow("ends in .webm") << QStringLiteral("x.webm") << false;
    QTest::newRow("line feed") << QStringLiteral("a\nb") << true;
    QTest::newRow("tab") << QStringLiteral("a\tb") << true;
    // Codes 0 to 31 are unsupported; 31 is the top of that range.
    QTest::newRow("code 31") << QString(QChar(31)) << true;
    QTest::newRow("delete, 127") << QStringLiteral("x") + QChar(127) << true;
    // Codes 127 to 159 are unsupported too; 159 is the last of them.
    QTest::newRow("C1 control, 159") << QString(QChar(159)) + QStringLiteral("x") << true;
    // Code 160 is the first value past that range and is accepted.
    QTest::newRow("160 is fine") << QString(QChar(160)) << false;
    // The question mark is the one printable character in these rows that is refused.
    QTest::newRow("question mark") << QStringLiteral("why?") << true;
}

void TestAddFolder::hasUnsupportedCharacters()
{
    QFETCH(QString, name);
    QFETCH(bool, unsupported);
    QCOMPARE(AddFolder::HasUnsupportedCharacters(name), unsupported);
}

// A file counts as existing even without read permission, and a link counts when it leads to a
// file. A dead link, a folder, a missing path and an empty path all count as not existing.
void TestAddFolder::fileExistsByHandle()
{
    TestFolder tmp;
    const QString file = tmp.write(QStringLiteral("a.webm"));
    const QString closed = tmp.write(QStringLiteral("closed.webm"));
    QVERIFY(QFile::setPermissions(closed, {}));
    QVERIFY(link(file, tmp.file(QStringLiteral("link.webm"))));
    QVERIFY(link(tmp.file(QStringLiteral("gone")), tmp.file(QStringLiteral("dead.webm"))));

    QVERIFY(AddFolder::FileExistsByHandle(file));
    QVERIFY(AddFolder::FileExistsByHandle(closed));  // no read access needed
    QVERIFY(AddFolder::FileExistsByHandle(tmp.file(QStringLiteral("link.webm"))));
    QVERIFY(!AddFolder::FileExistsByHandle(tmp.file(QStringLiteral("dead.webm"))));
    QVERIFY(!AddFolder::FileExistsByHandle(tmp.path()));
    QVERIFY(!AddFolder::FileExistsByHandle(tmp.file(QStringLiteral("missing.webm"))));
    QVERIFY(!AddFolder::FileExistsByHandle(QString()));
}

// The columns are the file name, whether the folder is passed with a trailing separator, and
// whether the file should be appended.
void TestAddFolder::perFileRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("folderWithSeparator");  // a root folder keeps its separator
    QTest::addColumn<bool>("appended");

    QTest::newRow("plain") << QStringLiteral("clip.webm") << false << true;
    QTest::newRow("upper case") << QStringLiteral("CLIP.WEBM") << false << true;
    // Only a leading tilde causes a skip; the next row shows that a tilde inside the name is kept.
    QTest::newRow("tilde") << QStringLiteral("~clip.webm") << false << false;
    QTest::newRow("tilde inside") << QStringLiteral("a~clip.webm") << false << true;
    // A name starting with a dot is still appended.
    QTest::newRow("hidden, no archive bit") << QStringLiteral(".clip.webm") << false << true;
    QTest::newRow("leading dash, quotes, line feed")
        << QStringLiteral("-\"a'\nb.webm") << false << true;
    QTest::newRow("any script") << QStringLiteral("видео 動画.webm") << false << true;
    QTest::newRow("missing") << QStringLiteral("missing.webm") << false << false;
    // "x.webm" is a folder here, so it is not appended.
    QTest::newRow("a folder") << QStringLiteral("x.webm") << false << false;
    // The expected path has a single separator, even though the folder was passed with its own
    // separator.
    QTest::newRow("doubled separator collapses") << QStringLiteral("clip.webm") << true << true;
}

void TestAddFolder::perFileRule()
{
    QFETCH(QString, name);
    QFETCH(bool, folderWithSeparator);
    QFETCH(bool, appended);

    TestFolder tmp;
    tmp.mkdir(QStringLiteral("x.webm"));
    // The "missing" row writes nothing, and the "x.webm" row relies on the folder made above.
    if (name != QLatin1String("missing.webm") && name != QLatin1String("x.webm"))
        tmp.write(name);

    FileList list;
    // A prior item makes sure the new path is appended after existing entries rather than
    // replacing them.
    list.append(QStringLiteral("already there"));
    const QString folder = tmp.path() + (folderWithSeparator ? sep() : QString());
    AddFolder::AddFileIfWanted(list, folder, name);

    QStringList expected{QStringLiteral("already there")};
    if (appended)
        expected.append(tmp.path() + sep() + name);
    QCOMPARE(list.items(), expected);

    // No duplicate test: the same file again is appended again.
    AddFolder::AddFileIfWanted(list, folder, name);
    // If the file is wanted, both calls append it, giving three items; otherwise only the prior
    // item is left.
    QCOMPARE(list.count(), appended ? 3 : 1);
}

// The walk is breadth first. First come all the first-level folders in sorted order, then their
// children, then the next level down. Every entry ends with a separator, and files are never
// listed.
void TestAddFolder::walkGoesLevelByLevel()
{
    TestFolder tmp;
    for (const char *folder : {"b/b2", "b/b1/deep", "a/a1", ".hidden/h1", "x.webm"})
        tmp.mkdir(QString::fromUtf8(folder));
    tmp.write(QStringLiteral("a/file.webm"));  // files are no folders

    ScriptedMessages messages;
    // The collection starts with the chosen folder, and the walk appends what it finds to it in
    // place.
    FolderCollection folders{tmp.path() + sep()};
    // true walks every level; walkOneLevelOnly passes false, which stops after the direct
    // sub-folders.
    AddFolder::GetSubDirectories2016(folders, true, messages);

    const QStringList expected{QStringLiteral("."),
                               QStringLiteral(".hidden/"), QStringLiteral("a/"), QStringLiteral("b/"),
                               QStringLiteral("x.webm/"),
                               QStringLiteral(".hidden/h1/"), QStringLiteral("a/a1/"), QStringLiteral("b/b1/"),
                               QStringLiteral("b/b2/"),
                               QStringLiteral("b/b1/deep/")};
    QCOMPARE(relative(folders, tmp.path()), expected);
    QVERIFY(messages.shown.isEmpty());
}

void TestAddFolder::walkOneLevelOnly()
{
    TestFolder tmp;
    tmp.mkdir(QStringLiteral("a/a1"));
    tmp.mkdir(QStringLiteral("b"));
    ScriptedMessages messages;
    FolderCollection folders{tmp.path() + sep()};
    AddFolder::GetSubDirectories2016(folders, false, messages);
    QCOMPARE(relative(folders, tmp.path()), (QStringList{QStringLiteral("."), QStringLiteral("a/"),
                                                         QStringLiteral("b/")}));
}

void TestAddFolder::walkSkipsUnsupportedFolderNames()
{
    TestFolder tmp;
    // A folder whose name has a line feed, a tab or "?" is left out, and so is everything below
    // it. Names with a tilde, a dash, quotes or another script are kept.
    tmp.mkdir(QStringLiteral("line\nfeed/below"));
    tmp.mkdir(QStringLiteral("tab\there"));
    tmp.mkdir(QStringLiteral("what?/below"));
    tmp.mkdir(QStringLiteral("~tilde"));
    tmp.mkdir(QStringLiteral("-dash \"q\" 'q'"));
    tmp.mkdir(QStringLiteral("日本語/下"));

    ScriptedMessages messages;
    FolderCollection folders{tmp.path() + sep()};
    AddFolder::GetSubDirectories2016(folders, true, messages);
    QCOMPARE(relative(folders, tmp.path()),
             (QStringList{QStringLiteral("."), QStringLiteral("-dash \"q\" 'q'/"), QStringLiteral("~tilde/"),
                          QStringLiteral("日本語/"), QStringLiteral("日本語/下/")}));
}

void TestAddFolder::walkEndsOnLinkLoops()
{
    TestFolder tmp;
    tmp.mkdir(QStringLiteral("a/a1"));
    tmp.mkdir(QStringLiteral("b"));
    // These links loop back up the tree, lead to a folder already walked, lead to their own
    // folder, or lead to themselves. None of them adds a folder or stops the walk with a message.
    QVERIFY(link(tmp.path(), tmp.file(QStringLiteral("a/a1/up"))));       // back to the top
    QVERIFY(link(tmp.file(QStringLiteral("a")), tmp.file(QStringLiteral("b/again"))));  // walked already
    QVERIFY(link(tmp.file(QStringLiteral("b")), tmp.file(QStringLiteral("b/self"))));   // itself
    QVERIFY(link(tmp.file(QStringLiteral("c")), tmp.file(QStringLiteral("c"))));        // a link to itself
    // "0-to-z" sorts before "z", so the walk meets the link first and walks the folder through it.
    // "z/" itself is then left out.
    QVERIFY(link(tmp.file(QStringLiteral("z")), tmp.file(QStringLiteral("0-to-z"))));   // before its target
    // z is created after the link, which only resolves once z exists.
    tmp.mkdir(QStringLiteral("z/z1"));

    ScriptedMessages messages;
    FolderCollection folders{tmp.path() + sep()};
    AddFolder::GetSubDirectories2016(folders, true, messages);
    // Each real folder once; a link met before its target stands for it.
    QCOMPARE(relative(folders, tmp.path()),
             (QStringList{QStringLiteral("."), QStringLiteral("0-to-z/"), QStringLiteral("a/"),
                          QStringLiteral("b/"), QStringLiteral("0-to-z/z1/"), QStringLiteral("a/a1/")}));
    QVERIFY(messages.shown.isEmpty());
}

void TestAddFolder::walkPassesOverUnreadableFolder()
{
    // Root can read mode-000 folders, so the case cannot be set up for root.
    if (runningAsRoot())
        QSKIP("mode 000 does not keep root out");
    TestFolder tmp;
    tmp.mkdir(QStringLiteral("a/a1"));
    const QString closed = tmp.mkdir(QStringLiteral("b"));
    tmp.mkdir(QStringLiteral("b/b1"));
    tmp.mkdir(QStringLiteral("c/c1"));
    // The mode-000 folder b is left out together with b1, and nothing is reported.
    QVERIFY(QFile::setPermissions(closed, {}));

    ScriptedMessages messages;
    FolderCollection folders{tmp.path() + sep()};
    AddFolder::GetSubDirectories2016(folders, true, messages);
    // Access is restored before the checks so the folder can be cleaned up even if a check fails.
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QCOMPARE(relative(folders, tmp.path()),
             (QStringList{QStringLiteral("."), QStringLiteral("a/"), QStringLiteral("c/"), QStringLiteral("a/a1/"),
                          QStringLiteral("c/c1/")}));
    QVERIFY(messages.shown.isEmpty());

    // The chosen folder itself unreadable: nothing of it stays.
    QVERIFY(QFile::setPermissions(tmp.path(), {}));
    FolderCollection top{tmp.path() + sep()};
    AddFolder::GetSubDirectories2016(top, true, messages);
    QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // When the chosen folder itself cannot be read, even its own starting entry is removed from
    // the collection.
    QVERIFY(top.isEmpty());
}

// Folders deleted while the walk hands events to the window: the rest of the
// tree is still walked and nothing is reported.
void TestAddFolder::walkKeepsGoingWhenFoldersVanish()
{
    TestFolder tmp;
    tmp.mkdir(QStringLiteral("a/a1/a2"));
    tmp.mkdir(QStringLiteral("b/b1"));
    tmp.mkdir(QStringLiteral("c/c1"));

    // The first event pump comes before any sub-folder has been listed.
    QTimer::singleShot(0, [&] { QDir(tmp.file(QStringLiteral("b"))).removeRecursively(); });
    ScriptedMessages messages;
    // A starting folder that never existed is not removed: "gone/" stays second in the result.
    FolderCollection folders{tmp.path() + sep(), tmp.file(QStringLiteral("gone")) + sep()};
    // The walk hands events to the window, so the timer deletes b before it is listed. Neither b
    // nor b1 appears, and no message is shown.
    AddFolder::GetSubDirectories2016(folders, true, messages);
    QCOMPARE(relative(folders, tmp.path()),
             (QStringList{QStringLiteral("."), QStringLiteral("gone/"), QStringLiteral("a/"), QStringLiteral("c/"),
                          QStringLiteral("a/a1/"), QStringLiteral("c/c1/"), QStringLiteral("a/a1/a2/")}));
    QVERIFY(messages.shown.isEmpty());
}

void TestAddFolder::walkReachesFortyLevels()
{
    TestFolder tmp;
    QString relativePath;
    // This builds "level1/level2/.../level40/" in the test's own "/" form.
    for (int level = 1; level <= 40; ++level)
        relativePath += QStringLiteral("level%1/").arg(level);
    tmp.mkdir(relativePath);
    tmp.write(relativePath + QStringLiteral("bottom.webm"));

    ScriptedMessages messages;
    FolderCollection folders{tmp.path() + sep()};
    AddFolder::GetSubDirectories2016(folders, true, messages);
    // The collection holds the chosen folder plus one entry per level: 1 + 40 = 41.
    QCOMPARE(folders.size(), 41);
    // The deepest folder comes last, and its path is in native separators.
    QCOMPARE(folders.last(), tmp.path() + sep() + QDir::toNativeSeparators(relativePath));
    // Listing still works at the bottom of the tree.
    QCOMPARE(AddFolder::ListFilesInFolder(folders.last(), QStringLiteral("*.webm")),
             QStringList{QStringLiteral("bottom.webm")});
}

// No widget is created, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestAddFolder)
#include "tst_addfolder.moc"
