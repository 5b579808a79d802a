#include "SampleFiles.h"

#include "common/ErrorReport.h"
#include "common/Main.h"
#include "common/Services.h"
#include "common/SettingsStore.h"
#include "filelist/AddFolder.h"
#include "filelist/FileList.h"

#include <QDir>
#include <QUrl>

namespace {

const QString snapshotKey = QStringLiteral("Snapshot");
const QChar pathSeparator = u'|';

// The codes of the key's letters; an empty key shifts nothing.
QByteArray keyCodes(const QString &key)
{
    QByteArray codes = key.toLatin1();
    if (codes.isEmpty())
        codes.append('\0');
    return codes;
}

} // namespace

QString SampleListKey()
{
    return QStringLiteral("vendrilo");
}

QString SampleFolder()
{
    return Main::JoinPath(Main::ProgramFolder(), QStringLiteral("Samples"));
}

// The whole text is a few kilobytes at most and takes microseconds, so the
// walk runs straight through without pumping window events.
QString ScrambleText(const QString &text, const QString &key)
{
    const QByteArray bytes = text.toUtf8();
    const QByteArray codes = keyCodes(key);
    QString result(bytes.size(), Qt::Uninitialized);
    QChar *out = result.data();
    qsizetype j = 0;
    for (const char byte : bytes) {
        const int c = quint8(byte);
        const int k = quint8(codes.at(j));
        j = (j + 1) % codes.size();
        int v = c + k;
        if (v > 255)
            v -= 255;
        *out++ = QChar(char16_t(v));
    }
    return result;
}

QString UnscrambleText(const QString &text, const QString &key)
{
    const QByteArray codes = keyCodes(key);
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    qsizetype j = 0;
    for (const QChar ch : text) {
        const int c = ch.unicode() > 255 ? int('?') : int(ch.unicode());
        const int k = quint8(codes.at(j));
        j = (j + 1) % codes.size();
        int v = c - k;
        if (v < 1)
            v += 255;
        *out++ = char(quint8(v));
    }
    return QString::fromUtf8(bytes);
}

void RegisterSampleFiles(SettingsStore &settings)
{
    const QString folder = SampleFolder();
    const QStringList names = AddFolder::ListFilesInFolder(folder, QStringLiteral("*.*"));
    QStringList paths;
    paths.reserve(names.size());
    for (const QString &name : names)
        paths.append(Main::JoinPath(folder, name));
    settings.write(snapshotKey, ScrambleText(paths.join(pathSeparator), SampleListKey()));
}

void LoadSampleFiles(FileList &list, SettingsStore &settings, MessageService &messages, DesktopService &desktop)
{
    // Nothing stored reads as "False", which names no sample.
    const QString stored = settings.read(snapshotKey, QStringLiteral("False"));
    const QString text = UnscrambleText(stored, SampleListKey());
    const QStringList pieces = text.split(pathSeparator, Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        // The duplicate test comes just before each append, so that a piece
        // recorded twice, or one that a nested loading has appended meanwhile,
        // is listed once.
        if (Main::FileExists(piece) && !IsInFileList(list, piece))
            list.append(piece);
    }

    if (messages.ask(QStringLiteral("Would you like this software to open the folder where these sample files are "
                                     "stored (so that you can view them before working with them)?")))
        desktop.openUrl(QUrl::fromLocalFile(QDir::fromNativeSeparators(SampleFolder()) + QLatin1Char('/')));
}

void PushButton8_Click(FileList &list, SettingsStore &settings, MessageService &messages, DesktopService &desktop)
{
    ErrorReport report(messages, QStringLiteral("Form1.PushButton8_Click"));
    report.run(100, [&] { LoadSampleFiles(list, settings, messages, desktop); });
}
