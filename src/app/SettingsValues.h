#pragma once
#include <QString>

class MessageService;
class SettingsStore;

// The text forms of the values that the output options keep in the store.
namespace SettingsValues {

// "True" or "False".
QString TrueFalseText(bool value);
// Accepts "True" and "False" (any case) and number texts (zero is false,
// any other number true). Any other text throws Failure::typeMismatch.
bool ReadTrueFalse(const QString &text);
// A decimal number, rounded to a whole number (ties to even). A text that
// is no number throws Failure::typeMismatch; one beyond 32 bits overflows.
int ReadWholeNumber(const QString &text);

} // namespace SettingsValues

// Writes of the handlers that trap nothing (option clicks, Text1, Slider1).
// A write that the store cannot keep is told to the user once per run, not
// on every keystroke; the control keeps its value for this run.
class OptionWrites
{
public:
    OptionWrites(SettingsStore &settings, MessageService &messages) : m_settings(settings), m_messages(messages) {}

    void write(const QString &key, const QString &text);
    bool failureTold() const { return m_told; }

    static QString failureText(const QString &description);

private:
    SettingsStore &m_settings;
    MessageService &m_messages;
    bool m_told = false;
};
