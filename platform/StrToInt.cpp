// Reading a whole number as the preview reads a font size text.

#include "platform/StrToInt.h"

#include "platform/HexDigits.h"

namespace velliton {

namespace {

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::uint32_t> readHexDigits(std::string_view digits)
{
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const int d = HexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return value;
}

std::size_t hexPrefixLength(std::string_view text)
{
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return 1;
    if (text.starts_with("0x") || text.starts_with("0X"))
        return 2;
    return 0;
}

}  // namespace

std::optional<std::int32_t> TryStrToInt(std::string_view text)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::string_view rest = text.substr(pos);

    if (const std::size_t prefix = hexPrefixLength(rest)) {
        const auto bits = readHexDigits(rest.substr(prefix));
        if (!bits)
            return std::nullopt;
        // Negation in unsigned arithmetic: wraps like the 32-bit register it
        // stands for, so "-$80000000" stays the lowest value instead of
        // overflowing.
        const std::uint32_t value = negative ? 0u - *bits : *bits;
        return static_cast<std::int32_t>(value);
    }

    if (rest.empty())
        return std::nullopt;
    // Magnitude in 64 bits, stopped as soon as it leaves the 32-bit range, so
    // any number of digits is read without overflow.
    constexpr std::int64_t limit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (char c : rest) {
        if (!isDecimalDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    if (!negative && magnitude == limit)
        return std::nullopt;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

}  // namespace velliton
