#pragma once
#include <QString>

class FileList;
class ProgressDisplay;
class WindowPointer;

// What the conversion batch reads from and writes to the main window. The
// batch reads the list and the output options afresh for every file, so a
// change made while it runs applies from the next file on.
class BatchWindow
{
public:
    virtual ~BatchWindow() = default;

    virtual FileList &fileList() = 0;
    // "Save results to this folder:" with the folder text of Text1.
    virtual bool option1Selected() const = 0;
    // "Save results in folder of original file".
    virtual bool option2Selected() const = 0;
    virtual QString text1() const = 0;
    // The quality percentage, 1 to 100.
    virtual int sliderValue() const = 0;
    virtual ProgressDisplay &progress() = 0;
    virtual WindowPointer &pointer() = 0;
};
