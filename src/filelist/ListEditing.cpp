#include "ListEditing.h"

void PushButton7_Click(FileList &, WindowPointer &, MessageService &) {}
