#pragma once
#include <QGroupBox>

// A frame of the main window: an etched border with its caption set into the
// top line, on the frame's own background colour (white in the design). A
// skin style sheet, once applied, draws the frame instead.
class DesignFrame : public QGroupBox
{
    Q_OBJECT

public:
    explicit DesignFrame(const QString &caption, QWidget *parent = nullptr);
    explicit DesignFrame(QWidget *parent = nullptr) : DesignFrame(QString(), parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};
