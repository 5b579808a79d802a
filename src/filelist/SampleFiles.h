#pragma once
#include <QString>

class DesktopService;
class FileList;
class MessageService;
class SettingsStore;

// The sample clips beside the program. Their full paths are recorded once,
// joined by "|" and scrambled, under "Snapshot"; the "Load Sample/Example
// Files" button puts the recorded clips that still exist into the list.

// Records the sample clips beside the program under "Snapshot" (first start).
// Traps nothing: a failing write reaches the start-up step that called it.
void RegisterSampleFiles(SettingsStore &settings);
// Appends the recorded sample clips that exist and are not listed yet, then
// offers to open their folder.
void LoadSampleFiles(FileList &list, SettingsStore &settings, MessageService &messages, DesktopService &desktop);
// "Load Sample/Example Files".
void PushButton8_Click(FileList &list, SettingsStore &settings, MessageService &messages, DesktopService &desktop);

// The key that the recording and the loading use.
QString SampleListKey();
// The folder that holds the sample clips: program folder + separator + "Samples".
QString SampleFolder();

// The additive scrambler of the recorded list. It works on the UTF-8 bytes of
// the text, adding the codes of the key's letters in turn and wrapping by 255,
// and gives back one character per byte (Latin-1), so that the settings store
// keeps it as plain text. Every output code lies between 1 and 255.
QString ScrambleText(const QString &text, const QString &key);
// The reverse walk: each character's code (one that Latin-1 cannot carry
// counts as "?") less the key letter's code, wrapping by 255; the bytes are
// read back as UTF-8. Gives back what ScrambleText was given, for every text
// without a NUL character.
QString UnscrambleText(const QString &text, const QString &key);
