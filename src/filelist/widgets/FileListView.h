#pragma once
#include <QTreeView>

class FileDropHandler;
class FileList;
class WindowPointer;

// ListView1: the one-column list of source files.
class FileListView : public QTreeView
{
    Q_OBJECT

public:
    FileListView(FileList &list, WindowPointer &windowPointer, QWidget *parent = nullptr);
    void setDropHandler(FileDropHandler *handler) { m_dropHandler = handler; }

private:
    FileList &m_list;
    WindowPointer &m_windowPointer;
    FileDropHandler *m_dropHandler = nullptr;
};
