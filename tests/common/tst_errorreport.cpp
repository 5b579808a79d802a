/*
 * Checks that ErrorReport runs each statement of a named procedure under a line number and turns a
 * thrown Failure or standard exception into one "Application Error" message on the scripted
 * message double. After a report the procedure goes on. run signals failure through its result,
 * while test counts a throwing predicate as passed.
 */
#include "common/BuildConfig.h"
#include "common/ErrorReport.h"
#include "support/Doubles.h"

#include <QtTest>

class TestErrorReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportTextAndTitle()
    {
        ScriptedMessages messages;
        ErrorReport trap(messages, QStringLiteral("Form1.PushButton2_Click"));
        // run returns false when the body throws. The text is the failure's own text, CRLF, the
        // location with the line, then two CRs before the support request.
        QVERIFY(!trap.run(152, [] { throw Failure::overflow(); }));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].title, QStringLiteral("Application Error"));
        QCOMPARE(messages.shown[0].text,
                 QStringLiteral("Overflow\r\nin Quelvaro2021/08/31.Form1.PushButton2_Click at line 152\r\r"
                                "Please email screenshot of this message to ")
                     + QLatin1String(BuildConfig::SupportEmailAddress));
    }

    void projectPartOfTheWalk()
    {
        ScriptedMessages messages;
        // The optional third argument replaces the default project part of the location, and
        // locationText ends in a space for the following "at line".
        ErrorReport trap(messages, QStringLiteral("AddFolder.GetSubDirectories2016"), QStringLiteral("PirrowTitle"));
        QCOMPARE(trap.locationText(), QStringLiteral("in PirrowTitle2021/08/31.AddFolder.GetSubDirectories2016 "));
    }

    // The procedure goes on after a report; only failing statements report.
    void goesOnWithTheNextStatement()
    {
        ScriptedMessages messages;
        ErrorReport trap(messages, QStringLiteral("Video.GetBitrateOfVideo"));
        QStringList ran;
        trap.run(100, [&] { ran << QStringLiteral("100"); });
        // A standard exception is caught too, and its what() text becomes lastFailure and the
        // start of the report.
        trap.run(102, [&] { throw std::runtime_error("disk on fire"); });
        trap.run(104, [&] { ran << QStringLiteral("104"); });
        QCOMPARE(ran, (QStringList{QStringLiteral("100"), QStringLiteral("104")}));
        QCOMPARE(trap.lastFailure(), QStringLiteral("disk on fire"));
        QCOMPARE(messages.errors().size(), 1);
        QVERIFY(messages.errors()[0].startsWith(QStringLiteral("disk on fire\r\n")));
        QVERIFY(messages.errors()[0].contains(QStringLiteral("at line 102\r\r")));
    }

    void failingTestCountsAsPassed()
    {
        ScriptedMessages messages;
        ErrorReport trap(messages, QStringLiteral("Form1.Form_Load"));
        QVERIFY(trap.test(110, [] { return true; }));
        QVERIFY(!trap.test(110, [] { return false; }));
        // A throwing predicate yields true yet still reports, so this is the one error counted;
        // the false predicate above reports nothing.
        QVERIFY(trap.test(110, []() -> bool { throw Failure::typeMismatch(); }));
        QCOMPARE(messages.errors().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
