/*
 * Converts option values to and from the text kept in the store. OptionWrites writes that text and
 * tells the user about the first failed write of the run.
 */
#include "SettingsValues.h"

#include "common/Failure.h"
#include "common/Numbers.h"
#include "common/Services.h"
#include "common/SettingsStore.h"

#include <QLocale>

#include <cmath>

namespace SettingsValues {

namespace {

bool readNumber(const QString &text, double &number)
{
    bool ok = false;
    // The C locale reads "2.5" the same way under any user locale, and surrounding blanks are
    // ignored.
    number = QLocale::c().toDouble(text.trimmed(), &ok);
    // Infinity and NaN count as no number.
    return ok && std::isfinite(number);
}

} // namespace

QString TrueFalseText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool ReadTrueFalse(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // For example, "0" is false, " -2.5 " is true and "yes" throws.
    double number = 0;
    if (!readNumber(trimmed, number))
        throw Failure::typeMismatch();
    return number != 0;
}

int ReadWholeNumber(const QString &text)
{
    double number = 0;
    if (!readNumber(text, number))
        throw Failure::typeMismatch();
    return Numbers::ToInt32(number);
}

} // namespace SettingsValues

void OptionWrites::write(const QString &key, const QString &text)
{
    try {
        m_settings.write(key, text);
    } catch (const Failure &failure) {
        if (m_told)
            return;
        // The flag is set before the message, so only the first failure of the run is shown.
        m_told = true;
        m_messages.inform(failureText(failure.description()));
    }
}

QString OptionWrites::failureText(const QString &description)
{
    // In a Qt message box the "\r\n" becomes a line break.
    return QStringLiteral("Your settings could not be saved (") + description
        + QStringLiteral(").\r\nThe output options you choose now apply until the program ends.");
}
