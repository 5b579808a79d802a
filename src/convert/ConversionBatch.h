#pragma once
#include <QObject>

class BatchWindow;
class MessageService;

// The action behind "Start Converting": converts every list item, in list
// order, into an MP4 file. A sequence of event-driven steps on the UI thread.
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

Q_SIGNALS:
    void finished();

private:
    BatchWindow &m_window;
    MessageService &m_messages;
    bool m_running = false;
};
