// Colour values and the desktop scheme's system colours (no Qt).

#include "platform/SysColors.h"

namespace velliton {
namespace {

constexpr SysColorTable kClassic = {
    0x00C8C8C8,  //  0 scroll bar
    0x00A56E3A,  //  1 desktop background
    0x006A240A,  //  2 active caption
    0x00808080,  //  3 inactive caption
    0x00C8D0D4,  //  4 menu background
    0x00FFFFFF,  //  5 window background
    0x00000000,  //  6 window frame
    0x00000000,  //  7 menu text
    0x00000000,  //  8 window text
    0x00FFFFFF,  //  9 caption text
    0x00C8D0D4,  // 10 active border
    0x00C8D0D4,  // 11 inactive border
    0x00808080,  // 12 application workspace
    0x006A240A,  // 13 highlight background
    0x00FFFFFF,  // 14 highlight text
    0x00C8D0D4,  // 15 button face
    0x00808080,  // 16 button shadow
    0x00808080,  // 17 gray text
    0x00000000,  // 18 button text
    0x00C8D0D4,  // 19 inactive caption text
    0x00FFFFFF,  // 20 button highlight
    0x00404040,  // 21 3D dark shadow
    0x00C8D0D4,  // 22 3D light
    0x00000000,  // 23 info text
    0x00E1FFFF,  // 24 info background
    0x00B5B5B5,  // 25 (unused by the desktop)
    0x00800000,  // 26 hot light
    0x00F0CAA6,  // 27 gradient active caption
    0x00C0C0C0,  // 28 gradient inactive caption
    0x00C56A31,  // 29 menu highlight
    0x00D8E9EC,  // 30 menu bar
};

SysColorTable g_current = kClassic;

}  // namespace

const SysColorTable &ClassicSysColors() { return kClassic; }

void SetSysColorTable(const SysColorTable &table) { g_current = table; }

const SysColorTable &CurrentSysColorTable() { return g_current; }

TColor GetSysColor(int index)
{
    if (index < 0 || index >= kSysColorCount)
        return 0;
    return g_current[static_cast<std::size_t>(index)];
}

TColor ColorToRGB(TColor color)
{
    return IsSystemColor(color) ? GetSysColor(color & 0xFF) : color;
}

}  // namespace velliton
