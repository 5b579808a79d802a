/*
 * Stores the exact value and caption; the Qt bar gets only a clamped, rounded copy.
 */
#include "CaptionProgressBar.h"

#include <cmath>

CaptionProgressBar::CaptionProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setRange(0, 100);
    setTextVisible(true);
    setAlignment(Qt::AlignCenter);
    setCaption(idleCaption());
    setValue(0.0);
}

void CaptionProgressBar::setValue(double value)
{
    m_value = value;
    // NaN or infinity shows empty; 130.4 shows 100, yet value() returns 130.4.
    const double shown = std::isfinite(value) ? qBound(0.0, value, 100.0) : 0.0;
    QProgressBar::setValue(int(std::lround(shown)));
}

void CaptionProgressBar::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}
