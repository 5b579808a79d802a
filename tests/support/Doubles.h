#pragma once
// Scripted stand-ins for the platform services, so that handlers run
// headless. Each records what it was asked and answers from a script.
#include "common/ProgressDisplay.h"
#include "common/Services.h"
#include "common/SettingsStore.h"

#include <QList>
#include <QMap>
#include <QQueue>
#include <QStringList>
#include <QUrl>

class ScriptedMessages : public MessageService
{
public:
    enum class Kind { Inform, Ask, Error };
    struct Shown
    {
        Kind kind;
        QString title;
        QString text;
    };

    void inform(const QString &text) override;
    bool ask(const QString &text) override;
    void reportError(const QString &text) override;

    QList<Shown> shown;
    QQueue<bool> answers;  // for ask(); No when the script has run out

    QStringList texts() const;
    QStringList errors() const;  // texts of the error reports only
    void clear() { shown.clear(); }
};

class ScriptedDialogs : public DialogService
{
public:
    QStringList getOpenFileNames(const QString &title, const QString &filter) override;
    QString getExistingDirectory(const QString &prompt, const QString &initialFolder) override;

    QQueue<QStringList> openFileAnswers;  // empty list = cancel
    QQueue<QString> folderAnswers;        // "" = cancel
    struct Asked
    {
        QString title;     // or the prompt
        QString argument;  // the filter, or the initial folder
    };
    QList<Asked> asked;
};

class RecordingDesktop : public DesktopService
{
public:
    void openUrl(const QUrl &url) override { opened.append(url); }
    QList<QUrl> opened;
};

class ScriptedRandom : public RandomSource
{
public:
    void seed(quint32 s) override { seeds.append(s); }
    double next() override { return values.isEmpty() ? 0.0 : values.dequeue(); }
    QQueue<double> values;
    QList<quint32> seeds;
};

class FakePointer : public WindowPointer
{
public:
    Pointer pointer() const override { return current; }
    void setPointer(Pointer p) override
    {
        current = p;
        history.append(p);
    }
    Pointer current = Pointer::Default;
    QList<Pointer> history;
};

// Keeps every caption and value it is given, in order.
class RecordingProgress : public ProgressDisplay
{
public:
    double value() const override { return m_value; }
    void setValue(double v) override
    {
        m_value = v;
        values.append(v);
    }
    QString caption() const override { return m_caption; }
    void setCaption(const QString &c) override
    {
        m_caption = c;
        captions.append(c);
    }
    QStringList captions;
    QList<double> values;

private:
    double m_value = 0;
    QString m_caption = ProgressDisplay::idleCaption();
};

// An in-memory store; `failWrites` makes every write fail as a full disk would.
class MemorySettings : public SettingsStore
{
public:
    QString read(const QString &key, const QString &defaultText) const override;
    void write(const QString &key, const QString &text) override;
    QMap<QString, QString> values;
    bool failWrites = false;
    int writes = 0;
};
