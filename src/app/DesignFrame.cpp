/*
 * Paints the group box as an etched rectangle with the title set into its top edge; whenever the
 * application or the window carries a style sheet, the stock group-box painting runs instead.
 */
#include "DesignFrame.h"

#include <QApplication>
#include <QPainter>

DesignFrame::DesignFrame(const QString &caption, QWidget *parent) : QGroupBox(caption, parent)
{
    setAutoFillBackground(true);
}

void DesignFrame::paintEvent(QPaintEvent *event)
{
    if (!qApp->styleSheet().isEmpty() || !window()->styleSheet().isEmpty()) {
        QGroupBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    const QFontMetrics metrics(font());
    // With a title the border starts half a text line down, so the caption straddles the top edge.
    const int top = title().isEmpty() ? 0 : metrics.height() / 2;
    const QRect frame = rect().adjusted(0, top, -1, -1);
    // Etched line: a shadow line with a light line beside it.
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor light = palette().color(QPalette::Light);
    painter.setPen(shadow);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(light);
    painter.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title().isEmpty())
        return;
    const QRect caption(6, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    // Filling the caption box with the window colour blanks the border beneath the title.
    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter, title());
}
