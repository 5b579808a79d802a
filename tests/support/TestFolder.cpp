/*
 * Builds real files and folders inside a QTemporaryDir. Every path comes from file(): the folder
 * path plus a "/"-joined relative path, converted to native separators. MakeClip runs the ffmpeg
 * binary named by QUELVARO_FFMPEG to synthesize a test-pattern WebM clip.
 */
#include "TestFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

TestFolder::TestFolder() = default;

QString TestFolder::path() const
{
    return QDir::toNativeSeparators(m_dir.path());
}

QString TestFolder::file(const QString &relative) const
{
    return QDir::toNativeSeparators(m_dir.path() + QLatin1Char('/') + relative);
}

QString TestFolder::write(const QString &relative, const QByteArray &bytes)
{
    const QString full = file(relative);
    // Parent folders are created first so nested paths like "a/b/c.txt" work; if opening fails,
    // nothing is written but the path is still returned.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return full;
}

QString TestFolder::mkdir(const QString &relative)
{
    const QString full = file(relative);
    QDir().mkpath(full);
    return full;
}

bool MakeClip(const QString &path, double seconds, const QString &size, bool withAudio)
{
    // The video input is a generated test pattern at 15 frames per second in the given size, e.g.
    // "64x48".
    QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                     QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("testsrc=size=%1:rate=15").arg(size)};
    // A second generated input, a 440 Hz sine, is added only when audio is wanted; its Opus codec
    // is chosen further down.
    if (withAudio)
        args << QStringLiteral("-f") << QStringLiteral("lavfi") << QStringLiteral("-i")
             << QStringLiteral("sine=frequency=440:sample_rate=48000");
    args << QStringLiteral("-t") << QString::number(seconds) << QStringLiteral("-c:v") << QStringLiteral("libvpx")
         << QStringLiteral("-b:v") << QStringLiteral("200k") << QStringLiteral("-deadline") << QStringLiteral("realtime")
         << QStringLiteral("-cpu-used") << QStringLiteral("8");
    if (withAudio)
        args << QStringLiteral("-c:a") << QStringLiteral("libopus");
    // The "file:" prefix makes ffmpeg treat the path as a plain file even when it contains a
    // colon.
    args << QStringLiteral("-f") << QStringLiteral("webm") << (QStringLiteral("file:") + path);
    QProcess ffmpeg;
    ffmpeg.setStandardInputFile(QProcess::nullDevice());
    ffmpeg.start(QStringLiteral(QUELVARO_FFMPEG), args);
    // Success needs the process to finish within 60 seconds, exit normally and return 0; a timeout
    // gives false.
    return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}
