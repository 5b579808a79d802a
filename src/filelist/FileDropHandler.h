#pragma once
class QMimeData;

// What the list does with data dragged over it and dropped onto it.
class FileDropHandler
{
public:
    virtual ~FileDropHandler() = default;
    // False refuses the data while it is dragged over the list (no-drop pointer).
    virtual bool acceptsDrag(const QMimeData &data) const = 0;
    virtual void drop(const QMimeData &data) = 0;
};
