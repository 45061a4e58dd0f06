#pragma once

// The main window as the owner of message boxes and of what the desktop shows.

class QWidget;

namespace velliton {

// The application's main window: the owner of message boxes and of whatever
// the desktop shows for a shell call. Set once at start-up; null before the
// window exists and again once it is gone.
QWidget *MainWindow();
void SetMainWindow(QWidget *window);

}  // namespace velliton
