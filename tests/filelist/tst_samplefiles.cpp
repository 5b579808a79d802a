/*
 * Tests the sample-clip feature in three parts: a scrambler that turns text into one character per
 * UTF-8 byte under an eight-letter key, the first-start step that records the Samples folder's
 * files into the Snapshot setting, and the button that reads that snapshot back and appends the
 * files it names. initTestCase builds one program folder with an awkward name and two clips. init
 * restores that folder before each test, because some tests point the program folder elsewhere.
 * Settings come either from a real file store, reopened so values must survive the file, or from
 * memory doubles that count writes or refuse them. Each loading asks whether to open the folder: a
 * scripted message double answers, and a yes goes to a recording desktop double.
 */
#include "common/Failure.h"
#include "common/Main.h"
#include "common/SettingsStore.h"
#include "filelist/AddFolder.h"
#include "filelist/FileList.h"
#include "filelist/SampleFiles.h"
#include "support/Doubles.h"
#include "support/TestFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

// The exact wording every loading is expected to show once, compared against the message double's
// texts.
const QString question = QStringLiteral(
    "Would you like this software to open the folder where these sample files are stored (so that you can view "
    "them before working with them)?");

// Compares strings as lists of UTF-16 code units, so a changed control character or high code
// shows up as a differing number rather than an unreadable diff.
QList<int> codesOf(const QString &text)
{
    QList<int> codes;
    for (QChar c : text)
        codes.append(c.unicode());
    return codes;
}

// Joins with the same | separator that the recorded snapshot uses between paths, so an unscrambled
// snapshot can be compared with this form directly.
QString joined(const QStringList &paths)
{
    return paths.join(QLatin1Char('|'));
}

// A store that fails every read, as a broken settings back end would.
class FailingSettings : public SettingsStore
{
public:
    // Only reading fails; writes are accepted and dropped, so the failure reaches the loading
    // through its read of the snapshot.
    QString read(const QString &, const QString &) const override { throw Failure::permissionDenied(); }
    void write(const QString &, const QString &) override {}
};

} // namespace

class TestSampleFiles : public QObject
{
    Q_OBJECT

private:
    // The program folder of every test but the first-start ones: a name in
    // several scripts, with characters that mean something to URLs and to
    // the settings file.
    TestFolder m_root;
    // Set once in initTestCase: the program folder and the two sample clips inside its Samples
    // folder.
    QString m_program;
    QString m_a;
    QString m_b;

    // Builds a stored value shaped like a recorded one, paths joined by | and scrambled with the
    // sample-list key, so loading tests need no first start.
    QString snapshotOf(const QStringList &paths) const { return ScrambleText(joined(paths), SampleListKey()); }

private Q_SLOTS:
    void initTestCase()
    {
        // A failed temporary folder would make every path below meaningless, so it is checked
        // first.
        QVERIFY(m_root.isValid());
        m_program = m_root.mkdir(QStringLiteral("Prögram Файлы 動画 #%=;"));
        Main::SetProgramFolder(m_program);
        m_a = m_root.write(QStringLiteral("Prögram Файлы 動画 #%=;/Samples/a.webm"));
        m_b = m_root.write(QStringLiteral("Prögram Файлы 動画 #%=;/Samples/b.webm"));
        // The other tests rely on SampleFolder following the program folder, here the program
        // folder joined with Samples.
        QCOMPARE(SampleFolder(), Main::JoinPath(m_program, QStringLiteral("Samples")));
    }

    // Each test starts from the shared program folder, also after a failure.
    void init() { Main::SetProgramFolder(m_program); }
    // Resets the global program folder so no later test in the process sees this temporary one.
    void cleanupTestCase() { Main::SetProgramFolder(QString()); }

    // The clips that ship beside the program: two or three short WebM files,
    // VP8 or VP9 with Opus sound, that decode without an error, small in all.
    void shippedClips()
    {
        // Reads the real Samples folder from the source tree, not a temporary copy; hidden files
        // are counted too, so a stray hidden file breaks the count.
        const QDir samples(QStringLiteral(QUELVARO_TEST_SOURCE_DIR "/../resources/program-folder/Samples"));
        const QFileInfoList clips = samples.entryInfoList(QDir::Files | QDir::Hidden);
        QVERIFY2(clips.size() >= 2 && clips.size() <= 3, qPrintable(samples.path()));
        qint64 total = 0;
        for (const QFileInfo &clip : clips) {
            QCOMPARE(clip.suffix(), QStringLiteral("webm"));
            total += clip.size();
            QProcess ffmpeg;
            ffmpeg.setStandardInputFile(QProcess::nullDevice());
            // Decoding to the null format makes ffmpeg read each whole stream without writing
            // output, and its summary of the streams arrives on standard error.
            ffmpeg.start(QStringLiteral(QUELVARO_FFMPEG),
                         {QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-i"), clip.filePath(),
                          QStringLiteral("-f"), QStringLiteral("null"), QStringLiteral("-")});
            // Sixty seconds per clip; a clip that never finishes decoding fails here instead of
            // hanging the suite.
            QVERIFY(ffmpeg.waitForFinished(60000));
            const QString summary = QString::fromUtf8(ffmpeg.readAllStandardError());
            QCOMPARE(ffmpeg.exitCode(), 0);
            QVERIFY2(summary.contains(QStringLiteral("Video: vp9")) || summary.contains(QStringLiteral("Video: vp8")),
                     qPrintable(summary));
            QVERIFY2(summary.contains(QStringLiteral("Audio: opus")), qPrintable(summary));
            // Matching rror catches both Error and error anywhere in the decoder's report.
            QVERIFY2(!summary.contains(QStringLiteral("rror")), qPrintable(summary));
        }
        // Total of all clips under 500 KiB, that is 512000 bytes.
        QVERIFY(total < 500 * 1024);
    }

    // ---- the scrambler --------------------------------------------------

    void scrambler_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<int>>("scrambled");

        const QString abc = QStringLiteral("abcdefgh");
        // Empty text gives empty output whatever the key.
        QTest::newRow("empty") << QString() << abc << QList<int>{};
        // The 9th character goes under the key's first letter again.
        QTest::newRow("key letters in turn")
            << QStringLiteral("AAAAAAAAAB") << abc
            << QList<int>{65 + 97, 65 + 98, 65 + 99, 65 + 100, 65 + 101, 65 + 102, 65 + 103, 65 + 104, 65 + 97, 66 + 98};
        // "ß" is the bytes C3 9F: 195 + 122 = 317 wraps to 62, 159 + 97 = 256 wraps to 1.
        QTest::newRow("wrap by 255") << QStringLiteral("ß") << QStringLiteral("zaaaaaaa") << QList<int>{62, 1};
        // U+10FFFF, the bytes F4 8F BF BF: one scrambled character per byte.
        QTest::newRow("four-byte character") << QString::fromUtf8("\xf4\x8f\xbf\xbf") << QStringLiteral("aaaaaaaa")
                                             << QList<int>{244 + 97 - 255, 143 + 97, 191 + 97 - 255, 191 + 97 - 255};
        // Byte 1 and the separator | under z: 1 + 122 = 123 and 124 + 122 = 246, both at most 255,
        // so neither wraps.
        QTest::newRow("lowest byte") << QStringLiteral("\x01|") << QStringLiteral("zzzzzzzz")
                                     << QList<int>{1 + 122, 124 + 122};
    }

    void scrambler()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QList<int>, scrambled);
        // The same row feeds all three checks: the exact codes, the length in UTF-8 bytes, and the
        // round trip back through UnscrambleText with the same key.
        const QString result = ScrambleText(text, key);
        QCOMPARE(codesOf(result), scrambled);
        QCOMPARE(result.size(), text.toUtf8().size());  // one character per byte
        QCOMPARE(UnscrambleText(result, key), text);
    }

    // The scrambled text round-trips through the real settings file, read by
    // a fresh store: every code the scrambler gives, and paths in many scripts
    // up to a length far beyond 16-bit counters.
    void throughSettingsFile_data()
    {
        QTest::addColumn<QString>("stored");

        // Codes 1 to 255 in ascending order, then the same codes in descending order.
        QString everyCode;
        for (int code = 1; code <= 255; ++code)
            everyCode.append(QChar(char16_t(code)));
        QTest::newRow("codes 1..255") << everyCode;
        QString reversed;
        for (int code = 255; code >= 1; --code)
            reversed.append(QChar(char16_t(code)));
        QTest::newRow("codes 255..1") << reversed;
        // Quotes, commas, semicolons, backslashes, a leading @ and trailing blanks, which the
        // settings file format reads specially, must come back unchanged.
        QTest::newRow("value syntax") << QStringLiteral("@String(x), \"y\"; z=\\ ");
        QTest::newRow("leading @ and blank") << QStringLiteral("@ a,b ");

        const QStringList paths{
            QStringLiteral("/home/jörg/Vidéos/ça va.webm"),
            QStringLiteral("/home/иван/Видео/клип.webm"),
            QStringLiteral("/home/ελένη/Βίντεο/κλιπ.webm"),
            QStringLiteral("/home/user/ビデオ/動画 01.webm"),
            QStringLiteral("/home/user/فيديو/مقطع.webm"),
            QStringLiteral("/home/user/וידאו/קטע.webm"),
            QStringLiteral("/home/user/वीडियो/क्लिप.webm"),
            QStringLiteral("/home/user/🎬 clips/😀.webm"),
            QStringLiteral("/home/user/a=b;c\"d\\e,f#g%h@i\t\r\nj.webm"),
        };
        // Each row is named after the third path section, for example Vidéos for
        // /home/jörg/Vidéos/ça va.webm, so a failing script is easy to spot.
        for (const QString &path : paths)
            QTest::newRow(qPrintable(path.section(QLatin1Char('/'), 3, 3))) << snapshotOf({path});
        QTest::newRow("all joined") << snapshotOf(paths);

        // Grows the path past 40000 characters, cuts it to 39995 and adds .webm, giving exactly
        // 40000 characters; its scrambled form is longer still, since the Cyrillic and CJK letters
        // take two or three UTF-8 bytes each.
        QString longPath = QStringLiteral("/home/user/");
        while (longPath.size() < 40000)
            longPath += QStringLiteral("Видео動画folder/");
        longPath.truncate(39995);
        longPath += QStringLiteral(".webm");
        QTest::newRow("40000 characters") << snapshotOf({longPath});
        QStringList many;
        // Numbered names clip 0 to clip 1999, all joined into one snapshot.
        for (int i = 0; i < 2000; ++i)
            many.append(QStringLiteral("/opt/quelvaro/Samples/clip %1.webm").arg(i));
        QTest::newRow("2000 paths") << snapshotOf(many);
    }

    void throughSettingsFile()
    {
        QFETCH(QString, stored);
        TestFolder folder;
        const QString file = folder.file(QStringLiteral("settings.conf"));
        // One temporary store writes and a separate store reads, so the value has to come from the
        // file; the False default would show if the key were lost.
        QSettingsStore(file).write(QStringLiteral("Snapshot"), stored);
        const QString read = QSettingsStore(file).read(QStringLiteral("Snapshot"), QStringLiteral("False"));
        QCOMPARE(codesOf(read), codesOf(stored));
    }

    void unscrambleLeavesPathsIntact()
    {
        // The paths behind the rows above come back exactly, too.
        const QString path = QStringLiteral("/home/ελένη/🎬/a=b;c\"d\\e|/x/ビデオ.webm");
        TestFolder folder;
        const QString file = folder.file(QStringLiteral("settings.conf"));
        QSettingsStore(file).write(QStringLiteral("Snapshot"), ScrambleText(path, SampleListKey()));
        QCOMPARE(UnscrambleText(QSettingsStore(file).read(QStringLiteral("Snapshot"), QString()), SampleListKey()),
                 path);
        // The key is eight lowercase letters, the same shape as the keys in the scrambler rows.
        QCOMPARE(SampleListKey().size(), 8);
        for (QChar c : SampleListKey())
            QVERIFY(c >= u'a' && c <= u'z');
    }

    // ---- recording at the first start ----------------------------------

    void firstStartRecordsTheFolder()
    {
        // The files are written out of alphabetical order, together with a hidden file and a file
        // in a sub-folder that must not be recorded.
        TestFolder root;
        const QString program = root.mkdir(QStringLiteral("Quelvaro ビデオ"));
        root.write(QStringLiteral("Quelvaro ビデオ/Samples/b.webm"));
        root.write(QStringLiteral("Quelvaro ビデオ/Samples/a.webm"));
        root.write(QStringLiteral("Quelvaro ビデオ/Samples/.hidden.webm"));
        root.write(QStringLiteral("Quelvaro ビデオ/Samples/Sub/c.webm"));
        Main::SetProgramFolder(program);
        const QString samples = Main::JoinPath(program, QStringLiteral("Samples"));

        const QString file = root.file(QStringLiteral("settings.conf"));
        {
            QSettingsStore settings(file);
            RegisterSampleFiles(settings);
        }
        QSettingsStore settings(file);
        const QString stored = settings.read(QStringLiteral("Snapshot"), QString());
        QVERIFY(!stored.isEmpty());

        // Every file, hidden ones included, no sub-folder, in the listing order.
        const QStringList listed = AddFolder::ListFilesInFolder(samples, QStringLiteral("*.*"));
        // Membership is checked on a sorted copy; the order is then checked against the listing
        // itself.
        QStringList sorted = listed;
        sorted.sort();
        QCOMPARE(sorted, (QStringList{QStringLiteral(".hidden.webm"), QStringLiteral("a.webm"),
                                      QStringLiteral("b.webm")}));
        QStringList expected;
        for (const QString &name : listed)
            expected.append(Main::JoinPath(samples, name));
        QCOMPARE(UnscrambleText(stored, SampleListKey()), joined(expected));

        // Loading puts them into the list in the recorded order.
        FileList list;
        ScriptedMessages messages;
        RecordingDesktop desktop;
        // No answer is queued, so the question is answered no and the desktop double is left
        // alone.
        LoadSampleFiles(list, settings, messages, desktop);
        QCOMPARE(list.items(), expected);
    }

    void firstStartWithoutSamples_data()
    {
        QTest::addColumn<bool>("emptyFolder");
        QTest::newRow("no folder") << false;
        QTest::newRow("empty folder but for a sub-folder") << true;
    }

    // Nothing to record stores "", so that the next start records again and
    // finds a folder that was made meanwhile.
    void firstStartWithoutSamples()
    {
        QFETCH(bool, emptyFolder);
        TestFolder root;
        const QString program = root.mkdir(QStringLiteral("program"));
        if (emptyFolder)
            root.mkdir(QStringLiteral("program/Samples/Sub"));
        Main::SetProgramFolder(program);
        const QString file = root.file(QStringLiteral("settings.conf"));

        // A stale value is written first, so the test shows that recording replaces it with an
        // empty string; the absent default tells empty apart from a missing key.
        QSettingsStore(file).write(QStringLiteral("Snapshot"), QStringLiteral("stale"));
        {
            QSettingsStore settings(file);
            RegisterSampleFiles(settings);
        }
        QCOMPARE(QSettingsStore(file).read(QStringLiteral("Snapshot"), QStringLiteral("absent")), QString());

        FileList list;
        ScriptedMessages messages;
        RecordingDesktop desktop;
        QSettingsStore settings(file);
        LoadSampleFiles(list, settings, messages, desktop);
        QVERIFY(list.isEmpty());
        QCOMPARE(messages.texts(), QStringList{question});  // asked all the same

        // A clip made after the first recording is found by the next one, and the snapshot holds
        // just its path, with no separator, since it is the only file.
        const QString clip = root.write(QStringLiteral("program/Samples/clip.webm"));
        RegisterSampleFiles(settings);
        QCOMPARE(UnscrambleText(QSettingsStore(file).read(QStringLiteral("Snapshot"), QString()), SampleListKey()),
                 clip);
    }

    // A store that cannot be written lets the failure through to the start-up.
    void recordingFailureReachesTheCaller()
    {
        MemorySettings settings;
        settings.failWrites = true;
        // The memory store refuses the write, and RegisterSampleFiles lets the Failure escape
        // instead of catching it.
        QVERIFY_THROWS_EXCEPTION(Failure, RegisterSampleFiles(settings));
    }

    // ---- loading --------------------------------------------------------

    void loadingTwice()
    {
        MemorySettings settings;
        // The first press appends both clips after the item already listed. The second press
        // appends nothing because both are listed, and writes stays 0, so loading only reads
        // settings.
        settings.values.insert(QStringLiteral("Snapshot"), snapshotOf({m_a, m_b}));
        FileList list;
        list.append(QStringLiteral("/elsewhere/first.webm"));
        ScriptedMessages messages;
        RecordingDesktop desktop;

        PushButton8_Click(list, settings, messages, desktop);
        const QStringList once{QStringLiteral("/elsewhere/first.webm"), m_a, m_b};
        QCOMPARE(list.items(), once);

        PushButton8_Click(list, settings, messages, desktop);
        QCOMPARE(list.items(), once);
        QCOMPARE(messages.texts(), (QStringList{question, question}));
        QCOMPARE(messages.shown[0].title, messages.applicationTitle());
        QVERIFY(desktop.opened.isEmpty());  // the script ran out: No
        QCOMPARE(settings.writes, 0);

        // An item removed from the list comes back at the end.
        list.remove(2);
        PushButton8_Click(list, settings, messages, desktop);
        QCOMPARE(list.items(), (QStringList{QStringLiteral("/elsewhere/first.webm"), m_b, m_a}));
    }

    void deletedSampleIsSkipped()
    {
        // The file exists only so that its full path can be recorded; it is deleted before the
        // loading runs.
        const QString gone = m_root.write(QStringLiteral("Prögram Файлы 動画 #%=;/Samples/gone.webm"));
        MemorySettings settings;
        settings.values.insert(QStringLiteral("Snapshot"), snapshotOf({m_a, gone, m_b}));
        QVERIFY(QFile::remove(gone));

        FileList list;
        ScriptedMessages messages;
        RecordingDesktop desktop;
        PushButton8_Click(list, settings, messages, desktop);
        QCOMPARE(list.items(), (QStringList{m_a, m_b}));
        QCOMPARE(messages.texts(), QStringList{question});
    }

    // Hand-edited or odd values: whatever they hold, only existing files are
    // listed, each once, and the question follows without an error report.
    void badSnapshot_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("appended");

        // Absent never writes the key, while empty writes an empty value; both must list nothing.
        QTest::newRow("absent") << false << QString() << QStringList{};
        QTest::newRow("empty") << true << QString() << QStringList{};
        QTest::newRow("plain garbage") << true << QStringLiteral("hello, world; =\"\\") << QStringList{};
        QTest::newRow("beyond Latin-1") << true << QStringLiteral("日本語\u0001\uFFFF😀") << QStringList{};
        QTest::newRow("not scrambled") << true << joined({m_a, m_b}) << QStringList{};
        QTest::newRow("paths that do not exist")
            << true << snapshotOf({QStringLiteral("/no/such/a.webm"), QStringLiteral("relative.webm")})
            << QStringList{};
        // A path made only of 600 separators: the empty fields between them add nothing to the
        // list.
        QTest::newRow("hundreds of separators") << true << snapshotOf({QString(600, u'|')}) << QStringList{};
        // Runs of separators around real paths are skipped, and the two clips still come back in
        // order.
        QTest::newRow("separators around paths")
            << true << snapshotOf({QString(300, u'|') + m_a + QString(300, u'|') + m_b + QLatin1Char('|')})
            << QStringList{m_a, m_b};
        // Repeats are listed once, in the order they first appear.
        QTest::newRow("a path recorded twice") << true << snapshotOf({m_b, m_a, m_b, m_a}) << QStringList{m_b, m_a};
        // The scrambled empty string is empty, so this value is just a lone character of code 0xC3
        // followed by x, written without scrambling.
        QTest::newRow("invalid UTF-8 bytes")
            << true << ScrambleText(QString(), SampleListKey()) + QString(QChar(char16_t(0xC3))) + QStringLiteral("x")
            << QStringList{};
    }

    void badSnapshot()
    {
        QFETCH(bool, present);
        QFETCH(QString, stored);
        QFETCH(QStringList, appended);
        TestFolder folder;
        const QString file = folder.file(QStringLiteral("settings.conf"));
        // Only rows marked present write the key, so the absent and empty rows stay distinct.
        if (present)
            QSettingsStore(file).write(QStringLiteral("Snapshot"), stored);

        QSettingsStore settings(file);
        FileList list;
        ScriptedMessages messages;
        RecordingDesktop desktop;
        PushButton8_Click(list, settings, messages, desktop);
        QCOMPARE(list.items(), appended);
        // For every row the only message is the question, so no bad value leads to an error
        // report.
        QCOMPARE(messages.texts(), QStringList{question});
    }

    // A second press while a loading is still appending: the nested loading
    // appends what is left, and the first one then skips what is listed.
    void secondPressDuringALoading()
    {
        MemorySettings settings;
        settings.values.insert(QStringLiteral("Snapshot"), snapshotOf({m_a, m_b}));
        FileList list;
        ScriptedMessages messages;
        RecordingDesktop desktop;
        int presses = 0;
        // The handler runs a nested press on the first insertion only; presses counts insertions,
        // so the nested press's own inserts do not start further presses.
        connect(&list, &QAbstractItemModel::rowsInserted, this, [&] {
            if (presses++ == 0)
                PushButton8_Click(list, settings, messages, desktop);
        });
        PushButton8_Click(list, settings, messages, desktop);
        QCOMPARE(list.items(), (QStringList{m_a, m_b}));
        // Each press asks its own question, and neither press lists a clip twice or reports an
        // error.
        QCOMPARE(messages.texts(), (QStringList{question, question}));
        QVERIFY(messages.errors().isEmpty());
    }

    void answer_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("folderThere");
        QTest::newRow("yes") << true << true;
        QTest::newRow("no") << false << true;
        // The desktop is asked all the same; it reports nothing itself.
        QTest::newRow("yes, folder gone") << true << false;
    }

    void answer()
    {
        QFETCH(bool, yes);
        QFETCH(bool, folderThere);
        // Points the program folder at a path inside the root that was never created, so
        // SampleFolder names a missing folder.
        if (!folderThere)
            Main::SetProgramFolder(m_root.file(QStringLiteral("moved away #1")));
        MemorySettings settings;
        settings.values.insert(QStringLiteral("Snapshot"), snapshotOf({m_a}));
        FileList list;
        ScriptedMessages messages;
        // A single answer queued for the single question.
        messages.answers.enqueue(yes);
        RecordingDesktop desktop;
        PushButton8_Click(list, settings, messages, desktop);

        QCOMPARE(list.items(), QStringList{m_a});
        QCOMPARE(messages.texts(), QStringList{question});
        if (!yes) {
            QVERIFY(desktop.opened.isEmpty());
            return;
        }
        QCOMPARE(desktop.opened.size(), 1);
        const QUrl url = desktop.opened.first();
        QVERIFY(url.isLocalFile());
        // The opened URL is a local file URL for the Samples folder with a trailing separator.
        // Native separators make the comparison hold on each platform, and in the gone row
        // SampleFolder follows the moved program folder.
        QCOMPARE(QDir::toNativeSeparators(url.toLocalFile()), SampleFolder() + Main::Separator());
    }

    // A failure of the loading is reported by the button's trap and ends it.
    void failureIsReported()
    {
        // The read throws, so nothing is listed and the question never comes. The one message
        // shown is the error, naming PushButton8_Click and followed by the report tail.
        FailingSettings settings;
        FileList list;
        ScriptedMessages messages;
        RecordingDesktop desktop;
        PushButton8_Click(list, settings, messages, desktop);
        QVERIFY(list.isEmpty());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.errors().size(), 1);
        QVERIFY(messages.errors()[0].startsWith(
            QStringLiteral("Permission denied\r\nin Quelvaro2021/08/31.Form1.PushButton8_Click at line 100\r\r")));
    }
};

QTEST_GUILESS_MAIN(TestSampleFiles)
#include "tst_samplefiles.moc"
