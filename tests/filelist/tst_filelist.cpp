// The file list: its view, removal, "Clear List" and reordering by dragging,
// driven with real mouse and key events on the widget.
#include "common/Failure.h"
#include "common/Main.h"
#include "filelist/FileDropHandler.h"
#include "filelist/FileList.h"
#include "filelist/ListEditing.h"
#include "filelist/widgets/FileListView.h"
#include "support/Doubles.h"
#include "support/TestFolder.h"

#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QtTest>

namespace {

// The paths run "/v/1.webm" to "/v/n.webm", matching the 1-based positions the Shown helpers use.
QStringList numbered(int n)
{
    QStringList paths;
    for (int i = 1; i <= n; ++i)
        paths.append(QStringLiteral("/v/%1.webm").arg(i));
    return paths;
}

// A shown list of the size the window gives it, with a scripted screen row.
struct Shown
{
    // The list is filled, the pointer's screen row is scripted, the view is sized as the window
    // sizes it, and the view is shown. ok stays false if the window is never exposed.
    explicit Shown(const QStringList &items)
    {
        list.append(items);
        // The lambda reads screenRow each time it runs, so a test can change s.screenRow after
        // construction.
        view.setPointerPositionSource([this] { return QPoint(100, screenRow); });
        // The conversion is checked in viewShowsOneColumnThatWidensPastTheEdge: 7800 twips gives
        // 520 px and 7000 twips gives 467 px, which is 7000 / 15 rounded.
        view.resize(FileListView::twipsToPixels(7800), FileListView::twipsToPixels(2535));
        view.show();
        ok = QTest::qWaitForWindowExposed(&view);
    }

    QWidget *viewport() { return view.viewport(); }
    // Positions are 1-based while model rows are 0-based, so position 3 is row 2.
    QModelIndex index(int position) { return list.index(position - 1); }
    // Presses, moves and releases all go to the centre of the item's visual rectangle in viewport
    // coordinates.
    QPoint centre(int position) { return view.visualRect(index(position)).center(); }
    void press(int position) { QTest::mousePress(viewport(), Qt::LeftButton, {}, centre(position)); }
    void moveTo(int position) { QTest::mouseMove(viewport(), centre(position)); }
    void release(int position) { QTest::mouseRelease(viewport(), Qt::LeftButton, {}, centre(position)); }
    // This returns the 1-based position of the first selected row, or 0 when nothing is selected.
    int selected()
    {
        const QModelIndexList rows = view.selectionModel()->selectedRows();
        return rows.isEmpty() ? 0 : rows.first().row() + 1;
    }
    // The tests treat the scroll value as the 0-based index of the first visible item.
    int topRow() { return view.verticalScrollBar()->value(); }
    // An item counts as fully visible only when its whole rectangle lies inside the viewport.
    bool fullyVisible(int position) { return view.viewport()->rect().contains(view.visualRect(index(position))); }

    // Members are built in declaration order, so list and pointer exist before view takes
    // references to them and outlive it on destruction.
    FileList list;
    FakePointer pointer;
    FileListView view{list, pointer};
    // 330 lies between 305 and 364, the band in which dragScrollsByScreenRow expects no scrolling.
    int screenRow = 330;
    bool ok = false;
};

// Reading the pointer always throws, and setting it does nothing; clearList uses this to check
// that Clear List still runs after the busy check fails.
class PointerThatFails : public WindowPointer
{
public:
    Pointer pointer() const override { throw Failure(QStringLiteral("Object required")); }
    void setPointer(Pointer) override {}
};

// This handler accepts any data carrying URLs and only records them, so dropsGoToTheHandler can
// check that the list itself appends nothing.
class RecordingDropHandler : public FileDropHandler
{
public:
    bool acceptsDrag(const QMimeData &data) const override { return data.hasUrls(); }
    void drop(const QMimeData &data) override { dropped.append(data.urls()); }
    QList<QUrl> dropped;
};

} // namespace

// The widget tests use the real FileListView driven by QTest mouse and key events through the
// Shown helper.
class TestFileList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void isInFileListComparesExactly_data();
    void isInFileListComparesExactly();

    void viewShowsOneColumnThatWidensPastTheEdge();

    void dragRowByRowCarriesThePath();
    void dragJumpSwapsTwoItemsOnly();
    void dragOverATwinChangesNothing();
    void movesAfterReleaseOnlySetTheWindowPointer();
    void dragScrollsByScreenRow_data();
    void dragScrollsByScreenRow();
    void listPointerFollowsClickAndRelease_data();
    void listPointerFollowsClickAndRelease();

    void removal_data();
    void removal();
    void removedItemStopsBeingDragged();

    void clearList_data();
    void clearList();

    void dropsGoToTheHandler();

private:
    // The folder is kept so tests that point the program at a temporary folder can point it back
    // afterwards.
    QString m_projectFolder;
};

void TestFileList::initTestCase()
{
    // The program's own files, as the build copies them beside the program.
    m_projectFolder = QStringLiteral(QUELVARO_TEST_SOURCE_DIR "/../resources/program-folder");
    // The view loads drag.ico from the program folder, so the test stops here if the resource has
    // not been copied.
    QVERIFY(QFileInfo::exists(m_projectFolder + QStringLiteral("/drag.ico")));
    Main::SetProgramFolder(m_projectFolder);
}

// Each row gives the listed items, the searched path, and whether it should be found.
void TestFileList::isInFileListComparesExactly_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("found");

    const QStringList items{QStringLiteral("/v/A.webm"), QStringLiteral("/v/b.webm")};
    QTest::newRow("exact path") << items << QStringLiteral("/v/b.webm") << true;
    // The comparison is exact: letter case, blanks and doubled separators all make a path differ.
    QTest::newRow("other letter case") << items << QStringLiteral("/v/a.webm") << false;
    QTest::newRow("trailing blank") << items << QStringLiteral("/v/b.webm ") << false;
    QTest::newRow("doubled separator") << items << QStringLiteral("/v//b.webm") << false;
    QTest::newRow("empty list") << QStringList{} << QStringLiteral("/v/b.webm") << false;
}

void TestFileList::isInFileListComparesExactly()
{
    QFETCH(QStringList, items);
    QFETCH(QString, path);
    QFETCH(bool, found);
    FileList list;
    list.append(items);
    QCOMPARE(IsInFileList(list, path), found);
}

// The checks cover one header column with this text, 467 px wide inside a 520 px view. The view
// allows single selection, no editing and no sorting. Qt's own item dragging is off while the
// viewport accepts drops.
void TestFileList::viewShowsOneColumnThatWidensPastTheEdge()
{
    Shown s(numbered(3));
    QVERIFY(s.ok);
    QCOMPARE(s.view.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("WebM File(s)"));
    QCOMPARE(s.view.header()->count(), 1);
    QCOMPARE(s.view.columnWidth(0), 467);  // 7000 twips
    QCOMPARE(s.view.width(), 520);         // 7800 twips
    QCOMPARE(s.view.selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(s.view.editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(!s.view.isSortingEnabled());
    QVERIFY(!s.view.dragEnabled());
    QVERIFY(s.view.viewport()->acceptDrops());
    QCOMPARE(s.view.toolTip(), QStringLiteral("Drag and drop files here. Double-click item to remove it. "
                                              "Move | line to right and out of window to reveal full names."));
    // A 467 px column fits in the 520 px view, so at first there is nothing to scroll sideways.
    QCOMPARE(s.view.horizontalScrollBar()->maximum(), 0);

    // Drag the divider at the column's right end well past the list's edge.
    QHeaderView *header = s.view.header();
    // The last pixel of the section is its divider, so pressing there starts a resize rather than
    // a click.
    const int divider = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(divider, y));
    QTest::mouseMove(header->viewport(), QPoint(divider + 200, y));
    QTest::mouseMove(header->viewport(), QPoint(divider + 400, y));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(divider + 400, y));
    // The column grows by exactly the 400 px the mouse moved.
    QCOMPARE(s.view.columnWidth(0), 467 + 400);
    // The scroll range updates after layout, so the check is retried until it holds.
    QTRY_VERIFY(s.view.horizontalScrollBar()->maximum() > 0);

    // Emptying the list keeps the width the user gave the column.
    ScriptedMessages messages;
    // Clear List empties the items but not the column width.
    PushButton7_Click(s.list, s.pointer, messages);
    QCOMPARE(s.list.count(), 0);
    QCOMPARE(s.view.columnWidth(0), 467 + 400);
}

// Pressing item 3 and moving up one row at a time carries the path along, swapping with each
// neighbour in turn. The selection and the dragged position follow it to 1, and release ends the
// mouse-down state.
void TestFileList::dragRowByRowCarriesThePath()
{
    Shown s(numbered(5));
    QVERIFY(s.ok);
    s.press(3);
    s.moveTo(2);
    s.moveTo(1);
    s.release(1);
    QCOMPARE(s.list.items(), (QStringList{QStringLiteral("/v/3.webm"), QStringLiteral("/v/1.webm"),
                                          QStringLiteral("/v/2.webm"), QStringLiteral("/v/4.webm"),
                                          QStringLiteral("/v/5.webm")}));
    QCOMPARE(s.selected(), 1);
    QCOMPARE(s.view.editing().draggedItem(), 1);
    QVERIFY(!s.view.editing().listMouseDown());
}

// A move across several rows swaps the pressed item with the target only, so the order is
// 4,2,3,1,5 rather than a rotation.
void TestFileList::dragJumpSwapsTwoItemsOnly()
{
    Shown s(numbered(5));
    QVERIFY(s.ok);
    s.press(1);
    s.moveTo(4);
    QCOMPARE(s.list.items(), (QStringList{QStringLiteral("/v/4.webm"), QStringLiteral("/v/2.webm"),
                                          QStringLiteral("/v/3.webm"), QStringLiteral("/v/1.webm"),
                                          QStringLiteral("/v/5.webm")}));
    QCOMPARE(s.selected(), 4);
    // Back onto the row of origin: the two swap back.
    s.moveTo(1);
    QCOMPARE(s.list.items(), numbered(5));
    s.release(1);
}

// Rows 1 and 2 hold the same path.
void TestFileList::dragOverATwinChangesNothing()
{
    const QStringList items{QStringLiteral("/v/x.webm"), QStringLiteral("/v/x.webm"), QStringLiteral("/v/y.webm")};
    Shown s(items);
    QVERIFY(s.ok);
    s.press(1);
    // Moving onto the twin leaves the list as it is, and the selection and the dragged position
    // stay at 1.
    s.moveTo(2);
    QCOMPARE(s.list.items(), items);
    QCOMPARE(s.selected(), 1);
    QCOMPARE(s.view.editing().draggedItem(), 1);
    // The dragged item is still the first one.
    s.moveTo(3);
    // The next move swaps positions 1 and 3, and the selection moves to 3.
    QCOMPARE(s.list.items(), (QStringList{QStringLiteral("/v/y.webm"), QStringLiteral("/v/x.webm"),
                                          QStringLiteral("/v/x.webm")}));
    QCOMPARE(s.selected(), 3);
    s.release(3);
}

// After release, moves over other items reorder nothing and only set the window pointer back to
// Default, even from Custom.
void TestFileList::movesAfterReleaseOnlySetTheWindowPointer()
{
    Shown s(numbered(5));
    QVERIFY(s.ok);
    s.press(2);
    s.release(2);
    s.pointer.current = Pointer::Custom;
    s.moveTo(4);
    s.moveTo(1);
    QCOMPARE(s.list.items(), numbered(5));
    QCOMPARE(s.selected(), 2);
    QCOMPARE(s.pointer.current, Pointer::Default);

    // A busy pointer stays busy, also while an item is dragged.
    s.pointer.current = Pointer::Busy;
    s.pointer.history.clear();
    s.press(2);
    s.moveTo(3);
    s.release(3);
    // list.text is 1-based: the path pressed at 2 now sits at 3.
    QCOMPARE(s.list.text(3), QStringLiteral("/v/2.webm"));
    QCOMPARE(s.pointer.current, Pointer::Busy);
    // An empty history shows the pointer was never set during the press, drag or release.
    QVERIFY(s.pointer.history.isEmpty());
}

// Each row gives the edge being dragged onto, the scripted screen row, and the expected scroll. A
// screen row of 304 or less scrolls up on the top row, 365 or more scrolls down on the bottom row,
// and 305 to 364 leaves the view still. Nothing scrolls past the first or last item.
void TestFileList::dragScrollsByScreenRow_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("screenRow");
    QTest::addColumn<int>("scroll");  // rows the list moves: -1 up, +1 down, 0 none

    QTest::newRow("top row, 304") << QStringLiteral("top") << 304 << -1;
    QTest::newRow("top row, 305") << QStringLiteral("top") << 305 << 0;
    QTest::newRow("top row, 364") << QStringLiteral("top") << 364 << 0;
    QTest::newRow("top row, 0") << QStringLiteral("top") << 0 << -1;
    QTest::newRow("bottom row, 365") << QStringLiteral("bottom") << 365 << 1;
    QTest::newRow("bottom row, 364") << QStringLiteral("bottom") << 364 << 0;
    QTest::newRow("bottom row, 305") << QStringLiteral("bottom") << 305 << 0;
    QTest::newRow("first item, 304") << QStringLiteral("first") << 304 << 0;
    QTest::newRow("last item, 365") << QStringLiteral("last") << 365 << 0;
}

void TestFileList::dragScrollsByScreenRow()
{
    QFETCH(QString, where);
    QFETCH(int, screenRow);
    QFETCH(int, scroll);

    Shown s(numbered(40));
    QVERIFY(s.ok);
    // The top and bottom rows start scrolled to 10 so the view can move both ways. The "last" row
    // starts at the end, and the "first" row stays at 0.
    if (where == QLatin1String("top") || where == QLatin1String("bottom"))
        s.view.verticalScrollBar()->setValue(10);
    else if (where == QLatin1String("last"))
        s.view.verticalScrollBar()->setValue(s.view.verticalScrollBar()->maximum());
    const int top = s.topRow() + 1;  // first visible position
    int last = top;                   // last fully visible position
    // last is extended while the next item is fully visible, so it ends on the last fully visible
    // position.
    while (last < s.list.count() && s.fullyVisible(last + 1))
        ++last;
    // The drag needs at least four fully visible rows.
    QVERIFY(last > top + 2);

    // From the neighbour inside the visible rows onto the edge row.
    int target = top;
    int from = top + 1;
    if (where == QLatin1String("bottom") || where == QLatin1String("last")) {
        target = last;
        from = last - 1;
    }
    if (where == QLatin1String("last"))
        QCOMPARE(target, s.list.count());
    if (where == QLatin1String("first"))
        QCOMPARE(target, 1);

    const int before = s.topRow();
    s.screenRow = screenRow;
    s.press(from);
    s.moveTo(target);
    // The move swaps whether or not the view scrolls.
    QCOMPARE(s.list.text(target), QStringLiteral("/v/%1.webm").arg(from));  // the move swapped
    // The view moves by exactly one row, and the row beyond the target becomes fully visible.
    QCOMPARE(s.topRow(), before + scroll);
    if (scroll != 0)
        QVERIFY(s.fullyVisible(target + scroll));
    s.release(target);
}

void TestFileList::listPointerFollowsClickAndRelease_data()
{
    QTest::addColumn<QByteArray>("picture");  // empty: no drag.ico
    QTest::addColumn<bool>("dragPicture");

    // The first row uses the real resource bytes.
    QFile own(QStringLiteral(QUELVARO_TEST_SOURCE_DIR "/../resources/program-folder/drag.ico"));
    QVERIFY(own.open(QIODevice::ReadOnly));
    QTest::newRow("the program's drag.ico") << own.readAll() << true;
    QTest::newRow("no drag.ico") << QByteArray() << false;
    // Bytes that are not a picture fall back to the plain arrow, just as a missing file does.
    QTest::newRow("drag.ico that is no picture") << QByteArray("not an icon at all") << false;
}

void TestFileList::listPointerFollowsClickAndRelease()
{
    QFETCH(QByteArray, picture);
    QFETCH(bool, dragPicture);

    TestFolder folder;
    if (!picture.isEmpty())
        folder.write(QStringLiteral("drag.ico"), picture);
    // The program folder is switched before Shown is built, so the view looks for drag.ico here.
    // It is set back at the end for the later tests.
    Main::SetProgramFolder(folder.path());

    Shown s(numbered(3));
    QVERIFY(s.ok);
    // Without WA_SetCursor the viewport shows its default cursor until an item is pressed.
    QVERIFY(!s.viewport()->testAttribute(Qt::WA_SetCursor));  // the list's default until an item click
    s.press(2);
    // While the mouse is down the cursor is the drag.ico bitmap when it loaded, and the arrow
    // otherwise.
    QCOMPARE(s.viewport()->cursor().shape(), dragPicture ? Qt::BitmapCursor : Qt::ArrowCursor);
    s.release(2);
    // Release always goes back to the arrow.
    QCOMPARE(s.viewport()->cursor().shape(), Qt::ArrowCursor);

    Main::SetProgramFolder(m_projectFolder);
}

void TestFileList::removal_data()
{
    // Each row gives the user action, whether the pointer is busy, the selected position (0 for
    // none), the number of items, and the list expected afterwards.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("selected");  // 0: none
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");

    const QStringList five = numbered(5);
    const QStringList withoutThird{QStringLiteral("/v/1.webm"), QStringLiteral("/v/2.webm"),
                                   QStringLiteral("/v/4.webm"), QStringLiteral("/v/5.webm")};
    // Delete, Shift+Delete and a double click on the item each remove the selected item.
    QTest::newRow("Delete, third of five") << QStringLiteral("Delete") << false << 3 << 5 << withoutThird;
    QTest::newRow("Shift+Delete") << QStringLiteral("Shift+Delete") << false << 3 << 5 << withoutThird;
    QTest::newRow("double click, third of five") << QStringLiteral("DoubleClick") << false << 3 << 5 << withoutThird;
    // A busy pointer blocks removal by both the key and the double click.
    QTest::newRow("Delete while busy") << QStringLiteral("Delete") << true << 3 << 5 << five;
    QTest::newRow("double click while busy") << QStringLiteral("DoubleClick") << true << 3 << 5 << five;
    // Backspace does not remove anything.
    QTest::newRow("Backspace") << QStringLiteral("Backspace") << false << 3 << 5 << five;
    // "." has the number 46 that Delete has on Windows.
    QTest::newRow("full stop") << QStringLiteral("Period") << false << 3 << 5 << five;
    // Delete with no selection and a double click below the items both leave the list unchanged.
    QTest::newRow("Delete, nothing selected") << QStringLiteral("Delete") << false << 0 << 5 << five;
    QTest::newRow("double click below the items") << QStringLiteral("DoubleClick") << false << 0 << 5 << five;
    // With an empty list both actions simply leave it empty.
    QTest::newRow("Delete, empty list") << QStringLiteral("Delete") << false << 0 << 0 << QStringList{};
    QTest::newRow("double click, empty list") << QStringLiteral("DoubleClick") << false << 0 << 0 << QStringList{};
}

void TestFileList::removal()
{
    QFETCH(QString, action);
    QFETCH(bool, busy);
    QFETCH(int, selected);
    QFETCH(int, count);
    QFETCH(QStringList, expected);

    Shown s(numbered(count));
    QVERIFY(s.ok);
    // Key clicks go to the view, so it needs focus.
    s.view.setFocus();
    if (selected > 0)
        s.view.setCurrentIndex(s.index(selected));
    else
        s.view.selectionModel()->clear();
    if (busy)
        s.pointer.current = Pointer::Busy;

    if (action == QLatin1String("DoubleClick")) {
        // With no selection, the double click lands near the bottom of the viewport, away from the
        // items.
        const QPoint at = selected > 0 ? s.centre(selected) : QPoint(10, s.viewport()->height() - 5);
        QTest::mouseDClick(s.viewport(), Qt::LeftButton, {}, at);
    } else if (action == QLatin1String("Delete")) {
        QTest::keyClick(&s.view, Qt::Key_Delete);
    } else if (action == QLatin1String("Shift+Delete")) {
        QTest::keyClick(&s.view, Qt::Key_Delete, Qt::ShiftModifier);
    } else if (action == QLatin1String("Backspace")) {
        QTest::keyClick(&s.view, Qt::Key_Backspace);
    } else if (action == QLatin1String("Period")) {
        QTest::keyClick(&s.view, Qt::Key_Period);
    }
    QCOMPARE(s.list.items(), expected);
}

void TestFileList::removedItemStopsBeingDragged()
{
    Shown s(numbered(5));
    QVERIFY(s.ok);
    s.view.setFocus();
    s.press(3);
    // The press on item 3 makes it the dragged item.
    QCOMPARE(s.view.editing().draggedItem(), 3);

    // An item above goes: the dragged item follows its path.
    s.list.remove(1);
    // Removing the item above shifts the dragged item up, from 3 to 2.
    QCOMPARE(s.view.editing().draggedItem(), 2);
    QCOMPARE(s.list.text(2), QStringLiteral("/v/3.webm"));

    // The dragged item itself goes: the drag does nothing any more.
    QTest::keyClick(&s.view, Qt::Key_Delete);
    // The selected item, which is also the dragged one, is gone, so the dragged position drops to
    // 0.
    QCOMPARE(s.view.editing().draggedItem(), 0);
    const QStringList left = s.list.items();
    s.moveTo(1);
    s.moveTo(3);
    // With no dragged item, later moves reorder nothing.
    QCOMPARE(s.list.items(), left);
    s.release(3);

    // The next item click drags again; "Clear List" ends that too.
    s.press(1);
    QCOMPARE(s.view.editing().draggedItem(), 1);
    ScriptedMessages messages;
    PushButton7_Click(s.list, s.pointer, messages);
    // Clear List also resets the dragged position to 0.
    QCOMPARE(s.view.editing().draggedItem(), 0);
    s.release(1);
}

void TestFileList::clearList_data()
{
    QTest::addColumn<QString>("pointer");
    QTest::addColumn<int>("countAfter");
    QTest::addColumn<QStringList>("errors");

    // Each row gives the pointer's state, the item count afterwards, and the expected starts of
    // any error texts.
    QTest::newRow("default pointer") << QStringLiteral("default") << 0 << QStringList{};
    QTest::newRow("busy pointer") << QStringLiteral("busy") << 3 << QStringList{};
    // When reading the pointer throws, the error is reported with its text and the handler's
    // location, and the list is still emptied.
    QTest::newRow("busy test fails: reported, still cleared")
        << QStringLiteral("failing") << 0
        << QStringList{QStringLiteral("Object required\r\nin Quelvaro2021/08/31.Form1.PushButton7_Click at line 100\r\r"
                                      "Please email screenshot of this message to ")};
}

void TestFileList::clearList()
{
    QFETCH(QString, pointer);
    QFETCH(int, countAfter);
    QFETCH(QStringList, errors);

    FileList list;
    list.append(numbered(3));
    FakePointer fake;
    fake.current = pointer == QLatin1String("busy") ? Pointer::Busy : Pointer::Default;
    PointerThatFails failing;
    // The click gets either the failing pointer or the fake one; the fake is always built so the
    // history check below can run.
    WindowPointer &windowPointer = pointer == QLatin1String("failing") ? static_cast<WindowPointer &>(failing)
                                                                       : static_cast<WindowPointer &>(fake);
    ScriptedMessages messages;

    PushButton7_Click(list, windowPointer, messages);

    QCOMPARE(list.count(), countAfter);
    QCOMPARE(messages.shown.size(), errors.size());
    for (int i = 0; i < errors.size(); ++i)
        QVERIFY2(messages.errors().value(i).startsWith(errors.at(i)), qPrintable(messages.errors().value(i)));
    // Clear List only reads the pointer and never sets it.
    QVERIFY(fake.history.isEmpty());
}

// The view passes both the accept decision and the drop itself to whatever handler it was given.
void TestFileList::dropsGoToTheHandler()
{
    Shown s(numbered(1));
    QVERIFY(s.ok);
    RecordingDropHandler handler;
    s.view.setDropHandler(&handler);

    QMimeData text;
    text.setText(QStringLiteral("just text"));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/v/dropped.webm"))});
    const QPoint at = s.centre(1);

    QDragEnterEvent refused(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s.viewport(), &refused);
    // Text without URLs is refused on entering and again on moving.
    QVERIFY(!refused.isAccepted());
    QDragMoveEvent refusedMove(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s.viewport(), &refusedMove);
    QVERIFY(!refusedMove.isAccepted());

    QDragEnterEvent accepted(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s.viewport(), &accepted);
    QVERIFY(accepted.isAccepted());
    // The drop follows the accepted enter event directly, without a move event in between.
    QDropEvent drop(QPointF(at), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(s.viewport(), &drop);
    QCOMPARE(handler.dropped, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/v/dropped.webm"))});
    // The list itself appends nothing: that is the handler's part.
    QCOMPARE(s.list.count(), 1);
}

// The widgets need a full GUI application, so this uses QTEST_MAIN rather than the GUI-less form.
QTEST_MAIN(TestFileList)
#include "tst_filelist.moc"
