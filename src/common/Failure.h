#pragma once
#include <QString>
#include <exception>

// A failure of one statement. Procedures that trap failures (see ErrorReport)
// catch it and show its description; everything else lets it pass upward,
// so that the failure counts against the statement of the trapping caller.
class Failure : public std::exception
{
public:
    explicit Failure(QString description) : m_description(std::move(description)) {}

    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return "Failure"; }

    // The descriptions that the program's own checks give.
    static Failure overflow() { return Failure(QStringLiteral("Overflow")); }
    static Failure typeMismatch() { return Failure(QStringLiteral("Type mismatch")); }
    static Failure fileNotFound() { return Failure(QStringLiteral("File not found")); }
    static Failure pathNotFound() { return Failure(QStringLiteral("Path not found")); }
    static Failure permissionDenied() { return Failure(QStringLiteral("Permission denied")); }

private:
    QString m_description;
};
