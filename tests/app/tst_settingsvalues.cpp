/*
 * Checks how text read from the settings turns into booleans and whole numbers, and how writes
 * behave when they fail or meet a damaged file. In the two parsing tests each row pairs an input
 * text with either the expected value or the description of the Failure that parsing throws, so
 * one QCOMPARE covers both outcomes. The write tests use in-memory doubles to count attempts and
 * messages, and a real QSettingsStore on files in a temporary folder, with a second store opened
 * on the same path to see what reached the disk.
 */
#include "app/SettingsValues.h"
#include "common/Failure.h"
#include "common/SettingsStore.h"
#include "support/Doubles.h"
#include "support/TestFolder.h"

#include <QSettings>
#include <QtTest>

// The text forms of the stored output options, and what the real store does
// with files it cannot read or write.
class TestSettingsValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trueFalse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");  // "true", "false" or the failure
        QTest::newRow("True") << "True" << "true";
        QTest::newRow("False") << "False" << "false";
        QTest::newRow("any case") << "tRUE" << "true";
        // Numbers count as booleans: any nonzero value reads as true, so -2.5 does, while 0 and
        // 0.0 both read as false.
        QTest::newRow("default of Option1") << "1" << "true";
        QTest::newRow("default of Option2") << "0" << "false";
        QTest::newRow("other number") << "-2.5" << "true";
        QTest::newRow("zero written long") << "0.0" << "false";
        QTest::newRow("blanks around") << " False " << "false";
        // Only true/false words in any case and numbers are accepted; other words such as Yes, and
        // empty text, throw a Failure described as Type mismatch.
        QTest::newRow("garbage") << "maybe" << "Type mismatch";
        QTest::newRow("empty") << "" << "Type mismatch";
        QTest::newRow("yes is no boolean") << "Yes" << "Type mismatch";
    }
    void trueFalse()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QString got;
        // got holds either the boolean as text or the failure description, so the expected column
        // can name either outcome.
        try {
            got = SettingsValues::ReadTrueFalse(text) ? QStringLiteral("true") : QStringLiteral("false");
        } catch (const Failure &failure) {
            got = failure.description();
        }
        QCOMPARE(got, expected);
    }

    void wholeNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");  // the number or the failure
        QTest::newRow("plain") << "37" << "37";
        QTest::newRow("blanks") << " 100 " << "100";
        // Halves round to the even neighbour: 36.5 goes down to 36 and 37.5 up to 38.
        QTest::newRow("tie to even down") << "36.5" << "36";
        QTest::newRow("tie to even up") << "37.5" << "38";
        // No slider range is applied while reading, so 250 converts as it is.
        QTest::newRow("out of the slider's range still converts") << "250" << "250";
        QTest::newRow("letters") << "abc" << "Type mismatch";
        QTest::newRow("empty") << "" << "Type mismatch";
        // Infinity is refused as a type mismatch, while a finite number too large for an int is an
        // overflow: 3000000000 is above 2147483647.
        QTest::newRow("infinity") << "inf" << "Type mismatch";
        QTest::newRow("beyond 32 bits") << "3000000000" << "Overflow";
    }
    void wholeNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QString got;
        try {
            got = QString::number(SettingsValues::ReadWholeNumber(text));
        } catch (const Failure &failure) {
            got = failure.description();
        }
        QCOMPARE(got, expected);
    }

    // A failed write is told once, however many follow.
    void failedWritesAreToldOnce()
    {
        MemorySettings settings;
        settings.failWrites = true;
        ScriptedMessages messages;
        OptionWrites writes(settings, messages);
        for (int i = 0; i < 5; ++i)
            writes.write(QStringLiteral("Text1"), QString(i, QLatin1Char('x')));
        // All five writes still reach the store; only the message is limited to one, an Inform
        // message built from the store's error text.
        QCOMPARE(settings.writes, 5);
        QCOMPARE(messages.texts(), QStringList{OptionWrites::failureText(QStringLiteral("Permission denied"))});
        QCOMPARE(messages.shown[0].kind, ScriptedMessages::Kind::Inform);
    }

    // A settings file holding lines that are no settings: the store still
    // reads what it can, a write succeeds without a failure, and the values
    // that were readable are kept.
    void fileWithGarbageStillWrites_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("keptSlider");
        // keptSlider is empty where the file held nothing readable, so the read falls back to its
        // empty default.
        QTest::newRow("not a settings file") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\x01\x02", 18) << "";
        QTest::newRow("garbage line") << QByteArray("[General]\nSlider1=37\n\x01\x02 nonsense\n") << "37";
        QTest::newRow("broken section") << QByteArray("[General]\nSlider1=37\n[broken\nText1=x\n") << "37";
    }
    void fileWithGarbageStillWrites()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, keptSlider);
        TestFolder folder;
        const QString path = folder.write(QStringLiteral("settings.conf"), content);
        QSettingsStore store(path);
        QCOMPARE(store.read(QStringLiteral("Slider1"), QString()), keptSlider);
        store.write(QStringLiteral("Option1"), QStringLiteral("False"));
        store.write(QStringLiteral("Option2"), QStringLiteral("True"));

        // A fresh store on the same path reads the file again, so the values checked are the ones
        // written out, next to the slider value already there.
        QSettingsStore again(path);
        QCOMPARE(again.read(QStringLiteral("Option1"), QString()), QStringLiteral("False"));
        QCOMPARE(again.read(QStringLiteral("Option2"), QString()), QStringLiteral("True"));
        QCOMPARE(again.read(QStringLiteral("Slider1"), QString()), keptSlider);
    }

    // A store that cannot be written fails every write, and keeps the
    // value for this run.
    void unwritableStoreFails()
    {
        TestFolder folder;
        // A plain file named blocker stands where the settings file's folder would have to be, so
        // the settings file cannot be created.
        folder.write(QStringLiteral("blocker"));
        QSettingsStore store(folder.file(QStringLiteral("blocker/settings.conf")));
        QVERIFY_THROWS_EXCEPTION(Failure, store.write(QStringLiteral("Text1"), QStringLiteral("a")));
        QVERIFY_THROWS_EXCEPTION(Failure, store.write(QStringLiteral("Text1"), QStringLiteral("b")));
        // Both writes threw, yet the read returns the later value b, so the store keeps values in
        // memory for the rest of the run.
        QCOMPARE(store.read(QStringLiteral("Text1"), QString()), QStringLiteral("b"));
    }
};

// A GUI-less main is enough because these tests create no widgets.
QTEST_GUILESS_MAIN(TestSettingsValues)
#include "tst_settingsvalues.moc"
