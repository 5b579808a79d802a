// The process runner: its rules as pure functions, and its waits on short
// real processes (sh stands in for a tool here; the runner itself never
// goes through a shell).
#include "common/Failure.h"
#include "convert/Shell32.h"
#include "support/Doubles.h"
#include "support/TestFolder.h"

#include <QSignalSpy>
#include <QTest>

using namespace Shell32;

namespace {

// The script serves both as the command's first field and as the -c argument, so sh runs exactly
// that text; the error log path passes through and is empty unless given.
Command shell(const QString &script, const QString &errorLog = {})
{
    return Command{script, QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script}, errorLog};
}

// Waits for the job's end through the event loop, as the window would.
bool waitForEnd(Job *job)
{
    // The spy has to exist before the wait begins, or an early emission would be missed; 20
    // seconds bounds a process that hangs.
    QSignalSpy ended(job, &Job::finished);
    // wait reports only a signal that arrives while it runs, so a finished already held by the spy
    // also counts as an end.
    return ended.wait(20000) || !ended.isEmpty();
}

// Builds prefix + k for every k from `from` to `to` inclusive, and nothing when from exceeds to;
// for example ("Please wait.. ", 0, 2) gives the captions ending in 0, 1 and 2.
QStringList counterCaptions(const QString &prefix, int from, int to)
{
    QStringList captions;
    for (int k = from; k <= to; ++k)
        captions << prefix + QString::number(k);
    return captions;
}

} // namespace

// Qt Test runs the slots in declaration order, and each _data slot feeds the test of the same
// name; the first group calls the progress, code and log rules directly, the rest start short real
// processes and wait for them through the event loop.
class TestShell32 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void progressRule_data();
    void progressRule();
    void progressValueStopsAtTheCeiling();
    void codes();
    void lastErrorLine_data();
    void lastErrorLine();

    void runAndWaitOnACommandThatEndsAtOnce();
    void runAndWaitCountsEveryPoll();
    void startFailure();
    void exitStatusMapping_data();
    void exitStatusMapping();
    void withProgressBeforeFiftyPolls_data();
    void withProgressBeforeFiftyPolls();
    void withProgressCounterAndSteps();
    void withProgressDisplayFailureLetsTheWaitGoOn();
};

void TestShell32::progressRule_data()
{
    // Each row gives a file count N and a start value S with the expected step and ceiling; the
    // steps match 10 / N rounded half to even, and the ceilings match S + 100 / N − step rounded,
    // for example 4 files: 25 + 25 − 2 = 48, and 6 files: 17 + 16.7 − 2 ≈ 32.
    QTest::addColumn<int>("files");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("ceiling");
    QTest::newRow("1") << 1 << 0 << 10 << 90;
    QTest::newRow("1 from 100") << 1 << 100 << 10 << 190;
    QTest::newRow("2") << 2 << 50 << 5 << 95;
    QTest::newRow("3") << 3 << 33 << 3 << 63;
    QTest::newRow("4, 2.5 ties to 2") << 4 << 25 << 2 << 48;
    QTest::newRow("6") << 6 << 17 << 2 << 32;
    QTest::newRow("10") << 10 << 10 << 1 << 19;
    QTest::newRow("19") << 19 << 5 << 1 << 9;
    QTest::newRow("20, 0.5 ties to 0") << 20 << 5 << 0 << 10;
    QTest::newRow("100") << 100 << 1 << 0 << 2;
}

void TestShell32::progressRule()
{
    QFETCH(int, files);
    QFETCH(int, start);
    QFETCH(int, step);
    QFETCH(int, ceiling);
    const StepAndCeiling rule = ProgressStepAndCeiling(start, files);
    QCOMPARE(rule.step, step);
    QCOMPARE(rule.ceiling, ceiling);
    // The value is set to S itself first, the estimate's first term being 0.
    QCOMPARE(ProgressValue(0, start, files), double(start));
}

void TestShell32::progressValueStopsAtTheCeiling()
{
    // One file from 100: step 10 every 150 polls, held at 190.
    QCOMPARE(ProgressValue(150, 100, 1), 110.0);
    // Two steps of 150 polls add 2 × 10 to the start of 100.
    QCOMPARE(ProgressValue(300, 100, 1), 120.0);
    // Nine steps land exactly on the ceiling, 100 + 9 × 10 = 190.
    QCOMPARE(ProgressValue(150 * 9, 100, 1), 190.0);
    // Thirty steps would reach 400, but the value is held at the ceiling.
    QCOMPARE(ProgressValue(150 * 30, 100, 1), 190.0);
    // From 20 files on the value stays at S.
    QCOMPARE(ProgressValue(150 * 30, 5, 20), 5.0);
    // A count of 0 leaves 32 bits.
    QVERIFY_THROWS_EXCEPTION(Failure, ProgressStepAndCeiling(0, 0));
}

void TestShell32::codes()
{
    // A missing style, −1 and 7 all become 6, while 0 and 3 are kept; StartFailureCode(53) is the
    // result startFailure expects from a job whose tool could not be started.
    QCOMPARE(ClampWindowStyle(std::nullopt), 6);
    QCOMPARE(ClampWindowStyle(-1), 6);
    QCOMPARE(ClampWindowStyle(7), 6);
    QCOMPARE(ClampWindowStyle(0), 0);
    QCOMPARE(ClampWindowStyle(3), 3);
    QCOMPARE(StartFailureCode(53), -2147221451);
}

void TestShell32::lastErrorLine_data()
{
    // Each row pairs a raw error log with the line expected from it; a trailing newline leaves no
    // empty last line to pick.
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QString>("line");
    QTest::newRow("missing source") << QByteArray("ffmpeg version 5\n  libavutil 57\nx.webm: No such file or directory\n")
                                    << QStringLiteral("x.webm: No such file or directory");
    // A later ordinary line, here the aac statistics, does not displace the earlier Error line,
    // and the closing words are passed over while another line exists.
    QTest::newRow("error line before the closing words")
        << QByteArray("[libx264 @ 0x1] width not divisible by 2 (63x47)\r\n"
                      "Error initializing output stream 0:0 -- Error while opening encoder\r\n"
                      "[aac @ 0x2] Qavg: 104.001\r\nConversion failed!\r\n")
        << QStringLiteral("Error initializing output stream 0:0 -- Error while opening encoder");
    // A bare CR ends a line too, so each progress update is a line of its own.
    QTest::newRow("progress lines end in CR") << QByteArray("frame=1\rframe=2\r/o/x.mp4: Permission denied\r")
                                              << QStringLiteral("/o/x.mp4: Permission denied");
    // The closing words are returned only when nothing else is there; an empty log yields an empty
    // string.
    QTest::newRow("nothing but the closing words") << QByteArray("Conversion failed!\n")
                                                   << QStringLiteral("Conversion failed!");
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestShell32::lastErrorLine()
{
    QFETCH(QByteArray, log);
    QFETCH(QString, line);
    QCOMPARE(LastErrorLine(log), line);
}

void TestShell32::runAndWaitOnACommandThatEndsAtOnce()
{
    RecordingProgress display;
    // The program exits at once with status 0, so the job shows one counter caption for poll 0,
    // then the closing "Progress Bar", and never sets a value.
    Job *job = RunAndWait(Command{QStringLiteral("true"), QStringLiteral("/bin/true"), {}, {}}, 0, display, this);
    // The style can be read as soon as RunAndWait returns, before the process has ended.
    QCOMPARE(job->windowStyle(), 0);
    QVERIFY(waitForEnd(job));
    QCOMPARE(display.captions, (QStringList{QStringLiteral("Please wait.. 0"), QStringLiteral("Progress Bar")}));
    QCOMPARE(job->status(), Job::Status::Succeeded);
    QCOMPARE(job->result(), 0);
    QVERIFY(display.values.isEmpty());
}

void TestShell32::runAndWaitCountsEveryPoll()
{
    RecordingProgress display;
    Job *job = RunAndWait(shell(QStringLiteral("sleep 0.35")), std::nullopt, display, this);
    // A missing style becomes 6, as ClampWindowStyle gives.
    QCOMPARE(job->windowStyle(), 6);
    QVERIFY(waitForEnd(job));
    // One caption per poll, counting from 0 without a gap, the last one being
    // the poll that saw the ended process.
    QCOMPARE(display.captions.size(), job->polls() + 1);
    // The 0.35 s sleep keeps the process alive across at least two polls, so the counter is seen
    // to advance.
    QVERIFY(job->polls() >= 2);
    QStringList expected = counterCaptions(QStringLiteral("Please wait.. "), 0, job->polls() - 1);
    expected << QStringLiteral("Progress Bar");
    QCOMPARE(display.captions, expected);
}

void TestShell32::startFailure()
{
    RecordingProgress display;
    // The arguments are the command, window style, display, caption, start value, file count and
    // parent; here the program path does not exist.
    Job *job = RunAndWaitWithProgress(
        Command{QStringLiteral("nothing"), QStringLiteral("/nonexistent/ffmpeg"), {}, {}}, 0, &display,
        QStringLiteral("C"), 0, 1, this);
    // The spy is made only after the call returns, yet the next line sees no emission and the wait
    // still receives one, so finished arrives later through the event loop.
    QSignalSpy ended(job, &Job::finished);
    // The end is never announced from inside the start.
    QCOMPARE(ended.count(), 0);
    QVERIFY(ended.wait(5000));
    QCOMPARE(job->status(), Job::Status::FailedToStart);
    QCOMPARE(job->result(), -2147221451);
    // The error text names the tool by the file name of its path.
    QVERIFY(job->errorText().contains(QLatin1String("ffmpeg could not be started")));
    // Nothing is shown.
    QVERIFY(display.captions.isEmpty());
    QVERIFY(display.values.isEmpty());
}

void TestShell32::exitStatusMapping_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("errorText");
    // A zero exit succeeds with no error text even though stderr carries an Error line.
    QTest::newRow("success") << QStringLiteral("echo 'Error: noise' >&2; exit 0")
                             << int(Job::Status::Succeeded) << 0 << QString();
    // On a nonzero exit the error text is the line LastErrorLine picks from the log, skipping the
    // closing words.
    QTest::newRow("exit code") << QStringLiteral("echo 'Error opening output x.mp4' >&2; echo 'Conversion failed!' >&2; exit 3")
                               << int(Job::Status::Failed) << 3 << QStringLiteral("Error opening output x.mp4");
    // With nothing on stderr the text falls back to the program's name and the exit code.
    QTest::newRow("silent exit code") << QStringLiteral("exit 1") << int(Job::Status::Failed) << 1
                                      << QStringLiteral("sh ended with exit code 1");
    // A process killed by SIGKILL fails with result 9 and a crash message in place of an exit
    // code.
    QTest::newRow("crash") << QStringLiteral("kill -KILL $$") << int(Job::Status::Failed) << 9
                           << QStringLiteral("sh crashed");
}

void TestShell32::exitStatusMapping()
{
    QFETCH(QString, script);
    QFETCH(int, status);
    QFETCH(int, result);
    QFETCH(QString, errorText);
    // Each row's command gets a log path of its own in a fresh folder; the error text of a failed
    // run comes from that log.
    TestFolder folder;
    RecordingProgress display;
    Job *job = RunAndWaitWithProgress(shell(script, folder.file(QStringLiteral("log.txt"))), 0, &display,
                                      QString(), 0, 1, this);
    QVERIFY(waitForEnd(job));
    // The status is compared as an int because the data column holds it that way.
    QCOMPARE(int(job->status()), status);
    QCOMPARE(job->result(), result);
    QCOMPARE(job->errorText(), errorText);
}

void TestShell32::withProgressBeforeFiftyPolls_data()
{
    // The caption passed in, and the closing caption expected at the end.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("end");
    QTest::newRow("caption") << QStringLiteral("Progress Bar") << QStringLiteral("Progress Bar");
    QTest::newRow("own caption") << QStringLiteral("Processing") << QStringLiteral("Processing");
    // An empty caption falls back to "Progress Bar" at the end.
    QTest::newRow("empty caption") << QString() << QStringLiteral("Progress Bar");
}

void TestShell32::withProgressBeforeFiftyPolls()
{
    QFETCH(QString, caption);
    QFETCH(QString, end);
    RecordingProgress display;
    // The display is put at 37, the start value passed below, and the record of that call dropped,
    // so values afterwards holds only what the job sets.
    display.setValue(37);
    display.values.clear();
    Job *job = RunAndWaitWithProgress(shell(QStringLiteral("sleep 0.2")), 0, &display, caption, 37, 1, this);
    QVERIFY(waitForEnd(job));
    // A 0.2 s process ends before the 50th poll, where the counter and the values begin.
    QVERIFY(job->polls() < 50);
    // No counter and no value: only the closing caption.
    QCOMPARE(display.captions, QStringList{end});
    QVERIFY(display.values.isEmpty());
}

void TestShell32::withProgressCounterAndSteps()
{
    // Many quick polls stand in for minutes of 100 ms polls: the sequence of
    // captions and values depends only on the poll count.
    RecordingProgress display;
    Job *job = RunAndWaitWithProgress(shell(QStringLiteral("sleep 0.8")), 0, &display, QStringLiteral("C"), 100,
                                      1, this);
    // Shortening the interval right after the start packs many polls into the 0.8 s sleep.
    job->setPollInterval(1);
    QVERIFY(waitForEnd(job));
    const int polls = job->polls();
    // One step needs 50 polls before counting starts, 150 counted polls and the poll that sees the
    // end.
    if (polls < 50 + 150 + 1)
        QSKIP("too few polls in this run to see a step");
    // Poll n (from 1) shows n - 50 from the 50th poll on.
    QStringList expected = counterCaptions(QStringLiteral("C, Please wait.. "), 0, polls - 50);
    // The closing caption is the given caption alone, without the counter.
    expected << QStringLiteral("C");
    QCOMPARE(display.captions, expected);
    QList<double> values;
    // A value is set at each multiple of 150 counted polls from 0, rising by 10 from 100 and held
    // at 190; for example 400 polls count 0 to 350 and give 100, 110 and 120.
    for (int counted = 0; counted <= polls - 50; counted += 150)
        values << qMin(100.0 + counted / 150 * 10.0, 190.0);
    QCOMPARE(display.values, values);
}

void TestShell32::withProgressDisplayFailureLetsTheWaitGoOn()
{
    // A file count of 0 makes the step leave 32 bits at the 50th poll: the
    // failure goes to the caller once, the display is left alone from then
    // on, and the wait still ends with the process.
    RecordingProgress display;
    Job *job = RunAndWaitWithProgress(shell(QStringLiteral("sleep 0.4")), 0, &display, QString(), 0, 0, this);
    job->setPollInterval(1);
    // The spy is attached before the wait so the single failure report is caught.
    QSignalSpy failed(job, &Job::displayFailed);
    QVERIFY(waitForEnd(job));
    if (job->polls() < 50)
        QSKIP("too few polls in this run");
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("Overflow"));
    // The 50th poll shows counter 0 before the step fails; after that neither a counter nor the
    // closing caption appears.
    QCOMPARE(display.captions, QStringList{QStringLiteral("Please wait.. 0")});
    // The display's failure leaves the process's own status untouched.
    QCOMPARE(job->status(), Job::Status::Succeeded);
}

QTEST_GUILESS_MAIN(TestShell32)
#include "tst_shell32.moc"
