#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class BatchWindow;
class ErrorReport;
class MessageService;

namespace Shell32 {
class Job;
}
namespace Video {
class BitrateProbe;
}

// The action behind "Start Converting": converts every list item, in list
// order, into an MP4 file. A sequence of event-driven steps on the UI thread
// that keeps the numbers of its statements (100 to 176, shown by the error
// report); where the window's events get their turn, a step returns to the
// event loop and the next one follows from it. The batch reads the list and
// the output options afresh for every file.
class ConversionBatch : public QObject
{
    Q_OBJECT

public:
    ConversionBatch(BatchWindow &window, MessageService &messages, QObject *parent = nullptr);
    ~ConversionBatch() override;

    // Starts one batch, or does nothing while one runs (BatchRunning).
    void PushButton2_Click();
    bool isRunning() const { return m_running; }
    // The window is closing: start no further file and show no message; a
    // converter that is running finishes its file by itself.
    void abandon();

    // A file that did not convert, and why.
    struct FailedFile
    {
        QString source;
        QString reason;
    };
    // The failures of the current or last batch.
    const QList<FailedFile> &failures() const { return m_failures; }
    // The command line of each conversion started by the current or last
    // batch, as text, in order.
    const QStringList &commandLines() const { return m_commandLines; }

    // The final message: "Done.", then, when files failed, a blank line, how
    // many of how many failed, and each (up to 10, then how many more) with
    // its reason.
    static QString DoneMessage(const QList<FailedFile> &failures, int fileCount);
    // An output path that this batch has written already, or that is the
    // same file as a source, gets the next free name in its folder:
    // "clip (2).mp4", "clip (3).mp4", ...
    static QString FreeOutputPath(const QString &output, const QStringList &taken, const QStringList &sources);
    // True when both paths name the same existing file on disk.
    static bool SameFile(const QString &a, const QString &b);

Q_SIGNALS:
    // The batch has ended (statement 176).
    void finished();

private:
    void later(void (ConversionBatch::*step)());
    void provision();
    void writeTool();
    void startLoop();
    void beginFile();
    void showValue();
    void prepareFile();
    void convert(qint32 bitrate);
    void fileEnded();
    void nextFile();
    void failFile(const QString &reason);
    void finish();
    void end();

    BatchWindow &m_window;
    MessageService &m_messages;
    std::unique_ptr<ErrorReport> m_report;
    bool m_running = false;
    bool m_abandoned = false;

    // The batch.
    QString m_folder;          // where the tool stands; empty when refused
    QString m_folderProblem;   // why the private folder was refused
    QByteArray m_build;        // the embedded build, between 116/120 and 118/122
    int m_writeStatement = 118;
    int m_count = 0;           // n
    int m_index = 0;           // i
    QStringList m_written;     // outputs this batch has written
    QList<FailedFile> m_failures;
    QStringList m_commandLines;

    // The current file.
    QString m_source;
    QString m_output;
    bool m_outputExisted = false;
    QPointer<Video::BitrateProbe> m_probe;
    QPointer<Shell32::Job> m_job;
};
