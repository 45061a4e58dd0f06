#include "page/TabStyle.h"

namespace velliton {

std::string ColorToHtml(TColor color)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color));
    std::string html(7, '#');
    for (int i = 0; i < 3; ++i) {
        const unsigned byte = (rgb >> (8 * i)) & 0xFF;
        html[1 + 2 * i] = kHex[byte >> 4];
        html[2 + 2 * i] = kHex[byte & 0xF];
    }
    return html;
}

std::string FontAttributesCss(bool bold, bool underline, bool italic)
{
    std::string css;
    css += bold ? "  font-weight     : bold;" : "  font-weight     : normal;";
    css += "\r\n";
    css += underline ? "  text-decoration : underline;" : "  text-decoration : none;";
    css += "\r\n";
    css += italic ? "  font-style      : italic;" : "  font-style      : normal;";
    return css;
}

}  // namespace velliton
