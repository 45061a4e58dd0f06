#pragma once

// The desktop's colour scheme, read from a Qt palette.

#include "platform/SysColors.h"

class QPalette;

namespace velliton {

// The desktop colour scheme taken from a palette: the indices that have a
// palette role (button face, window, window text, highlight and so on) get
// the palette's colour, every other index keeps its classic colour.
SysColorTable SysColorsFromPalette(const QPalette &palette);

// Installs SysColorsFromPalette of the application's palette, so that swatches,
// preview and page agree with what the window itself is drawn in.
void InstallPaletteSysColors();

}  // namespace velliton
