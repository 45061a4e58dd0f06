#pragma once

// The two tab states' start values, shared by the window and the command line.

#include "page/TabStyle.h"

namespace velliton {

// The two tab states as the window's panels start and as the command line
// writes them unless an option says otherwise: white on sky blue for the
// non-selected tabs, black on teal for the selected one, both in the window's
// own font at 12 pixels, with no flag set.
inline constexpr char kStartFontName[] = "MS Sans Serif";
inline constexpr char kStartFontSize[] = "12";

inline TabStyle StartNonSelectedStyle()
{
    return {0x00F0CAA6 /* Sky Blue */, kStartFontName, kStartFontSize, 0x00FFFFFF /* White */, false, false, false};
}

inline TabStyle StartSelectedStyle()
{
    return {0x00808000 /* Teal */, kStartFontName, kStartFontSize, 0x00000000 /* Black */, false, false, false};
}

}  // namespace velliton
