#pragma once

class DialogService;
class FileList;
class MessageService;
class SettingsStore;
class WindowPointer;

// "Add All WebM File(s) In Folder".
void PushButton3_Click(FileList &list, WindowPointer &pointer, SettingsStore &settings, DialogService &dialogs,
                       MessageService &messages);
