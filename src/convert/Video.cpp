/*
 * Holds the converter tool's file names and its private folder, loads the embedded build and
 * writes it out, builds the command-line texts kept for logs, and runs the bitrate probe.
 * GetBitrateOfVideo resolves the folder, deletes any old capture and starts the tool through
 * Shell32::RunAndWait with its error stream going to the capture. The Job's finished() leads to
 * afterRun(), which reads the number with ReadBitrateFromCapture. finish() then deletes the
 * capture and emits finished(result). Each step runs under the ErrorReport with its statement
 * number, so a failing step is reported and the probe still ends with finished(), unless abandon()
 * has stopped it.
 */
#include "Video.h"

#include "Shell32.h"
#include "common/ErrorReport.h"
#include "common/Failure.h"
#include "common/Numbers.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSysInfo>

#ifndef Q_OS_WIN
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcProbe, "quelvaro.probe")

namespace Video {

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

#ifndef Q_OS_WIN
[[noreturn]] void refuse(const QString &folder, const QString &reason)
{
    throw Failure(QStringLiteral("The private folder %1 is refused: %2").arg(folder, reason));
}
#endif

} // namespace

QString ToolFileName(PathStyle style)
{
    return style == PathStyle::Windows ? QStringLiteral("ffmpeg.exe") : QStringLiteral("ffmpeg");
}

QString CaptureFileName()
{
    return QStringLiteral("out.txt");
}

QString ConversionLogFileName()
{
    return QStringLiteral("ffmpeg-log.txt");
}

QString PrivateFolder()
{
#ifdef Q_OS_WIN
    // On Windows the temp folder itself is used, with none of the POSIX ownership checks.
    return Main::TempFolder();
#else
    const uid_t user = ::geteuid();
    // The folder is named by the effective user id: uid 1000 gives "quelvaro-1000" inside the temp
    // folder.
    const QString folder =
        Main::PathInFolder(Main::TempFolder(), QStringLiteral("quelvaro-%1").arg(user), Main::NativePathStyle);
    const QByteArray name = QFile::encodeName(folder);
    // An existing entry (EEXIST) is accepted here; the lstat checks below decide whether it may be
    // used.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        refuse(folder, QStringLiteral("it cannot be created (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    struct stat status = {};
    // lstat examines a symbolic link itself, not its target, so a link at this name fails the
    // directory check.
    if (::lstat(name.constData(), &status) != 0)
        refuse(folder, QStringLiteral("it cannot be examined (%1)").arg(QString::fromLocal8Bit(std::strerror(errno))));
    if (!S_ISDIR(status.st_mode))
        refuse(folder, QStringLiteral("it is not a directory"));
    if (status.st_uid != user)
        refuse(folder, QStringLiteral("it belongs to another user"));
    // Either the group-write or the other-write bit is enough to refuse the folder.
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        refuse(folder, QStringLiteral("others can write to it"));
    return folder;
#endif
}

QString ConverterTool()
{
    // Any refusal thrown by PrivateFolder() propagates to the caller.
    return Main::PathInFolder(PrivateFolder(), ToolFileName(), Main::NativePathStyle);
}

QString GetProcessorAddressWidth()
{
    const QString architecture = QSysInfo::currentCpuArchitecture();
    if (architecture.isEmpty())
        return {};
    // "x86_64" and "arm64" contain "64", and "s390x" is listed by name; anything else, such as
    // "i386", counts as 32.
    if (architecture.contains(QLatin1String("64")) || architecture == QLatin1String("s390x"))
        return QStringLiteral("64");
    return QStringLiteral("32");
}

QByteArray LoadConverterBuild(int resourceId)
{
    // For example, id 102 reads ":/CUSTOM/102".
    QFile resource(QStringLiteral(":/CUSTOM/%1").arg(resourceId));
    if (!resource.open(QIODevice::ReadOnly))
        throw Failure(QStringLiteral("Resource with identifier '%1' not found").arg(resourceId));
    return resource.readAll();
}

void WriteBytesToFile(const QByteArray &bytes, const QString &path)
{
    // An existing file is used as it is; its content is never compared with the build.
    if (Main::FileExists(path))
        return;
    QFile file(path);
    // NewOnly fails if a file appeared after the check above, so an existing file is never
    // overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw Failure(QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString()));
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    // The error text is taken before close(), so the message describes the failed write.
    const QString error = file.errorString();
    file.close();
    if (!written) {
        // A half-written tool would later be "already there" and used as is.
        QFile::remove(path);
        throw Failure(QStringLiteral("%1 cannot be written: %2").arg(path, error));
    }
}

void MakeExecutable(const QString &path)
{
    // The permissions become owner read, write and execute only, replacing any earlier bits.
    if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        throw Failure::permissionDenied();
}

QString ToolPathArgument(const QString &path, PathStyle style)
{
    // "-clip.mp4" becomes "file:-clip.mp4". On POSIX, "a:b/c" has its colon at 1 before the slash
    // at 3 and is prefixed, while "/x/a:b" has a slash first and stays unchanged.
    bool readAsSomethingElse = path.startsWith(QLatin1Char('-'));
    if (style == PathStyle::Posix) {
        const qsizetype colon = path.indexOf(QLatin1Char(':'));
        const qsizetype slash = path.indexOf(QLatin1Char('/'));
        if (colon >= 0 && (slash < 0 || colon < slash))
            readAsSomethingElse = true;
    }
    return readAsSomethingElse ? QStringLiteral("file:") + path : path;
}

QString ProbeCommandLine(const QString &folder, const QString &source, PathStyle style)
{
    // The text only describes the run for the log; the probe runs the tool from an argument list.
    return quoted(Main::PathInFolder(folder, ToolFileName(style), style)) + QStringLiteral(" -i ") + quoted(source)
        + QStringLiteral(" 2> ") + quoted(Main::PathInFolder(folder, CaptureFileName(), style));
}

QString ConversionCommandLine(const QString &folder, const QString &source, qint32 target, const QString &output,
                              PathStyle style)
{
    // For target 800 the text holds "-y -b 800k", followed by the quoted output.
    return quoted(Main::PathInFolder(folder, ToolFileName(style), style)) + QStringLiteral("  -i ") + quoted(source)
        + QStringLiteral(" -y -b ") + QString::number(target) + QStringLiteral("k ") + quoted(output);
}

qint32 ReadBitrateFromCapture(const QString &capturePath, ErrorReport &report)
{
    QString part;
    qint32 result = 0;
    // When the capture is missing, part stays empty and the result is 0.
    if (report.test(110, [&] { return Main::FileExists(capturePath); })) {
        // 112: the free file number has no counterpart here.
        QFile capture(capturePath);
        const bool opened = report.run(114, [&] {
            if (!capture.open(QIODevice::ReadOnly))
                throw Failure(QStringLiteral("%1: %2").arg(capturePath, capture.errorString()));
        });
        if (opened) {
            // 116 to 126. A line ends at CR, LF or CRLF.
            static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
            const QStringList lines = QString::fromUtf8(capture.readAll()).split(lineEnd);
            // Each matching line overwrites part, so the last line holding "bitrate" decides.
            for (const QString &line : lines) {
                if (!line.contains(QLatin1String("bitrate")))
                    continue;
                report.run(122, [&] {
                    const qsizetype p = line.indexOf(QLatin1String("bitrate: "));
                    // The text after "bitrate: ", or from the ninth character on.
                    part = line.mid(p < 0 ? 8 : p + 9);
                    // The whole number stands before " kb/s".
                    const qsizetype unit = part.indexOf(QLatin1String(" kb/s"));
                    if (unit >= 0)
                        part.truncate(unit);
                });
                part = part.trimmed();                      // 124
                // This removes a "kb/s" that had no space in front of it and so survived the cut
                // above.
                part.remove(QLatin1String("kb/s"));         // 126
            }
            capture.close();  // 128
        }
    }
    // A signed or decimal number passes; "N/A" or an empty part fails and gives 0.
    static const QRegularExpression numeric(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)\\s*$"));
    if (numeric.match(part).hasMatch())
        report.run(132, [&] { result = Numbers::ToInt32(part.trimmed().toDouble()); });
    else
        result = 0;  // 134
    return result;
}

// ---------------------------------------------------------------------------

BitrateProbe::BitrateProbe(MessageService &messages, ProgressDisplay &mainDisplay, QObject *parent)
    : QObject(parent)
    , m_display(mainDisplay)
    , m_report(std::make_unique<ErrorReport>(messages, QStringLiteral("Video.GetBitrateOfVideo")))
{
}

BitrateProbe::~BitrateProbe() = default;

void BitrateProbe::GetBitrateOfVideo(const QString &source)
{
    // These resets let one probe object be reused for every file.
    m_result = 0;
    m_capture.clear();
    m_commandLine.clear();
    m_abandoned = false;
    QString folder;
    // 100: the capture lives in the private folder; a refused folder is
    // reported once and nothing is run or written in it.
    const bool folderSafe = m_report->run(100, [&] {
        folder = PrivateFolder();
        m_capture = Main::PathInFolder(folder, CaptureFileName(), Main::NativePathStyle);
        // The old capture is deleted first, so a stale capture from an earlier file is never read
        // when the tool writes nothing.
        Main::DeleteFileQuietly(m_capture);
    });
    if (!folderSafe) {
        // The finish is queued, so finished() still comes from the event loop and never from
        // inside this call.
        QMetaObject::invokeMethod(this, &BitrateProbe::finish, Qt::QueuedConnection);
        return;
    }
    m_report->run(102, [&] {
        m_commandLine = ProbeCommandLine(folder, source);
        qCInfo(lcProbe).noquote() << m_commandLine;
    });
    // 104: no batch file: the tool runs from an argument list and its error
    // stream goes straight into the capture file.
    Shell32::Command command;
    command.text = m_commandLine;
    command.program = Main::PathInFolder(folder, ToolFileName(), Main::NativePathStyle);
    // No output file is given: the number comes from the summary the tool writes to its error
    // stream, which is read whatever the exit code.
    command.arguments = QStringList{QStringLiteral("-i"), ToolPathArgument(source)};
    command.errorLogPath = m_capture;
    const bool started = m_report->run(106, [&] {
        // Window style 0 is passed; the job belongs to this probe.
        m_job = Shell32::RunAndWait(command, 0, m_display, this);
        connect(m_job, &Shell32::Job::displayFailed, this,
                [this](const QString &description) { m_report->report(description, 106); });
        connect(m_job, &Shell32::Job::finished, this, &BitrateProbe::afterRun);
    });
    if (!started)
        QMetaObject::invokeMethod(this, &BitrateProbe::afterRun, Qt::QueuedConnection);
}

void BitrateProbe::afterRun()
{
    if (m_abandoned)
        return;
    // afterRun() is reached from the job's own finished() emission, so the job is deleted later
    // rather than at once.
    if (m_job)
        m_job->deleteLater();
    // 108: there is no batch file to remove.
    m_result = ReadBitrateFromCapture(m_capture, *m_report);  // 110 to 134
    finish();
}

void BitrateProbe::finish()
{
    if (m_abandoned)
        return;
    // The capture is removed whether or not a number was read.
    Main::DeleteFileQuietly(m_capture);  // 136
    Q_EMIT finished(m_result);
}

void BitrateProbe::abandon()
{
    m_abandoned = true;
    // m_job is a QPointer, so a job that is already deleted reads as null and is skipped.
    if (m_job)
        m_job->abandon();
}

} // namespace Video
