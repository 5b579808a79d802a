// Times, over the same ten 2-second 320x240 VP8+Opus clips,
//   (a) each file's probe command and conversion command run directly with
//       ffmpeg, one after the other, and
//   (b) the conversion batch over the same files, headless,
// in alternating rounds, and records the longest gap between the ticks of a
// 10 ms timer while (b) runs. Prints one "name: value" line per figure.
//
//   bench_batch_overhead [rounds]     (default 5)
#include "common/ErrorReport.h"
#include "convert/BatchWindowDouble.h"
#include "convert/ConversionBatch.h"
#include "convert/Video.h"
#include "support/Doubles.h"
#include "support/TestFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <sys/resource.h>
#include <cstdio>

namespace {

// CPU time of this process so far (the tools' own time is not in it).
qint64 selfCpuMs()
{
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

constexpr int Files = 10;
constexpr int Quality = 50;

bool runTool(const QStringList &arguments, const QString &errorLog)
{
    QProcess tool;
    tool.setStandardInputFile(QProcess::nullDevice());
    tool.setStandardOutputFile(QProcess::nullDevice());
    tool.setStandardErrorFile(errorLog);
    tool.start(QStringLiteral(QUELVARO_FFMPEG), arguments);
    return tool.waitForFinished(-1) && tool.exitStatus() == QProcess::NormalExit;
}

// (a): per file the probe, then the conversion at the target it gives.
qint64 runDirect(const QStringList &sources, const QString &outFolder, const QString &work)
{
    ScriptedMessages messages;
    ErrorReport report(messages, QStringLiteral("bench"));
    const QString capture = work + QStringLiteral("/out.txt");
    QElapsedTimer clock;
    clock.start();
    for (const QString &source : sources) {
        QFile::remove(capture);
        runTool({QStringLiteral("-i"), source}, capture);
        const qint32 bitrate = Video::ReadBitrateFromCapture(capture, report);
        const qint32 target = qRound(double(bitrate) * Quality / 100.0);
        const QString output = outFolder + QLatin1Char('/') + QFileInfo(source).completeBaseName() + QStringLiteral(".mp4");
        runTool({QStringLiteral("-i"), source, QStringLiteral("-y"), QStringLiteral("-b"),
                 QString::number(target) + QLatin1Char('k'), output},
                work + QStringLiteral("/log.txt"));
    }
    return clock.elapsed();
}

// (b): the batch, with the window's 10 ms timer ticking meanwhile.
qint64 runBatch(const QStringList &sources, const QString &outFolder, qint64 &maxGap, int &failed)
{
    BatchWindowDouble window;
    window.list.append(sources);
    window.folder = outFolder;
    window.quality = Quality;
    ScriptedMessages messages;
    ConversionBatch batch(window, messages);

    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(10);
    QElapsedTimer sinceTick;
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        maxGap = qMax(maxGap, sinceTick.restart());
    });
    QEventLoop loop;
    QObject::connect(&batch, &ConversionBatch::finished, &loop, &QEventLoop::quit);

    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    ticks.start();
    QTimer::singleShot(0, &batch, [&] { batch.PushButton2_Click(); });
    loop.exec();
    const qint64 elapsed = clock.elapsed();
    ticks.stop();
    failed = int(batch.failures().size());
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;

    TestFolder temp;
    TestFolder files;
    qputenv("TEMP", temp.path().toUtf8());
    QStringList sources;
    for (int i = 1; i <= Files; ++i) {
        const QString path = files.file(QStringLiteral("clip%1.webm").arg(i, 2, 10, QLatin1Char('0')));
        if (!MakeClip(path, 2.0, QStringLiteral("320x240"))) {
            std::fprintf(stderr, "could not generate %s\n", qPrintable(path));
            return 1;
        }
        sources << path;
    }
    const QString outA = files.mkdir(QStringLiteral("direct"));
    const QString outB = files.mkdir(QStringLiteral("batch"));
    const QString work = files.mkdir(QStringLiteral("work"));

    qint64 direct = 0;
    qint64 batch = 0;
    qint64 maxGap = 0;
    int failed = 0;
    QList<double> ratios;
    qint64 batchCpu = 0;
    for (int round = 0; round < rounds; ++round) {
        const qint64 a = runDirect(sources, outA, work);
        int failedNow = 0;
        const qint64 cpuBefore = selfCpuMs();
        const qint64 b = runBatch(sources, outB, maxGap, failedNow);
        batchCpu += selfCpuMs() - cpuBefore;
        failed += failedNow;
        direct += a;
        batch += b;
        ratios << double(b) / double(a);
        std::printf("round_%d_direct_ms: %lld\nround_%d_batch_ms: %lld\n", round + 1, (long long)a, round + 1,
                    (long long)b);
    }
    std::printf("files: %d\n", Files);
    std::printf("rounds: %d\n", rounds);
    std::printf("direct_ms: %lld\n", (long long)direct);
    std::printf("batch_ms: %lld\n", (long long)batch);
    std::printf("failed_files: %d\n", failed);
    // The batch's own work on the window's thread, all rounds together.
    std::printf("batch_self_cpu_ms: %lld\n", (long long)batchCpu);
    std::printf("overhead_ratio: %.3f\n", double(batch) / double(direct));
    // On a shared machine single rounds swing with the load; the median of
    // the rounds' own ratios is the steadier figure.
    std::sort(ratios.begin(), ratios.end());
    std::printf("median_round_ratio: %.3f\n", ratios.at(ratios.size() / 2));
    std::printf("max_ui_gap_ms: %lld\n", (long long)maxGap);
    return 0;
}
