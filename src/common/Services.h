#pragma once
#include <QString>
#include <QStringList>
#include <QUrl>

// The platform services that handlers touch. Each sits behind a small
// interface so that every handler runs headless in tests with a scripted
// double; the real forms supply Qt implementations (src/app).

// Plain message boxes are titled with the application title; only the error
// report names its own title ("Application Error") and shows a warning icon.
class MessageService
{
public:
    virtual ~MessageService() = default;

    // OK button, no icon, application title.
    virtual void inform(const QString &text) = 0;
    // Yes and No buttons, no icon, application title; true for Yes.
    virtual bool ask(const QString &text) = 0;
    // OK button, warning icon, title "Application Error".
    virtual void reportError(const QString &text) = 0;

    QString applicationTitle() const { return m_applicationTitle; }
    void setApplicationTitle(const QString &title) { m_applicationTitle = title; }

private:
    QString m_applicationTitle = QStringLiteral("Quelvaro");
};

// Modal dialogs owned by the main window.
class DialogService
{
public:
    virtual ~DialogService() = default;

    // File-open dialog with multiple selection. Full paths in the dialog's
    // order; an empty list when the user cancelled.
    virtual QStringList getOpenFileNames(const QString &title, const QString &filter) = 0;
    // Folder chooser showing the prompt, starting at initialFolder when that
    // folder exists. The chosen folder as the chooser gives it, "" on cancel.
    virtual QString getExistingDirectory(const QString &prompt, const QString &initialFolder) = 0;
};

// Hands a web page or a folder to the desktop; never waited for, failures
// are not reported.
class DesktopService
{
public:
    virtual ~DesktopService() = default;
    virtual void openUrl(const QUrl &url) = 0;
};

// Pseudo-random numbers, uniform in [0, 1).
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    virtual void seed(quint32 seed) = 0;
    virtual double next() = 0;
};

// The window-wide mouse pointer.
enum class Pointer { Default, Custom, Busy };

class WindowPointer
{
public:
    virtual ~WindowPointer() = default;
    virtual Pointer pointer() const = 0;
    virtual void setPointer(Pointer pointer) = 0;

    bool isBusy() const { return pointer() == Pointer::Busy; }
};
