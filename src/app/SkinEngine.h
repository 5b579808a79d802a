#pragma once
#include <QString>

class QWidget;

// The program's skin engine: a skin is a Qt style sheet kept in a file.
// It offers the four operations that the start-up needs: load a skin, read
// and write the apply options, switch on its two options, apply the skin to
// a window.
class SkinEngine
{
public:
    // Apply-option bits.
    enum ApplyOption : int {
        ApplyToWindows = 1,  // the skin reaches top-level windows and every control in them
    };

    // Reads the skin file; `settings` names optional engine settings (the
    // program passes ""). Throws Failure when the file cannot be read or holds
    // no style sheet (binary data, unbalanced braces).
    void loadSkin(const QString &path, const QString &settings);
    bool isLoaded() const { return m_loaded; }
    const QString &styleSheet() const { return m_styleSheet; }

    int applyOptions() const { return m_applyOptions; }
    void setApplyOptions(int options) { m_applyOptions = options; }

    // Dialogs and message boxes that the program opens take the skin too.
    bool skinDialogs() const { return m_skinDialogs; }
    void setSkinDialogs(bool on) { m_skinDialogs = on; }
    // Controls are polished again at once, so that the skin shows without
    // waiting for their next repaint.
    bool repolishControls() const { return m_repolishControls; }
    void setRepolishControls(bool on) { m_repolishControls = on; }

    // Applies the loaded skin to the window. Throws Failure when no skin is loaded.
    void applySkin(QWidget *window);

    // Throws Failure unless the text is a plausible style sheet.
    static void checkStyleSheet(const QString &text);

private:
    QString m_styleSheet;
    bool m_loaded = false;
    int m_applyOptions = 0;
    bool m_skinDialogs = false;
    bool m_repolishControls = false;
};
