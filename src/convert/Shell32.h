#pragma once
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>

class ProgressDisplay;

// The process runner: starts an external tool and waits for it without
// blocking the window. A wait is a Job, an object that moves through its
// status on events only: a 100 ms poll timer that shows signs of life, and
// the process's own end. Nothing here sleeps, spins or runs a nested loop, so
// the window, and any dialog it opens meanwhile, keeps running.
namespace Shell32 {

// The exit code that stands for "still running".
inline constexpr qint32 StillActive = 259;
// A start failure returns its error number plus this offset (a sum).
inline constexpr qint32 StartFailureOffset = -2147221504;
// Error numbers of a start failure.
inline constexpr qint32 FileNotFoundError = 53;
inline constexpr qint32 PermissionDeniedError = 70;
inline constexpr qint32 FileAccessError = 75;
// The poll period.
inline constexpr int PollMilliseconds = 100;

// A window style from 0 (hidden) to 6 (minimized, no focus); absent, below 0
// or above 6 gives 6. Kept as a value: the tools run without windows.
int ClampWindowStyle(std::optional<int> style);

qint32 StartFailureCode(qint32 errorNumber);

// The progress rule of RunAndWaitWithProgress for the start value S and the
// file count N: step = 100 / N / 10 and ceiling = 100 / N + S - step, each
// rounded to a 32-bit whole number (nearest, ties to even; leaving 32 bits
// or dividing by a count of 0 throws Failure::overflow).
struct StepAndCeiling
{
    qint32 step = 0;
    qint32 ceiling = 0;
};
StepAndCeiling ProgressStepAndCeiling(qint32 start, qint32 fileCount);
// The display value after `counted` polls past the first 50 (a multiple of
// 150): the estimate counted / 150 * step + S, held at the ceiling.
double ProgressValue(qint32 counted, qint32 start, qint32 fileCount);

// The last line of a tool's error log that says what went wrong: the last
// line naming an error, otherwise the last line; a closing
// "Conversion failed!" alone says nothing and is passed over when the log
// holds anything else. Lines end at CR, LF or CRLF.
QString LastErrorLine(const QByteArray &log);

// One run of a tool: the program and its arguments (never a shell), the
// command-line text that stands for it in logs, and where its error stream
// goes. Its input and output are always the null device.
struct Command
{
    QString text;
    QString program;
    QStringList arguments;
    QString errorLogPath;  // empty: the null device
};

class Job : public QObject
{
    Q_OBJECT

public:
    enum class Status {
        Pending,        // not started yet
        Running,        // the process runs; polls tick
        Succeeded,      // ended normally with exit code 0
        Failed,         // ended with another exit code, or crashed
        FailedToStart,  // never ran; result() is the start-failure code
        Abandoned       // released to run on by itself
    };
    Q_ENUM(Status)

    // Called on each poll with the poll counter (0, 1, 2, ...) and once when
    // the wait ends. A failure thrown by either stops the display work and
    // is passed on through displayFailed(); the wait itself goes on.
    using PollHook = std::function<void(qint32 counter)>;
    using EndHook = std::function<void()>;

    explicit Job(Command command, std::optional<int> windowStyle = {}, QObject *parent = nullptr);
    // A process that still runs is released, never killed.
    ~Job() override;

    void setHooks(PollHook onPoll, EndHook onEnd);
    // The poll period; 100 ms unless a test needs many polls quickly.
    void setPollInterval(int milliseconds) { m_timer.setInterval(milliseconds); }
    // Starts the process. finished() always comes later, from the event loop.
    void start();
    // Stops waiting: no further signal; a running process goes on by itself
    // and its object is freed when it ends.
    void abandon();

    Status status() const { return m_status; }
    bool isDone() const;
    // The exit code, or the start-failure code.
    qint32 result() const { return m_result; }
    // Why the run failed, in the tool's own words where it left any.
    QString errorText() const { return m_errorText; }
    int windowStyle() const { return m_windowStyle; }
    const Command &command() const { return m_command; }
    qint32 polls() const { return m_polls; }

Q_SIGNALS:
    void displayFailed(const QString &description);
    void finished();

private:
    void poll();
    void settle(Status status, qint32 result, const QString &errorText);
    void processFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void processError(QProcess::ProcessError error);
    void runHook(const std::function<void()> &hook);
    void releaseProcess();

    Command m_command;
    int m_windowStyle;
    QProcess *m_process = nullptr;
    QTimer m_timer;
    PollHook m_onPoll;
    EndHook m_onEnd;
    Status m_status = Status::Pending;
    qint32 m_result = 0;
    qint32 m_polls = 0;
    QString m_errorText;
    bool m_displayBroken = false;
    bool m_silenced = false;
};

// The probe's wait: each poll shows "Please wait.. " + k on the main
// window's progress display, and its end shows "Progress Bar". Returns the
// started job (owned by parent).
Job *RunAndWait(const Command &command, std::optional<int> windowStyle, ProgressDisplay &mainDisplay,
                QObject *parent);

// The conversion's wait: writes only to the display it is given (none: no
// display work). From the 50th poll on the caption shows C, ", " when C is not
// empty, "Please wait.. " and the polls past 50; every 150 polls the value
// moves by the step, up to the ceiling. At the end the caption is C, or
// "Progress Bar" when C is empty.
Job *RunAndWaitWithProgress(const Command &command, std::optional<int> windowStyle, ProgressDisplay *display,
                            const QString &caption, qint32 start, qint32 fileCount, QObject *parent);

} // namespace Shell32
