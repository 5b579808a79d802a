/*
 * Keeps the window's output-option controls and the settings store in step. The constructor wires
 * each radio button, the folder text and the slider to a handler that writes the control's current
 * value through OptionWrites. PushButton5_Click fills Text1 from a folder dialog, and that setText
 * reaches the store through Text1_Change. setOptionSelected and setSliderPosition change the
 * controls from code along the same signal paths.
 */
#include "OutputOptions.h"

#include "common/ErrorReport.h"
#include "common/Failure.h"
#include "common/Main.h"
#include "common/SettingsStore.h"
#include "filelist/BrowseForFolder.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

using SettingsValues::TrueFalseText;

OutputOptions::OutputOptions(const OutputControls &controls, SettingsStore &settings, MessageService &messages,
                             DialogService &dialogs, QObject *parent)
    : QObject(parent)
    , m_controls(controls)
    , m_settings(settings)
    , m_messages(messages)
    , m_dialogs(dialogs)
    , m_writes(settings, messages)
{
    // A click (or the arrow keys) selects the option and clears the other
    // before the click handling runs; a click on the selected option runs it too.
    for (QRadioButton *option : {m_controls.option1, m_controls.option2})
        connect(option, &QRadioButton::clicked, this, &OutputOptions::Option_Click);
    // textChanged also fires on setText, so folder changes made by the program are stored just
    // like typing.
    connect(m_controls.text1, &QLineEdit::textChanged, this, &OutputOptions::Text1_Change);
    // valueChanged also fires on setValue, so the change made by setSliderPosition is stored
    // without a write of its own.
    connect(m_controls.slider1, &QSlider::valueChanged, this, &OutputOptions::Slider1_Change);
}

void OutputOptions::Option_Click()
{
    // Both options are written on each click because selecting one clears the other; for example,
    // clicking Option2 writes "False" for Option1 and "True" for Option2.
    m_writes.write(QStringLiteral("Option1"), TrueFalseText(m_controls.option1->isChecked()));
    m_writes.write(QStringLiteral("Option2"), TrueFalseText(m_controls.option2->isChecked()));
    m_controls.frame2->setEnabled(m_controls.option1->isChecked());
}

void OutputOptions::Text1_Change()
{
    m_writes.write(QStringLiteral("Text1"), m_controls.text1->text());
}

void OutputOptions::Slider1_Change()
{
    m_writes.write(QStringLiteral("Slider1"), QString::number(m_controls.slider1->value()));
}

void OutputOptions::PushButton5_Click()
{
    ErrorReport report(m_messages, QStringLiteral("Form1.PushButton5_Click"));
    QString chosen;
    report.run(100, [&] {
        const QString start = m_settings.read(QStringLiteral("LastFolderDot"), QString());
        chosen = AddFolder::BrowseForFolder(m_dialogs, browsePrompt(), start);
    });
    // An empty choice leaves both the stored folder and Text1 unchanged.
    if (report.test(102, [&] { return chosen.isEmpty(); }))
        return;
    report.run(104, [&] { m_settings.write(QStringLiteral("LastFolderDot"), chosen); });
    // Text1 always ends with the separator: a pick without one gets it appended, and a pick that
    // already ends with it is kept as it is.
    if (report.test(106, [&] { return !chosen.endsWith(Main::Separator()); }))
        report.run(108, [&] { m_controls.text1->setText(chosen + Main::Separator()); });
    else
        report.run(110, [&] { m_controls.text1->setText(chosen); });
}

void OutputOptions::setOptionSelected(QRadioButton *option, bool selected)
{
    // Asking for the state the option already has does nothing, so the click handling and its
    // writes do not run again.
    if (option->isChecked() == selected)
        return;
    if (selected) {
        // setChecked does not emit clicked, so Option_Click is called directly to store both
        // options and update Frame2.
        option->setChecked(true);
        Option_Click();
        return;
    }
    // A selected option of a group cannot be cleared on its own; the other
    // one stays as it is, so both may end up cleared.
    const bool exclusive = option->autoExclusive();
    option->setAutoExclusive(false);
    option->setChecked(false);
    // The previous exclusivity is restored, so the user's clicks still switch between the two
    // options.
    option->setAutoExclusive(exclusive);
}

void OutputOptions::setSliderPosition(int position)
{
    QSlider *slider = m_controls.slider1;
    // The range comes from the slider itself, so the check follows whatever minimum and maximum
    // the slider was given.
    if (position < slider->minimum() || position > slider->maximum())
        throw Failure(QStringLiteral("Invalid property value"));
    slider->setValue(position);
}
