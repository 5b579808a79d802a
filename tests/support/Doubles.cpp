/*
 * Implements the recording doubles: message calls append a Shown entry with kind, title and text
 * to `shown`, and dialog calls log their two arguments in `asked`. Answers come off their queues
 * in order and fall back to No, an empty list or an empty string once the script runs out.
 * Settings writes count every attempt.
 */
#include "Doubles.h"

#include "common/ErrorReport.h"
#include "common/Failure.h"

void ScriptedMessages::inform(const QString &text)
{
    shown.append({Kind::Inform, applicationTitle(), text});
}

bool ScriptedMessages::ask(const QString &text)
{
    shown.append({Kind::Ask, applicationTitle(), text});
    // The call is recorded before the answer is taken, so a call with an empty queue still appears
    // in `shown`.
    return answers.isEmpty() ? false : answers.dequeue();
}

void ScriptedMessages::reportError(const QString &text)
{
    // Errors carry ErrorReport::title() instead of the application title.
    shown.append({Kind::Error, ErrorReport::title(), text});
}

QStringList ScriptedMessages::texts() const
{
    QStringList result;
    for (const Shown &s : shown)
        result.append(s.text);
    return result;
}

QStringList ScriptedMessages::errors() const
{
    QStringList result;
    for (const Shown &s : shown)
        if (s.kind == Kind::Error)
            result.append(s.text);
    return result;
}

QStringList ScriptedDialogs::getOpenFileNames(const QString &title, const QString &filter)
{
    asked.append({title, filter});
    return openFileAnswers.isEmpty() ? QStringList() : openFileAnswers.dequeue();
}

QString ScriptedDialogs::getExistingDirectory(const QString &prompt, const QString &initialFolder)
{
    asked.append({prompt, initialFolder});
    return folderAnswers.isEmpty() ? QString() : folderAnswers.dequeue();
}

QString MemorySettings::read(const QString &key, const QString &defaultText) const
{
    return values.value(key, defaultText);
}

void MemorySettings::write(const QString &key, const QString &text)
{
    // The count rises before the failure check, so a throwing write is counted but stores nothing.
    ++writes;
    if (failWrites)
        throw Failure::permissionDenied();
    values.insert(key, text);
}
