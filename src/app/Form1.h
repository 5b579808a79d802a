#pragma once
#include "SkinEngine.h"
#include "WindowCursor.h"
#include "convert/BatchWindow.h"
#include "filelist/DragDrop.h"
#include "filelist/FileList.h"

#include <QWidget>

class CaptionProgressBar;
class ConversionBatch;
class DesktopService;
class DialogService;
class FileListView;
class MessageService;
class OutputOptions;
class PointerRules;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class RandomSource;
class SettingsStore;

// The platform services that the window and its handlers reach.
struct Form1Services
{
    MessageService &messages;
    DialogService &dialogs;
    DesktopService &desktop;
    RandomSource &random;
    SettingsStore &settings;
};

// The program's one main window: a fixed-size form whose controls keep their
// design names as object names. Form_Load runs before the window is first
// shown; every other handler runs on a user action.
class Form1 : public QWidget, public BatchWindow, public WindowPointer
{
    Q_OBJECT

public:
    explicit Form1(const Form1Services &services, QWidget *parent = nullptr);
    ~Form1() override;

    // Twips of the design become pixels at 15 twips per pixel.
    static int Twips(int twips) { return (twips + 7) / 15; }

    // The start-up sequence.
    void Form_Load();
    // "Help".
    void PushButton4_Click();
    // Shows the window centred on its screen.
    void showCentred();

    // BatchWindow
    FileList &fileList() override { return m_list; }
    bool option1Selected() const override;
    bool option2Selected() const override;
    QString text1() const override;
    int sliderValue() const override;
    ProgressDisplay &progress() override;
    WindowPointer &pointer() override { return *this; }

    // WindowPointer. On a non-const window pointer() names the accessor
    // above; the current pointer is std::as_const(form).pointer().
    Pointer pointer() const override { return m_cursor.pointer(); }
    void setPointer(Pointer pointer) override { m_cursor.setPointer(pointer); }
    const WindowCursor &windowCursor() const { return m_cursor; }

    ConversionBatch &batch() { return *m_batch; }
    OutputOptions &outputOptions() { return *m_options; }
    PointerRules &pointerRules() { return *m_pointerRules; }
    SkinEngine &skinEngine() { return m_skin; }

    static QString helpText();

Q_SIGNALS:
    // The window was closed: the program ends.
    void unloaded();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void createControls();
    void connectHandlers();
    void setPointerRules();

    MessageService &m_messages;
    DialogService &m_dialogs;
    DesktopService &m_desktop;
    RandomSource &m_random;
    SettingsStore &m_settings;

    FileList m_list;
    ListDropHandler m_dropHandler;
    WindowCursor m_cursor;
    SkinEngine m_skin;

    QPushButton *m_PushButton4 = nullptr;
    FileListView *m_ListView1 = nullptr;
    QPushButton *m_PushButton1 = nullptr;
    QPushButton *m_PushButton3 = nullptr;
    QPushButton *m_PushButton7 = nullptr;
    QPushButton *m_PushButton8 = nullptr;
    QGroupBox *m_Frame3 = nullptr;
    QSlider *m_Slider1 = nullptr;
    QLabel *m_Label2 = nullptr;
    QLabel *m_Label1 = nullptr;
    QGroupBox *m_Frame1 = nullptr;
    QRadioButton *m_Option1 = nullptr;
    QGroupBox *m_Frame2 = nullptr;
    QLineEdit *m_Text1 = nullptr;
    QPushButton *m_PushButton5 = nullptr;
    QRadioButton *m_Option2 = nullptr;
    QPushButton *m_PushButton2 = nullptr;
    CaptionProgressBar *m_ProgressBar1 = nullptr;

    OutputOptions *m_options = nullptr;
    PointerRules *m_pointerRules = nullptr;
    ConversionBatch *m_batch = nullptr;
    bool m_unloaded = false;
};
