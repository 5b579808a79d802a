#pragma once
#include <QCursor>
#include <QString>

class DesktopService;
class MessageService;
class QWidget;
class RandomSource;
class SkinEngine;

// The start-up procedures of module Main. None of them traps: a failure
// counts against the start-up step that called it.
namespace Main {

// The skin file beside the program: program folder + "/x/o.cjs".
QString SkinFilePath();
// The custom pointer's picture beside the program: program folder + "/HAND-M.CUR".
QString PointerPicturePath();

// When the skin file exists: the window and its option buttons, check boxes,
// frames and labels take the button-face colour, and the engine loads the
// skin and applies it to the window. Without the file nothing changes.
void ApplySkin(QWidget &window, SkinEngine &engine);

// The application title for a product name: the name is cut before its last
// blank, at least once, until it is at most 40 characters long. A name
// without a blank keeps its whole name, and cutting stops when no blank is
// left.
QString ApplicationTitleFor(const QString &productName);
// Sets the application title of every plain message box.
void SetApplicationTitle(MessageService &messages);

// About one start in a hundred hands the maker's home page to the desktop.
void MaybeOpenHomePage(RandomSource &random, DesktopService &desktop);
// The draw of MaybeOpenHomePage: integer part of r * 100, plus 1.
int DrawOneToHundred(double r);

// The user's desktop folder, or the home folder when there is no desktop
// folder, followed by the separator.
QString GetDefaultOutputFolder();

// Reads a cursor file (.cur) with its hot spot. Throws Failure when the file
// holds no readable pointer picture.
QCursor LoadPointerPicture(const QString &path);

} // namespace Main
