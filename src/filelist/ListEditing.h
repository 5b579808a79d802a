#pragma once
#include <QPersistentModelIndex>

class FileList;
class MessageService;
class WindowPointer;

// "Clear List": removes every item unless the window's pointer is busy.
void PushButton7_Click(FileList &list, WindowPointer &pointer, MessageService &messages);

// The list control's own mouse pointer, apart from the window's pointer:
// the control's default until the first item click, the picture of
// "drag.ico" from an item click until the next release, the standard arrow
// after a release.
enum class ListPointer { Default, Drag, Arrow };

// What the list's handlers need of the list control (ListView1). The widget
// supplies it; positions count from 1, 0 stands for none.
class ListControl
{
public:
    virtual ~ListControl() = default;
    virtual int selectedItem() const = 0;
    virtual void selectItem(int position) = 0;
    // Scrolls the list so that the item becomes visible.
    virtual void scrollIntoView(int position) = 0;
    // The pointer's row on the screen in pixels, counted from the top of the
    // primary screen.
    virtual int pointerScreenRow() const = 0;
    virtual void setListPointer(ListPointer pointer) = 0;
};

// The list's own event handlers: removal by double click and by the Delete
// key, and reordering by dragging an item over the others. Holds the two
// members of the window that drive the drag, ListMouseDown and DraggedItem.
class ListEditing
{
public:
    ListEditing(FileList &list, WindowPointer &windowPointer, ListControl &control);

    // A move that swaps at this screen row or above shows the item above...
    static constexpr int ScrollUpRow = 304;
    // ...and at this row or below the item below.
    static constexpr int ScrollDownRow = 365;

    // Any button, anywhere on the list.
    void ListView1_MouseDown();
    // A press on an item: the drag pointer, and the selected item becomes the dragged one.
    void ListView1_ItemClick();
    // hitItem: the item under the pointer, 0 for none.
    void ListView1_MouseMove(int hitItem);
    void ListView1_MouseUp();
    // key: a Qt::Key; only Qt::Key_Delete removes.
    void ListView1_KeyDown(int key);
    void ListView1_DblClick();

    bool listMouseDown() const { return m_listMouseDown; }
    // The position of the dragged item; 0 when there is none or it was removed.
    int draggedItem() const;

private:
    void removeSelectedItem();

    FileList &m_list;
    WindowPointer &m_windowPointer;
    ListControl &m_control;
    bool m_listMouseDown = false;
    // Follows its item when others are removed; invalid once the item itself goes.
    QPersistentModelIndex m_draggedItem;
};
