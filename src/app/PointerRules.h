#pragma once
#include "common/Services.h"

#include <QHash>
#include <QObject>

class QWidget;

// The pointer handlers of the window's controls. A mouse move over a control
// with a rule sets that rule's pointer, unless the pointer is busy: the
// rules never replace the hourglass. A control without a rule leaves the
// pointer as it is. Moves stay with the control under the mouse; they never
// reach the frame or window behind it.
class PointerRules : public QObject
{
    Q_OBJECT

public:
    PointerRules(WindowPointer &pointer, QObject *parent = nullptr);

    // A mouse move over the control sets `pointer`.
    void setRule(QWidget *control, Pointer pointer);
    // Mouse moves over the control change nothing.
    void leaveAlone(QWidget *control);

    // The handler of one mouse move over a control.
    void MouseMove(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowPointer &m_pointer;
    QHash<const QObject *, Pointer> m_rules;
};
