/*
 * Tests Main's path helpers under Windows and POSIX separator rules, its file and folder checks
 * against a real temporary folder, the TEMP-based temporary folder, and the Numbers conversions.
 * Those conversions round half to even and throw Failure when a value leaves the target width.
 * Each data-driven test reads its rows through QFETCH, and path rows are reused for POSIX by
 * swapping separators.
 */
#include "common/Main.h"
#include "common/Numbers.h"
#include "common/Failure.h"
#include "support/TestFolder.h"

#include <QtTest>

using Main::PathStyle;
Q_DECLARE_METATYPE(Main::PathStyle)

// Path cases are written with "\" as on Windows; each runs again with "/"
// under the POSIX rules, where only the leading run differs.
class TestMain : public QObject
{
    Q_OBJECT

    static QString posix(QString s) { return s.replace(QLatin1Char('\\'), QLatin1Char('/')); }

private Q_SLOTS:
    void pathParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        // The folder keeps its trailing separator, so folder plus name rebuilds the path; with no
        // separator the whole text is the name.
        QTest::newRow("plain") << "C:\\v\\a.webm" << "C:\\v\\" << "a.webm";
        QTest::newRow("no separator") << "a.webm" << "" << "a.webm";
        QTest::newRow("trailing separator") << "C:\\v\\" << "C:\\v\\" << "";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("root file") << "D:\\a.webm" << "D:\\" << "a.webm";
    }
    void pathParts()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QCOMPARE(Main::GetFolderOfPath(path, PathStyle::Windows), folder);
        QCOMPARE(Main::GetFileNameOfPath(path, PathStyle::Windows), name);
        QCOMPARE(Main::GetFolderOfPath(posix(path), PathStyle::Posix), posix(folder));
        QCOMPARE(Main::GetFileNameOfPath(posix(path), PathStyle::Posix), posix(name));
    }

    void stripExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("extension") << "C:\\v\\a.webm" << "C:\\v\\a";
        QTest::newRow("last dot only") << "C:\\v\\a.b.webm" << "C:\\v\\a.b";
        // The cut is at the last dot anywhere in the path, even one inside a folder name, so
        // everything after "my" is lost.
        QTest::newRow("dot in folder") << "C:\\my.dir\\clip" << "C:\\my";
        QTest::newRow("no dot") << "C:\\v\\clip" << "C:\\v\\clip";
        // A dot at the very start is not taken as an extension, so the text comes back whole.
        QTest::newRow("leading dot") << ".webm" << ".webm";
        QTest::newRow("empty") << "" << "";
    }
    void stripExtension()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(Main::StripExtension(path), expected);
        QCOMPARE(Main::StripExtension(posix(path)), posix(expected));
    }

    void normalize_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("windows");
        QTest::addColumn<QString>("posix");
        QTest::newRow("doubled") << "C:\\a\\\\b" << "C:\\a\\b" << "C:/a/b";
        // Inside a path each pair of separators becomes one, so a run of three ends as two and a
        // run of four also as two; counts are of backslashes after C++ escaping.
        QTest::newRow("three") << "a\\\\\\b" << "a\\\\b" << "a//b";
        QTest::newRow("four") << "a\\\\\\\\b" << "a\\\\b" << "a//b";
        QTest::newRow("share") << "\\\\srv\\share\\\\x" << "\\\\srv\\share\\x" << "/srv/share/x";
        // Under Windows rules a leading run of any length, one or five, becomes exactly two
        // separators, while under POSIX it becomes one.
        QTest::newRow("one leading") << "\\x\\\\y" << "\\\\x\\y" << "/x/y";
        QTest::newRow("long leading") << "\\\\\\\\\\x" << "\\\\x" << "/x";
        QTest::newRow("root join") << "D:\\\\a.webm" << "D:\\a.webm" << "D:/a.webm";
        QTest::newRow("nothing to do") << "a\\b" << "a\\b" << "a/b";
        QTest::newRow("empty") << "" << "" << "";
    }
    void normalize()
    {
        QFETCH(QString, path);
        QFETCH(QString, windows);
        QFETCH(QString, posix);
        QCOMPARE(Main::NormalizeBackslashes(path, PathStyle::Windows), windows);
        QCOMPARE(Main::NormalizeBackslashes(TestMain::posix(path), PathStyle::Posix), posix);
    }

    void fileAndFolderExistence()
    {
        TestFolder dir;
        const QString file = dir.write(QStringLiteral("f.txt"));
        QVERIFY(Main::FileExists(file));
        QVERIFY(Main::FileExists(dir.path()));  // a folder has a date too
        QVERIFY(!Main::FileExists(dir.file(QStringLiteral("missing"))));
        QVERIFY(!Main::FileExists(QString()));
        QVERIFY(Main::FolderExists(dir.path()));
        QVERIFY(Main::FolderExists(dir.path() + Main::Separator()));
        QVERIFY(!Main::FolderExists(file));
        QVERIFY(!Main::FolderExists(QString()));

        Main::DeleteFileQuietly(file);
        QVERIFY(!Main::FileExists(file));
        Main::DeleteFileQuietly(file);      // already gone: nothing said
        Main::DeleteFileQuietly(dir.path()); // never a folder
        QVERIFY(Main::FolderExists(dir.path()));
    }

    void tempFolder()
    {
        // TEMP is saved here and restored at the end so later tests in the process see the
        // original value.
        const QByteArray saved = qgetenv("TEMP");
        qputenv("TEMP", "/some/where/");
        // The trailing separator from TEMP is dropped and the result uses native separators.
        QCOMPARE(Main::TempFolder(), QDir::toNativeSeparators(QStringLiteral("/some/where")));
        qputenv("TEMP", "");
        // An empty TEMP falls back to QDir::tempPath.
        QCOMPARE(Main::TempFolder(), QDir::toNativeSeparators(QDir::tempPath()));
        qputenv("TEMP", saved);
    }

    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        // Halves go to the even neighbour: 50.5 gives 50, 51.5 gives 52, and -2.5 gives -2.
        QTest::newRow("50.5 to even") << 50.5 << 50;
        QTest::newRow("51.5 to even") << 51.5 << 52;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("2.4") << 2.4 << 2;
        QTest::newRow("2.6") << 2.6 << 3;
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(Numbers::ToInt32(value), expected);
        QCOMPARE(int(Numbers::ToInt16(value)), expected);
    }

    void widthLimits()
    {
        QCOMPARE(Numbers::ToInt16(32767.4), qint16(32767));
        // 32767.5 rounds to the even 32768, one past the qint16 maximum, so it throws although
        // 32767.4 fits.
        QVERIFY_THROWS_EXCEPTION(Failure, Numbers::ToInt16(32767.5));
        QVERIFY_THROWS_EXCEPTION(Failure, Numbers::ToInt16(-32769));
        QCOMPARE(Numbers::ToInt32(2147483647.0), 2147483647);
        QVERIFY_THROWS_EXCEPTION(Failure, Numbers::ToInt32(2147483648.0));
        // NaN has no integer value and throws like an out-of-range value.
        QVERIFY_THROWS_EXCEPTION(Failure, Numbers::ToInt32(qQNaN()));
        QCOMPARE(Numbers::Multiply32(40000, 100), 4000000);
        // 2147483647 times 2 exceeds the qint32 range, so Multiply32 throws instead of wrapping.
        QVERIFY_THROWS_EXCEPTION(Failure, Numbers::Multiply32(2147483647, 2));
    }
};

QTEST_GUILESS_MAIN(TestMain)
#include "tst_main.moc"
