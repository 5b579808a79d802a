#include "Program.h"

#include "Form1.h"
#include "QtServices.h"
#include "common/SettingsStore.h"

#include <QApplication>

int RunQuelvaro(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QtMessageService messages;
    QtDialogService dialogs;
    QtDesktopService desktop;
    QtRandomSource random;
    QSettingsStore settings;

    Form1 window({messages, dialogs, desktop, random, settings});
    messages.setOwner(&window);
    dialogs.setOwner(&window);
    // Closing the window ends the program at once, also from inside a
    // handler that is pumping events.
    QObject::connect(&window, &Form1::unloaded, &application, [] { QCoreApplication::exit(0); });

    window.Form_Load();
    window.showCentred();
    return application.exec();
}
