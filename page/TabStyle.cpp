// One tab state's look, and its colours and font flags as the page writes them.

#include "page/TabStyle.h"

#include "platform/HexDigits.h"

namespace velliton {

std::string ColorToHtml(TColor color)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color));
    std::string html(7, '#');
    // The low byte of the RGB value is red and is written first: 0x00F0CAA6 gives the bytes A6, CA
    // and F0, and so "#A6CAF0".
    for (int i = 0; i < 3; ++i) {
        const unsigned byte = (rgb >> (8 * i)) & 0xFF;
        html[1 + 2 * i] = kHex[byte >> 4];
        html[2 + 2 * i] = kHex[byte & 0xF];
    }
    return html;
}

std::optional<TColor> ColorFromHtml(std::string_view text)
{
    if (text.size() != 7 || text[0] != '#')
        return std::nullopt;
    std::uint32_t rgb = 0;
    // This reverses ColorToHtml. The first digit pair lands in the low byte, so "#A6CAF0" gives
    // back 0x00F0CAA6. A negative digit value marks a non-hex character and rejects the whole
    // text.
    for (int i = 0; i < 3; ++i) {
        const int high = HexDigitValue(text[1 + 2 * i]);
        const int low = HexDigitValue(text[2 + 2 * i]);
        if (high < 0 || low < 0)
            return std::nullopt;
        rgb |= static_cast<std::uint32_t>(high * 16 + low) << (8 * i);
    }
    return static_cast<TColor>(rgb);
}

std::string FontAttributesCss(bool bold, bool underline, bool italic)
{
    // Each flag writes its declaration whether it is set or not, so the result always has three
    // lines. The caller adds the break after the last one.
    std::string css;
    css += bold ? "  font-weight     : bold;" : "  font-weight     : normal;";
    css += "\r\n";
    css += underline ? "  text-decoration : underline;" : "  text-decoration : none;";
    css += "\r\n";
    css += italic ? "  font-style      : italic;" : "  font-style      : normal;";
    return css;
}

}  // namespace velliton
