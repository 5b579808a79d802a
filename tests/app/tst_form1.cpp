/*
 * Drives the main window through its public methods and its named child controls. Messages,
 * dialogs, desktop and random numbers are scripted, and the settings file lives in a test folder.
 * Fixture builds each window and runs Form_Load. The data-driven tests then compare control
 * geometry and texts, start-up restoring of stored values, error reports, pointer rules, the skin
 * and pointer files, the folder dialog, a store that takes no writes, and closing during a batch.
 * Error reports are matched only by their head, which reportOf builds and errorHeads cuts.
 */
#include "app/Form1.h"
#include "app/OutputOptions.h"
#include "app/PointerRules.h"
#include "app/SettingsValues.h"
#include "app/StartUp.h"
#include "common/BuildConfig.h"
#include "common/Main.h"
#include "common/SettingsStore.h"
#include "convert/ConversionBatch.h"
#include "support/Doubles.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTreeView>
#include <QtTest>

#include <memory>

// Lets Pointer serve as a QTest data column and be read back with QFETCH in pointerRules.
Q_DECLARE_METATYPE(Pointer)

namespace {

// A window over scripted services and a settings file of the test's own,
// with an empty program folder of its own.
struct Fixture
{
    // Declared first because the two default initializers below create paths inside it.
    TestFolder folder;
    QString programFolder = folder.mkdir(QStringLiteral("program"));
    QString settingsPath = folder.file(QStringLiteral("settings.conf"));
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    ScriptedRandom random;
    // Kept across load() calls unless reset, so a second load reads the same open store.
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Form1> form;

    // Every file the window looks for beside the program is resolved against the empty test
    // folder.
    Fixture() { Main::SetProgramFolder(programFolder); }
    ~Fixture()
    {
        // The window goes before the program folder is cleared, so nothing it does while closing
        // sees an unset folder.
        form.reset();
        Main::SetProgramFolder(QString());
    }

    void writeSettings(const QByteArray &content) { folder.write(QStringLiteral("settings.conf"), content); }

    Form1 &load()
    {
        // Any earlier window is destroyed before the next is built, so only one window uses the
        // store at a time.
        form.reset();
        if (!settings)
            settings = std::make_unique<QSettingsStore>(settingsPath);
        // Only the constructor builds the controls; Form_Load then runs the start-up steps that
        // the tests check.
        form = std::make_unique<Form1>(Form1Services{messages, dialogs, desktop, random, *settings});
        form->Form_Load();
        return *form;
    }

    // What the settings file holds now, read afresh; "<absent>" for no value.
    QString stored(const QString &key) const
    {
        // Reads the file on disk, not the window's store object, so only values that reached the
        // file are seen.
        QSettings file(settingsPath, QSettings::IniFormat);
        return file.value(key, QStringLiteral("<absent>")).toString();
    }

    template <class T>
    T *control(const char *name) const
    {
        // Q_ASSERT is compiled out in release builds, so a wrong name there returns null and
        // crashes at first use.
        T *found = form->findChild<T *>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }
};

QString desktopFolder()
{
    // The folder that start-up puts in Text1 when nothing is stored.
    return Main::GetDefaultOutputFolder();
}

QString withDesktop(QString text)
{
    // Replaces every "<desktop>" placeholder in expected values with the machine's default output
    // folder.
    return text.replace(QLatin1String("<desktop>"), desktopFolder());
}

// "Type mismatch" at line 138 -> the start of the error report's text.
QString reportOf(const QString &description, int line)
{
    return description + QStringLiteral("\r\nin Quelvaro2021/08/31.Form1.Form_Load at line ") + QString::number(line)
        + QStringLiteral("\r\r");
}

QStringList errorHeads(const ScriptedMessages &messages)
{
    QStringList heads;
    // Keeps each error up to and including its first two CRs, which matches the shape reportOf
    // builds. An error without that pair keeps only its first character.
    for (const QString &error : messages.errors())
        heads.append(error.left(error.indexOf(QLatin1String("\r\r")) + 2));
    return heads;
}

} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Clears any application-wide style sheet, so one test's skin cannot change the next test's
    // colours.
    void cleanup() { qApp->setStyleSheet(QString()); }

    // Every control stands where the design puts it (15 twips a pixel),
    // with its design name and text.
    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("parentName");
        QTest::newRow("PushButton4") << "PushButton4" << "Help" << QRect(8, 8, 520, 27) << "Form1";
        QTest::newRow("ListView1") << "ListView1" << "" << QRect(8, 42, 520, 169) << "Form1";
        QTest::newRow("PushButton1") << "PushButton1" << "Add WebM File(s)" << QRect(8, 217, 256, 27) << "Form1";
        QTest::newRow("PushButton3") << "PushButton3" << "Add All WebM File(s) In Folder" << QRect(272, 217, 256, 27) << "Form1";
        QTest::newRow("PushButton7") << "PushButton7" << "Clear List" << QRect(8, 251, 256, 27) << "Form1";
        QTest::newRow("PushButton8") << "PushButton8" << "Load Sample/Example Files" << QRect(272, 251, 256, 27) << "Form1";
        QTest::newRow("Frame3") << "Frame3" << "MP4 Quality" << QRect(8, 282, 520, 70) << "Form1";
        QTest::newRow("Slider1") << "Slider1" << "" << QRect(8, 20, 505, 22) << "Frame3";
        // An empty QRect marks a control whose position is not compared.
        QTest::newRow("Label2") << "Label2" << "Min" << QRect() << "Frame3";
        QTest::newRow("Label1") << "Label1" << "Max" << QRect() << "Frame3";
        QTest::newRow("Frame1") << "Frame1" << "Save Option" << QRect(8, 356, 520, 121) << "Form1";
        QTest::newRow("Option1") << "Option1" << "Save results to this folder:" << QRect(16, 20, 241, 17) << "Frame1";
        QTest::newRow("Frame2") << "Frame2" << "" << QRect(32, 34, 456, 54) << "Frame1";
        QTest::newRow("Text1") << "Text1" << "" << QRect(16, 20, 378, 23) << "Frame2";
        QTest::newRow("PushButton5") << "PushButton5" << "..." << QRect(400, 20, 40, 23) << "Frame2";
        QTest::newRow("Option2") << "Option2" << "Save results in folder of original file" << QRect(16, 94, 241, 17) << "Frame1";
        QTest::newRow("PushButton2") << "PushButton2" << "Start Converting" << QRect(8, 486, 520, 27) << "Form1";
        QTest::newRow("ProgressBar1") << "ProgressBar1" << "Progress Bar" << QRect(8, 521, 520, 27) << "Form1";
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, geometry);
        QFETCH(QString, parentName);
        ScriptedMessages messages;
        ScriptedDialogs dialogs;
        RecordingDesktop desktop;
        ScriptedRandom random;
        MemorySettings settings;
        // Built without Form_Load and over memory settings, so only the constructor's layout is
        // checked.
        Form1 form({messages, dialogs, desktop, random, settings});

        auto *control = form.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parentName);
        // Skips the geometry comparison for the two labels, whose rows hold an empty QRect.
        if (geometry.isValid())
            QCOMPARE(control->geometry(), geometry);
        QString shown;
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            shown = button->text();
        else if (auto *frame = qobject_cast<QGroupBox *>(control))
            shown = frame->title();
        else if (auto *label = qobject_cast<QLabel *>(control))
            shown = label->text();
        else if (auto *bar = qobject_cast<QProgressBar *>(control))
            shown = bar->text();
        // Controls that are not buttons, group boxes, labels or progress bars, such as the list,
        // the slider and the text box, show an empty text here.
        QCOMPARE(shown, text);
    }

    void window()
    {
        Fixture f;
        Form1 &form = f.load();
        QCOMPARE(form.size(), QSize(536, 556));
        // Equal minimum and maximum sizes keep the window from being resized.
        QCOMPARE(form.minimumSize(), form.maximumSize());
        QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form.windowTitle(), QStringLiteral("Quelvaro"));
        QVERIFY(!form.windowIcon().isNull());
        QCOMPARE(f.messages.applicationTitle(), QStringLiteral("Quelvaro"));
        QCOMPARE(form.font().family(), QStringLiteral("Arial"));
        QVERIFY(form.font().bold());
        QCOMPARE(f.control<QPushButton>("PushButton2")->font().pointSizeF(), 11.25);
        QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::white));

        auto *list = f.control<QTreeView>("ListView1");
        QCOMPARE(list->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("WebM File(s)"));
        QVERIFY(!list->isHeaderHidden());
        // The column width from the view: 7000 twips divided by 15 is 466.67, which rounds to 467.
        QCOMPARE(list->columnWidth(0), 467);
        QVERIFY(list->toolTip().startsWith(QStringLiteral("Drag and drop files here. Double-click item")));
        QCOMPARE(std::as_const(form).pointer(), Pointer::Default);
    }

    // Start-up from the store: each value restored, each garbage value
    // reported at its step, the control keeping its state, and nothing
    // written back for it.
    void startUp_data()
    {
        QTest::addColumn<QByteArray>("settingsFile");  // null: no file at all
        QTest::addColumn<QString>("text1");
        QTest::addColumn<bool>("option1");
        QTest::addColumn<bool>("option2");
        QTest::addColumn<int>("slider");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QStringList>("storedAfter");  // key=value, "<absent>" for none

        // With no file, only Text1 is written back, holding the desktop folder. The options and
        // slider keep their design states and stay absent.
        QTest::newRow("empty store") << QByteArray() << "<desktop>" << true << false << 100 << QStringList()
                                     << QStringList{"Text1=<desktop>", "Option1=<absent>", "Option2=<absent>",
                                                    "Slider1=<absent>"};
        QTest::newRow("stored values")
            << QByteArray("[General]\nText1=/data/out/\nOption1=False\nOption2=True\nSlider1=37\nLastFolder=/keep\n")
            << "/data/out/" << false << true << 37 << QStringList()
            << QStringList{"Text1=/data/out/", "Option1=False", "Option2=True", "Slider1=37", "LastFolder=/keep"};
        QTest::newRow("stored empty Text1") << QByteArray("[General]\nText1=\n") << "" << true << false << 100
                                            << QStringList() << QStringList{"Text1="};
        // Both garbage values are reported at their own start-up steps and left in the file as
        // they were.
        QTest::newRow("garbage option and slider")
            << QByteArray("[General]\nText1=/o/\nOption1=maybe\nSlider1=abc\nLastFolder=/keep\n") << "/o/" << true
            << false << 100
            << QStringList{reportOf("Type mismatch", 138), reportOf("Type mismatch", 148)}
            << QStringList{"Option1=maybe", "Slider1=abc", "LastFolder=/keep"};
        QTest::newRow("garbage Option2")
            << QByteArray("[General]\nOption1=False\nOption2=perhaps\n") << "<desktop>" << false << false << 100
            << QStringList{reportOf("Type mismatch", 140)} << QStringList{"Option1=False", "Option2=perhaps"};
        // Values outside the slider's range are reported with a different description than text
        // that is not a number.
        QTest::newRow("slider beyond its range")
            << QByteArray("[General]\nSlider1=250\n") << "<desktop>" << true << false << 100
            << QStringList{reportOf("Invalid property value", 148)} << QStringList{"Slider1=250"};
        QTest::newRow("slider below its range")
            << QByteArray("[General]\nSlider1=0\n") << "<desktop>" << true << false << 100
            << QStringList{reportOf("Invalid property value", 148)} << QStringList{"Slider1=0"};
        QTest::newRow("both options false")
            << QByteArray("[General]\nOption1=False\nOption2=False\n") << "<desktop>" << false << false << 100
            << QStringList() << QStringList{"Option1=False", "Option2=False"};
        // Numeric options are read as false for 0 and true for -1, and are stored back in the
        // False/True form.
        QTest::newRow("numbers for the options")
            << QByteArray("[General]\nOption1=0\nOption2=-1\n") << "<desktop>" << false << true << 100
            << QStringList() << QStringList{"Option1=False", "Option2=True"};
        // The explicit length of 19 keeps the embedded NUL bytes in the array.
        QTest::newRow("not a settings file")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\x02\x03", 19) << "<desktop>" << true << false << 100
            << QStringList() << QStringList{"Text1=<desktop>"};
        const QString longText(10000, QLatin1Char('t'));
        // Long values must come back untruncated in the box and in the file.
        QTest::newRow("very long Text1") << ("[General]\nText1=" + longText.toLatin1() + "\n") << longText << true
                                         << false << 100 << QStringList() << QStringList{"Text1=" + longText};
        const QString longerThanABox(40000, QLatin1Char('u'));
        QTest::newRow("Text1 beyond a text box's usual limit")
            << ("[General]\nText1=" + longerThanABox.toLatin1() + "\n") << longerThanABox << true << false << 100
            << QStringList() << QStringList{"Text1=" + longerThanABox};
    }
    void startUp()
    {
        QFETCH(QByteArray, settingsFile);
        QFETCH(QString, text1);
        QFETCH(bool, option1);
        QFETCH(bool, option2);
        QFETCH(int, slider);
        QFETCH(QStringList, reports);
        QFETCH(QStringList, storedAfter);
        Fixture f;
        // A null array writes no file at all; an empty one would still be a file.
        if (!settingsFile.isNull())
            f.writeSettings(settingsFile);
        f.load();

        QCOMPARE(errorHeads(f.messages), reports);
        // Equal counts prove start-up showed no message beyond the expected reports.
        QCOMPARE(f.messages.shown.size(), reports.size());
        QCOMPARE(f.control<QLineEdit>("Text1")->text(), withDesktop(text1));
        QCOMPARE(f.control<QRadioButton>("Option1")->isChecked(), option1);
        QCOMPARE(f.control<QRadioButton>("Option2")->isChecked(), option2);
        // The folder frame is enabled exactly when Option1 is selected.
        QCOMPARE(f.control<QGroupBox>("Frame2")->isEnabled(), option1);
        QCOMPARE(f.control<QSlider>("Slider1")->value(), slider);
        QCOMPARE(f.form->text1(), withDesktop(text1));
        QCOMPARE(f.form->sliderValue(), slider);
        for (const QString &pair : storedAfter) {
            // Splits at the first "=" so that an expected value may contain one.
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            QCOMPARE(f.stored(pair.left(eq)), withDesktop(pair.mid(eq + 1)));
        }
    }

    // The values written by one run are those the next run starts with.
    void nextStartShowsWhatTheUserLeft()
    {
        Fixture f;
        f.load();
        auto *text1 = f.control<QLineEdit>("Text1");
        text1->clear();
        QTest::keyClicks(text1, QStringLiteral("/vids/x"));
        // Each keystroke is stored at once; no closing step is needed.
        QCOMPARE(f.stored(QStringLiteral("Text1")), QStringLiteral("/vids/x"));
        QTest::keyClick(text1, Qt::Key_Backspace);
        QCOMPARE(f.stored(QStringLiteral("Text1")), QStringLiteral("/vids/"));
        f.control<QSlider>("Slider1")->setValue(37);
        QCOMPARE(f.stored(QStringLiteral("Slider1")), QStringLiteral("37"));
        QTest::mouseClick(f.control<QRadioButton>("Option2"), Qt::LeftButton);

        // Dropping the store makes the second load open the file afresh, as a new run of the
        // program would.
        f.settings.reset();
        f.load();
        QCOMPARE(f.control<QLineEdit>("Text1")->text(), QStringLiteral("/vids/"));
        QCOMPARE(f.control<QSlider>("Slider1")->value(), 37);
        QVERIFY(f.control<QRadioButton>("Option2")->isChecked());
        QVERIFY(!f.control<QGroupBox>("Frame2")->isEnabled());
        QVERIFY(f.messages.errors().isEmpty());
    }

    void optionClicks()
    {
        Fixture f;
        f.writeSettings("[General]\nOption1=maybe\n");
        f.load();
        // Drops the start-up report for the garbage value, so the final check sees only messages
        // caused by the clicks.
        f.messages.clear();
        // A click on the selected option stores it too, mending a garbage value.
        QTest::mouseClick(f.control<QRadioButton>("Option1"), Qt::LeftButton);
        QCOMPARE(f.stored(QStringLiteral("Option1")), QStringLiteral("True"));
        QCOMPARE(f.stored(QStringLiteral("Option2")), QStringLiteral("False"));

        auto *option1 = f.control<QRadioButton>("Option1");
        auto *option2 = f.control<QRadioButton>("Option2");
        QTest::mouseClick(option2, Qt::LeftButton);
        QVERIFY(option2->isChecked() && !option1->isChecked());
        QCOMPARE(f.stored(QStringLiteral("Option1")), QStringLiteral("False"));
        QCOMPARE(f.stored(QStringLiteral("Option2")), QStringLiteral("True"));
        QVERIFY(!f.control<QGroupBox>("Frame2")->isEnabled());
        QVERIFY(!f.form->option1Selected() && f.form->option2Selected());

        QTest::mouseClick(option1, Qt::LeftButton);
        QVERIFY(option1->isChecked() && !option2->isChecked());
        QCOMPARE(f.stored(QStringLiteral("Option1")), QStringLiteral("True"));
        QCOMPARE(f.stored(QStringLiteral("Option2")), QStringLiteral("False"));
        QVERIFY(f.control<QGroupBox>("Frame2")->isEnabled());
        QVERIFY(f.messages.shown.isEmpty());
    }

    // Skin file absent, a real style sheet, or a file the engine refuses.
    void skin_data()
    {
        QTest::addColumn<QByteArray>("skin");  // null: no skin file
        QTest::addColumn<QStringList>("reports");
        QTest::newRow("no skin") << QByteArray() << QStringList();
        QTest::newRow("skin") << QByteArray("QPushButton { color: navy; }") << QStringList();
        QTest::newRow("broken skin") << QByteArray("QPushButton { color: navy;")
                                     << QStringList{reportOf("Invalid skin file", 100)};
    }
    void skin()
    {
        QFETCH(QByteArray, skin);
        QFETCH(QStringList, reports);
        Fixture f;
        if (!skin.isNull())
            f.folder.write(QStringLiteral("program/x/o.cjs"), skin);
        Form1 &form = f.load();
        QCOMPARE(errorHeads(f.messages), reports);

        // Any skin file, even one the engine refuses, switches these backgrounds from white to the
        // application palette's button colour.
        const QColor expected = skin.isNull() ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button);
        for (const char *name : {"Option1", "Option2", "Frame1", "Frame2", "Frame3", "Label1", "Label2"})
            QCOMPARE(f.control<QWidget>(name)->palette().color(QPalette::Window), expected);
        QCOMPARE(form.palette().color(QPalette::Window), expected);
        // The form gets a style sheet only when a skin file exists and raised no report.
        QCOMPARE(form.styleSheet().isEmpty(), !reports.isEmpty() || skin.isNull());
        QCOMPARE(form.skinEngine().isLoaded(), !form.styleSheet().isEmpty());
        // A skin leaves the design fonts alone.
        for (const char *name : {"Option1", "Label1", "Frame1", "Text1"}) {
            QCOMPARE(f.control<QWidget>(name)->font().family(), QStringLiteral("Arial"));
            QVERIFY(f.control<QWidget>(name)->font().bold());
        }
        // The rest of the start-up went on.
        QCOMPARE(form.windowTitle(), QStringLiteral("Quelvaro"));
        QCOMPARE(f.control<QLineEdit>("Text1")->text(), desktopFolder());
    }

    // The pointer file absent, a real cursor file, or one that is none.
    void pointerPicture_data()
    {
        QTest::addColumn<QByteArray>("picture");  // null: no file
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<int>("customShape");
        // A real cursor file from the test resources.
        QFile hand(QStringLiteral(QUELVARO_TEST_SOURCE_DIR "/../resources/program-folder/HAND-M.CUR"));
        QVERIFY(hand.open(QIODevice::ReadOnly));
        QTest::newRow("no pointer file") << QByteArray() << QStringList() << int(Qt::ArrowCursor);
        // A readable cursor file gives a bitmap cursor; a missing or unreadable one falls back to
        // the arrow.
        QTest::newRow("hand pointer") << hand.readAll() << QStringList() << int(Qt::BitmapCursor);
        QTest::newRow("not a cursor file") << QByteArray("hello") << QStringList{reportOf("Invalid picture", 106)}
                                           << int(Qt::ArrowCursor);
    }
    void pointerPicture()
    {
        QFETCH(QByteArray, picture);
        QFETCH(QStringList, reports);
        QFETCH(int, customShape);
        Fixture f;
        if (!picture.isNull())
            f.folder.write(QStringLiteral("program/HAND-M.CUR"), picture);
        Form1 &form = f.load();
        QCOMPARE(errorHeads(f.messages), reports);
        auto *text1 = f.control<QLineEdit>("Text1");
        // At start the window shows the arrow and the text box its own I-beam, whatever the
        // picture file holds.
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(text1->cursor().shape(), Qt::IBeamCursor);

        // One setting for the window and the controls in it, the text box too.
        form.setPointer(Pointer::Custom);
        QCOMPARE(int(form.cursor().shape()), customShape);
        QCOMPARE(int(text1->cursor().shape()), customShape);
        QCOMPARE(int(f.control<QWidget>("PushButton1")->cursor().shape()), customShape);
        form.setPointer(Pointer::Busy);
        QCOMPARE(form.cursor().shape(), Qt::WaitCursor);
        QCOMPARE(text1->cursor().shape(), Qt::WaitCursor);
        form.setPointer(Pointer::Default);
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
        // Pointer::Default gives each control its own standard shape back rather than forcing the
        // arrow.
        QCOMPARE(text1->cursor().shape(), Qt::IBeamCursor);
    }

    void homePageOnceInAHundred()
    {
        Fixture f;
        // The scripted draw makes Form_Load open the home page once, with no message shown.
        f.random.values.enqueue(0.065);
        f.load();
        QCOMPARE(f.desktop.opened, QList<QUrl>{QUrl(QString::fromUtf8(BuildConfig::HomePageAddress))});
        QVERIFY(f.messages.shown.isEmpty());
    }

    // Mouse moves over each control, from each pointer state.
    void pointerRules_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<Pointer>("before");
        QTest::addColumn<Pointer>("after");
        const QStringList buttons{"PushButton1", "PushButton2", "PushButton3", "PushButton4",
                                  "PushButton5", "PushButton7", "PushButton8"};
        for (const QString &button : buttons) {
            // Every button turns the default pointer into the custom one, but never overrides a
            // busy pointer.
            QTest::addRow("%s sets custom", qPrintable(button)) << button << Pointer::Default << Pointer::Custom;
            QTest::addRow("%s leaves busy", qPrintable(button)) << button << Pointer::Busy << Pointer::Busy;
        }
        for (const QString &area : QStringList{"Form1", "Frame1", "Frame2", "Frame3", "Text1"}) {
            // Plain areas turn the custom pointer back to default, again leaving a busy one alone.
            QTest::addRow("%s sets default", qPrintable(area)) << area << Pointer::Custom << Pointer::Default;
            QTest::addRow("%s leaves busy", qPrintable(area)) << area << Pointer::Busy << Pointer::Busy;
        }
        // These controls have no pointer rule, so the custom pointer stays.
        for (const QString &other : QStringList{"Slider1", "Label1", "Label2", "Option1", "Option2", "ProgressBar1"})
            QTest::addRow("%s leaves custom", qPrintable(other)) << other << Pointer::Custom << Pointer::Custom;
    }
    void pointerRules()
    {
        QFETCH(QString, control);
        QFETCH(Pointer, before);
        QFETCH(Pointer, after);
        Fixture f;
        Form1 &form = f.load();
        form.showCentred();
        // Mouse moves reach the controls only once the window is shown on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.setPointer(before);

        QWidget *target = control == QLatin1String("Form1") ? &form : f.control<QWidget>(qPrintable(control));
        // A point of the control that no child of it covers.
        QPoint at(3, target->height() - 3);
        if (control == QLatin1String("Form1"))
            at = QPoint(form.width() - 3, form.height() - 3);
        // Proves that the chosen point lands on the target itself and not on a child, so the move
        // tests the target's rule.
        QCOMPARE(form.childAt(target->mapTo(&form, at)) ? form.childAt(target->mapTo(&form, at)) : &form, target);
        QTest::mouseMove(target, at);
        // Polls, because the move event is delivered through the event loop after mouseMove
        // returns.
        QTRY_COMPARE(std::as_const(form).pointer(), after);
    }

    void help()
    {
        Fixture f;
        f.load();
        QTest::mouseClick(f.control<QPushButton>("PushButton4"), Qt::LeftButton);
        // One informational message with the window title and the contact text.
        QCOMPARE(f.messages.shown.size(), 1);
        QCOMPARE(f.messages.shown[0].kind, ScriptedMessages::Kind::Inform);
        QCOMPARE(f.messages.shown[0].title, QStringLiteral("Quelvaro"));
        QCOMPARE(f.messages.shown[0].text, QStringLiteral("Questions? Please contact Team Dunmerel at ")
                                               + QString::fromUtf8(BuildConfig::ContactPageAddress));
    }

    // "...": the dialog starts at "LastFolderDot" (whatever the box holds)
    // and its answer fills the box with a trailing separator.
    void browse_data()
    {
        QTest::addColumn<QString>("lastFolderDot");  // "<absent>" for nothing stored
        QTest::addColumn<QString>("answer");         // "" = cancel
        QTest::addColumn<QString>("text1");
        QTest::addColumn<QString>("storedLastFolderDot");
        QTest::newRow("first use") << "<absent>" << "/data/Videos" << "/data/Videos/" << "/data/Videos";
        QTest::newRow("from the last folder") << "/data" << "/data/Videos" << "/data/Videos/" << "/data/Videos";
        QTest::newRow("root") << "/data" << "/" << "/" << "/";
        // An answer that already ends in a separator gets no second one in the box. The stored
        // folder has no trailing separator.
        QTest::newRow("answer with a separator") << "/data" << "/data/Videos/" << "/data/Videos/" << "/data/Videos";
        // Cancelling leaves the box and the stored LastFolderDot as they were.
        QTest::newRow("cancel") << "/data" << "" << "/typed" << "/data";
        QTest::newRow("cancel, first use") << "<absent>" << "" << "/typed" << "<absent>";
    }
    void browse()
    {
        QFETCH(QString, lastFolderDot);
        QFETCH(QString, answer);
        QFETCH(QString, text1);
        QFETCH(QString, storedLastFolderDot);
        Fixture f;
        if (lastFolderDot != QLatin1String("<absent>"))
            f.writeSettings("[General]\nLastFolderDot=" + lastFolderDot.toUtf8() + "\n");
        f.load();
        // Setting the text is itself stored, which is why a cancel leaves "/typed" in the file.
        f.control<QLineEdit>("Text1")->setText(QStringLiteral("/typed"));
        f.dialogs.folderAnswers.enqueue(answer);
        QTest::mouseClick(f.control<QPushButton>("PushButton5"), Qt::LeftButton);

        QCOMPARE(f.dialogs.asked.size(), 1);
        QCOMPARE(f.dialogs.asked[0].title, QStringLiteral("Please select folder:"));
        // With nothing stored, the dialog starts from an empty folder.
        QCOMPARE(f.dialogs.asked[0].argument, lastFolderDot == QLatin1String("<absent>") ? QString() : lastFolderDot);
        QCOMPARE(f.control<QLineEdit>("Text1")->text(), text1);
        QCOMPARE(f.stored(QStringLiteral("Text1")), text1);
        QCOMPARE(f.stored(QStringLiteral("LastFolderDot")), storedLastFolderDot);
        QVERIFY(f.messages.shown.isEmpty());
    }

    // A store that takes no writes: the window starts, the output options
    // say so once, and the window keeps working; the sample recording and
    // "..." report their own failed writes at their statements.
    void unwritableStore()
    {
        Fixture f;
        // A plain file named "blocker" stands where the settings folder would be, so the store
        // cannot create its file.
        f.folder.write(QStringLiteral("blocker"));
        f.settingsPath = f.folder.file(QStringLiteral("blocker/settings.conf"));
        f.load();
        const auto informs = [&] {
            QStringList texts;
            for (const auto &shown : f.messages.shown)
                if (shown.kind == ScriptedMessages::Kind::Inform)
                    texts << shown.text;
            return texts;
        };
        const QStringList once{OptionWrites::failureText(QStringLiteral("Permission denied"))};
        // The output options inform about the failure once at start-up, with the store's error
        // text.
        QCOMPARE(informs(), once);
        // Start-up reports its own failed write at one step and still fills Text1.
        QCOMPARE(errorHeads(f.messages), QStringList{reportOf(QStringLiteral("Permission denied"), 110)});
        QCOMPARE(f.control<QLineEdit>("Text1")->text(), desktopFolder());

        QTest::keyClicks(f.control<QLineEdit>("Text1"), QStringLiteral("abc"));
        QTest::mouseClick(f.control<QRadioButton>("Option2"), Qt::LeftButton);
        f.control<QSlider>("Slider1")->setValue(20);
        // Later option, slider and text changes fail silently, but the window still holds the
        // values.
        QCOMPARE(informs(), once);
        QVERIFY(f.form->option2Selected());
        QCOMPARE(f.form->sliderValue(), 20);

        QTest::mouseClick(f.control<QRadioButton>("Option1"), Qt::LeftButton);
        f.dialogs.folderAnswers.enqueue(QStringLiteral("/data/Videos"));
        QTest::mouseClick(f.control<QPushButton>("PushButton5"), Qt::LeftButton);
        QCOMPARE(f.messages.errors().size(), 2);
        // The "..." button reports its failed write under its own handler and still fills the box.
        QVERIFY(f.messages.errors()[1].startsWith(
            QStringLiteral("Permission denied\r\nin Quelvaro2021/08/31.Form1.PushButton5_Click at line 104\r\r")));
        QCOMPARE(f.control<QLineEdit>("Text1")->text(), QStringLiteral("/data/Videos/"));
        QCOMPARE(informs(), once);
    }

    // Closing the window in the middle of a batch: the window is unloaded,
    // the converter that runs finishes its file by itself, no further file
    // starts and no message appears.
    void closeDuringBatch()
    {
        Fixture f;
        f.load();
        const QString out = f.folder.mkdir(QStringLiteral("out"));
        QStringList sources;
        for (const char *name : {"one.webm", "two.webm"}) {
            sources << f.folder.file(QStringLiteral("in/") + QLatin1String(name));
            // The folder is made before each clip is written; making it a second time does no
            // harm.
            f.folder.mkdir(QStringLiteral("in"));
            QVERIFY(MakeClip(sources.last(), 1.0));
        }
        // Appended straight to the model, bypassing the add buttons and their file dialogs.
        f.form->fileList().append(sources);
        f.control<QLineEdit>("Text1")->setText(out + QLatin1Char('/'));
        // Drops any start-up messages, so the final check sees only what the batch and closing
        // produce.
        f.messages.clear();

        QSignalSpy unloaded(f.form.get(), &Form1::unloaded);
        QTest::mouseClick(f.control<QPushButton>("PushButton2"), Qt::LeftButton);
        // Waits until the first converter has been started, which can take up to 30 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(f.form->batch().commandLines().size(), 1, 30000);
        QVERIFY(f.form->batch().isRunning());
        f.form->close();
        // The unloaded signal has fired once by the time close() returns.
        QCOMPARE(unloaded.size(), 1);

        // The running converter completes its output (the MP4 index is
        // written last); nothing follows it.
        const QString first = out + QStringLiteral("/one.mp4");
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                QFile file(first);
                // The output counts as complete once its index box ("moov") is in the file.
                return file.open(QIODevice::ReadOnly) && file.readAll().contains("moov");
            }(),
            30000);
        // Gives a second file time to start if the batch went on; the checks below prove it did
        // not.
        QTest::qWait(300);
        QCOMPARE(f.form->batch().commandLines().size(), 1);
        QVERIFY(!QFile::exists(out + QStringLiteral("/two.mp4")));
        QVERIFY(f.messages.shown.isEmpty());
    }
};

// Creates the QApplication the widgets need and runs every private slot as a test. The moc include
// is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
