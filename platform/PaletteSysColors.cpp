// The desktop's colour scheme, read from a Qt palette.

#include "platform/PaletteSysColors.h"

#include <QApplication>
#include <QPalette>

#include "platform/QtColor.h"

namespace velliton {
namespace {

struct PaletteRole {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr PaletteRole kPaletteRoles[] = {
    {5, QPalette::Active, QPalette::Base},             // window background
    {8, QPalette::Active, QPalette::WindowText},       // window text
    {13, QPalette::Active, QPalette::Highlight},       // highlight background
    {14, QPalette::Active, QPalette::HighlightedText}, // highlight text
    {15, QPalette::Active, QPalette::Button},          // button face
    {16, QPalette::Active, QPalette::Dark},            // button shadow
    {17, QPalette::Disabled, QPalette::Text},          // gray text
    {18, QPalette::Active, QPalette::ButtonText},      // button text
    {20, QPalette::Active, QPalette::Light},           // button highlight
    {21, QPalette::Active, QPalette::Shadow},          // 3D dark shadow
    {22, QPalette::Active, QPalette::Midlight},        // 3D light
    {23, QPalette::Active, QPalette::ToolTipText},     // info text
    {24, QPalette::Active, QPalette::ToolTipBase},     // info background
    {26, QPalette::Active, QPalette::Link},            // hot light
};

}  // namespace

SysColorTable SysColorsFromPalette(const QPalette &palette)
{
    SysColorTable table = ClassicSysColors();
    for (const PaletteRole &entry : kPaletteRoles)
        table[static_cast<std::size_t>(entry.index)] = FromQColor(palette.color(entry.group, entry.role));
    return table;
}

void InstallPaletteSysColors() { SetSysColorTable(SysColorsFromPalette(QApplication::palette())); }

}  // namespace velliton
