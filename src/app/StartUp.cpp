/*
 * Runs the start-up steps of the main window: finding and applying the skin file, shaping the
 * application title, sometimes opening the home page, choosing the default output folder and
 * loading the pointer picture. Each step stands alone and reports trouble by throwing Failure.
 */
#include "StartUp.h"

#include "SkinEngine.h"
#include "common/BuildConfig.h"
#include "common/Failure.h"
#include "common/Main.h"
#include "common/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTime>
#include <QUrl>
#include <QtEndian>

namespace Main {

namespace {

void setBackground(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colour);
    widget.setPalette(palette);
    // Without auto-fill, the palette colour is not painted behind the widget.
    widget.setAutoFillBackground(true);
}

bool takesTheFaceColour(const QWidget *widget)
{
    return qobject_cast<const QRadioButton *>(widget) || qobject_cast<const QCheckBox *>(widget)
        || qobject_cast<const QGroupBox *>(widget) || qobject_cast<const QLabel *>(widget);
}

} // namespace

QString SkinFilePath()
{
    return JoinPath(JoinPath(ProgramFolder(), QStringLiteral("x")), QStringLiteral("o.cjs"));
}

QString PointerPicturePath()
{
    return JoinPath(ProgramFolder(), QStringLiteral("HAND-M.CUR"));
}

void ApplySkin(QWidget &window, SkinEngine &engine)
{
    const QString path = SkinFilePath();
    // Without a skin file, the window keeps its default look and no skin is loaded.
    if (!FileExists(path))
        return;
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    // The face colour is set before loading, so it stays even when loadSkin throws.
    setBackground(window, buttonFace);
    const QList<QWidget *> controls = window.findChildren<QWidget *>();
    for (QWidget *control : controls)
        if (takesTheFaceColour(control))
            setBackground(*control, buttonFace);
    engine.loadSkin(path, QString());
    // The bit is added to any bits already set; without it, applySkin would change nothing.
    engine.setApplyOptions(engine.applyOptions() | SkinEngine::ApplyToWindows);
    engine.setSkinDialogs(true);
    engine.setRepolishControls(true);
    engine.applySkin(&window);
}

QString ApplicationTitleFor(const QString &productName)
{
    QString title = productName;
    // Whenever there is a blank, at least the last word goes, then more words while the title is
    // over 40 characters. "Alpha Beta Gamma" becomes "Alpha Beta"; a name with no blank is kept
    // whole, however long.
    do {
        const qsizetype blank = title.lastIndexOf(QLatin1Char(' '));
        if (blank < 0)
            break;
        title.truncate(blank);
    } while (title.size() > 40);
    return title;
}

void SetApplicationTitle(MessageService &messages)
{
    messages.setApplicationTitle(ApplicationTitleFor(QString::fromLatin1(BuildConfig::ProductName)));
}

int DrawOneToHundred(double r)
{
    // Any r in [0, 1) gives 1 to 100: r = 0 gives 1, r = 0.5 gives 51, and r just below 1 gives
    // 100.
    return int(r * 100) + 1;
}

void MaybeOpenHomePage(RandomSource &random, DesktopService &desktop)
{
    // The seed is the seconds since midnight, so starts within the same second draw the same
    // number.
    random.seed(quint32(QTime::currentTime().msecsSinceStartOfDay() / 1000));
    // Only one of the hundred values opens the page, so about one start in a hundred does.
    if (DrawOneToHundred(random.next()) == 7)
        desktop.openUrl(QUrl(QString::fromUtf8(BuildConfig::HomePageAddress)));
}

QString GetDefaultOutputFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // When the desktop folder does not exist, the home folder is used.
    if (!FolderExists(folder))
        folder = QDir::homePath();
    if (folder.isEmpty())
        throw Failure::pathNotFound();
    folder = QDir::toNativeSeparators(folder);
    // A trailing separator is added, the same form that PushButton5_Click gives Text1.
    if (!folder.endsWith(Separator()))
        folder += Separator();
    return folder;
}

QCursor LoadPointerPicture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw file.exists() ? Failure::permissionDenied() : Failure::fileNotFound();
    const QByteArray bytes = file.read(22);
    // ICONDIR: reserved 0, type 2 (cursor), count >= 1; the first entry
    // carries the hot spot where an icon keeps its planes and bit count.
    const auto word = [&](int offset) { return qFromLittleEndian<quint16>(bytes.constData() + offset); };
    if (bytes.size() < 22 || word(0) != 0 || word(2) != 2 || word(4) == 0)
        throw Failure(QStringLiteral("Invalid picture"));
    const int hotX = word(10);
    const int hotY = word(12);
    // The reader needs the whole file from its start, so the position is moved back after the
    // header read.
    file.seek(0);
    QImageReader reader(&file, "cur");
    const QImage picture = reader.read();
    if (picture.isNull())
        throw Failure(QStringLiteral("Invalid picture"));
    // qBound keeps the hot spot inside the picture; for example, hotX 40 on a picture 32 pixels
    // wide becomes 31.
    return QCursor(QPixmap::fromImage(picture), qBound(0, hotX, picture.width() - 1),
                   qBound(0, hotY, picture.height() - 1));
}

} // namespace Main
