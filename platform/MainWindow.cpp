// The main window as the owner of message boxes and of what the desktop shows.

#include "platform/MainWindow.h"

#include <QPointer>
#include <QWidget>

namespace velliton {
namespace {

// A guarded pointer, so the reference drops to null when the window is
// destroyed instead of dangling.
QPointer<QWidget> g_mainWindow;

}  // namespace

QWidget *MainWindow() { return g_mainWindow.data(); }

void SetMainWindow(QWidget *window) { g_mainWindow = window; }

}  // namespace velliton
