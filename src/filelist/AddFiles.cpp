#include "AddFiles.h"

void PushButton1_Click(FileList &, DialogService &, MessageService &) {}
