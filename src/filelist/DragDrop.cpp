#include "DragDrop.h"

bool ListDropHandler::acceptsDrag(const QMimeData &) const { return false; }
void ListDropHandler::drop(const QMimeData &) {}
