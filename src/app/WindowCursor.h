#pragma once
#include "common/Services.h"

#include <QCursor>

#include <optional>

// The window-wide mouse pointer: one setting shown over the window and over
// every control in it, like the platform's override cursor. Default shows
// each control's own pointer (the arrow, the text beam in a text box);
// custom shows the picture from "HAND-M.CUR", or the arrow when there is no
// picture; busy shows the hourglass.
class WindowCursor : public WindowPointer
{
public:
    WindowCursor() = default;
    ~WindowCursor() override;
    WindowCursor(const WindowCursor &) = delete;
    WindowCursor &operator=(const WindowCursor &) = delete;

    Pointer pointer() const override { return m_pointer; }
    void setPointer(Pointer pointer) override;

    void setCustomPicture(const QCursor &picture);
    bool hasCustomPicture() const { return m_customPicture.has_value(); }
    // The cursor that the pointer shows now; nullopt for Default.
    std::optional<QCursor> shownCursor() const;

private:
    void show();

    Pointer m_pointer = Pointer::Default;
    std::optional<QCursor> m_customPicture;
    bool m_overriding = false;
};
