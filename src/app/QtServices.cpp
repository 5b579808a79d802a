/*
 * Implements the message, dialog, desktop and random services on Qt. showBox builds modal
 * plain-text boxes, parented to the owner window only once it is visible. The file and folder
 * dialogs return paths with native separators, and next keeps every draw in [0, 1) for callers
 * that scale it.
 */
#include "QtServices.h"

#include "common/ErrorReport.h"
#include "common/Main.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

#include <cmath>

namespace {

int showBox(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text,
            QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, QtMessageService::displayText(text), buttons, parent);
    // File names may hold "<" and "&": the text is shown as it is.
    box.setTextFormat(Qt::PlainText);
    // exec blocks until a button is pressed and returns that button's code, which ask compares
    // with Yes.
    return box.exec();
}

} // namespace

QString QtMessageService::displayText(const QString &text)
{
    QString result = text;
    // Pairs are replaced first. Replacing lone "\r" first would turn "a\r\nb" into "a\n\nb",
    // adding an empty line.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

QWidget *QtMessageService::parentForBox() const
{
    // A box raised while the window is still hidden (start-up) stands alone.
    return m_owner && m_owner->isVisible() ? m_owner.data() : nullptr;
}

void QtMessageService::inform(const QString &text)
{
    showBox(parentForBox(), QMessageBox::NoIcon, applicationTitle(), text, QMessageBox::Ok);
}

bool QtMessageService::ask(const QString &text)
{
    return showBox(parentForBox(), QMessageBox::NoIcon, applicationTitle(), text,
                   QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

void QtMessageService::reportError(const QString &text)
{
    showBox(parentForBox(), QMessageBox::Warning, ErrorReport::title(), text, QMessageBox::Ok);
}

QStringList QtDialogService::getOpenFileNames(const QString &title, const QString &filter)
{
    // A cancelled dialog yields an empty list.
    QStringList files = QFileDialog::getOpenFileNames(m_owner, title, QString(), filter);
    for (QString &file : files)
        file = QDir::toNativeSeparators(file);
    return files;
}

QString QtDialogService::getExistingDirectory(const QString &prompt, const QString &initialFolder)
{
    // A start folder that does not exist is replaced by an empty one.
    const QString start = Main::FolderExists(initialFolder) ? initialFolder : QString();
    return QDir::toNativeSeparators(
        QFileDialog::getExistingDirectory(m_owner, prompt, start, QFileDialog::ShowDirsOnly));
}

void QtDesktopService::openUrl(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

double QtRandomSource::next()
{
    // Some library versions can round up to 1; the draw stays below 1.
    const double r = std::generate_canonical<double, 53>(m_engine);
    // DrawOneToHundred scales the draw by 100. A draw of 1.0 would give 101, so the largest double
    // below 1 is used instead.
    return r < 1.0 ? r : std::nextafter(1.0, 0.0);
}
