/*
 * Maps controls to pointer shapes. An event filter on each ruled control turns its mouse moves
 * into MouseMove calls, which set the window pointer from the hash.
 */
#include "PointerRules.h"

#include <QEvent>
#include <QWidget>

PointerRules::PointerRules(WindowPointer &pointer, QObject *parent) : QObject(parent), m_pointer(pointer) {}

void PointerRules::setRule(QWidget *control, Pointer pointer)
{
    m_rules.insert(control, pointer);
    // Tracking delivers moves even with no button held, which the rules need.
    control->setMouseTracking(true);
    if (!control->isWindow())
        control->setAttribute(Qt::WA_NoMousePropagation);
    control->installEventFilter(this);
    // Drops the rule when its control is destroyed, so the hash keeps no dead key.
    connect(control, &QObject::destroyed, this, [this, control] { m_rules.remove(control); });
}

void PointerRules::leaveAlone(QWidget *control)
{
    control->setAttribute(Qt::WA_NoMousePropagation);
}

void PointerRules::MouseMove(QWidget *control)
{
    const auto rule = m_rules.constFind(control);
    if (rule == m_rules.constEnd() || m_pointer.isBusy())
        return;
    if (m_pointer.pointer() != *rule)
        m_pointer.setPointer(*rule);
}

bool PointerRules::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove && watched->isWidgetType())
        MouseMove(static_cast<QWidget *>(watched));
    // The base filter returns false, so the control still receives the move.
    return QObject::eventFilter(watched, event);
}
