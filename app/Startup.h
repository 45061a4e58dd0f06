#pragma once

// Start-up: the process's signals and limits, the application object, and the window's run.

#include <memory>

class QApplication;

namespace velliton {

class TMain;

// Process-wide settings that every mode of the program needs; the first call
// in main, before any thread starts. SIGINT, SIGTERM and SIGHUP are blocked
// and taken through TerminationSignalFd, so that a save is never cut off
// half-way. SIGXFSZ is caught and dropped, so that writing past a file-size
// limit fails with EFBIG like any other write error and is reported, instead
// of killing the program. The programs it starts begin with neither.
void InitProcess();

// Creates the application object. When no display can be reached, writes one
// line saying so to standard error and ends the process with status 1; any
// other fatal error of creation ends it with status 1 after Qt's own
// messages, where Qt on its own would abort.
std::unique_ptr<QApplication> CreateApplication(int &argc, char **argv);

// Sets the title "Velliton", the version, the desktop entry's name and the
// icon, takes the system colours from the application's palette and loads
// the translations of the user's language (the window's only). Called
// once, after CreateApplication and before the main window is created.
void InitApplication();

// Shows the main window; a page file named by the first argument that Qt
// left (velliton FILE) is opened once the window shows, and a file that
// cannot be opened is told in a box over the window's start values.
void ShowMainWindow(TMain &main, int argc, char **argv);

// The program with its window, after InitProcess: the application object,
// InitApplication, the main window shown, then the event loop; returns the
// exit status, 128 + its number when a termination signal ended the window.
int RunApplication(int &argc, char **argv);

}  // namespace velliton
