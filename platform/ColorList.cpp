// The colour list's named colours, shared by the colour box and the command line (no Qt).

#include "platform/ColorList.h"

#include <algorithm>

#include "platform/AsciiCase.h"

namespace velliton {
namespace {

constexpr NamedColor kNamedColors[] = {
    {"Black", 0x000000},
    {"Maroon", 0x000080},
    {"Green", 0x008000},
    {"Olive", 0x008080},
    {"Navy", 0x800000},
    {"Purple", 0x800080},
    {"Teal", 0x808000},
    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},
    {"Lime", 0x00FF00},
    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},
    {"Money Green", 0xC0DCC0},
    {"Sky Blue", 0xF0CAA6},
    {"Cream", 0xF0FBFF},
    {"Medium Gray", 0xA4A0A0},
    {"Active Border", SystemColor(10)},
    {"Active Caption", SystemColor(2)},
    {"Application Workspace", SystemColor(12)},
    {"Background", SystemColor(1)},
    {"Button Face", SystemColor(15)},
    {"Button Highlight", SystemColor(20)},
    {"Button Shadow", SystemColor(16)},
    {"Button Text", SystemColor(18)},
    {"Caption Text", SystemColor(9)},
    {"Gradient Active Caption", SystemColor(27)},
    {"Gradient Inactive Caption", SystemColor(28)},
    {"Gray Text", SystemColor(17)},
    {"Highlight Background", SystemColor(13)},
    {"Highlight Text", SystemColor(14)},
    {"Hot Light", SystemColor(26)},
    {"Inactive Border", SystemColor(11)},
    {"Inactive Caption", SystemColor(3)},
    {"Inactive Caption Text", SystemColor(19)},
    {"Info Background", SystemColor(24)},
    {"Info Text", SystemColor(23)},
    {"Menu Background", SystemColor(4)},
    {"Menu Bar", SystemColor(30)},
    {"Menu Highlight", SystemColor(29)},
    {"Menu Text", SystemColor(7)},
    {"Scroll Bar", SystemColor(0)},
    {"3D Dark Shadow", SystemColor(21)},
    {"3D Light", SystemColor(22)},
    {"Window Background", SystemColor(5)},
    {"Window Frame", SystemColor(6)},
    {"Window Text", SystemColor(8)},
};

}  // namespace

std::span<const NamedColor> NamedColors() { return kNamedColors; }

std::optional<TColor> NamedColorValue(std::string_view name)
{
    for (const NamedColor &entry : kNamedColors) {
        const std::string_view entryName = entry.name;
        if (EqualsIgnoringAsciiCase(entryName, name))
            return entry.value;
    }
    return std::nullopt;
}

}  // namespace velliton
