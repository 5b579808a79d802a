#pragma once

class DialogService;
class FileList;
class MessageService;

// "Add WebM File(s)": picks files in the file-open dialog and appends them.
void PushButton1_Click(FileList &list, DialogService &dialogs, MessageService &messages);
