#pragma once
#include "FileDropHandler.h"

#include <QString>

class FileList;
class MessageService;

// Files and folders dropped onto the list.
class ListDropHandler : public FileDropHandler
{
public:
    ListDropHandler(FileList &list, MessageService &messages) : m_list(list), m_messages(messages) {}
    bool acceptsDrag(const QMimeData &data) const override;
    void drop(const QMimeData &data) override;

private:
    // Appends the files of a dropped folder's tree, every name, level by level.
    void addFolder(const QString &path);

    FileList &m_list;
    MessageService &m_messages;
};
