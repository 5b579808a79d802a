// The conversion batch end to end: a headless window, the real ffmpeg on
// tiny generated clips, real folders. Where a test needs to see what reaches
// the tool, a small script stands in for the tool in the private folder.
#include "convert/BatchWindowDouble.h"
#include "convert/ConversionBatch.h"
#include "convert/Video.h"
#include "support/Doubles.h"
#include "support/TestFolder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct VideoInfo
{
    QString codec;
    qint64 bitRate = 0;
    QString format;
};

// What ffprobe says about a file's first video stream and its container.
VideoInfo probeOutput(const QString &path)
{
    QProcess ffprobe;
    ffprobe.setStandardInputFile(QProcess::nullDevice());
    ffprobe.start(QStringLiteral("ffprobe"),
                  {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                   QStringLiteral("v:0"), QStringLiteral("-show_entries"),
                   QStringLiteral("stream=codec_name,bit_rate:format=format_name"), QStringLiteral("-of"),
                   QStringLiteral("default=noprint_wrappers=1"), QStringLiteral("file:") + path});
    VideoInfo info;
    if (!ffprobe.waitForFinished(30000) || ffprobe.exitCode() != 0)
        return info;
    for (const QString &line : QString::fromUtf8(ffprobe.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("codec_name=")))
            info.codec = line.mid(11);
        else if (line.startsWith(QLatin1String("bit_rate=")))
            info.bitRate = line.mid(9).toLongLong();
        else if (line.startsWith(QLatin1String("format_name=")))
            info.format = line.mid(12);
    }
    return info;
}

bool isH264Mp4(const QString &path)
{
    const VideoInfo info = probeOutput(path);
    return info.codec == QLatin1String("h264") && info.format.contains(QLatin1String("mp4"));
}

// The overall bitrate that ffmpeg reports for a source, in kb/s.
int sourceBitrate(const QString &path)
{
    QProcess ffmpeg;
    ffmpeg.setStandardInputFile(QProcess::nullDevice());
    ffmpeg.start(QStringLiteral(QUELVARO_FFMPEG), {QStringLiteral("-i"), QStringLiteral("file:") + path});
    ffmpeg.waitForFinished(30000);
    const QString summary = QString::fromUtf8(ffmpeg.readAllStandardError());
    const qsizetype at = summary.indexOf(QLatin1String("bitrate: "));
    return at < 0 ? 0 : summary.mid(at + 9).section(QLatin1Char(' '), 0, 0).toInt();
}

// A clip that MakeClip does not make: ffmpeg with arguments of the test's own.
bool makeOwnClip(const QString &path, const QStringList &videoArguments)
{
    QProcess ffmpeg;
    ffmpeg.setStandardInputFile(QProcess::nullDevice());
    ffmpeg.start(QStringLiteral(QUELVARO_FFMPEG),
                 QStringList{QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-y"),
                             QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                             videoArguments.first(), QStringLiteral("-t"), QStringLiteral("0.3"),
                             QStringLiteral("-c:v"), QStringLiteral("libvpx"), QStringLiteral("-f"),
                             QStringLiteral("webm")}
                     + videoArguments.mid(1) + QStringList{QStringLiteral("file:") + path});
    return ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0;
}

QByteArray fingerprint(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Places a script as the converter tool in the private folder.
QString placeTool(const QByteArray &script)
{
    const QString tool = Video::ConverterTool();
    QFile file(tool);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(script);
    file.close();
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return tool;
}

} // namespace

class TestConversionBatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void mainRoad();
    void outputNames();
    void mp4SourceBesideItself();
    void badInput();
    void unwritableOutputFolder();
    void unsafeNamesConvert();
    void argumentsReachTheToolApart_data();
    void argumentsReachTheToolApart();
    void neitherSaveOption();
    void doneMessageListsTenFailures();
    void toolAlreadyPresent();
    void toolCannotStart();
    void privateFolderRefused();
    void goesOnWhileAModalDialogIsOpen();
    void filesAddedDuringABatchWaitForTheNext();
    void abandonLeavesTheConverterRunning();

private:
    // Runs one batch through the event loop; true when it ended.
    bool runBatch(ConversionBatch &batch)
    {
        QSignalSpy ended(&batch, &ConversionBatch::finished);
        batch.PushButton2_Click();
        return !ended.isEmpty() || ended.wait(120000);
    }
    QString clip(const QString &relative, double seconds = 0.3, const QString &size = QStringLiteral("64x48"))
    {
        // One clip per kind is generated; the others are copies of it.
        const QString path = m_files->file(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        const QString kind = QStringLiteral("%1 %2").arg(seconds).arg(size);
        if (!m_made.contains(kind)) {
            const QString made = m_files->mkdir(QStringLiteral("made")) + QStringLiteral("/%1.webm").arg(m_made.size());
            if (!MakeClip(made, seconds, size))
                return {};
            m_made.insert(kind, made);
        }
        return QFile::copy(m_made.value(kind), path) ? path : QString();
    }
    // Every file under the test's folders (the current folder among them,
    // where a test runs there) whose name holds `part`.
    QStringList filesNamed(const QString &part, bool exactly = false) const
    {
        QStringList found;
        for (const QString &root : {m_files->path(), m_temp->path()}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                if (exactly ? it.fileName() == part : it.fileName().contains(part))
                    found << path;
            }
        }
        return found;
    }

    std::unique_ptr<TestFolder> m_temp;
    std::unique_ptr<TestFolder> m_files;
    std::unique_ptr<BatchWindowDouble> m_window;
    std::unique_ptr<ScriptedMessages> m_messages;
    QString m_out;
    QMap<QString, QString> m_made;
};

void TestConversionBatch::init()
{
    // A temp folder (and so a private folder) of each test's own.
    m_temp = std::make_unique<TestFolder>();
    m_files = std::make_unique<TestFolder>();
    qputenv("TEMP", m_temp->path().toUtf8());
    m_window = std::make_unique<BatchWindowDouble>();
    m_messages = std::make_unique<ScriptedMessages>();
    m_out = m_files->mkdir(QStringLiteral("out"));
    m_made.clear();
    m_window->folder = m_out;
}

void TestConversionBatch::cleanup()
{
    QDir::setCurrent(QDir::tempPath());
}

void TestConversionBatch::refusals_data()
{
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty list") << false << true << "No files added.";
    QTest::newRow("empty list, no folder") << false << false << "No files added.";
    QTest::newRow("no folder") << true << false << "Folder does not exist. Please select another folder.";
}

void TestConversionBatch::refusals()
{
    QFETCH(bool, withFile);
    QFETCH(bool, folderExists);
    QFETCH(QString, message);
    if (withFile)
        m_window->list.append(m_files->write(QStringLiteral("a.webm")));
    if (!folderExists)
        m_window->folder = m_files->file(QStringLiteral("missing"));
    ConversionBatch batch(*m_window, *m_messages);
    QVERIFY(runBatch(batch));
    QCOMPARE(m_messages->texts(), QStringList{message});
    QCOMPARE(m_messages->shown.first().kind, ScriptedMessages::Kind::Inform);
    QVERIFY(!batch.isRunning());
    // Nothing else happened: no pointer change, no tool, no output.
    QVERIFY(m_window->mouse.history.isEmpty());
    QVERIFY(m_window->bar.captions.isEmpty());
    QVERIFY(QDir(m_temp->path()).isEmpty());
    QVERIFY(QDir(m_out).isEmpty());
}

void TestConversionBatch::mainRoad()
{
    const QString one = clip(QStringLiteral("v/one.webm"), 1, QStringLiteral("160x120"));
    const QString two = clip(QStringLiteral("w/two.webm"), 1, QStringLiteral("160x120"));
    QVERIFY(!one.isEmpty() && !two.isEmpty());
    const QByteArray before = fingerprint(one) + fingerprint(two);
    m_window->list.append({one, two});
    m_window->quality = 25;
    ConversionBatch batch(*m_window, *m_messages);
    QVERIFY(runBatch(batch));

    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Done.")});
    QVERIFY(batch.failures().isEmpty());
    const QString folder = Video::PrivateFolder();
    const QStringList sources{one, two};
    QCOMPARE(batch.commandLines().size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString output = m_out + QLatin1Char('/') + QFileInfo(sources[i]).completeBaseName()
            + QStringLiteral(".mp4");
        const int target = qRound(sourceBitrate(sources[i]) * 25 / 100.0);
        QVERIFY(target > 0);
        QCOMPARE(batch.commandLines().at(i), Video::ConversionCommandLine(folder, sources[i], target, output));
        const VideoInfo info = probeOutput(output);
        QCOMPARE(info.codec, QStringLiteral("h264"));
        QVERIFY(info.format.contains(QLatin1String("mp4")));
        // About the target: one-pass rate control on a second of video.
        QVERIFY2(info.bitRate > target * 300 && info.bitRate < target * 1500,
                 qPrintable(QStringLiteral("%1 b/s for %2k").arg(info.bitRate).arg(target)));
    }
    QCOMPARE(fingerprint(one) + fingerprint(two), before);
    // The tool, the captures and the log are gone.
    QVERIFY(QDir(folder).isEmpty());
    // The display: each file's value, then idle; the probe's counter follows
    // the file's caption; the pointer is busy throughout.
    QCOMPARE(m_window->bar.values, (QList<double>{50, 100, 0}));
    const QStringList &captions = m_window->bar.captions;
    QCOMPARE(captions.first(), QStringLiteral("Processing: one.webm"));
    QCOMPARE(captions.at(1), QStringLiteral("Please wait.. 0"));
    QVERIFY(captions.contains(QStringLiteral("Processing: two.webm")));
    QCOMPARE(captions.last(), QStringLiteral("Progress Bar"));
    QCOMPARE(m_window->mouse.history.first(), Pointer::Busy);
    QCOMPARE(m_window->mouse.history.last(), Pointer::Default);
    QCOMPARE(m_window->mouse.history.count(Pointer::Default), 1);
    QVERIFY(!batch.isRunning());
}

void TestConversionBatch::outputNames()
{
    // Same names from two folders, and an unrelated file already there.
    const QString first = clip(QStringLiteral("a/clip.webm"));
    const QString second = clip(QStringLiteral("b/clip.webm"));
    const QString other = clip(QStringLiteral("c/other.webm"));
    m_files->write(QStringLiteral("out/other.mp4"), "an older file");
    m_files->write(QStringLiteral("out/clip (2).mp4"), "taken");
    m_window->list.append({first, second, other});
    ConversionBatch batch(*m_window, *m_messages);
    QVERIFY(runBatch(batch));
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Done.")});
    QVERIFY(isH264Mp4(m_out + QStringLiteral("/clip.mp4")));
    QCOMPARE(readAll(m_out + QStringLiteral("/clip (2).mp4")), QByteArray("taken"));
    QVERIFY(isH264Mp4(m_out + QStringLiteral("/clip (3).mp4")));
    QVERIFY(isH264Mp4(m_out + QStringLiteral("/other.mp4")));  // overwritten, as -y asks
}

void TestConversionBatch::mp4SourceBesideItself()
{
    // A source named .mp4, converted into its own folder, is never the output.
    const QString source = clip(QStringLiteral("v/movie.mp4"));
    const QByteArray before = fingerprint(source);
    m_window->list.append(source);
    m_window->option1 = false;
    m_window->option2 = true;
    m_window->folder = m_files->file(QStringLiteral("not there"));
    ConversionBatch batch(*m_window, *m_messages);
    QVERIFY(runBatch(batch));
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Done.")});
    QCOMPARE(fingerprint(source), before);
    QVERIFY(isH264Mp4(m_files->file(QStringLiteral("v/movie (2).mp4"))));
}

void TestConversionBatch::badInput()
{
    const QString good = clip(QStringLiteral("good.webm"));
    const QString missing = m_files->file(QStringLiteral("missing.webm"));
    const QString text = m_files->write(QStringLiteral("notvideo.webm"), "just some text");
    const QString odd = m_files->file(QStringLiteral("odd.webm"));
    QVERIFY(makeOwnClip(odd, {QStringLiteral("testsrc=size=63x47:rate=15")}));
    const QString oddKept = m_files->file(QStringLiteral("oddkept.webm"));
    QVERIFY(QFile::copy(odd, oddKept));
    m_files->write(QStringLiteral("out/oddkept.mp4"), "was here first");
    // A browser recording: no duration, so the summary says "bitrate: N/A".
    const QString live = m_files->file(QStringLiteral("live.webm"));
    QVERIFY(makeOwnClip(live, {QStringLiteral("testsrc=size=64x48:rate=15"), QStringLiteral("-live"),
                                   QStringLiteral("1")}));
    const QString truncated = m_files->write(QStringLiteral("truncated.webm"), readAll(good).left(1500));

    const QStringList sources{good, missing, text, odd, oddKept, live, truncated};
    QList<QByteArray> before;
    for (const QString &s : sources)
        before << fingerprint(s);
    m_window->list.append(sources);
    ConversionBatch batch(*m_window, *m_messages);
    QVERIFY(runBatch(batch));

    QCOMPARE(m_messages->shown.size(), 1);
    QVERIFY(m_messages->errors().isEmpty());
    QStringList failed;
    for (const ConversionBatch::FailedFile &f : batch.failures()) {
        failed << f.source;
        QVERIFY2(!f.reason.isEmpty(), qPrintable(f.source));
    }
    for (const QString &s : {missing, text, odd, oddKept})
        QVERIFY2(failed.contains(s), qPrintable(s));
    QVERIFY(!failed.contains(good));
    QVERIFY(!failed.contains(live));
    const QString message = m_messages->texts().first();
    QVERIFY2(message.startsWith(QStringLiteral("Done.\n\n%1 of 7 files failed:\n").arg(failed.size())),
             qPrintable(message));
    for (const ConversionBatch::FailedFile &f : batch.failures())
        QVERIFY(message.contains(f.source + QStringLiteral("\n    ") + f.reason));
    QVERIFY(message.contains(QLatin1String("missing.webm: No such file or directory")));
    QVERIFY(message.contains(QLatin1String("Error")));  // the encoder's refusal of 63x47

    // Each source either converted or failed, with no broken result left,
    // and a file that stood there before is never deleted.
    for (const QString &s : sources) {
        const QString output = m_out + QLatin1Char('/') + QFileInfo(s).completeBaseName() + QStringLiteral(".mp4");
        if (s == oddKept)
            QVERIFY(QFile::exists(output));
        else if (failed.contains(s))
            QVERIFY2(!QFile::exists(output), qPrintable(output));
        else if (s == truncated)
            QVERIFY(QFile::exists(output));  // what the tool could read of it
        else
            QVERIFY2(isH264Mp4(output), qPrintable(output));
    }
    for (int i = 0; i < sources.size(); ++i)
        QCOMPARE(fingerprint(sources[i]), before[i]);
}

void TestConversionBatch::unwritableOutputFolder()
{
    // A folder that takes no new files: root writes anywhere but into /proc.
    const bool root = ::geteuid() == 0;
    m_window->list.append(clip(QStringLiteral("a.webm")));
    if (root)
        m_window->folder = QStringLiteral("/proc");
    else
        QVERIFY(QFile::setPermissions(m_out, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ConversionBatch batch(*m_window, *m_messages);
    QVERIFY(runBatch(batch));
    QFile::setPermissions(m_out, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(batch.failures().size(), 1);
    const QString output = m_window->folder + QStringLiteral("/a.mp4");
    QCOMPARE(batch.failures().first().reason,
             output + (root ? QStringLiteral(": No such file or directory") : QStringLiteral(": Permission denied")));
    QVERIFY(m_messages->texts().first().startsWith(QLatin1String("Done.\n\n1 of 1 files failed:")));
}

void TestConversionBatch::unsafeNamesConvert()
{
    // Names that a shell or the tool's option parser would read as commands,
    // options or patterns convert like any other and run nothing else.
    QDir::setCurrent(m_files->path());
    const QStringList names{QStringLiteral("a\"; touch PWNED; \".webm"), QStringLiteral("$(touch PWNED).webm"),
                            QStringLiteral("`touch PWNED`.webm"), QStringLiteral("100%.webm"),
                            QStringLiteral("line\nfeed.webm"), QStringLiteral("-y.webm"),
                            QStringLiteral("x:y.webm")};
    for (const QString &name : names) {
        QVERIFY(!clip(name).isEmpty());
        // "-y.webm" and "x:y.webm" as the list holds them, relative, so that
        // the tool sees them begin with "-" or a protocol-like "x:".
        m_window->list.append(name.startsWith(QLatin1Char('-')) || name.startsWith(QLatin1String("x:"))
                                  ? name
                                  : m_files->file(name));
    }
    ConversionBatch batch(*m_window, *m_messages);
    QVERIFY(runBatch(batch));
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Done.")});
    for (const QString &name : names)
        QVERIFY2(isH264Mp4(m_out + QLatin1Char('/') + QFileInfo(name).completeBaseName() + QStringLiteral(".mp4")),
                 qPrintable(name));
    QVERIFY(filesNamed(QStringLiteral("PWNED"), true).isEmpty());
}

void TestConversionBatch::argumentsReachTheToolApart_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("sourceArgument");
    QTest::newRow("plain") << "/v/a.webm" << "/v/a.webm";
    QTest::newRow("option") << "-y.webm" << "file:-y.webm";
    QTest::newRow("protocol") << "concat:/v/a.webm|/v/b.webm" << "file:concat:/v/a.webm|/v/b.webm";
    QTest::newRow("quotes and blanks") << "/v/a\" -f \"x.webm" << "/v/a\" -f \"x.webm";
}

void TestConversionBatch::argumentsReachTheToolApart()
{
    // The tool stand-in reports a bitrate past 16 bits when probed and keeps
    // its arguments, one a line, when converting.
    QFETCH(QString, source);
    QFETCH(QString, sourceArgument);
    const QString record = m_temp->file(QStringLiteral("arguments.txt"));
    placeTool("#!/bin/sh\n"
              "if [ \"$#\" = 2 ]; then\n"
              "  echo '  Duration: 00:00:01.00, start: 0.000000, bitrate: 40001 kb/s' >&2; exit 1\n"
              "fi\n"
              "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record.toUtf8() + "'\n");
    m_window->list.append(source);
    m_window->quality = 50;
    ConversionBatch batch(*m_window, *m_messages);
    QVERIFY(runBatch(batch));
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Done.")});
    const QString output = m_out + QLatin1Char('/') + Main::GetFileNameOfPath(Main::StripExtension(source))
        + QStringLiteral(".mp4");
    // 40001 kb/s at 50 % is 20000.5, so 20000 (ties to even), in 32 bits.
    QCOMPARE(QString::fromUtf8(readAll(record)),
             QStringList({QStringLiteral("-i"), sourceArgument, QStringLiteral("-y"), QStringLiteral("-b"),
                          QStringLiteral("20000k"), output})
                     .join(QLatin1Char('\n'))
                 + QLatin1Char('\n'));
    QVERIFY(batch.commandLines().first().endsWith(QStringLiteral(" -y -b 20000k \"%1\"").arg(output)));
}

void TestConversionBatch::neitherSaveOption()
{
    const QString source = clip(QStringLiteral("a.webm"));
    m_window->list.append(source);
    m_window->option1 = false;
    m_window->option2 = false;
    ConversionBatch batch(*m_window, *m_messages);
    QVERIFY(runBatch(batch));
    QCOMPARE(m_messages->texts(),
             QStringList{QStringLiteral("Done.\n\n1 of 1 files failed:\n%1\n    Not converted: neither save option "
                                        "is selected.")
                             .arg(source)});
    QVERIFY(batch.commandLines().isEmpty());
    QVERIFY(filesNamed(QStringLiteral(".mp4")).isEmpty());
}

void TestConversionBatch::doneMessageListsTenFailures()
{
    QList<ConversionBatch::FailedFile> failures;
    for (int i = 1; i <= 12; ++i)
        failures.append({QStringLiteral("/v/%1.webm").arg(i), QStringLiteral("reason %1").arg(i)});
    const QString message = ConversionBatch::DoneMessage(failures, 20);
    QVERIFY(message.startsWith(QLatin1String("Done.\n\n12 of 20 files failed:\n/v/1.webm\n    reason 1\n")));
    QVERIFY(message.endsWith(QLatin1String("\n/v/10.webm\n    reason 10\nand 2 more.")));
    QVERIFY(!message.contains(QLatin1String("/v/11.webm")));
    QCOMPARE(ConversionBatch::DoneMessage({}, 20), QStringLiteral("Done."));
}

void TestConversionBatch::toolAlreadyPresent()
{
    // A tool that is there already is used as it is, and removed at the end.
    const QString marker = m_temp->file(QStringLiteral("used.txt"));
    const QString tool = placeTool("#!/bin/sh\necho used >> '" + marker.toUtf8() + "'\nexec '" QUELVARO_FFMPEG
                                   "' \"$@\"\n");
    m_window->list.append(clip(QStringLiteral("a.webm")));
    ConversionBatch batch(*m_window, *m_messages);
    QVERIFY(runBatch(batch));
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Done.")});
    QCOMPARE(readAll(marker), QByteArray("used\nused\n"));  // the probe and the conversion
    QVERIFY(isH264Mp4(m_out + QStringLiteral("/a.mp4")));
    QVERIFY(!QFile::exists(tool));
}

void TestConversionBatch::toolCannotStart()
{
    // A tool file that cannot run: every file fails with the reason.
    const QString tool = placeTool("not a program");
    QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString a = clip(QStringLiteral("a.webm"));
    const QString b = clip(QStringLiteral("b.webm"));
    m_window->list.append({a, b});
    ConversionBatch batch(*m_window, *m_messages);
    QVERIFY(runBatch(batch));
    QCOMPARE(m_messages->shown.size(), 1);
    const QString message = m_messages->texts().first();
    QVERIFY2(message.startsWith(QStringLiteral("Done.\n\n2 of 2 files failed:\n%1\n    ffmpeg could not be started: ")
                                    .arg(a)),
             qPrintable(message));
    QCOMPARE(batch.failures().size(), 2);
    QVERIFY(QDir(m_out).isEmpty());
}

void TestConversionBatch::privateFolderRefused()
{
    // Others may write into the private folder: one report, nothing is
    // written into it or run from it, and every file fails with the reason.
    const QString folder = Video::PrivateFolder();
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    m_window->list.append({m_files->write(QStringLiteral("a.webm")), m_files->write(QStringLiteral("b.webm"))});
    ConversionBatch batch(*m_window, *m_messages);
    QVERIFY(runBatch(batch));
    QCOMPARE(m_messages->errors().size(), 1);
    QVERIFY(m_messages->errors().first().contains(QLatin1String("others can write to it")));
    QVERIFY(m_messages->errors().first().contains(QLatin1String("Form1.PushButton2_Click at line 110")));
    QVERIFY(m_messages->texts().last().startsWith(QLatin1String("Done.\n\n2 of 2 files failed:")));
    QVERIFY(QDir(folder).isEmpty());
    QVERIFY(batch.commandLines().isEmpty());
}

void TestConversionBatch::goesOnWhileAModalDialogIsOpen()
{
    // The window opens a modal dialog (say Help) while the batch runs: the
    // batch goes on inside the dialog's loop and ends there, and a second
    // press meanwhile does nothing.
    m_window->list.append({clip(QStringLiteral("a.webm")), clip(QStringLiteral("b.webm"))});
    ConversionBatch batch(*m_window, *m_messages);
    bool endedInsideDialog = false;
    QEventLoop window;
    QTimer::singleShot(0, &batch, [&] {
        batch.PushButton2_Click();
        batch.PushButton2_Click();
    });
    QTimer::singleShot(0, this, [&] {
        QEventLoop dialog;
        connect(&batch, &ConversionBatch::finished, &dialog, [&] {
            endedInsideDialog = true;
            dialog.quit();
        });
        QTimer::singleShot(120000, &dialog, &QEventLoop::quit);
        dialog.exec();
        window.quit();
    });
    window.exec();
    QVERIFY(endedInsideDialog);
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Done.")});
    QCOMPARE(batch.commandLines().size(), 2);
}

void TestConversionBatch::filesAddedDuringABatchWaitForTheNext()
{
    // The loop's bound is the count at its start; the value follows the
    // grown list.
    placeTool("#!/bin/sh\nexit 0\n");
    m_window->list.append({QStringLiteral("/v/a.webm"), QStringLiteral("/v/b.webm")});
    ConversionBatch batch(*m_window, *m_messages);
    QSignalSpy ended(&batch, &ConversionBatch::finished);
    batch.PushButton2_Click();
    m_window->list.append(QStringLiteral("/v/c.webm"));
    QVERIFY(ended.wait(30000));
    QCOMPARE(batch.commandLines().size(), 2);
    QCOMPARE(m_window->bar.values, (QList<double>{1.0 / 3 * 100, 2.0 / 3 * 100, 0}));
    QCOMPARE(m_messages->texts(), QStringList{QStringLiteral("Done.")});
}

void TestConversionBatch::abandonLeavesTheConverterRunning()
{
    // The window closes while a conversion runs: it finishes its file by
    // itself; no further file starts and no message appears.
    placeTool("#!/bin/sh\n"
              "if [ \"$#\" -gt 2 ]; then sleep 0.5; fi\n"
              "exec '" QUELVARO_FFMPEG "' \"$@\"\n");
    m_window->list.append({clip(QStringLiteral("a.webm")), clip(QStringLiteral("b.webm"))});
    auto batch = std::make_unique<ConversionBatch>(*m_window, *m_messages);
    batch->PushButton2_Click();
    QTRY_VERIFY_WITH_TIMEOUT(batch->commandLines().size() == 1, 30000);
    batch->abandon();
    QVERIFY(!batch->isRunning());
    batch.reset();
    const QString first = m_out + QStringLiteral("/a.mp4");
    QTRY_VERIFY_WITH_TIMEOUT(isH264Mp4(first), 30000);
    QTest::qWait(200);
    QVERIFY(!QFile::exists(m_out + QStringLiteral("/b.mp4")));
    QVERIFY(m_messages->shown.isEmpty());
    // The tool stays where it was.
    QVERIFY(QFile::exists(Video::ConverterTool()));
}

QTEST_GUILESS_MAIN(TestConversionBatch)
#include "tst_conversionbatch.moc"
