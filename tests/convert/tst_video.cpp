// The converter tool's place and provisioning, its command lines, and the
// bitrate probe, with the real ffmpeg on tiny clips.
#include "common/ErrorReport.h"
#include "common/Failure.h"
#include "convert/Video.h"
#include "support/Doubles.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using Main::PathStyle;

class TestVideo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before every test; replacing m_temp drops the previous folder, and TEMP
    // then points at the new one, which PrivateFolder uses as its parent.
    void init();

    void commandLines();
    void toolPathArgument_data();
    void toolPathArgument();

    void privateFolderIsTheUsersAlone();
    void privateFolderRefusals_data();
    void privateFolderRefusals();
    void embeddedBuild();

    void parse_data();
    void parse();
    void noCapture();
    void probeRealClip();
    void probeWithoutTool();

private:
    // The current test's temporary folder, recreated by init.
    std::unique_ptr<TestFolder> m_temp;
};

void TestVideo::init()
{
    // Each test has a temp folder of its own, and with it a private folder.
    m_temp = std::make_unique<TestFolder>();
    qputenv("TEMP", m_temp->path().toUtf8());
}

void TestVideo::commandLines()
{
    // Windows style uses backslashes and ffmpeg.exe, Posix a bare ffmpeg; every path is wrapped in
    // double quotes, and the probe sends stderr to out.txt beside the tool.
    QCOMPARE(Video::ProbeCommandLine(QStringLiteral("C:\\Temp"), QStringLiteral("C:\\v\\a.webm"), PathStyle::Windows),
             QStringLiteral("\"C:\\Temp\\ffmpeg.exe\" -i \"C:\\v\\a.webm\" 2> \"C:\\Temp\\out.txt\""));
    // The conversion line has two spaces after the tool and the bitrate followed by k; bitrates
    // past 16 bits, such as 40000, are written in full.
    QCOMPARE(Video::ConversionCommandLine(QStringLiteral("C:\\Temp"), QStringLiteral("C:\\v\\a.webm"), 500,
                                          QStringLiteral("C:\\o\\a.mp4"), PathStyle::Windows),
             QStringLiteral("\"C:\\Temp\\ffmpeg.exe\"  -i \"C:\\v\\a.webm\" -y -b 500k \"C:\\o\\a.mp4\""));
    QCOMPARE(Video::ProbeCommandLine(QStringLiteral("/tmp/q"), QStringLiteral("/v/a.webm"), PathStyle::Posix),
             QStringLiteral("\"/tmp/q/ffmpeg\" -i \"/v/a.webm\" 2> \"/tmp/q/out.txt\""));
    QCOMPARE(Video::ConversionCommandLine(QStringLiteral("/tmp/q"), QStringLiteral("/v/a.webm"), 40000,
                                          QStringLiteral("/o/a.mp4"), PathStyle::Posix),
             QStringLiteral("\"/tmp/q/ffmpeg\"  -i \"/v/a.webm\" -y -b 40000k \"/o/a.mp4\""));
}

void TestVideo::toolPathArgument_data()
{
    // Each row gives a path, a path style and the argument the tool must receive.
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("argument");
    const int posix = int(PathStyle::Posix);
    const int windows = int(PathStyle::Windows);
    // An absolute Posix path is kept, colons after its first slash included.
    QTest::newRow("plain") << "/v/a.webm" << posix << "/v/a.webm";
    QTest::newRow("colon after the first slash") << "/v/a:b.webm" << posix << "/v/a:b.webm";
    // A leading dash, or a colon before any slash, gets the file: prefix, so the tool reads the
    // path as a file and not as an option or a protocol such as concat.
    QTest::newRow("option") << "-y.webm" << posix << "file:-y.webm";
    QTest::newRow("protocol") << "concat:/a.webm|/b.webm" << posix << "file:concat:/a.webm|/b.webm";
    QTest::newRow("relative with colon") << "a:b/c.webm" << posix << "file:a:b/c.webm";
    QTest::newRow("colon, no slash") << "x:y.webm" << posix << "file:x:y.webm";
    // A Windows drive path keeps its colon unprefixed, but a leading dash is still prefixed.
    QTest::newRow("windows drive") << "C:\\v\\a.webm" << windows << "C:\\v\\a.webm";
    QTest::newRow("windows option") << "-i.webm" << windows << "file:-i.webm";
}

void TestVideo::toolPathArgument()
{
    QFETCH(QString, path);
    QFETCH(int, style);
    QFETCH(QString, argument);
    QCOMPARE(Video::ToolPathArgument(path, PathStyle(style)), argument);
}

void TestVideo::privateFolderIsTheUsersAlone()
{
    const QString folder = Video::PrivateFolder();
    // The folder sits directly inside the TEMP folder set by init.
    QCOMPARE(QFileInfo(folder).absolutePath(), QFileInfo(m_temp->path()).absoluteFilePath());
    struct stat status = {};
    // lstat does not follow links, so the checks see the entry itself: a directory, mode exactly
    // 0700, owned by the effective user.
    QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &status), 0);
    QVERIFY(S_ISDIR(status.st_mode));
    QCOMPARE(status.st_mode & 0777, mode_t(0700));
    QCOMPARE(status.st_uid, ::geteuid());
    // Found again unchanged; the tool stands in it.
    QCOMPARE(Video::PrivateFolder(), folder);
    QCOMPARE(Video::ConverterTool(), folder + QStringLiteral("/ffmpeg"));
}

void TestVideo::privateFolderRefusals_data()
{
    // Each row names a way to spoil the private folder and the reason its refusal must end with.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("others can write") << "mode 0777" << "others can write to it";
    // Group write counts as others being able to write.
    QTest::newRow("group can write") << "mode 0770" << "others can write to it";
    QTest::newRow("a file") << "file" << "it is not a directory";
    // A symlink is refused even when it leads to a folder.
    QTest::newRow("a link to a folder") << "link" << "it is not a directory";
    QTest::newRow("another user's") << "owner" << "it belongs to another user";
}

void TestVideo::privateFolderRefusals()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    // The first call creates the folder that the setup then spoils.
    const QString folder = Video::PrivateFolder();
    const QByteArray name = QFile::encodeName(folder);
    if (setup.startsWith(QLatin1String("mode"))) {
        // The text after "mode " is read as octal, so "0770" gives rwxrwx---.
        QCOMPARE(::chmod(name.constData(), setup.mid(5).toUInt(nullptr, 8)), 0);
    } else {
        // The other setups first remove the folder and put something else at its path.
        QVERIFY(QDir(folder).removeRecursively());
        if (setup == QLatin1String("file")) {
            // The file takes the folder's name inside the temp folder, which is the folder's
            // parent.
            m_temp->write(QFileInfo(folder).fileName());
        } else if (setup == QLatin1String("link")) {
            QVERIFY(QFile::link(m_temp->mkdir(QStringLiteral("elsewhere")), folder));
        } else {
            // Only root can hand a folder to another owner, so other runs skip this row.
            if (::geteuid() != 0)
                QSKIP("needs root to give the folder away");
            QVERIFY(QDir().mkdir(folder));
            QCOMPARE(::chown(name.constData(), 65534, 65534), 0);
        }
    }
    // The call must throw, and its description must name the folder and end with the row's reason.
    try {
        Video::PrivateFolder();
        QFAIL("the folder was not refused");
    } catch (const Failure &failure) {
        QVERIFY2(failure.description().contains(folder), qPrintable(failure.description()));
        QVERIFY2(failure.description().endsWith(reason), qPrintable(failure.description()));
    }
}

void TestVideo::embeddedBuild()
{
    // This build carries the ffmpeg found at configure time under its own
    // address width's id; the other id is a load failure.
    const bool wide = sizeof(void *) == 8;
    // A 64-bit process loads id 102, any other 101, and the bytes must equal the file that
    // QUELVARO_FFMPEG names.
    const QByteArray build = Video::LoadConverterBuild(wide ? 102 : 101);
    QFile original(QStringLiteral(QUELVARO_FFMPEG));
    QVERIFY(original.open(QIODevice::ReadOnly));
    QVERIFY(build == original.readAll());
    QVERIFY_THROWS_EXCEPTION(Failure, Video::LoadConverterBuild(wide ? 101 : 102));
    QCOMPARE(Video::GetProcessorAddressWidth(), wide ? QStringLiteral("64") : QStringLiteral("32"));

    // WriteBytesToFile writes a new file, and leaves one that is there alone.
    const QString path = m_temp->file(QStringLiteral("tool"));
    Video::WriteBytesToFile("new", path);
    // This second write must not replace "new".
    Video::WriteBytesToFile("other", path);
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("new"));
    // A path whose folder does not exist is a failure.
    QVERIFY_THROWS_EXCEPTION(Failure, Video::WriteBytesToFile("x", m_temp->file(QStringLiteral("no/such/folder"))));
}

void TestVideo::parse_data()
{
    // The columns hold the capture, the bitrate expected from it and the number of error reports
    // expected.
    QTest::addColumn<QByteArray>("capture");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<int>("reports");

    const QByteArray head = "Input #0, matroska,webm, from 'a.webm':\n  Metadata:\n    ENCODER         : Lavf59\n";
    // In a full summary only the Duration line carries the bitrate, and the later lines without it
    // leave it standing.
    QTest::newRow("summary") << head + "  Duration: 00:00:00.30, start: 0.000000, bitrate: 800 kb/s\n"
                                       "  Stream #0:0: Video: vp8, yuv420p, 64x48, SAR 1:1 DAR 4:3, 15 fps\n"
                                       "At least one output file must be specified\n"
                             << 800 << 0;
    QTest::newRow("five digits") << QByteArray("bitrate: 32767 kb/s") << 32767 << 0;
    QTest::newRow("past 16 bits") << QByteArray("bitrate: 40000 kb/s") << 40000 << 0;
    QTest::newRow("six digits") << QByteArray("bitrate: 123456 kb/s") << 123456 << 0;
    // A value past 32 bits gives 0 and one Overflow report; larger values within range are read in
    // full.
    QTest::newRow("past 32 bits") << QByteArray("bitrate: 3000000000 kb/s") << 0 << 1;
    // N/A, or no number at all, gives 0 without a report.
    QTest::newRow("placeholder") << QByteArray("  Duration: N/A, start: 0.000000, bitrate: N/A\n") << 0 << 0;
    QTest::newRow("no number") << QByteArray("bitrate: \n") << 0 << 0;
    // The last line containing bitrate decides even when it holds no number, and a bare CR also
    // ends a line.
    QTest::newRow("last line wins") << QByteArray("bitrate: 800 kb/s\r\nx bitrate: N/A\r\n") << 0 << 0;
    QTest::newRow("last line wins, CR") << QByteArray("bitrate: 800 kb/s\rbitrate: 300 kb/s\r") << 300 << 0;
    QTest::newRow("case-sensitive") << QByteArray("bitrate: 700 kb/s\nBitrate: 500 kb/s\n") << 700 << 0;
    QTest::newRow("only a capital B") << QByteArray("Bitrate: 500 kb/s\n") << 0 << 0;
    // The number is read from the ninth character on, whatever follows bitrate, so = in place of
    // the colon still gives 640.
    QTest::newRow("no colon: from the ninth character") << QByteArray("bitrate= 640 kb/s\n") << 640 << 0;
    // A half is rounded to its even neighbour.
    QTest::newRow("half to even, down") << QByteArray("bitrate: 12.5 kb/s") << 12 << 0;
    QTest::newRow("half to even, up") << QByteArray("bitrate: 13.5 kb/s") << 14 << 0;
}

void TestVideo::parse()
{
    QFETCH(QByteArray, capture);
    QFETCH(int, bitrate);
    QFETCH(int, reports);
    ScriptedMessages messages;
    ErrorReport report(messages, QStringLiteral("Video.GetBitrateOfVideo"));
    // The capture is written as out.txt and read back through the report named
    // Video.GetBitrateOfVideo.
    const QString path = m_temp->write(QStringLiteral("out.txt"), capture);
    QCOMPARE(Video::ReadBitrateFromCapture(path, report), bitrate);
    QCOMPARE(messages.errors().size(), reports);
    if (reports)
        QCOMPARE(messages.errors().first(), report.text(QStringLiteral("Overflow"), 132));
}

void TestVideo::noCapture()
{
    ScriptedMessages messages;
    ErrorReport report(messages, QStringLiteral("Video.GetBitrateOfVideo"));
    // A capture file that was never written gives 0 and shows no message of any kind.
    QCOMPARE(Video::ReadBitrateFromCapture(m_temp->file(QStringLiteral("out.txt")), report), 0);
    QVERIFY(messages.shown.isEmpty());
}

void TestVideo::probeRealClip()
{
    // The space in the clip name checks that the quoting in the probe command line holds.
    const QString clip = m_temp->file(QStringLiteral("a b.webm"));
    QVERIFY(MakeClip(clip));
    const QString tool = Video::ConverterTool();
    // The tool is put in the private folder from the build matching this process's address width
    // and made executable before the probe runs.
    Video::WriteBytesToFile(Video::LoadConverterBuild(sizeof(void *) == 8 ? 102 : 101), tool);
    Video::MakeExecutable(tool);

    ScriptedMessages messages;
    RecordingProgress display;
    // The probe runs asynchronously and hands its bitrate over through finished.
    Video::BitrateProbe probe(messages, display);
    QSignalSpy done(&probe, &Video::BitrateProbe::finished);
    probe.GetBitrateOfVideo(clip);
    QVERIFY(done.wait(20000));
    const int bitrate = done.at(0).at(0).toInt();
    // A tiny clip's bitrate only has to fall in a plausible range.
    QVERIFY2(bitrate > 50 && bitrate < 2000, qPrintable(QString::number(bitrate)));
    // The probe's command line uses the default path style.
    QCOMPARE(probe.commandLine(), Video::ProbeCommandLine(Video::PrivateFolder(), clip));
    QVERIFY(messages.shown.isEmpty());
    // The display goes through the same captions as RunAndWait: a counter from 0, then Progress
    // Bar.
    QCOMPARE(display.captions.first(), QStringLiteral("Please wait.. 0"));
    QCOMPARE(display.captions.last(), QStringLiteral("Progress Bar"));
    // The capture lives only within the probe.
    QVERIFY(!QFile::exists(Video::PrivateFolder() + QStringLiteral("/out.txt")));
}

void TestVideo::probeWithoutTool()
{
    // No tool: nothing to capture, 0 without a message. A refused private
    // folder: one report, nothing run, 0.
    const QString clip = m_temp->file(QStringLiteral("a.webm"));
    QVERIFY(MakeClip(clip));
    ScriptedMessages messages;
    RecordingProgress display;
    Video::BitrateProbe probe(messages, display);
    QSignalSpy done(&probe, &Video::BitrateProbe::finished);
    probe.GetBitrateOfVideo(clip);
    QVERIFY(done.wait(20000));
    QCOMPARE(done.at(0).at(0).toInt(), 0);
    QVERIFY(messages.shown.isEmpty());

    // Opening the private folder to everyone makes the next probe refuse it.
    QCOMPARE(::chmod(QFile::encodeName(Video::PrivateFolder()).constData(), 0777), 0);
    // Clearing the captions first makes the last check cover only the second run.
    display.captions.clear();
    probe.GetBitrateOfVideo(clip);
    QVERIFY(done.wait(20000));
    // The second emission carries the second run's result.
    QCOMPARE(done.at(1).at(0).toInt(), 0);
    QCOMPARE(messages.errors().size(), 1);
    QVERIFY(messages.errors().first().contains(QLatin1String("others can write to it")));
    QVERIFY(messages.errors().first().contains(QLatin1String("Video.GetBitrateOfVideo at line 100")));
    QVERIFY(display.captions.isEmpty());
}

QTEST_GUILESS_MAIN(TestVideo)
#include "tst_video.moc"
