#pragma once
#include "common/ProgressDisplay.h"

#include <QProgressBar>

// ProgressBar1: a progress bar that shows a caption text instead of a
// percentage. The value may pass 100 at the end of a batch; the bar then
// stays full.
class CaptionProgressBar : public QProgressBar, public ProgressDisplay
{
    Q_OBJECT

public:
    explicit CaptionProgressBar(QWidget *parent = nullptr);

    double value() const override { return m_value; }
    void setValue(double value) override;
    QString caption() const override { return m_caption; }
    void setCaption(const QString &caption) override;

    // The caption, shown as it is (no "%p" or "%v" expansion).
    QString text() const override { return m_caption; }

private:
    double m_value = 0;
    QString m_caption;
};
