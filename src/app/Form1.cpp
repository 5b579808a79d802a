/*
 * Builds the fixed-size main window from design coordinates in twips, then wires its buttons to
 * the list, option and batch handlers and gives each area a pointer rule. The constructor's order
 * matters: controls must exist before connectHandlers hands them to OutputOptions and
 * ConversionBatch, and before setPointerRules names them. The window itself is passed where the
 * list view, the folder scan and the batch expect a pointer or a window, and answers them through
 * its accessors and progress(). Form_Load is separate from construction: it applies the skin and
 * fills the controls from the settings store, each step numbered for ErrorReport.
 */
#include "Form1.h"

#include "CaptionProgressBar.h"
#include "DesignFrame.h"
#include "OutputOptions.h"
#include "PointerRules.h"
#include "SettingsValues.h"
#include "StartUp.h"
#include "common/BuildConfig.h"
#include "common/ErrorReport.h"
#include "common/Main.h"
#include "common/Services.h"
#include "common/SettingsStore.h"
#include "convert/ConversionBatch.h"
#include "filelist/AddFiles.h"
#include "filelist/FolderScan.h"
#include "filelist/ListEditing.h"
#include "filelist/SampleFiles.h"
#include "filelist/widgets/FileListView.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>

#include <limits>

// Q_INIT_RESOURCE must be used outside any namespace, so this sits as a file-level static
// function; it registers the compiled app resources, which Form_Load reads the window icon from.
static void initialiseAppResources()
{
    Q_INIT_RESOURCE(app);
}

namespace {

using SettingsValues::ReadTrueFalse;
using SettingsValues::ReadWholeNumber;

// Converts each of the four design numbers separately through Form1::Twips, for example
// twipsRect(120, 120, 7800, 405) for the Help button.
QRect twipsRect(int left, int top, int width, int height)
{
    return {Form1::Twips(left), Form1::Twips(top), Form1::Twips(width), Form1::Twips(height)};
}

// Sets the object name and geometry and returns the control with its own type, so creating, naming
// and placing fit in one expression.
template <class Control>
Control *place(Control *control, const char *name, const QRect &geometry)
{
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

// Bold Arial at a fractional point size; 11.25 is used for buttons and 9 for the window.
QFont designFont(double pointSize)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(pointSize);
    font.setBold(true);
    return font;
}

// The white face replaces only the button colour; the text colour is taken from the application
// palette so it stays the platform's.
QPushButton *pushButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry)
{
    auto *button = place(new QPushButton(text, parent), name, geometry);
    button->setFont(designFont(11.25));
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, Qt::white);
    palette.setColor(QPalette::ButtonText, QApplication::palette().color(QPalette::ButtonText));
    button->setPalette(palette);
    return button;
}

} // namespace

// The flags give a title bar with system menu, minimise and close but no maximise button; with
// setFixedSize below, the window cannot be resized.
Form1::Form1(const Form1Services &services, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
    , m_messages(services.messages)
    , m_dialogs(services.dialogs)
    , m_desktop(services.desktop)
    , m_random(services.random)
    , m_settings(services.settings)
    , m_dropHandler(m_list, services.messages)
    , m_cursor(*this)
{
    initialiseAppResources();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    // 8040 by 8340 twips; every control below is placed inside this area.
    setFixedSize(Twips(8040), Twips(8340));
    setFont(designFont(9));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // Must run in this order: connectHandlers hands controls to OutputOptions, and setPointerRules
    // names every control, so both need createControls first.
    createControls();
    connectHandlers();
    setPointerRules();
}

Form1::~Form1()
{
    // The batch belongs to the window and goes first, while the controls it
    // reads still stand.
    delete m_batch;
    m_batch = nullptr;
}

void Form1::createControls()
{
    // Buttons are 405 twips high; paired buttons share a row, one at x 120 and one at x 4080, each
    // 3840 wide.
    m_PushButton4 = pushButton(this, "PushButton4", QStringLiteral("Help"), twipsRect(120, 120, 7800, 405));

    // The view shows m_list and takes the window as its pointer; drops on it go to m_dropHandler,
    // which adds to the same list.
    m_ListView1 = new FileListView(m_list, *this, this);
    m_ListView1->setGeometry(twipsRect(120, 630, 7800, 2535));
    m_ListView1->setDropHandler(&m_dropHandler);

    m_PushButton1 = pushButton(this, "PushButton1", QStringLiteral("Add WebM File(s)"), twipsRect(120, 3250, 3840, 405));
    m_PushButton3 = pushButton(this, "PushButton3", QStringLiteral("Add All WebM File(s) In Folder"),
                               twipsRect(4080, 3250, 3840, 405));
    m_PushButton7 = pushButton(this, "PushButton7", QStringLiteral("Clear List"), twipsRect(120, 3760, 3840, 405));
    m_PushButton8 = pushButton(this, "PushButton8", QStringLiteral("Load Sample/Example Files"),
                               twipsRect(4080, 3760, 3840, 405));

    m_Frame3 = place(new DesignFrame(QStringLiteral("MP4 Quality"), this), "Frame3", twipsRect(120, 4230, 7800, 1050));
    // Coordinates of Slider1 and the labels are relative to Frame3, their parent, not to the
    // window.
    m_Slider1 = place(new QSlider(Qt::Horizontal, m_Frame3), "Slider1", twipsRect(120, 300, 7575, 330));
    // Quality runs from 1 to 100; arrow keys move by 1, page keys by 5, matching the tick spacing.
    m_Slider1->setRange(1, 100);
    m_Slider1->setSingleStep(1);
    m_Slider1->setPageStep(5);
    m_Slider1->setTickPosition(QSlider::TicksBelow);
    m_Slider1->setTickInterval(5);
    // The store's own default, so that a position the store cannot give
    // leaves full quality rather than the lowest.
    m_Slider1->setValue(100);
    m_Label2 = place(new QLabel(QStringLiteral("Min"), m_Frame3), "Label2", twipsRect(120, 720, 495, 195));
    m_Label1 = place(new QLabel(QStringLiteral("Max"), m_Frame3), "Label1", twipsRect(7200, 675, 495, 195));
    for (QLabel *label : {m_Label2, m_Label1}) {
        label->setAlignment(Qt::AlignCenter);
        // adjustSize fits each label to its text, so the 495-twip widths above are only a starting
        // size; each label keeps its top-left corner.
        label->adjustSize();
    }

    m_Frame1 = place(new DesignFrame(QStringLiteral("Save Option"), this), "Frame1", twipsRect(120, 5340, 7800, 1815));
    m_Option1 = place(new QRadioButton(QStringLiteral("Save results to this folder:"), m_Frame1), "Option1",
                      twipsRect(240, 300, 3615, 255));
    // Frame2 has no caption, so its border is drawn flush at its top; it holds the folder box and
    // browse button that Form_Load enables only while Option1 is selected.
    m_Frame2 = place(new DesignFrame(m_Frame1), "Frame2", twipsRect(480, 510, 6840, 810));
    m_Text1 = place(new QLineEdit(m_Frame2), "Text1", twipsRect(240, 300, 5670, 345));
    // No limit of its own: a long stored text is shown and written back whole.
    m_Text1->setMaxLength(std::numeric_limits<int>::max());
    m_PushButton5 = pushButton(m_Frame2, "PushButton5", QStringLiteral("..."), twipsRect(6000, 300, 600, 345));
    m_Option2 = place(new QRadioButton(QStringLiteral("Save results in folder of original file"), m_Frame1),
                      "Option2", twipsRect(240, 1410, 3615, 255));
    // Option1 starts selected; Form_Load may change this from the stored settings.
    m_Option1->setChecked(true);

    m_PushButton2 = pushButton(this, "PushButton2", QStringLiteral("Start Converting"), twipsRect(120, 7290, 7800, 405));
    m_ProgressBar1 = place(new CaptionProgressBar(this), "ProgressBar1", twipsRect(120, 7810, 7800, 405));

    // Each control holds the window's font as its own, as a design does, so
    // that a skin style sheet leaves the fonts alone.
    const QList<QWidget *> controls = findChildren<QWidget *>();
    for (QWidget *control : controls)
        if (!control->testAttribute(Qt::WA_SetFont))
            control->setFont(font());
}

void Form1::connectHandlers()
{
    // OutputOptions gets the option controls with the store, messages and dialogs; being parented
    // to the window, Qt deletes it with the window.
    m_options = new OutputOptions({m_Option1, m_Option2, m_Frame2, m_Text1, m_Slider1}, m_settings, m_messages,
                                  m_dialogs, this);
    m_batch = new ConversionBatch(*this, m_messages, this);

    connect(m_PushButton4, &QPushButton::clicked, this, &Form1::PushButton4_Click);
    connect(m_PushButton5, &QPushButton::clicked, m_options, &OutputOptions::PushButton5_Click);
    connect(m_PushButton2, &QPushButton::clicked, m_batch, &ConversionBatch::PushButton2_Click);
    // The list buttons call free functions with the list and services; using this as the
    // connection context disconnects the lambdas when the window is destroyed.
    connect(m_PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Click(m_list, m_dialogs, m_messages); });
    connect(m_PushButton3, &QPushButton::clicked, this,
            [this] { PushButton3_Click(m_list, *this, m_settings, m_dialogs, m_messages); });
    connect(m_PushButton7, &QPushButton::clicked, this, [this] { PushButton7_Click(m_list, *this, m_messages); });
    connect(m_PushButton8, &QPushButton::clicked, this,
            [this] { PushButton8_Click(m_list, m_settings, m_messages, m_desktop); });
}

void Form1::setPointerRules()
{
    m_cursor.coverControl(m_Text1);
    m_pointerRules = new PointerRules(*this, this);
    // The window, the frames and the text box ask for the default pointer, each push button for
    // Pointer::Custom.
    for (QWidget *area : std::initializer_list<QWidget *>{this, m_Frame1, m_Frame2, m_Frame3, m_Text1})
        m_pointerRules->setRule(area, Pointer::Default);
    for (QWidget *button : {m_PushButton1, m_PushButton2, m_PushButton3, m_PushButton4, m_PushButton5, m_PushButton7,
                            m_PushButton8})
        m_pointerRules->setRule(button, Pointer::Custom);
    // Moves over these stay with them and change nothing here (the list has
    // rules of its own).
    for (QWidget *control : std::initializer_list<QWidget *>{m_ListView1, m_Slider1, m_Label1, m_Label2, m_Option1,
                                                             m_Option2, m_ProgressBar1})
        m_pointerRules->leaveAlone(control);
}

void Form1::Form_Load()
{
    // Steps carry numbers that go with the name Form1.Form_Load in ErrorReport; 110 is used both
    // for the test and for the registration it guards.
    ErrorReport report(m_messages, QStringLiteral("Form1.Form_Load"));
    report.run(100, [&] { Main::ApplySkin(*this, m_skin); });
    report.run(102, [&] {
        setWindowTitle(QString::fromLatin1(BuildConfig::ProductName));
        setWindowIcon(QIcon(QStringLiteral(":/app/quelvaro.png")));
        Main::SetApplicationTitle(m_messages);
    });
    // The custom pointer picture is loaded only when its file exists; otherwise m_cursor keeps
    // what it had.
    if (report.test(104, [&] { return Main::FileExists(Main::PointerPicturePath()); }))
        report.run(106, [&] { m_cursor.setCustomPicture(Main::LoadPointerPicture(Main::PointerPicturePath())); });
    report.run(108, [&] { Main::MaybeOpenHomePage(m_random, m_desktop); });
    // Sample files are registered only while the store's Snapshot entry reads as empty.
    if (report.test(110, [&] { return m_settings.read(QStringLiteral("Snapshot"), QString()).isEmpty(); }))
        report.run(110, [&] { RegisterSampleFiles(m_settings); });
    report.run(132, [&] { m_ListView1->setHeaderHidden(false); });
    report.run(134, [&] {
        // Without stretching, column 0 keeps its 7000-twip width instead of being widened to fill
        // the view.
        m_ListView1->header()->setStretchLastSection(false);
        m_ListView1->setColumnWidth(0, Twips(7000));
    });
    report.run(136, [&] {
        const QString desktopFolder = Main::GetDefaultOutputFolder();
        // A stored folder wins; without one, the default output folder is shown.
        m_Text1->setText(m_settings.read(QStringLiteral("Text1"), desktopFolder));
    });
    report.run(138, [&] {
        // The defaults "1" for Option1 and "0" for Option2 select Option1 when the store has
        // neither entry.
        m_options->setOptionSelected(m_Option1, ReadTrueFalse(m_settings.read(QStringLiteral("Option1"), QStringLiteral("1"))));
    });
    report.run(140, [&] {
        m_options->setOptionSelected(m_Option2, ReadTrueFalse(m_settings.read(QStringLiteral("Option2"), QStringLiteral("0"))));
    });
    // Tested after both stored options are applied, so Frame2 follows the final state: with
    // Option1 off, the folder box and browse button are disabled.
    if (report.test(142, [&] { return m_Option1->isChecked(); }))
        report.run(144, [&] { m_Frame2->setEnabled(true); });
    else
        report.run(146, [&] { m_Frame2->setEnabled(false); });
    report.run(148, [&] {
        // A missing entry reads as 100, the same as the slider's initial value.
        m_options->setSliderPosition(ReadWholeNumber(m_settings.read(QStringLiteral("Slider1"), QStringLiteral("100"))));
    });
}

QString Form1::helpText()
{
    // The contact address comes from the build configuration, so the help message needs no change
    // in this file.
    return QStringLiteral("Questions? Please contact Team Dunmerel at ")
        + QString::fromUtf8(BuildConfig::ContactPageAddress);
}

void Form1::PushButton4_Click()
{
    ErrorReport report(m_messages, QStringLiteral("Form1.PushButton4_Click"));
    report.run(100, [&] { m_messages.inform(helpText()); });
}

void Form1::showCentred()
{
    // Centres the window on the primary screen's available area; with no primary screen it is
    // shown where the system places it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    show();
}

bool Form1::option1Selected() const
{
    // These accessors read the controls directly, so they report the current choices, not what the
    // settings store holds.
    return m_Option1->isChecked();
}

bool Form1::option2Selected() const
{
    return m_Option2->isChecked();
}

QString Form1::text1() const
{
    return m_Text1->text();
}

int Form1::sliderValue() const
{
    return m_Slider1->value();
}

ProgressDisplay &Form1::progress()
{
    // Returns the caption bar through its ProgressDisplay base; the bar is a child of the window,
    // so the reference lasts as long as the window.
    return *m_ProgressBar1;
}

void Form1::closeEvent(QCloseEvent *event)
{
    // The program ends at once: a running batch starts no further file and
    // shows no message; its converter finishes its file by itself.
    m_batch->abandon();
    event->accept();
    // The flag makes unloaded fire once, even if the window receives more than one close event.
    if (!m_unloaded) {
        m_unloaded = true;
        Q_EMIT unloaded();
    }
}
