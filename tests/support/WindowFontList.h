#pragma once

// The font list the window tests give the main window, in place of this
// machine's fonts.

#include <string>
#include <vector>

namespace velliton::testing {

// A font list for the window's test seam that holds the font the layout was
// drawn for, so that the font boxes start with it whatever this machine has
// installed, as the command line's start styles do.
inline const std::vector<std::string> kFontsWithTheWindowsFont = {"Arial", "Default", "MS Sans Serif", "Tahoma"};

}  // namespace velliton::testing
