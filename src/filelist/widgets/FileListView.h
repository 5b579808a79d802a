#pragma once
#include "filelist/ListEditing.h"

#include <QPoint>
#include <QTreeView>

#include <functional>

class FileDropHandler;
class FileList;
class WindowPointer;

// ListView1: the one-column list of source files. It only forwards the
// mouse and key notifications to ListEditing, which holds the logic, and
// hands data dragged over it to the drop handler.
class FileListView : public QTreeView, private ListControl
{
    Q_OBJECT

public:
    FileListView(FileList &list, WindowPointer &windowPointer, QWidget *parent = nullptr);
    void setDropHandler(FileDropHandler *handler) { m_dropHandler = handler; }

    // Where the pointer stands on the screen; QCursor::pos unless a test scripts it.
    using PointerPositionSource = std::function<QPoint()>;
    void setPointerPositionSource(PointerPositionSource source);

    ListEditing &editing() { return m_editing; }
    const ListEditing &editing() const { return m_editing; }

    static constexpr int TwipsPerPixel = 15;
    static constexpr int ColumnWidthTwips = 7000;
    static constexpr int ListWidthTwips = 7800;
    static int twipsToPixels(int twips);
    static QString toolTipText();
    // The picture of the list's drag pointer, beside the program.
    static QString dragIconPath();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int selectedItem() const override;
    void selectItem(int position) override;
    void scrollIntoView(int position) override;
    int pointerScreenRow() const override;
    void setListPointer(ListPointer pointer) override;

    FileList &m_list;
    WindowPointer &m_windowPointer;
    FileDropHandler *m_dropHandler = nullptr;
    ListEditing m_editing;
    PointerPositionSource m_pointerPosition;
};
