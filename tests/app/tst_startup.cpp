/*
 * Tests the start-up steps in Main together with the folder chooser, message text, skin engine and
 * caption progress bar. Most tests are data-driven: rows feed a value into one static function and
 * compare the result, and failureOf turns a thrown Failure into its description so that success
 * and each failure compare as plain strings. Randomness, the desktop, dialogs and messages are
 * replaced by scripted or recording doubles that keep what was asked of them, and files are
 * written into a temporary TestFolder. Tests that set the program folder or the application style
 * sheet rely on cleanup to reset both after each test.
 */
#include "app/CaptionProgressBar.h"
#include "app/QtServices.h"
#include "app/SkinEngine.h"
#include "app/StartUp.h"
#include "common/BuildConfig.h"
#include "common/Failure.h"
#include "common/Main.h"
#include "filelist/BrowseForFolder.h"
#include "support/Doubles.h"
#include "support/TestFolder.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// The start-up procedures of module Main and the small parts of the window.
class TestStartUp : public QObject
{
    Q_OBJECT

    static QString failureOf(const std::function<void()> &statement)
    {
        // An empty result means the statement threw no Failure; other exception types pass through
        // to the test.
        try {
            statement();
        } catch (const Failure &failure) {
            return failure.description();
        }
        return {};
    }

private Q_SLOTS:
    // Runs after every test function, so a program folder or style sheet set by applySkin does not
    // carry into the next test.
    void cleanup()
    {
        Main::SetProgramFolder(QString());
        qApp->setStyleSheet(QString());
    }

    void applicationTitle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("one word keeps its whole name") << "Quelvaro" << "Quelvaro";
        // By the rows, a name of more than one word always loses its last word and then further
        // words until short enough: the 45-character form ending in Theta is still cut, the
        // 39-character one ending in Eta is kept.
        QTest::newRow("loses its last word") << "Alpha Beta Gamma" << "Alpha Beta";
        QTest::newRow("cut until it fits")
            << "Alpha Beta Gamma Delta Epsilon Zeta Eta Theta Iota" << "Alpha Beta Gamma Delta Epsilon Zeta Eta";
        // The first word is never cut, even when its 50 characters alone pass the length the other
        // rows allow.
        QTest::newRow("long first word stays whole") << QString(50, QLatin1Char('a')) + " b" << QString(50, QLatin1Char('a'));
        QTest::newRow("empty") << "" << "";
    }
    void applicationTitle()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QCOMPARE(Main::ApplicationTitleFor(name), title);
    }

    void setApplicationTitleReachesTheMessages()
    {
        ScriptedMessages messages;
        messages.setApplicationTitle(QStringLiteral("before"));
        // The earlier title is replaced on the message service, not kept.
        Main::SetApplicationTitle(messages);
        QCOMPARE(messages.applicationTitle(), QStringLiteral("Quelvaro"));
    }

    void homePage_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<bool>("opened");
        // By the row names, r maps to a draw from 1 to 100 and only draw 7 opens the page; 0.0599
        // is named draw 6 and 0.06 draw 7, so the step lies at r = 0.06, and 0.0700001 already
        // counts as draw 8.
        QTest::newRow("lowest draw is 1") << 0.0 << false;
        QTest::newRow("draw 6") << 0.0599 << false;
        QTest::newRow("draw 7, low end") << 0.06 << true;
        QTest::newRow("draw 7") << 0.065 << true;
        QTest::newRow("draw 8") << 0.0700001 << false;
        QTest::newRow("highest draw is 100") << 0.99999 << false;
    }
    void homePage()
    {
        QFETCH(double, r);
        QFETCH(bool, opened);
        ScriptedRandom random;
        random.values.enqueue(r);
        RecordingDesktop desktop;
        Main::MaybeOpenHomePage(random, desktop);
        // Exactly one seed is taken before the single draw, and it stays below 86400.
        QCOMPARE(random.seeds.size(), 1);
        QVERIFY(random.seeds[0] < 86400);
        QCOMPARE(desktop.opened.isEmpty(), !opened);
        if (opened)
            QCOMPARE(desktop.opened[0], QUrl(QString::fromUtf8(BuildConfig::HomePageAddress)));
    }

    void drawCoversOneToHundred()
    {
        // The two ends of the half-open range [0, 1): 0.0 gives 1 and the largest double below 1.0
        // gives 100.
        QCOMPARE(Main::DrawOneToHundred(0.0), 1);
        QCOMPARE(Main::DrawOneToHundred(std::nextafter(1.0, 0.0)), 100);
        QtRandomSource random;
        random.seed(7);
        // A fixed seed keeps this loop repeatable; every value must stay in [0, 1) for the mapping
        // above to stay within 1 to 100.
        for (int i = 0; i < 1000; ++i) {
            const double r = random.next();
            QVERIFY(r >= 0.0 && r < 1.0);
        }
    }

    void defaultOutputFolder()
    {
        const QString folder = Main::GetDefaultOutputFolder();
        QVERIFY(folder.endsWith(Main::Separator()));
        // Exactly one trailing separator, except when the whole folder is the single separator of
        // a root.
        QVERIFY(!folder.endsWith(QString(2, Main::Separator())) || folder.size() == 1);
        QVERIFY(Main::FolderExists(folder));
    }

    void pointerPicture()
    {
        // Loads the cursor shipped in the resources and checks its size and hot spot, so a changed
        // file shows up here.
        const QCursor hand = Main::LoadPointerPicture(QStringLiteral(QUELVARO_TEST_SOURCE_DIR "/../resources/program-folder/HAND-M.CUR"));
        QCOMPARE(hand.shape(), Qt::BitmapCursor);
        QCOMPARE(hand.pixmap().size(), QSize(32, 32));
        QCOMPARE(hand.hotSpot(), QPoint(6, 0));
    }

    void pointerPictureFailures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("failure");
        QTest::newRow("text") << QByteArray("not a cursor at all, just some words") << "Invalid picture";
        QTest::newRow("too short") << QByteArray("\0\0\2\0", 4) << "Invalid picture";
        QTest::newRow("an icon header with a broken image")
            << QByteArray("\0\0\2\0\1\0 \0\0\0\6\0\0\0\x10\0\0\0\x16\0\0\0garbage", 29) << "Invalid picture";
    }
    void pointerPictureFailures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, failure);
        TestFolder folder;
        // The broken bytes get the same file name as the real cursor, so only their content makes
        // the load fail.
        const QString path = folder.write(QStringLiteral("HAND-M.CUR"), bytes);
        QCOMPARE(failureOf([&] { Main::LoadPointerPicture(path); }), failure);
    }

    void skinFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("failure");
        // Braces inside a comment and inside a quoted attribute value are not counted, so this
        // sheet is balanced and loads.
        QTest::newRow("style sheet") << QByteArray("QWidget { color: #123456; } /* } */ QLabel[x=\"}\"] {}") << "";
        QTest::newRow("unbalanced") << QByteArray("QWidget { color: red;") << "Invalid skin file";
        QTest::newRow("closing first") << QByteArray("} QWidget {") << "Invalid skin file";
        QTest::newRow("binary") << QByteArray("\xff\xfe\0\x01", 4) << "Invalid skin file";
        QTest::newRow("open comment") << QByteArray("/* QWidget {}") << "Invalid skin file";
    }
    void skinFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, failure);
        TestFolder folder;
        SkinEngine engine;
        QCOMPARE(failureOf([&] { engine.loadSkin(folder.write(QStringLiteral("o.cjs"), content), QString()); }), failure);
        // isLoaded must follow the outcome: true only after a load without failure.
        QCOMPARE(engine.isLoaded(), failure.isEmpty());
    }

    // Without the skin file nothing changes; with it the option buttons,
    // frames and labels take the button-face colour and the window its skin.
    void applySkin()
    {
        TestFolder folder;
        Main::SetProgramFolder(folder.path());
        QWidget window;
        QPalette white = window.palette();
        white.setColor(QPalette::Window, Qt::white);
        // The window starts white so that a change to the button-face colour can be seen, and so
        // that the first ApplySkin call can be shown to change nothing.
        window.setPalette(white);
        auto *option = new QRadioButton(QStringLiteral("o"), &window);
        auto *label = new QLabel(QStringLiteral("l"), &window);
        auto *button = new QPushButton(QStringLiteral("b"), &window);

        SkinEngine engine;
        Main::ApplySkin(window, engine);
        QVERIFY(!engine.isLoaded());
        QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(option->palette().color(QPalette::Window), QColor(Qt::white));

        const QByteArray sheet("QPushButton { color: #102030; }");
        // The skin file is looked up under x/o.cjs in the program folder set above; writing it
        // makes the second ApplySkin call find it.
        folder.write(QStringLiteral("x/o.cjs"), sheet);
        Main::ApplySkin(window, engine);
        const QColor face = QApplication::palette().color(QPalette::Button);
        for (QWidget *w : {&window, static_cast<QWidget *>(option), static_cast<QWidget *>(label)}) {
            QCOMPARE(w->palette().color(QPalette::Window), face);
            QVERIFY(w->autoFillBackground());
        }
        // Push buttons keep their own background; only the window, option buttons and labels are
        // filled.
        QVERIFY(!button->autoFillBackground());
        QCOMPARE(engine.applyOptions() & SkinEngine::ApplyToWindows, int(SkinEngine::ApplyToWindows));
        QVERIFY(engine.skinDialogs() && engine.repolishControls());
        // The skin file's text becomes the window's style sheet unchanged.
        QCOMPARE(window.styleSheet(), QString::fromLatin1(sheet));
    }

    void chosenFolderForm_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("form");
        QTest::newRow("posix folder") << "/home/u/Videos" << "posix" << "/home/u/Videos";
        // A trailing separator is dropped, except where the path is a root: / stays, and //
        // collapses to /.
        QTest::newRow("posix trailing") << "/home/u/Videos/" << "posix" << "/home/u/Videos";
        QTest::newRow("posix root") << "/" << "posix" << "/";
        QTest::newRow("posix doubled root") << "//" << "posix" << "/";
        // An empty answer stands for a cancelled dialog and stays empty.
        QTest::newRow("cancel") << "" << "posix" << "";
        QTest::newRow("windows folder") << "D:\\Videos" << "windows" << "D:\\Videos";
        QTest::newRow("windows trailing") << "D:\\Videos\\" << "windows" << "D:\\Videos";
        // In the Windows style forward slashes become backslashes before the trailing one is
        // dropped.
        QTest::newRow("windows forward slashes") << "D:/Videos/" << "windows" << "D:\\Videos";
        QTest::newRow("drive root") << "D:\\" << "windows" << "D:\\";
        QTest::newRow("drive alone") << "D:" << "windows" << "D:\\";
    }
    void chosenFolderForm()
    {
        QFETCH(QString, answer);
        QFETCH(QString, style);
        QFETCH(QString, form);
        const auto pathStyle = style == QLatin1String("posix") ? Main::PathStyle::Posix : Main::PathStyle::Windows;
        QCOMPARE(AddFolder::ChosenFolderForm(answer, pathStyle), form);
    }

    void browseForFolderAsksTheChooser()
    {
        ScriptedDialogs dialogs;
        dialogs.folderAnswers.enqueue(QStringLiteral("/srv/clips/"));
        // The chooser's answer comes back in the chosen-folder form, so the trailing slash is
        // gone.
        QCOMPARE(AddFolder::BrowseForFolder(dialogs, QStringLiteral("Please select folder:"), QStringLiteral("/srv")),
                 QStringLiteral("/srv/clips"));
        // The chooser is asked once, with the title and starting folder passed on unchanged.
        QCOMPARE(dialogs.asked.size(), 1);
        QCOMPARE(dialogs.asked[0].title, QStringLiteral("Please select folder:"));
        QCOMPARE(dialogs.asked[0].argument, QStringLiteral("/srv"));
    }

    void messageLineBreaks()
    {
        // \r\n becomes one line break and a lone \r becomes one too, so \r\r gives two.
        QCOMPARE(QtMessageService::displayText(QStringLiteral("a\r\nb\r\rc\nd")), QStringLiteral("a\nb\n\nc\nd"));
    }

    // The caption shows as it is, also with "%" in a file name; the value
    // may pass 100 while the bar stays full.
    void progressCaption()
    {
        CaptionProgressBar bar;
        QCOMPARE(bar.text(), QStringLiteral("Progress Bar"));
        bar.setCaption(QStringLiteral("Processing: 100%p %v.webm"));
        // %p and %v, which QProgressBar's format would replace, are shown literally.
        QCOMPARE(bar.text(), QStringLiteral("Processing: 100%p %v.webm"));
        bar.setValue(104.5);
        // The bar keeps the fractional value above 100, while the underlying QProgressBar reads
        // 100, so the bar is drawn full.
        QCOMPARE(bar.value(), 104.5);
        QCOMPARE(bar.QProgressBar::value(), 100);
    }
};

// QTEST_MAIN creates the application object the widgets in these tests need.
QTEST_MAIN(TestStartUp)
#include "tst_startup.moc"
