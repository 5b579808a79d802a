#pragma once
#include <QString>

// The main window's progress bar as the batch and the process runner see it:
// a value (0 to 100 while idle; the last file of a batch may push it past 100)
// and a caption text whose idle value is "Progress Bar".
class ProgressDisplay
{
public:
    virtual ~ProgressDisplay() = default;
    virtual double value() const = 0;
    virtual void setValue(double value) = 0;
    virtual QString caption() const = 0;
    virtual void setCaption(const QString &caption) = 0;

    static QString idleCaption() { return QStringLiteral("Progress Bar"); }
};
