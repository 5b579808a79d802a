#pragma once
#include "common/Services.h"

#include <QCursor>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

// The window-wide mouse pointer: one setting shown over the window and the
// controls in it. Default shows each control's own pointer (the arrow, the
// text beam in a text box); custom shows the picture from "HAND-M.CUR", or
// the arrow when there is no picture; busy shows the hourglass. Dialogs and
// message boxes keep their own pointers.
class WindowCursor : public WindowPointer
{
public:
    explicit WindowCursor(QWidget &window) : m_window(window) {}

    Pointer pointer() const override { return m_pointer; }
    void setPointer(Pointer pointer) override;

    // A control with a pointer of its own (a text box's beam) shows the
    // window's pointer too while that is not default.
    void coverControl(QWidget *control);

    void setCustomPicture(const QCursor &picture);
    bool hasCustomPicture() const { return m_customPicture.has_value(); }
    // The cursor that the pointer shows now; nullopt for Default.
    std::optional<QCursor> shownCursor() const;

private:
    void show();

    struct Covered
    {
        QPointer<QWidget> control;
        std::optional<QCursor> own;
    };

    QWidget &m_window;
    QList<Covered> m_covered;
    Pointer m_pointer = Pointer::Default;
    std::optional<QCursor> m_customPicture;
};
