// Colour values as Qt colours.

#include "platform/QtColor.h"

#include <cstdint>

namespace velliton {

QColor ToQColor(TColor color)
{
    // ColorToRGB first turns a system colour into the scheme's current colour; the result is laid
    // out 0x00BBGGRR, so red is the low byte.
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color));
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor FromQColor(const QColor &color)
{
    // Red goes in the low byte and blue in the third, so QColor(0x12, 0x34, 0x56) gives 0x563412.
    return static_cast<TColor>(static_cast<std::uint32_t>(color.red())
                               | static_cast<std::uint32_t>(color.green()) << 8
                               | static_cast<std::uint32_t>(color.blue()) << 16);
}

}  // namespace velliton
