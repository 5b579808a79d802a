#pragma once
#include "FileDropHandler.h"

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
    FileList &m_list;
    MessageService &m_messages;
};
