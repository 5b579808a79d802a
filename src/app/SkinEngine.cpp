#include "SkinEngine.h"

#include "common/Failure.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStyle>
#include <QWidget>

namespace {

Failure invalidSkin()
{
    return Failure(QStringLiteral("Invalid skin file"));
}

} // namespace

void SkinEngine::checkStyleSheet(const QString &text)
{
    // Braces must pair up outside comments and quoted texts.
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('/') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                throw invalidSkin();
            i = end + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A quote closes at the next matching quote character, so braces inside it are not
            // counted: in "a { b: '}' }" the depth goes to 1, then back to 0.
            const qsizetype end = text.indexOf(c, i + 1);
            if (end < 0)
                throw invalidSkin();
            i = end;
        } else if (c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char('}')) {
            if (--depth < 0)
                throw invalidSkin();
        } else if (c.unicode() == 0) {
            // A NUL character marks binary data.
            throw invalidSkin();
        }
    }
    if (depth != 0)
        throw invalidSkin();
}

void SkinEngine::loadSkin(const QString &path, const QString &settings)
{
    Q_UNUSED(settings);
    // State is cleared first, so a failed load leaves no skin loaded and an empty sheet.
    m_loaded = false;
    m_styleSheet.clear();
    if (QFileInfo(path).isDir())
        throw Failure::permissionDenied();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw file.exists() ? Failure::permissionDenied() : Failure::fileNotFound();
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(bytes);
    // Bytes that are not valid UTF-8 reject the file.
    if (decoder.hasError())
        throw invalidSkin();
    checkStyleSheet(text);
    m_styleSheet = text;
    m_loaded = true;
}

void SkinEngine::applySkin(QWidget *window)
{
    if (!m_loaded || !window)
        throw Failure(QStringLiteral("No skin loaded"));
    // Without the bit, the call returns without error and changes nothing.
    if (!(m_applyOptions & ApplyToWindows))
        return;
    window->setStyleSheet(m_styleSheet);
    if (m_skinDialogs)
        qApp->setStyleSheet(m_styleSheet);
    if (m_repolishControls) {
        const QList<QWidget *> controls = window->findChildren<QWidget *>();
        for (QWidget *control : controls) {
            // Unpolishing and polishing makes each control's style read the new sheet now.
            control->style()->unpolish(control);
            control->style()->polish(control);
            control->update();
        }
    }
}
