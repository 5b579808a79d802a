#pragma once
#include "Failure.h"
#include "Services.h"

#include <QString>
#include <exception>
#include <utility>

// The trap of the procedures that report their own failures. Each such
// procedure numbers its statements (100, 102, ...) and runs them through one
// ErrorReport bound to its location. A statement that fails shows
//
//   <description>\r\n<location>at line <no>\r\rPlease email screenshot ...
//
// in a warning box titled "Application Error", and the procedure goes on with
// its next statement. A failing test counts as passed, so that the
// statements it guards run.
class ErrorReport
{
public:
    // location is e.g. "Form1.PushButton2_Click"; project is the part that
    // stands before the date in the location text.
    ErrorReport(MessageService &messages, const QString &location,
                const QString &project = QStringLiteral("Quelvaro"));

    // Runs one numbered statement. Returns false when it failed (and was reported).
    template <class Statement>
    bool run(int number, Statement &&statement)
    {
        try {
            std::forward<Statement>(statement)();
            return true;
        } catch (const Failure &failure) {
            report(failure.description(), number);
        } catch (const std::exception &error) {
            report(QString::fromLocal8Bit(error.what()), number);
        }
        return false;
    }

    // Runs a numbered test. A test that fails counts as passed.
    template <class Predicate>
    bool test(int number, Predicate &&predicate)
    {
        bool result = true;
        run(number, [&] { result = std::forward<Predicate>(predicate)(); });
        return result;
    }

    // The description of the last statement that failed, for a procedure
    // that also has to say why a piece of its work was given up.
    const QString &lastFailure() const { return m_lastFailure; }

    // "in Quelvaro2021/08/31.Form1.PushButton2_Click "
    const QString &locationText() const { return m_locationText; }
    // The whole text that a failure of statement `number` shows.
    QString text(const QString &description, int number) const;
    void report(const QString &description, int number);

    static QString title() { return QStringLiteral("Application Error"); }

private:
    MessageService &m_messages;
    QString m_locationText;
    QString m_lastFailure;
};
