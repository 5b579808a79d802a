// Files and folders dragged onto the real list widget: drag events built
// with QMimeData URLs and delivered to ListView1, over real folders.
#include "filelist/DragDrop.h"

#include "common/Main.h"
#include "filelist/FileList.h"
#include "filelist/widgets/FileListView.h"
#include "support/Doubles.h"
#include "support/TestFolder.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

QString sep()
{
    return QString(Main::Separator());
}

QList<QUrl> fileUrls(const QStringList &paths)
{
    QList<QUrl> urls;
    for (const QString &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return urls;
}

} // namespace

class TestDragDrop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void dragOver_data();
    void dragOver();
    void dropsFilesAsGiven();
    void dropsAFolderTree();
    void dropsFilesAndFoldersInTheirOrder();
    void dropsWhileBusy();

private:
    // Drags data over the list; true when the list would take it.
    bool dragOver(const QMimeData &data);
    // Ends a drag without a drop, as the platform does when the pointer leaves.
    void dragAway();
    void dropOnList(const QMimeData &data);

    FileList *m_list = nullptr;
    FakePointer *m_pointer = nullptr;
    ScriptedMessages *m_messages = nullptr;
    ListDropHandler *m_handler = nullptr;
    FileListView *m_view = nullptr;
};

void TestDragDrop::init()
{
    m_list = new FileList;
    m_pointer = new FakePointer;
    m_messages = new ScriptedMessages;
    m_handler = new ListDropHandler(*m_list, *m_messages);
    m_view = new FileListView(*m_list, *m_pointer);
    m_view->setDropHandler(m_handler);
    m_view->resize(400, 300);
    m_view->show();
    m_list->append(QStringLiteral("already listed"));
}

void TestDragDrop::cleanup()
{
    delete m_view;
    delete m_handler;
    delete m_messages;
    delete m_pointer;
    delete m_list;
}

bool TestDragDrop::dragOver(const QMimeData &data)
{
    const QPoint at = m_view->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &enter);
    QDragMoveEvent move(at + QPoint(5, 5), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &move);
    return enter.isAccepted() && move.isAccepted();
}

void TestDragDrop::dragAway()
{
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(m_view->viewport(), &leave);
}

void TestDragDrop::dropOnList(const QMimeData &data)
{
    QVERIFY(dragOver(data));
    QDropEvent drop(QPointF(m_view->viewport()->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(m_view->viewport(), &drop);
    QVERIFY(drop.isAccepted());
}

void TestDragDrop::dragOver_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");

    const QUrl local = QUrl::fromLocalFile(QStringLiteral("/tmp/clip.webm"));
    const QUrl web(QStringLiteral("https://example.org/clip.webm"));
    QTest::newRow("a local file") << QList<QUrl>{local} << QString() << true;
    QTest::newRow("web address and local file") << QList<QUrl>{web, local} << QString() << true;
    QTest::newRow("text only") << QList<QUrl>{} << QStringLiteral("/tmp/clip.webm") << false;
    QTest::newRow("web address only") << QList<QUrl>{web} << QStringLiteral("https://example.org/clip.webm")
                                      << false;
    QTest::newRow("nothing") << QList<QUrl>{} << QString() << false;
}

// Data without local file paths is refused over the list, and dropping it
// (as a program might anyway) changes nothing.
void TestDragDrop::dragOver()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    QFETCH(bool, accepted);

    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    const bool taken = dragOver(data);
    dragAway();
    QCOMPARE(taken, accepted);

    if (!accepted) {
        m_handler->drop(data);
        QCOMPARE(m_list->items(), QStringList{QStringLiteral("already listed")});
    }
}

// Files are appended exactly as given, in the drop order, whatever their
// extension, whether listed already or gone by now.
void TestDragDrop::dropsFilesAsGiven()
{
    TestFolder tmp;
    const QString text = tmp.write(QStringLiteral("notes.txt"));
    const QString clip = tmp.write(QStringLiteral("-odd \"name\"\nclip.webm"));
    const QString tilde = tmp.write(QStringLiteral("~temp.webm"));
    const QString gone = tmp.file(QStringLiteral("gone.webm"));

    QMimeData data;
    data.setUrls(fileUrls({text, clip, tilde, gone, text}));
    dropOnList(data);

    QCOMPARE(m_list->items(), (QStringList{QStringLiteral("already listed"), text, clip, tilde, gone, text}));
    QVERIFY(m_messages->shown.isEmpty());
}

// A folder's own files first (every name but "~" ones), then those of its
// sub-folders; a link back up the tree lists nothing twice.
void TestDragDrop::dropsAFolderTree()
{
    TestFolder tmp;
    for (const char *file : {"clip.webm", "notes.txt", "~temp.webm", ".hidden", "sub/more.webm", "sub/deeper/x"})
        tmp.write(QString::fromUtf8(file));
    QVERIFY(QFile::link(tmp.path(), tmp.file(QStringLiteral("sub/up"))));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(tmp.path() + sep())});  // a trailing separator, as some programs give it
    dropOnList(data);

    const QString base = tmp.path() + sep();
    QCOMPARE(m_list->items(),
             (QStringList{QStringLiteral("already listed"), base + QStringLiteral(".hidden"),
                          base + QStringLiteral("clip.webm"), base + QStringLiteral("notes.txt"),
                          base + QStringLiteral("sub/more.webm"), base + QStringLiteral("sub/deeper/x")}));
    QVERIFY(m_messages->shown.isEmpty());
}

void TestDragDrop::dropsFilesAndFoldersInTheirOrder()
{
    TestFolder tmp;
    const QString first = tmp.write(QStringLiteral("first.webm"));
    const QString a1 = tmp.write(QStringLiteral("A/a1.webm"));
    const QString a2 = tmp.write(QStringLiteral("A/inner/a2.webm"));
    const QString b1 = tmp.write(QStringLiteral("B/b1.webm"));
    const QString last = tmp.write(QStringLiteral("last.txt"));
    const QString gone = tmp.file(QStringLiteral("gone"));

    QMimeData data;
    data.setUrls(fileUrls({first, tmp.file(QStringLiteral("A")), gone, tmp.file(QStringLiteral("B")), last,
                           tmp.file(QStringLiteral("A"))}));
    dropOnList(data);

    QCOMPARE(m_list->items(),
             (QStringList{QStringLiteral("already listed"), first, a1, a2, gone, b1, last, a1, a2}));
}

// The busy pointer of a running scan or batch does not keep drops out, and
// the drop leaves the pointer alone.
void TestDragDrop::dropsWhileBusy()
{
    TestFolder tmp;
    const QString clip = tmp.write(QStringLiteral("folder/clip.webm"));
    const QString single = tmp.write(QStringLiteral("single.webm"));
    m_pointer->setPointer(Pointer::Busy);
    m_pointer->history.clear();

    QMimeData data;
    data.setUrls(fileUrls({tmp.file(QStringLiteral("folder")), single}));
    dropOnList(data);

    QCOMPARE(m_list->items(), (QStringList{QStringLiteral("already listed"), clip, single}));
    QCOMPARE(m_pointer->current, Pointer::Busy);
    QVERIFY(m_pointer->history.isEmpty());
}

QTEST_MAIN(TestDragDrop)
#include "tst_dragdrop.moc"
