#include "WindowCursor.h"

#include <QGuiApplication>

WindowCursor::~WindowCursor()
{
    if (m_overriding)
        QGuiApplication::restoreOverrideCursor();
}

void WindowCursor::setPointer(Pointer pointer)
{
    m_pointer = pointer;
    show();
}

void WindowCursor::setCustomPicture(const QCursor &picture)
{
    m_customPicture = picture;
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
    if (!cursor) {
        if (m_overriding)
            QGuiApplication::restoreOverrideCursor();
        m_overriding = false;
    } else if (m_overriding) {
        QGuiApplication::changeOverrideCursor(*cursor);
    } else {
        QGuiApplication::setOverrideCursor(*cursor);
        m_overriding = true;
    }
}
