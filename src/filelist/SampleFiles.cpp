#include "SampleFiles.h"

void RegisterSampleFiles(SettingsStore &) {}
void LoadSampleFiles(FileList &, SettingsStore &, MessageService &, DesktopService &) {}
void PushButton8_Click(FileList &, SettingsStore &, MessageService &, DesktopService &) {}
QString ScrambleText(const QString &text, const QString &) { return text; }
QString UnscrambleText(const QString &text, const QString &) { return text; }
