#pragma once
#include "common/Services.h"

#include <QPointer>
#include <QWidget>

#include <random>

// The real platform services of the program, over Qt. Dialogs and message
// boxes belong to the owner window once it is set.

class QtMessageService : public MessageService
{
public:
    void setOwner(QWidget *owner) { m_owner = owner; }

    void inform(const QString &text) override;
    bool ask(const QString &text) override;
    void reportError(const QString &text) override;

    // Carriage returns and line feeds, alone or in pairs, become line breaks.
    static QString displayText(const QString &text);

private:
    QWidget *parentForBox() const;
    QPointer<QWidget> m_owner;
};

class QtDialogService : public DialogService
{
public:
    void setOwner(QWidget *owner) { m_owner = owner; }

    QStringList getOpenFileNames(const QString &title, const QString &filter) override;
    // Directory-only chooser titled with the prompt, starting at the initial
    // folder when that folder exists.
    QString getExistingDirectory(const QString &prompt, const QString &initialFolder) override;

private:
    QPointer<QWidget> m_owner;
};

class QtDesktopService : public DesktopService
{
public:
    void openUrl(const QUrl &url) override;
};

class QtRandomSource : public RandomSource
{
public:
    void seed(quint32 seed) override { m_engine.seed(seed); }
    double next() override;

private:
    std::mt19937 m_engine;
};
