// The colour list's named colours, shared by the colour box and the command line (no Qt).

#include "platform/ColorList.h"

#include <algorithm>
#include <cstdint>

#include "platform/AsciiCase.h"

// Marks the names for the window's translations (lupdate looks for this
// name); the program itself, the command line included, reads them as written.
#define QT_TRANSLATE_NOOP(context, text) text

namespace velliton {
namespace {

// The colour box's entries after "Custom...", in its order: 16 standard, 4 extended, then the
// system colours sorted by their English names, not by index. Values keep red in the low byte and
// blue in the high byte, so 0x0000FF is Red and 0xFF0000 is Blue. The system entries hold
// SystemColor(n) values rather than colours, so what they look like follows the desktop's scheme.
// Each name is the untranslated English text that the window's translations are looked up by.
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

// A colour written as CSS writes it, 0xRRGGBB, as the colour list holds it.
constexpr TColor rgb(std::uint32_t value)
{
    // Swaps the outer bytes so that CSS's 0xRRGGBB becomes the list's 0xBBGGRR, with green left in
    // place. For coral, 0xFF7F50 gives 0x50 << 16 = 0x500000, plus 0x7F00, plus 0xFF >> 0 after
    // the shift, which is 0x507FFF. The shift by 16 assumes the top byte is zero, as it is for
    // every entry here. Being constexpr, the whole CSS table is built at compile time.
    return static_cast<TColor>((value & 0xFF) << 16 | (value & 0xFF00) | value >> 16);
}

// The named colours of CSS Color 4, in its order.
constexpr NamedColor kCssColors[] = {
    {"aliceblue", rgb(0xF0F8FF)},
    {"antiquewhite", rgb(0xFAEBD7)},
    {"aqua", rgb(0x00FFFF)},
    {"aquamarine", rgb(0x7FFFD4)},
    {"azure", rgb(0xF0FFFF)},
    {"beige", rgb(0xF5F5DC)},
    {"bisque", rgb(0xFFE4C4)},
    {"black", rgb(0x000000)},
    {"blanchedalmond", rgb(0xFFEBCD)},
    {"blue", rgb(0x0000FF)},
    {"blueviolet", rgb(0x8A2BE2)},
    {"brown", rgb(0xA52A2A)},
    {"burlywood", rgb(0xDEB887)},
    {"cadetblue", rgb(0x5F9EA0)},
    {"chartreuse", rgb(0x7FFF00)},
    {"chocolate", rgb(0xD2691E)},
    {"coral", rgb(0xFF7F50)},
    {"cornflowerblue", rgb(0x6495ED)},
    {"cornsilk", rgb(0xFFF8DC)},
    {"crimson", rgb(0xDC143C)},
    {"cyan", rgb(0x00FFFF)},
    {"darkblue", rgb(0x00008B)},
    {"darkcyan", rgb(0x008B8B)},
    {"darkgoldenrod", rgb(0xB8860B)},
    {"darkgray", rgb(0xA9A9A9)},
    {"darkgreen", rgb(0x006400)},
    {"darkgrey", rgb(0xA9A9A9)},
    {"darkkhaki", rgb(0xBDB76B)},
    {"darkmagenta", rgb(0x8B008B)},
    {"darkolivegreen", rgb(0x556B2F)},
    {"darkorange", rgb(0xFF8C00)},
    {"darkorchid", rgb(0x9932CC)},
    {"darkred", rgb(0x8B0000)},
    {"darksalmon", rgb(0xE9967A)},
    {"darkseagreen", rgb(0x8FBC8F)},
    {"darkslateblue", rgb(0x483D8B)},
    {"darkslategray", rgb(0x2F4F4F)},
    {"darkslategrey", rgb(0x2F4F4F)},
    {"darkturquoise", rgb(0x00CED1)},
    {"darkviolet", rgb(0x9400D3)},
    {"deeppink", rgb(0xFF1493)},
    {"deepskyblue", rgb(0x00BFFF)},
    {"dimgray", rgb(0x696969)},
    {"dimgrey", rgb(0x696969)},
    {"dodgerblue", rgb(0x1E90FF)},
    {"firebrick", rgb(0xB22222)},
    {"floralwhite", rgb(0xFFFAF0)},
    {"forestgreen", rgb(0x228B22)},
    {"fuchsia", rgb(0xFF00FF)},
    {"gainsboro", rgb(0xDCDCDC)},
    {"ghostwhite", rgb(0xF8F8FF)},
    {"gold", rgb(0xFFD700)},
    {"goldenrod", rgb(0xDAA520)},
    {"gray", rgb(0x808080)},
    {"green", rgb(0x008000)},
    {"greenyellow", rgb(0xADFF2F)},
    {"grey", rgb(0x808080)},
    {"honeydew", rgb(0xF0FFF0)},
    {"hotpink", rgb(0xFF69B4)},
    {"indianred", rgb(0xCD5C5C)},
    {"indigo", rgb(0x4B0082)},
    {"ivory", rgb(0xFFFFF0)},
    {"khaki", rgb(0xF0E68C)},
    {"lavender", rgb(0xE6E6FA)},
    {"lavenderblush", rgb(0xFFF0F5)},
    {"lawngreen", rgb(0x7CFC00)},
    {"lemonchiffon", rgb(0xFFFACD)},
    {"lightblue", rgb(0xADD8E6)},
    {"lightcoral", rgb(0xF08080)},
    {"lightcyan", rgb(0xE0FFFF)},
    {"lightgoldenrodyellow", rgb(0xFAFAD2)},
    {"lightgray", rgb(0xD3D3D3)},
    {"lightgreen", rgb(0x90EE90)},
    {"lightgrey", rgb(0xD3D3D3)},
    {"lightpink", rgb(0xFFB6C1)},
    {"lightsalmon", rgb(0xFFA07A)},
    {"lightseagreen", rgb(0x20B2AA)},
    {"lightskyblue", rgb(0x87CEFA)},
    {"lightslategray", rgb(0x778899)},
    {"lightslategrey", rgb(0x778899)},
    {"lightsteelblue", rgb(0xB0C4DE)},
    {"lightyellow", rgb(0xFFFFE0)},
    {"lime", rgb(0x00FF00)},
    {"limegreen", rgb(0x32CD32)},
    {"linen", rgb(0xFAF0E6)},
    {"magenta", rgb(0xFF00FF)},
    {"maroon", rgb(0x800000)},
    {"mediumaquamarine", rgb(0x66CDAA)},
    {"mediumblue", rgb(0x0000CD)},
    {"mediumorchid", rgb(0xBA55D3)},
    {"mediumpurple", rgb(0x9370DB)},
    {"mediumseagreen", rgb(0x3CB371)},
    {"mediumslateblue", rgb(0x7B68EE)},
    {"mediumspringgreen", rgb(0x00FA9A)},
    {"mediumturquoise", rgb(0x48D1CC)},
    {"mediumvioletred", rgb(0xC71585)},
    {"midnightblue", rgb(0x191970)},
    {"mintcream", rgb(0xF5FFFA)},
    {"mistyrose", rgb(0xFFE4E1)},
    {"moccasin", rgb(0xFFE4B5)},
    {"navajowhite", rgb(0xFFDEAD)},
    {"navy", rgb(0x000080)},
    {"oldlace", rgb(0xFDF5E6)},
    {"olive", rgb(0x808000)},
    {"olivedrab", rgb(0x6B8E23)},
    {"orange", rgb(0xFFA500)},
    {"orangered", rgb(0xFF4500)},
    {"orchid", rgb(0xDA70D6)},
    {"palegoldenrod", rgb(0xEEE8AA)},
    {"palegreen", rgb(0x98FB98)},
    {"paleturquoise", rgb(0xAFEEEE)},
    {"palevioletred", rgb(0xDB7093)},
    {"papayawhip", rgb(0xFFEFD5)},
    {"peachpuff", rgb(0xFFDAB9)},
    {"peru", rgb(0xCD853F)},
    {"pink", rgb(0xFFC0CB)},
    {"plum", rgb(0xDDA0DD)},
    {"powderblue", rgb(0xB0E0E6)},
    {"purple", rgb(0x800080)},
    {"rebeccapurple", rgb(0x663399)},
    {"red", rgb(0xFF0000)},
    {"rosybrown", rgb(0xBC8F8F)},
    {"royalblue", rgb(0x4169E1)},
    {"saddlebrown", rgb(0x8B4513)},
    {"salmon", rgb(0xFA8072)},
    {"sandybrown", rgb(0xF4A460)},
    {"seagreen", rgb(0x2E8B57)},
    {"seashell", rgb(0xFFF5EE)},
    {"sienna", rgb(0xA0522D)},
    {"silver", rgb(0xC0C0C0)},
    {"skyblue", rgb(0x87CEEB)},
    {"slateblue", rgb(0x6A5ACD)},
    {"slategray", rgb(0x708090)},
    {"slategrey", rgb(0x708090)},
    {"snow", rgb(0xFFFAFA)},
    {"springgreen", rgb(0x00FF7F)},
    {"steelblue", rgb(0x4682B4)},
    {"tan", rgb(0xD2B48C)},
    {"teal", rgb(0x008080)},
    {"thistle", rgb(0xD8BFD8)},
    {"tomato", rgb(0xFF6347)},
    {"turquoise", rgb(0x40E0D0)},
    {"violet", rgb(0xEE82EE)},
    {"wheat", rgb(0xF5DEB3)},
    {"white", rgb(0xFFFFFF)},
    {"whitesmoke", rgb(0xF5F5F5)},
    {"yellow", rgb(0xFFFF00)},
    {"yellowgreen", rgb(0x9ACD32)},
};

}  // namespace

// The span covers the whole table. The table has static storage, so callers may keep the span for
// the life of the program.
std::span<const NamedColor> NamedColors() { return kNamedColors; }

// Used by the command line to turn a colour name into a value.
std::optional<TColor> NamedColorValue(std::string_view name)
{
    // A linear search over the entries in the colour box's order, so a name found twice would give
    // its first entry's value. The shown names are all distinct, so each match is unique.
    for (const NamedColor &entry : kNamedColors) {
        // Measures the C string up to its terminator, so the comparison sees the name's full
        // length.
        const std::string_view entryName = entry.name;
        // Only ASCII letters fold: "navy" and "NAVY" both find "Navy". Blanks must match as
        // written, so "skyblue" does not find "Sky Blue"; only the CSS list has such a name.
        if (EqualsIgnoringAsciiCase(entryName, name))
            return entry.value;
    }
    // Reached only when no entry matched. Callers can then try CssColorValue or report the name as
    // unknown.
    return std::nullopt;
}

// The span covers all 148 CSS entries and stays valid for the program's life, like NamedColors().
std::span<const NamedColor> CssColors() { return kCssColors; }

// Searches only the CSS table, not the colour box's names. A caller that wants both lists must try
// NamedColorValue as well.
std::optional<TColor> CssColorValue(std::string_view name)
{
    // A linear scan of at most 148 names that stops at the first match. The alphabetical order is
    // not used for a binary search, so an entry added out of order is still found. Aliases such as
    // "gray" and "grey" are separate entries with equal values. Shared names agree with the colour
    // list: "navy" is rgb(0x000080), which gives 0x800000, the same value as Navy.
    for (const NamedColor &entry : kCssColors)
        if (EqualsIgnoringAsciiCase(std::string_view(entry.name), name))
            return entry.value;
    // Reached only when no CSS name matched, ignoring ASCII case.
    return std::nullopt;
}

}  // namespace velliton
