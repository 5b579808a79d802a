#pragma once
#include "common/Main.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class ErrorReport;
class MessageService;
class ProgressDisplay;

namespace Shell32 {
class Job;
}

// The converter tool and what the batch asks of it: where the tool lives,
// how it gets there from the program's resources, how its command lines read,
// and the bitrate probe.
namespace Video {

using Main::PathStyle;

// Resource ids of the embedded converter builds; a build carries only the
// one for its own address width, and loading the other is a load failure.
inline constexpr int Converter32BitResource = 101;
inline constexpr int Converter64BitResource = 102;

// "ffmpeg.exe" on Windows, "ffmpeg" on POSIX.
QString ToolFileName(PathStyle style = Main::NativePathStyle);
// The probe's capture of the tool's summary.
QString CaptureFileName();
// The converter's error stream, kept for the reason of a failed file.
QString ConversionLogFileName();

// The folder that holds the tool, the capture and the log. On POSIX a folder
// inside the temp folder T that belongs to the user alone: created with mode
// 0700 when missing, and refused (Failure with the reason) when it is not a
// directory owned by the user or when others may write to it. On Windows, T.
QString PrivateFolder();
// The tool's path in PrivateFolder().
QString ConverterTool();

// "64" or "32", from the processor's architecture; "" when unknown.
QString GetProcessorAddressWidth();
// The bytes of an embedded build; a missing id is a Failure.
QByteArray LoadConverterBuild(int resourceId);
// Writes bytes to a new file at path; does nothing when path exists. A write
// that fails removes what it left and throws a Failure.
void WriteBytesToFile(const QByteArray &bytes, const QString &path);
// Lets the owner run the written tool.
void MakeExecutable(const QString &path);

// A path as a separate argument of the tool: a path that the tool could take
// for an option (it begins with "-") or, on POSIX, for a protocol (a ":" before
// its first "/") gets the "file:" prefix; every other path is passed as it is.
QString ToolPathArgument(const QString &path, PathStyle style = Main::NativePathStyle);

// The command-line texts, kept for logs: folder is where the tool stands.
//   "<folder>\ffmpeg.exe" -i "<source>" 2> "<folder>\out.txt"
QString ProbeCommandLine(const QString &folder, const QString &source, PathStyle style = Main::NativePathStyle);
//   "<folder>\ffmpeg.exe"  -i "<source>" -y -b <target>k "<output>"
QString ConversionCommandLine(const QString &folder, const QString &source, qint32 target, const QString &output,
                              PathStyle style = Main::NativePathStyle);

// Reads the overall bitrate in kb/s from a capture of the tool's summary
// (the probe's statements 110 to 134): the last line holding "bitrate"
// (exact case) decides; the whole number after "bitrate: " and before
// " kb/s" is the result; a placeholder such as "N/A" gives 0. A number that
// leaves 32 bits is reported at 132 and gives 0.
qint32 ReadBitrateFromCapture(const QString &capturePath, ErrorReport &report);

// GetBitrateOfVideo: asks the tool for a source's overall bitrate. Runs the
// tool from an argument list with its error stream written straight into the
// capture file, waiting with Shell32::RunAndWait on the main window's
// progress display; reports its own failures (location
// "Video.GetBitrateOfVideo") and yields 0 when no usable number is found.
class BitrateProbe : public QObject
{
    Q_OBJECT

public:
    BitrateProbe(MessageService &messages, ProgressDisplay &mainDisplay, QObject *parent = nullptr);
    ~BitrateProbe() override;

    // Starts a probe of source; finished() follows from the event loop.
    void GetBitrateOfVideo(const QString &source);
    // Stops: no finished(); a tool that still runs ends by itself.
    void abandon();

    qint32 result() const { return m_result; }
    QString commandLine() const { return m_commandLine; }

Q_SIGNALS:
    void finished(qint32 bitrate);

private:
    void afterRun();
    void finish();

    ProgressDisplay &m_display;
    std::unique_ptr<ErrorReport> m_report;
    QPointer<Shell32::Job> m_job;
    QString m_capture;
    QString m_commandLine;
    qint32 m_result = 0;
    bool m_abandoned = false;
};

} // namespace Video
