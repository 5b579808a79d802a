/*
 * Implements the list's handlers on FileList and the ListControl interface. A press marks the
 * mouse as down, and an item click records the selected item as a persistent index. Each later
 * move while the button is down swaps the dragged item's text with the hit item's, so the dragged
 * path walks through the list. The control reports selection, scrolling and the pointer's screen
 * row. A busy window pointer blocks both clearing and removal.
 */
#include "ListEditing.h"

#include "FileList.h"
#include "common/ErrorReport.h"
#include "common/Services.h"

void PushButton7_Click(FileList &list, WindowPointer &pointer, MessageService &messages)
{
    ErrorReport report(messages, QStringLiteral("Form1.PushButton7_Click"));
    // A busy pointer means a scan or a batch is working through the list.
    if (!report.test(100, [&] { return !pointer.isBusy(); }))
        return;
    report.run(102, [&] { list.clear(); });
}

ListEditing::ListEditing(FileList &list, WindowPointer &windowPointer, ListControl &control)
    : m_list(list), m_windowPointer(windowPointer), m_control(control)
{
}

int ListEditing::draggedItem() const
{
    // An index into any other model counts as no dragged item.
    if (!m_draggedItem.isValid() || m_draggedItem.model() != &m_list)
        return 0;
    return m_draggedItem.row() + 1;
}

void ListEditing::ListView1_MouseDown()
{
    m_listMouseDown = true;
}

void ListEditing::ListView1_ItemClick()
{
    m_control.setListPointer(ListPointer::Drag);
    const int selected = m_control.selectedItem();
    // With nothing selected the dragged item becomes invalid, so moves do nothing.
    m_draggedItem = selected >= 1 ? QPersistentModelIndex(m_list.index(selected - 1)) : QPersistentModelIndex();
}

void ListEditing::ListView1_MouseMove(int hitItem)
{
    // Each move over the list sets the window pointer back to default unless a scan or batch has
    // made it busy.
    if (!m_windowPointer.isBusy())
        m_windowPointer.setPointer(Pointer::Default);
    if (!m_listMouseDown)
        return;
    const int dragged = draggedItem();
    if (hitItem < 1 || hitItem > m_list.count() || dragged == 0)
        return;
    const QString draggedText = m_list.text(dragged);
    const QString hitText = m_list.text(hitItem);
    // Also covers the dragged item itself and any twin of its path.
    if (hitText == draggedText)
        return;

    // The texts trade places while the rows stay put. Dragging item 2 straight onto item 4 swaps 2
    // and 4 and leaves 3 alone. The dragged index then moves to 4.
    m_list.setText(dragged, hitText);
    m_list.setText(hitItem, draggedText);
    m_control.selectItem(hitItem);
    m_draggedItem = QPersistentModelIndex(m_list.index(hitItem - 1));

    // The bounds are rows of the screen, not of the list.
    const int row = m_control.pointerScreenRow();
    // With the pointer at screen row 300 over item 5, item 4 is scrolled into view. Over item 1
    // nothing scrolls.
    if (row <= ScrollUpRow && hitItem > 1)
        m_control.scrollIntoView(hitItem - 1);
    else if (row >= ScrollDownRow && hitItem < m_list.count())
        m_control.scrollIntoView(hitItem + 1);
}

void ListEditing::ListView1_MouseUp()
{
    // Release ends the drag, but the dragged index stays until the next item click.
    m_listMouseDown = false;
    m_control.setListPointer(ListPointer::Arrow);
}

void ListEditing::ListView1_KeyDown(int key)
{
    if (key == Qt::Key_Delete)
        removeSelectedItem();
}

void ListEditing::ListView1_DblClick()
{
    removeSelectedItem();
}

void ListEditing::removeSelectedItem()
{
    // A removal while busy could pull an item from under a running scan or batch.
    if (m_windowPointer.isBusy() || m_list.isEmpty())
        return;
    const int selected = m_control.selectedItem();
    if (selected >= 1 && selected <= m_list.count())
        m_list.remove(selected);
}
