#pragma once

// Starts the program: the application, the real services, the user's
// settings store and the main window. Returns when the window is closed.
int RunQuelvaro(int argc, char *argv[]);
