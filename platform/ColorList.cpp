// The colour list's named colours, shared by the colour box and the command line (no Qt).

#include "platform/ColorList.h"

#include <algorithm>

#include "platform/AsciiCase.h"

// Marks the names for the window's translations (lupdate looks for this
// name); the program itself, the command line included, reads them as written.
#define QT_TRANSLATE_NOOP(context, text) text

namespace velliton {
namespace {

constexpr NamedColor kNamedColors[] = {
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Black"), 0x000000},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Maroon"), 0x000080},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Green"), 0x008000},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Olive"), 0x008080},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Navy"), 0x800000},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Purple"), 0x800080},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Teal"), 0x808000},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Gray"), 0x808080},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Silver"), 0xC0C0C0},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Red"), 0x0000FF},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Lime"), 0x00FF00},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Yellow"), 0x00FFFF},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Blue"), 0xFF0000},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Fuchsia"), 0xFF00FF},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Aqua"), 0xFFFF00},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "White"), 0xFFFFFF},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Money Green"), 0xC0DCC0},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Sky Blue"), 0xF0CAA6},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Cream"), 0xF0FBFF},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Medium Gray"), 0xA4A0A0},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Active Border"), SystemColor(10)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Active Caption"), SystemColor(2)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Application Workspace"), SystemColor(12)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Background"), SystemColor(1)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Button Face"), SystemColor(15)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Button Highlight"), SystemColor(20)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Button Shadow"), SystemColor(16)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Button Text"), SystemColor(18)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Caption Text"), SystemColor(9)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Gradient Active Caption"), SystemColor(27)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Gradient Inactive Caption"), SystemColor(28)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Gray Text"), SystemColor(17)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Highlight Background"), SystemColor(13)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Highlight Text"), SystemColor(14)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Hot Light"), SystemColor(26)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Inactive Border"), SystemColor(11)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Inactive Caption"), SystemColor(3)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Inactive Caption Text"), SystemColor(19)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Info Background"), SystemColor(24)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Info Text"), SystemColor(23)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Menu Background"), SystemColor(4)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Menu Bar"), SystemColor(30)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Menu Highlight"), SystemColor(29)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Menu Text"), SystemColor(7)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Scroll Bar"), SystemColor(0)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "3D Dark Shadow"), SystemColor(21)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "3D Light"), SystemColor(22)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Window Background"), SystemColor(5)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Window Frame"), SystemColor(6)},
    {QT_TRANSLATE_NOOP("velliton::ColorBox", "Window Text"), SystemColor(8)},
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
