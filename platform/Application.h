#pragma once

#include <string>

#include "platform/SysColors.h"

class QPalette;
class QWidget;

namespace velliton {

// The application's main window: the owner of message boxes and of whatever
// the desktop shows for a shell call. Set once at start-up; null before the
// window exists and again once it is gone.
QWidget *MainWindow();
void SetMainWindow(QWidget *window);

// The application's title, the caption of its plain message boxes.
void SetApplicationTitle(const std::string &title);
std::string ApplicationTitle();

// The desktop colour scheme taken from a palette: the indices that have a
// palette role (button face, window, window text, highlight and so on) get
// the palette's colour, every other index keeps its classic colour.
SysColorTable SysColorsFromPalette(const QPalette &palette);

// Installs SysColorsFromPalette of the application's palette, so that swatches,
// preview and page agree with what the window itself is drawn in.
void InstallPaletteSysColors();

}  // namespace velliton
