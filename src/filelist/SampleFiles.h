#pragma once
#include <QString>

class DesktopService;
class FileList;
class MessageService;
class SettingsStore;

// Records the sample clips beside the program under "Snapshot" (first start).
void RegisterSampleFiles(SettingsStore &settings);
// Appends the recorded sample clips that exist and are not listed yet, then
// offers to open their folder.
void LoadSampleFiles(FileList &list, SettingsStore &settings, MessageService &messages, DesktopService &desktop);
// "Load Sample/Example Files".
void PushButton8_Click(FileList &list, SettingsStore &settings, MessageService &messages, DesktopService &desktop);

QString ScrambleText(const QString &text, const QString &key);
QString UnscrambleText(const QString &text, const QString &key);
