#pragma once
// A headless main window for the conversion batch: the list, the output
// options and a progress display and pointer that record what they are given.
#include "convert/BatchWindow.h"
#include "filelist/FileList.h"
#include "support/Doubles.h"

class BatchWindowDouble : public BatchWindow
{
public:
    FileList &fileList() override { return list; }
    bool option1Selected() const override { return option1; }
    bool option2Selected() const override { return option2; }
    QString text1() const override { return folder; }
    int sliderValue() const override { return quality; }
    ProgressDisplay &progress() override { return bar; }
    WindowPointer &pointer() override { return mouse; }

    FileList list;
    bool option1 = true;
    bool option2 = false;
    QString folder;
    int quality = 50;
    RecordingProgress bar;
    FakePointer mouse;
};
