// "Add WebM File(s)": the picks of the file-open dialog land in the list.
#include "common/Failure.h"
#include "filelist/AddFiles.h"
#include "filelist/FileList.h"
#include "support/Doubles.h"

#include <QtTest>

namespace {

// A dialog that fails as a broken platform dialog would.
class FailingDialogs : public ScriptedDialogs
{
public:
    // Reading the picks always throws, so the click handler takes its error path instead of the
    // cancel or success path; nothing is ever returned to append.
    QStringList getOpenFileNames(const QString &, const QString &) override
    {
        // aFailingDialogIsReportedAndAddsNothing expects this exact text at the start of the
        // reported error.
        throw Failure(QStringLiteral("Unexpected dialog failure"));
    }
};

// n picks in folder whose result text is exactly `length` characters long.
QStringList picksOfResultLength(const QString &folder, int n, qsizetype length)
{
    // folder + NUL, n names + NUL each, closing NUL.
    const qsizetype forNames = length - (folder.size() + 1) - 1 - n;
    // The names share what is left of the length. For folder "/home/u/Videos" (14 characters), n =
    // 1000 and length = 30000, that is 30000 - 15 - 1 - 1000 = 28984 characters.
    QStringList picks;
    for (int i = 0; i < n; ++i) {
        // The characters are spread evenly, and the first forNames % n names get one extra. For
        // 28984 over 1000, every name gets 28 and the first 984 get 29: 984 * 29 + 16 * 28 =
        // 28984.
        const qsizetype size = forNames / n + (i < forNames % n ? 1 : 0);
        // A zero-padded five-digit index such as "00042-" keeps the names distinct. It counts
        // toward the name's size, so the filler is size minus its 6 characters.
        const QString prefix = QStringLiteral("%1-").arg(i, 5, 10, QLatin1Char('0'));
        // The folder and its separator are kept out of the name's size because they were counted
        // once in forNames. For n = 3 and length 40000, each name is (40000 - 15 - 1 - 3) / 3 =
        // 13327 characters.
        picks.append(folder + QLatin1Char('/') + prefix + QString(size - prefix.size(), QLatin1Char('x')));
    }
    return picks;
}

} // namespace

// Each slot runs PushButton1_Click once against scripted dialogs and messages, then checks the
// list, the messages shown and what the dialog was asked.
class TestAddFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void appendsThePicks_data();
    void appendsThePicks();
    void cancelChangesNothing();
    void tooManyFilesAreRefused_data();
    void tooManyFilesAreRefused();
    void aFailingDialogIsReportedAndAddsNothing();
};

// Each row gives the items listed before the click, the dialog's answer, and the whole list
// expected afterwards.
void TestAddFiles::appendsThePicks_data()
{
    QTest::addColumn<QStringList>("listed");
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QStringList>("expected");

    // The returned path is appended untouched: the doubled separator, the space and the upper-case
    // extension all survive.
    QTest::newRow("one pick, exactly as returned")
        << QStringList{} << QStringList{QStringLiteral("/home/u/Videos//odd name.WEBM")}
        << QStringList{QStringLiteral("/home/u/Videos//odd name.WEBM")};
    QTest::newRow("several picks, in the dialog's order")
        << QStringList{QStringLiteral("/old.webm")}
        << QStringList{QStringLiteral("/home/u/Videos/c.webm"), QStringLiteral("/home/u/Videos/a.webm"),
                       QStringLiteral("/home/u/Videos/b b.webm")}
        << QStringList{QStringLiteral("/old.webm"), QStringLiteral("/home/u/Videos/c.webm"),
                       QStringLiteral("/home/u/Videos/a.webm"), QStringLiteral("/home/u/Videos/b b.webm")};
    // Files at the root must keep a single separator, so "/a.webm" never turns into "//a.webm".
    QTest::newRow("several picks at the file-system root, one separator")
        << QStringList{} << QStringList{QStringLiteral("/a.webm"), QStringLiteral("/b.webm")}
        << QStringList{QStringLiteral("/a.webm"), QStringLiteral("/b.webm")};
    // Picks are neither checked against the list nor against the disk, so a duplicate and a
    // missing file are both appended.
    QTest::newRow("a listed file is listed again, vanished files too")
        << QStringList{QStringLiteral("/v/a.webm")}
        << QStringList{QStringLiteral("/v/a.webm"), QStringLiteral("/v/gone.webm")}
        << QStringList{QStringLiteral("/v/a.webm"), QStringLiteral("/v/a.webm"), QStringLiteral("/v/gone.webm")};
}

void TestAddFiles::appendsThePicks()
{
    QFETCH(QStringList, listed);
    QFETCH(QStringList, picks);
    QFETCH(QStringList, expected);

    FileList list;
    list.append(listed);
    ScriptedDialogs dialogs;
    dialogs.openFileAnswers.enqueue(picks);
    ScriptedMessages messages;

    // The queued answer is consumed by this single dialog call.
    PushButton1_Click(list, dialogs, messages);

    QCOMPARE(list.items(), expected);
    QVERIFY(messages.shown.isEmpty());
    // Exactly one dialog is opened, and it gets this title and this filter text.
    QCOMPARE(dialogs.asked.size(), 1);
    QCOMPARE(dialogs.asked.first().title, QStringLiteral("Add File(s) - Hold Ctrl or Shift to select multiple files"));
    QCOMPARE(dialogs.asked.first().argument, QStringLiteral("WebM Files (*.webm)"));
}

void TestAddFiles::cancelChangesNothing()
{
    FileList list;
    list.append(QStringLiteral("/v/a.webm"));
    ScriptedDialogs dialogs;  // no answer: the user cancels
    ScriptedMessages messages;

    PushButton1_Click(list, dialogs, messages);

    // With nothing queued the dialog answers as a cancel would, so the list keeps its one item and
    // no message appears.
    QCOMPARE(list.items(), QStringList{QStringLiteral("/v/a.webm")});
    QVERIFY(messages.shown.isEmpty());
}

void TestAddFiles::tooManyFilesAreRefused_data()
{
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<bool>("refused");

    const QString folder = QStringLiteral("/home/u/Videos");
    // The limit is inclusive: a result text of exactly 30000 characters is accepted, and 30001 is
    // refused.
    QTest::newRow("result text of exactly 30000 fits") << picksOfResultLength(folder, 1000, 30000) << false;
    QTest::newRow("one character more does not") << picksOfResultLength(folder, 1000, 30001) << true;
    // Refusal depends on the total text length rather than the count, so three very long names are
    // refused as well.
    QTest::newRow("a few long names") << picksOfResultLength(folder, 3, 40000) << true;
}

void TestAddFiles::tooManyFilesAreRefused()
{
    QFETCH(QStringList, picks);
    QFETCH(bool, refused);

    FileList list;
    list.append(QStringLiteral("/v/kept.webm"));
    ScriptedDialogs dialogs;
    dialogs.openFileAnswers.enqueue(picks);
    ScriptedMessages messages;

    PushButton1_Click(list, dialogs, messages);

    // A refused pick set leaves the earlier item alone and shows one Inform message. An accepted
    // one appends the picks in order after "/v/kept.webm".
    if (refused) {
        QCOMPARE(list.items(), QStringList{QStringLiteral("/v/kept.webm")});
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown.first().kind, ScriptedMessages::Kind::Inform);
        QCOMPARE(messages.shown.first().text, QStringLiteral("You've selected too many files to add.\r\r"
                                                             "Please try adding via the \"Add All\" button."));
    } else {
        QCOMPARE(list.count(), 1 + picks.size());
        QCOMPARE(list.items().mid(1), picks);
        QVERIFY(messages.shown.isEmpty());
    }
}

void TestAddFiles::aFailingDialogIsReportedAndAddsNothing()
{
    FileList list;
    FailingDialogs dialogs;
    ScriptedMessages messages;

    // The exception from FailingDialogs is caught inside the click handler. It turns into one
    // error message that starts with the thrown text and the handler's location, and the list
    // stays empty.
    PushButton1_Click(list, dialogs, messages);

    QCOMPARE(list.count(), 0);
    QCOMPARE(messages.errors().size(), 1);
    QVERIFY(messages.errors().first().startsWith(
        QStringLiteral("Unexpected dialog failure\r\nin Quelvaro2021/08/31.Form1.PushButton1_Click at line 112\r\r")));
}

// No widget is created, so an application without a GUI is enough.
QTEST_GUILESS_MAIN(TestAddFiles)
#include "tst_addfiles.moc"
