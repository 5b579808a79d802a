/*
 * Shows the main window and returns the event loop's exit code.
 */
#include "app/Form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Form1 window;
    window.show();
    return application.exec();
}
