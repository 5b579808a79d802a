/*
 * Keeps one window-wide pointer setting and shows it on the window and on every covered control.
 * Each setter ends in show(), which works out the cursor again from the current setting and
 * picture.
 */
#include "WindowCursor.h"

void WindowCursor::setPointer(Pointer pointer)
{
    m_pointer = pointer;
    show();
}

void WindowCursor::coverControl(QWidget *control)
{
    // The control's own cursor is kept only when it set one explicitly (WA_SetCursor). Otherwise
    // Default unsets the control's cursor instead of restoring one.
    const std::optional<QCursor> own =
        control->testAttribute(Qt::WA_SetCursor) ? std::optional<QCursor>(control->cursor()) : std::nullopt;
    m_covered.append({control, own});
    show();
}

void WindowCursor::setCustomPicture(const QCursor &picture)
{
    m_customPicture = picture;
    // Only Custom shows the picture, so no other setting needs a redraw here.
    if (m_pointer == Pointer::Custom)
        show();
}

std::optional<QCursor> WindowCursor::shownCursor() const
{
    switch (m_pointer) {
    case Pointer::Default:
        return std::nullopt;
    case Pointer::Custom:
        return m_customPicture.value_or(QCursor(Qt::ArrowCursor));
    case Pointer::Busy:
        return QCursor(Qt::WaitCursor);
    }
    return std::nullopt;
}

void WindowCursor::show()
{
    const std::optional<QCursor> cursor = shownCursor();
    if (cursor)
        m_window.setCursor(*cursor);
    else
        m_window.unsetCursor();
    // QPointer becomes null when a covered control is destroyed. Such entries are skipped but stay
    // in the list.
    for (const Covered &covered : std::as_const(m_covered)) {
        if (!covered.control)
            continue;
        if (cursor)
            covered.control->setCursor(*cursor);
        else if (covered.own)
            covered.control->setCursor(*covered.own);
        else
            covered.control->unsetCursor();
    }
}
