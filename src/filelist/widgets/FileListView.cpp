#include "FileListView.h"

#include "filelist/FileList.h"

FileListView::FileListView(FileList &list, WindowPointer &windowPointer, QWidget *parent)
    : QTreeView(parent), m_list(list), m_windowPointer(windowPointer)
{
    setObjectName(QStringLiteral("ListView1"));
    setModel(&m_list);
}
