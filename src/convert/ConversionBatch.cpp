/*
 * Converts every listed file as a chain of steps. Each step is queued through later(), so the
 * window's events run between them. PushButton2_Click checks the list and folder, and provision
 * writes the converter tool when it is missing. Then beginFile, showValue, prepareFile and convert
 * repeat per file, and fileEnded or failFile moves on through nextFile. Every statement runs under
 * one ErrorReport, so a failure is shown and the chain goes on. m_running blocks a second start,
 * and m_abandoned silences every queued step.
 */
#include "ConversionBatch.h"

#include "BatchWindow.h"
#include "Shell32.h"
#include "Video.h"
#include "common/ErrorReport.h"
#include "common/Main.h"
#include "common/Numbers.h"
#include "common/ProgressDisplay.h"
#include "common/Services.h"
#include "filelist/FileList.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

Q_LOGGING_CATEGORY(lcBatch, "quelvaro.batch")

namespace {

// DoneMessage lists at most this many failures and counts the rest in one line.
constexpr int ListedFailures = 10;

// Also a dangling link counts: the converter would write through it.
bool pathPresent(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

} // namespace

// Every step reports under this one location, so statement numbers from all steps share it.
ConversionBatch::ConversionBatch(BatchWindow &window, MessageService &messages, QObject *parent)
    : QObject(parent)
    , m_window(window)
    , m_messages(messages)
    , m_report(std::make_unique<ErrorReport>(messages, QStringLiteral("Form1.PushButton2_Click")))
{
}

ConversionBatch::~ConversionBatch()
{
    // A converter that still runs is released by its job, never killed.
    if (m_job)
        m_job->abandon();
    if (m_probe)
        m_probe->abandon();
}

void ConversionBatch::later(void (ConversionBatch::*step)())
{
    // The window's pending events run first; then the batch goes on.
    QMetaObject::invokeMethod(
        this,
        [this, step] {
            // A step queued before abandon() runs nothing.
            if (!m_abandoned)
                (this->*step)();
        },
        Qt::QueuedConnection);
}

void ConversionBatch::PushButton2_Click()
{
    // A click while a batch runs, or after abandon, is ignored.
    if (m_running || m_abandoned)  // 100
        return;
    m_running = true;  // 102
    // Clears the previous batch's state, so failures, command lines and written outputs count only
    // this run.
    m_failures.clear();
    m_commandLines.clear();
    m_written.clear();
    m_folder.clear();
    m_folderProblem.clear();

    // test counts a failing check as passed, so a list that cannot be read lets the batch go on.
    if (!m_report->test(104, [&] { return !m_window.fileList().isEmpty(); })) {
        m_report->run(174, [&] { m_messages.inform(QStringLiteral("No files added.")); });
        end();
        return;
    }
    // With option 2 the Text1 folder need not exist, because outputs go beside each source.
    if (!m_report->test(106, [&] { return Main::FolderExists(m_window.text1()) || m_window.option2Selected(); })) {
        m_report->run(172, [&] {
            m_messages.inform(QStringLiteral("Folder does not exist. Please select another folder."));
        });
        end();
        return;
    }
    m_report->run(108, [&] { m_window.pointer().setPointer(Pointer::Busy); });
    provision();
}

void ConversionBatch::provision()
{
    // 110: the tool stands in the private folder; a folder that is refused
    // is reported once, nothing is written into it, and every file fails with
    // the reason.
    bool present = false;
    const bool folderSafe = m_report->run(110, [&] {
        m_folder = Video::PrivateFolder();
        present = Main::FileExists(Main::PathInFolder(m_folder, Video::ToolFileName()));
    });
    // A refused folder's reason is kept, and every file later fails with it instead of writing
    // there.
    if (!folderSafe)
        m_folderProblem = m_report->lastFailure();
    // A present tool or a refused folder skips the write and goes straight to the loop.
    if (!folderSafe || present) {
        startLoop();
        return;
    }
    QString width;
    m_report->run(112, [&] { width = Video::GetProcessorAddressWidth(); });
    m_build.clear();
    // Any other width chooses the 32-bit build, including an empty one left when 112 failed.
    if (width == QLatin1String("64")) {  // 114
        m_report->run(116, [&] { m_build = Video::LoadConverterBuild(Video::Converter64BitResource); });
        // The write is numbered after the build it writes: 118 for 64-bit, 122 for 32-bit.
        m_writeStatement = 118;
    } else {
        m_report->run(120, [&] { m_build = Video::LoadConverterBuild(Video::Converter32BitResource); });
        m_writeStatement = 122;
    }
    // The write lets the window's pending events run first.
    later(&ConversionBatch::writeTool);
}

void ConversionBatch::writeTool()
{
    // A build that could not be loaded was reported already; an empty file
    // in its place would only stand for a tool that is not there.
    if (!m_build.isEmpty()) {
        m_report->run(m_writeStatement, [&] {
            const QString tool = Main::PathInFolder(m_folder, Video::ToolFileName());
            Video::WriteBytesToFile(m_build, tool);
            Video::MakeExecutable(tool);
        });
    }
    // The build bytes are dropped whether or not they were written.
    m_build.clear();
    startLoop();
}

void ConversionBatch::startLoop()
{
    // m_count is read once. Positions run from 1 to m_count, the way fileList().text takes them.
    m_report->run(124, [&] { m_count = m_window.fileList().count(); });
    m_index = 1;
    later(&ConversionBatch::beginFile);  // 126
}

void ConversionBatch::beginFile()
{
    // Past the last position the batch finishes; with m_count 0 this happens at once.
    if (m_index > m_count) {
        finish();
        return;
    }
    // Cleared so that a failed read leaves them empty, which prepareFile turns into a failure of
    // this file.
    m_source.clear();
    m_output.clear();
    m_report->run(128, [&] { m_window.pointer().setPointer(Pointer::Busy); });
    m_report->run(130, [&] { m_source = m_window.fileList().text(m_index); });
    m_report->run(132, [&] {
        m_window.progress().setCaption(QStringLiteral("Processing: ") + Main::GetFileNameOfPath(m_source));
    });
    later(&ConversionBatch::showValue);  // 134
}

void ConversionBatch::showValue()
{
    m_report->run(136, [&] {
        // The list is counted afresh here. File 3 of 4 gives 75, and a list that shrank during the
        // run pushes the value past 100.
        m_window.progress().setValue(double(m_index) / double(m_window.fileList().count()) * 100.0);
    });
    later(&ConversionBatch::prepareFile);  // 138
}

void ConversionBatch::prepareFile()
{
    const auto fileName = [this] {
        // For example, "C:\v\clip.avi" gives "clip.mp4".
        return Main::GetFileNameOfPath(Main::StripExtension(m_source) + QStringLiteral(".mp4"));
    };
    // Option 1 wins when both read as selected.
    if (m_window.option1Selected()) {  // 140
        m_report->run(142, [&] { m_output = Main::JoinPath(m_window.text1(), fileName()); });
    } else if (m_window.option2Selected()) {  // 144
        m_report->run(146, [&] { m_output = Main::JoinPath(Main::GetFolderOfPath(m_source), fileName()); });
    }
    // An empty source means the read at 130 gave nothing.
    if (m_source.isEmpty()) {
        failFile(QStringLiteral("Not converted: the list holds no file at position %1.").arg(m_index));
        return;
    }
    if (m_output.isEmpty()) {
        // Neither save option is selected (only an edited settings store does
        // this): there is no output path for this file.
        failFile(QStringLiteral("Not converted: neither save option is selected."));
        return;
    }
    // Normalising first lets FreeOutputPath compare one spelling of the path.
    m_report->run(148, [&] {
        m_output = Main::NormalizeBackslashes(m_output);
        // The batch never overwrites its own results or its sources.
        m_output = FreeOutputPath(m_output, m_written, m_window.fileList().items());
    });
    // Checked per file after the output is chosen, so each file carries the reason and nothing
    // touches the refused folder.
    if (!m_folderProblem.isEmpty()) {
        failFile(m_folderProblem);
        return;
    }
    // 150 forms the converter's path with the command line, at 156.
    // 152: the target needs the source's bitrate first.
    auto *probe = new Video::BitrateProbe(m_messages, m_window.progress(), this);
    m_probe = probe;
    // The probe deletes itself later, and a batch abandoned meanwhile ignores its bitrate.
    connect(probe, &Video::BitrateProbe::finished, this, [this, probe](qint32 bitrate) {
        probe->deleteLater();
        if (!m_abandoned)
            convert(bitrate);
    });
    probe->GetBitrateOfVideo(m_source);
}

void ConversionBatch::convert(qint32 bitrate)
{
    qint32 target = 0;
    // The bitrate is multiplied by the slider percent, then divided by 100 and rounded to even.
    // 1500 at 75 gives 1125, and 1001 at 50 gives 500.5, which rounds to 500. On overflow target
    // stays 0.
    m_report->run(152, [&] {
        const qint32 product = Numbers::Multiply32(bitrate, m_window.sliderValue());
        target = Numbers::ToInt32(double(product) / 100.0);
    });
    Shell32::Command command;
    m_report->run(154, [&] {
        command.arguments = QStringList{QStringLiteral("-i"),
                                        Video::ToolPathArgument(m_source),
                                        QStringLiteral("-y"),
                                        QStringLiteral("-b"),
                                        QString::number(target) + QLatin1Char('k'),
                                        Video::ToolPathArgument(m_output)};
    });
    // The program, log path and command text come from a fresh PrivateFolder call, not from
    // m_folder.
    m_report->run(156, [&] {
        // The folder is checked again at each use.
        const QString folder = Video::PrivateFolder();
        command.program = Main::PathInFolder(folder, Video::ToolFileName());
        command.errorLogPath = Main::PathInFolder(folder, Video::ConversionLogFileName());
        command.text = Video::ConversionCommandLine(folder, m_source, target, m_output);
        m_commandLines.append(command.text);
        qCInfo(lcBatch).noquote() << command.text;
    });
    // An empty program means 156 failed, so its failure text becomes this file's reason.
    if (command.program.isEmpty()) {
        failFile(m_report->lastFailure());
        return;
    }
    // Recorded before the run, so fileEnded deletes a failed output only when the path was free
    // before.
    m_outputExisted = pathPresent(m_output);
    const bool started = m_report->run(158, [&] {
        ProgressDisplay &display = m_window.progress();
        m_job = Shell32::RunAndWaitWithProgress(command, 0, &display, display.caption(),
                                                Numbers::ToInt32(display.value()),
                                                m_window.fileList().count(), this);
    });
    // A job that cannot start fails only this file, and the loop goes on.
    if (!started) {
        failFile(m_report->lastFailure());
        return;
    }
    // Display failures during the run are reported under 158 without ending the file.
    connect(m_job, &Shell32::Job::displayFailed, this,
            [this](const QString &description) { m_report->report(description, 158); });
    connect(m_job, &Shell32::Job::finished, this, &ConversionBatch::fileEnded);
}

void ConversionBatch::fileEnded()
{
    Shell32::Job *job = m_job;
    // Cleared first, so a repeated finished signal finds null and returns.
    m_job = nullptr;
    if (!job)
        return;
    job->deleteLater();
    if (job->status() == Shell32::Job::Status::Succeeded) {
        // Added to m_written, so later files of this batch pick another name instead of
        // overwriting it.
        m_written.append(m_output);
        nextFile();
        return;
    }
    // What a failed converter left at a path that was free is no result.
    if (!m_outputExisted)
        Main::DeleteFileQuietly(m_output);
    failFile(job->errorText());
}

void ConversionBatch::failFile(const QString &reason)
{
    qCWarning(lcBatch).noquote() << m_source << reason;
    // The reason is kept for DoneMessage, and the batch moves on to the next file.
    m_failures.append({m_source, reason});
    nextFile();
}

void ConversionBatch::nextFile()
{
    ++m_index;  // 160
    later(&ConversionBatch::beginFile);
}

void ConversionBatch::finish()
{
    // Runs only when provision got a folder. The tool and log are removed even when the tool was
    // already present before the batch.
    m_report->run(162, [&] {
        if (!m_folder.isEmpty()) {
            Main::DeleteFileQuietly(Main::PathInFolder(m_folder, Video::ToolFileName()));
            Main::DeleteFileQuietly(Main::PathInFolder(m_folder, Video::ConversionLogFileName()));
        }
    });
    m_report->run(164, [&] { m_window.pointer().setPointer(Pointer::Default); });
    m_report->run(166, [&] { m_window.progress().setValue(0); });
    m_report->run(168, [&] { m_window.progress().setCaption(ProgressDisplay::idleCaption()); });
    m_report->run(170, [&] { m_messages.inform(DoneMessage(m_failures, m_count)); });
    end();
}

void ConversionBatch::end()
{
    // After abandon no finished signal is sent, and m_running is already false.
    if (m_abandoned)
        return;
    m_running = false;  // 176
    Q_EMIT finished();
}

void ConversionBatch::abandon()
{
    m_abandoned = true;
    m_running = false;
    if (m_probe)
        m_probe->abandon();
    if (m_job)
        m_job->abandon();
}

QString ConversionBatch::DoneMessage(const QList<FailedFile> &failures, int fileCount)
{
    QString text = QStringLiteral("Done.");
    if (failures.isEmpty())
        return text;
    // For example, 12 failures out of 20 files gives "12 of 20 files failed:", ten entries, and
    // then "and 2 more.".
    text += QStringLiteral("\n\n%1 of %2 files failed:").arg(failures.size()).arg(fileCount);
    for (qsizetype i = 0; i < failures.size() && i < ListedFailures; ++i)
        text += QStringLiteral("\n%1\n    %2").arg(failures.at(i).source, failures.at(i).reason);
    if (failures.size() > ListedFailures)
        text += QStringLiteral("\nand %1 more.").arg(failures.size() - ListedFailures);
    return text;
}

bool ConversionBatch::SameFile(const QString &a, const QString &b)
{
#ifndef Q_OS_WIN
    // Two paths are the same file when device and inode match, which covers hard links and
    // symlinks. A path that cannot be stat'ed matches nothing.
    struct stat first = {};
    struct stat second = {};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0
        || ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
#else
    // Canonical paths are compared without case. A missing path has an empty canonical path and
    // matches nothing.
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA.compare(QFileInfo(b).canonicalFilePath(), Qt::CaseInsensitive) == 0;
#endif
}

QString ConversionBatch::FreeOutputPath(const QString &output, const QStringList &taken, const QStringList &sources)
{
    const auto isTaken = [&](const QString &path) {
        // Exact text matches are checked first, with no disk access.
        if (taken.contains(path) || sources.contains(path))
            return true;
        // Only a path that stands on disk can be another name of a taken file;
        // so a long list costs one look per file, not one per item.
        if (!pathPresent(path))
            return false;
        const auto sameFile = [&](const QString &other) { return SameFile(other, path); };
        return std::any_of(taken.cbegin(), taken.cend(), sameFile)
            || std::any_of(sources.cbegin(), sources.cend(), sameFile);
    };
    if (!isTaken(output))
        return output;
    const QString stem = Main::StripExtension(output);
    // The extension is what StripExtension removed. "a.mp4" tries "a (2).mp4", then "a (3).mp4",
    // and so on.
    const QString extension = output.mid(stem.size());
    // The loop ends only at a candidate that is absent from disk and from both lists.
    for (int k = 2;; ++k) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem, QString::number(k), extension);
        if (!pathPresent(candidate) && !isTaken(candidate))
            return candidate;
    }
}
