#include "FolderScan.h"

void PushButton3_Click(FileList &, WindowPointer &, SettingsStore &, DialogService &, MessageService &) {}
