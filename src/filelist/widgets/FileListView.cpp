#include "FileListView.h"

#include "common/Main.h"
#include "filelist/FileDropHandler.h"
#include "filelist/FileList.h"

#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>

FileListView::FileListView(FileList &list, WindowPointer &windowPointer, QWidget *parent)
    : QTreeView(parent)
    , m_list(list)
    , m_windowPointer(windowPointer)
    , m_editing(list, windowPointer, *this)
    , m_pointerPosition([] { return QCursor::pos(); })
{
    setObjectName(QStringLiteral("ListView1"));
    setModel(&m_list);
    setToolTip(toolTipText());

    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

    // The divider at the right end of the header widens the column past the
    // list's edge; the list then scrolls sideways.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setSectionsMovable(false);
    header()->setSortIndicatorShown(false);
    header()->installEventFilter(this);
    setColumnWidth(0, twipsToPixels(ColumnWidthTwips));

    // The list never starts an outgoing drag; dropped files are the drop handler's.
    setDragEnabled(false);
    setDropIndicatorShown(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);

    // The window-pointer rule runs on every move, with or without a button.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void FileListView::setPointerPositionSource(PointerPositionSource source)
{
    m_pointerPosition = source ? std::move(source) : PointerPositionSource([] { return QCursor::pos(); });
}

int FileListView::twipsToPixels(int twips)
{
    return qRound(double(twips) / TwipsPerPixel);
}

QString FileListView::toolTipText()
{
    return QStringLiteral("Drag and drop files here. Double-click item to remove it. "
                          "Move | line to right and out of window to reveal full names.");
}

QString FileListView::dragIconPath()
{
    return Main::JoinPath(Main::ProgramFolder(), QStringLiteral("drag.ico"));
}

void FileListView::mousePressEvent(QMouseEvent *event)
{
    m_editing.ListView1_MouseDown();
    QTreeView::mousePressEvent(event);
    // The item click comes with the press, after the list has selected the
    // item, so that the moves of the same gesture drag it.
    if (indexAt(event->position().toPoint()).isValid())
        m_editing.ListView1_ItemClick();
}

void FileListView::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex hit = indexAt(event->position().toPoint());
    m_editing.ListView1_MouseMove(hit.isValid() ? hit.row() + 1 : 0);
    // While a button is held the drag decides the selection; the control's
    // own drag-selection and auto-scrolling would fight it.
    if (!m_editing.listMouseDown())
        QTreeView::mouseMoveEvent(event);
}

void FileListView::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeView::mouseReleaseEvent(event);
    m_editing.ListView1_MouseUp();
}

void FileListView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The control's own double-click handling (editing, expanding) is not used.
    event->accept();
    m_editing.ListView1_DblClick();
}

void FileListView::keyPressEvent(QKeyEvent *event)
{
    m_editing.ListView1_KeyDown(event->key());
    QTreeView::keyPressEvent(event);
}

void FileListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_dropHandler && event->mimeData() && m_dropHandler->acceptsDrag(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FileListView::dragMoveEvent(QDragMoveEvent *event)
{
    if (m_dropHandler && event->mimeData() && m_dropHandler->acceptsDrag(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void FileListView::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

void FileListView::dropEvent(QDropEvent *event)
{
    if (!m_dropHandler || !event->mimeData()) {
        event->ignore();
        return;
    }
    m_dropHandler->drop(*event->mimeData());
    event->acceptProposedAction();
}

bool FileListView::eventFilter(QObject *watched, QEvent *event)
{
    // The header is part of the list: moves over it set the window's pointer too.
    if (watched == header() && event->type() == QEvent::MouseMove && !m_editing.listMouseDown())
        m_editing.ListView1_MouseMove(0);
    return QTreeView::eventFilter(watched, event);
}

int FileListView::selectedItem() const
{
    const QModelIndexList rows = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    return rows.isEmpty() ? 0 : rows.first().row() + 1;
}

void FileListView::selectItem(int position)
{
    // Selecting must not scroll: only the drag's own scroll rule moves the list.
    const bool autoScrolling = hasAutoScroll();
    setAutoScroll(false);
    setCurrentIndex(m_list.index(position - 1));
    setAutoScroll(autoScrolling);
}

void FileListView::scrollIntoView(int position)
{
    scrollTo(m_list.index(position - 1), QAbstractItemView::EnsureVisible);
}

int FileListView::pointerScreenRow() const
{
    return m_pointerPosition().y();
}

void FileListView::setListPointer(ListPointer pointer)
{
    switch (pointer) {
    case ListPointer::Default:
        viewport()->unsetCursor();
        break;
    case ListPointer::Drag: {
        // Read afresh at every item click; a missing or unreadable picture
        // leaves the standard arrow.
        const QPixmap picture(dragIconPath());
        if (picture.isNull())
            viewport()->setCursor(Qt::ArrowCursor);
        else
            viewport()->setCursor(QCursor(picture));
        break;
    }
    case ListPointer::Arrow:
        viewport()->setCursor(Qt::ArrowCursor);
        break;
    }
}
