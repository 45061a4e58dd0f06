#pragma once

#include <memory>

class QApplication;

namespace velliton {

// Creates the application object. When no display can be opened, writes one
// line saying so to standard error and ends the process with status 1,
// where Qt on its own would abort.
std::unique_ptr<QApplication> CreateApplication(int &argc, char **argv);

// Title "Velliton", version, icon, and the desktop colour scheme from the
// application's palette. Runs once, before the main window is created.
void InitApplication();

}  // namespace velliton
