#pragma once
#include "SettingsValues.h"

#include <QObject>

class DialogService;
class MessageService;
class QLineEdit;
class QRadioButton;
class QSlider;
class QWidget;
class SettingsStore;

// The output-option controls of the main window.
struct OutputControls
{
    QRadioButton *option1 = nullptr;  // "Save results to this folder:"
    QRadioButton *option2 = nullptr;  // "Save results in folder of original file"
    QWidget *frame2 = nullptr;        // holds Text1 and PushButton5
    QLineEdit *text1 = nullptr;       // the output folder
    QSlider *slider1 = nullptr;       // the quality percentage, 1 to 100
};

// The handlers of the output options. Every control writes its value to the
// store the moment it changes, also when the program changes it; the store
// is read back for them only at start-up.
class OutputOptions : public QObject
{
    Q_OBJECT

public:
    OutputOptions(const OutputControls &controls, SettingsStore &settings, MessageService &messages,
                  DialogService &dialogs, QObject *parent = nullptr);

    // Click on Option1 or Option2: stores both and enables Frame2 with Option1.
    void Option_Click();
    void Text1_Change();
    void Slider1_Change();
    // "...": picks the output folder, starting where the last pick ended.
    void PushButton5_Click();

    // Selects or clears one option as the program does: selecting clears the
    // other and runs the click handling; clearing leaves the other as it is.
    void setOptionSelected(QRadioButton *option, bool selected);
    // Throws Failure ("Invalid property value") for a position outside 1 to 100.
    void setSliderPosition(int position);

    const OutputControls &controls() const { return m_controls; }

    static QString browsePrompt() { return QStringLiteral("Please select folder:"); }

private:
    OutputControls m_controls;
    SettingsStore &m_settings;
    MessageService &m_messages;
    DialogService &m_dialogs;
    OptionWrites m_writes;
};
