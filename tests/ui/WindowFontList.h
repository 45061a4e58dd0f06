#pragma once

#include <string>
#include <vector>

namespace velliton::testing {

// A font list for the window's test seam that holds the font the layout was
// drawn for, so that the font boxes start with it whatever this machine has
// installed.
inline const std::vector<std::string> kFontsWithTheWindowsFont = {"Arial", "Default", "MS Sans Serif", "Tahoma"};

}  // namespace velliton::testing
