#pragma once

class FileList;
class MessageService;
class WindowPointer;

// "Clear List": removes every item unless the window's pointer is busy.
void PushButton7_Click(FileList &list, WindowPointer &pointer, MessageService &messages);
