#pragma once

// Reading a whole number as the preview reads a font size text.

#include <cstdint>
#include <optional>
#include <string_view>

namespace velliton {

// Reads a whole number the way the preview reads a font size text:
// leading spaces (spaces only), at most one "+" or "-", then either decimal
// digits or a hex prefix ("$", "x", "X", "0x", "0X") with one to eight hex
// digits, and nothing after, not even a space. A decimal number must fit in
// a signed 32-bit integer; a hex number is taken as 32-bit two's complement
// and then negated when a minus sign stood before it. Nothing otherwise.
std::optional<std::int32_t> TryStrToInt(std::string_view text);

}  // namespace velliton
