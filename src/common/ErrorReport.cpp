/*
 * Builds the text of a numbered failure and hands it to the message service as a warning,
 * remembering the description for lastFailure.
 */
#include "ErrorReport.h"

#include "common/BuildConfig.h"

// The location text is built once, from "in ", the project, fixed text, a dot, the location and a
// blank.
ErrorReport::ErrorReport(MessageService &messages, const QString &location, const QString &project)
    : m_messages(messages)
    , m_locationText(QStringLiteral("in ") + project + QStringLiteral("2021/08/31.") + location + QLatin1Char(' '))
{
}

QString ErrorReport::text(const QString &description, int number) const
{
    return description + QStringLiteral("\r\n") + m_locationText + QStringLiteral("at line ")
        + QString::number(number) + QStringLiteral("\r\r")
        + QStringLiteral("Please email screenshot of this message to ")
        + QLatin1String(BuildConfig::SupportEmailAddress);
}

void ErrorReport::report(const QString &description, int number)
{
    // Stored before the box is shown, so callers can read the reason right after run returns
    // false.
    m_lastFailure = description;
    m_messages.reportError(text(description, number));
}
