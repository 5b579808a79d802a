/*
 * Runs an external tool as a Job that moves forward only on events. start() launches a QProcess
 * with its input and output on the null device and its error stream in a log file, and a timer
 * calls the poll hook with a rising counter. The process's finished or start-failure signal
 * reaches settle(), which fixes the status once and queues the final poll, the end hook and
 * finished() onto the event loop. abandon() and the destructor release a process that still runs
 * instead of killing it. The free functions compute the progress rule, pick the telling line of an
 * error log, and attach display hooks for the two kinds of wait.
 */
#include "Shell32.h"

#include "common/Failure.h"
#include "common/Numbers.h"
#include "common/ProgressDisplay.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace Shell32 {

int ClampWindowStyle(std::optional<int> style)
{
    // For example, -1 and 7 both give 6, and 3 stays 3.
    if (!style || *style < 0 || *style > 6)
        return 6;
    return *style;
}

qint32 StartFailureCode(qint32 errorNumber)
{
    // For example, FileNotFoundError (53) gives StartFailureOffset + 53.
    return Numbers::Add32(errorNumber, StartFailureOffset);
}

StepAndCeiling ProgressStepAndCeiling(qint32 start, qint32 fileCount)
{
    // Worked example with S = 0 and N = 4: share 25, step ToInt32(2.5) = 2 (ties to even), ceiling
    // ToInt32(25 + 0 - 2) = 23. A count of 0 makes the share infinite.
    const double share = 100.0 / double(fileCount);
    StepAndCeiling result;
    result.step = Numbers::ToInt32(share / 10.0);
    result.ceiling = Numbers::ToInt32(share + double(start) - double(result.step));
    return result;
}

double ProgressValue(qint32 counted, qint32 start, qint32 fileCount)
{
    const StepAndCeiling rule = ProgressStepAndCeiling(start, fileCount);
    // With step 2 and S = 0, counted 150 gives 2 and 1650 gives 22, while 1800 would give 24 and
    // is held at the ceiling 23.
    const double estimate = double(counted) / 150.0 * double(rule.step) + double(start);
    return estimate >= double(rule.ceiling) ? double(rule.ceiling) : estimate;
}

QString LastErrorLine(const QByteArray &log)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = QString::fromUtf8(log).split(lineEnd, Qt::SkipEmptyParts);
    const QString closing = QStringLiteral("Conversion failed!");
    QString last;
    // The walk runs backwards, so the first line naming an error is the last one in the log;
    // `last` keeps the last ordinary line as the fallback.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const QString line = it->trimmed();
        if (line.isEmpty() || line == closing)
            continue;
        if (line.contains(QLatin1String("error"), Qt::CaseInsensitive))
            return line;
        if (last.isEmpty())
            last = line;
    }
    if (!last.isEmpty())
        return last;
    // This is reached only when every line is blank or the closing line, so it returns that line
    // trimmed; an empty log gives an empty string.
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

// ---------------------------------------------------------------------------

Job::Job(Command command, std::optional<int> windowStyle, QObject *parent)
    : QObject(parent), m_command(std::move(command)), m_windowStyle(ClampWindowStyle(windowStyle))
{
    // The interval is set here, but the timer starts only in start().
    m_timer.setInterval(PollMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &Job::poll);
}

Job::~Job()
{
    // Releasing rather than deleting keeps a running tool alive after its Job is gone.
    releaseProcess();
}

void Job::setHooks(PollHook onPoll, EndHook onEnd)
{
    m_onPoll = std::move(onPoll);
    m_onEnd = std::move(onEnd);
}

bool Job::isDone() const
{
    return m_status != Status::Pending && m_status != Status::Running;
}

void Job::start()
{
    // A job starts once; later calls are ignored.
    if (m_status != Status::Pending)
        return;
    m_status = Status::Running;
    // The process has no parent, so releaseProcess() alone decides when it is deleted, and it can
    // outlive the Job.
    m_process = new QProcess;
    m_process->setStandardInputFile(QProcess::nullDevice());
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(m_command.errorLogPath.isEmpty() ? QProcess::nullDevice()
                                                                     : m_command.errorLogPath);
    connect(m_process, &QProcess::finished, this, &Job::processFinished);
    connect(m_process, &QProcess::errorOccurred, this, &Job::processError);
    // The timer starts before the process, so a start failure signalled during start() finds it
    // running and settle() stops it.
    m_timer.start();
    m_process->start(m_command.program, m_command.arguments);
}

void Job::abandon()
{
    // m_silenced makes an end lambda that is already queued return without hooks or finished().
    m_silenced = true;
    // Only a running job becomes Abandoned; a settled job keeps its final status.
    if (m_status == Status::Running)
        m_status = Status::Abandoned;
    m_timer.stop();
    releaseProcess();
}

void Job::releaseProcess()
{
    if (!m_process)
        return;
    QProcess *process = m_process;
    m_process = nullptr;
    // After this, the process's later signals no longer reach this Job.
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        delete process;
        return;
    }
    // Deleting a QProcess kills its process. A released run keeps its object
    // alive until the process ends by itself; its input and output are files,
    // so nothing can starve it meanwhile.
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
}

void Job::runHook(const std::function<void()> &hook)
{
    // After one hook has thrown, no later hook runs, but the wait itself continues to its end.
    if (m_displayBroken)
        return;
    try {
        hook();
    } catch (const Failure &failure) {
        m_displayBroken = true;
        Q_EMIT displayFailed(failure.description());
    } catch (const std::exception &error) {
        m_displayBroken = true;
        Q_EMIT displayFailed(QString::fromLocal8Bit(error.what()));
    }
}

void Job::poll()
{
    // Post-increment, so the hook sees 0 on the first tick.
    const qint32 counter = m_polls;
    m_polls = counter + 1;
    if (m_onPoll)
        runHook([&] { m_onPoll(counter); });
}

void Job::processFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // How an ended process maps to a status: only a normal exit with code 0
    // is a success; everything else carries the tool's own last error line.
    QString errorText;
    Status status = Status::Succeeded;
    if (exitStatus != QProcess::NormalExit || exitCode != 0) {
        status = Status::Failed;
        QFile log(m_command.errorLogPath);
        if (!m_command.errorLogPath.isEmpty() && log.open(QIODevice::ReadOnly))
            errorText = LastErrorLine(log.readAll());
        if (errorText.isEmpty()) {
            const QString name = QFileInfo(m_command.program).fileName();
            // For example "ffmpeg ended with exit code 1" or "ffmpeg crashed".
            errorText = exitStatus == QProcess::NormalExit
                ? QStringLiteral("%1 ended with exit code %2").arg(name, QString::number(exitCode))
                : QStringLiteral("%1 crashed").arg(name);
        }
    }
    settle(status, exitCode, errorText);
}

void Job::processError(QProcess::ProcessError error)
{
    // Other error kinds are left to processFinished; a job that has already settled ignores the
    // error.
    if (error != QProcess::FailedToStart || isDone())
        return;
    const QFileInfo program(m_command.program);
    // A missing program gives 53, a file without execute permission gives 70, and anything else
    // gives 75.
    const qint32 number = !program.exists() ? FileNotFoundError
        : (program.isFile() && !program.isExecutable()) ? PermissionDeniedError
                                                        : FileAccessError;
    const QString reason = QStringLiteral("%1 could not be started: %2")
                               .arg(program.fileName(), m_process ? m_process->errorString() : QString());
    settle(Status::FailedToStart, StartFailureCode(number), reason);
}

void Job::settle(Status status, qint32 result, const QString &errorText)
{
    // Only the first end counts; a second signal, or one after abandon(), changes nothing.
    if (m_status != Status::Running)
        return;
    m_timer.stop();
    m_status = status;
    m_result = result;
    m_errorText = errorText;
    // A run that never started gets no final poll and no end hook, only finished().
    const bool ran = status != Status::FailedToStart;
    // The end is always seen from the event loop, never from inside start().
    QMetaObject::invokeMethod(
        this,
        [this, ran] {
            if (m_silenced)
                return;
            if (ran) {
                // The poll that would have seen the ended process, at once.
                poll();
                if (m_onEnd)
                    runHook(m_onEnd);
            }
            Q_EMIT finished();
        },
        Qt::QueuedConnection);
}

// ---------------------------------------------------------------------------

Job *RunAndWait(const Command &command, std::optional<int> windowStyle, ProgressDisplay &mainDisplay,
                QObject *parent)
{
    // The job belongs to parent; the hooks hold mainDisplay by reference, so the display must
    // outlive the job.
    auto *job = new Job(command, windowStyle, parent);
    job->setHooks(
        [&mainDisplay](qint32 k) {
            mainDisplay.setCaption(QStringLiteral("Please wait.. ") + QString::number(k));
        },
        [&mainDisplay] { mainDisplay.setCaption(ProgressDisplay::idleCaption()); });
    job->start();
    return job;
}

Job *RunAndWaitWithProgress(const Command &command, std::optional<int> windowStyle, ProgressDisplay *display,
                            const QString &caption, qint32 start, qint32 fileCount, QObject *parent)
{
    auto *job = new Job(command, windowStyle, parent);
    if (display) {
        job->setHooks(
            [display, caption, start, fileCount](qint32 k) {
                // n is the 1-based poll. Polls 1 to 49 (about 4.9 s) show nothing; at n = 50,
                // counted is 0, the caption ends in "Please wait.. 0", and because 0 % 150 is 0
                // the value is set to S.
                const qint32 n = k + 1;
                if (n < 50)
                    return;
                const qint32 counted = n - 50;
                QString text = caption;
                if (!caption.isEmpty())
                    text += QStringLiteral(", ");
                display->setCaption(text + QStringLiteral("Please wait.. ") + QString::number(counted));
                if (counted % 150 == 0)
                    display->setValue(ProgressValue(counted, start, fileCount));
            },
            [display, caption] {
                display->setCaption(caption.isEmpty() ? ProgressDisplay::idleCaption() : caption);
            });
    }
    job->start();
    return job;
}

} // namespace Shell32
