// The preview's whole-number reading against a second, plainly written
// reading of the same rules.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/StrToInt.h"

namespace {

bool allOf(const std::string &text, const char *allowed)
{
    return text.find_first_not_of(allowed) == std::string::npos;
}

// Spaces, at most one sign, then decimal digits within 32 bits, or a hex
// prefix with one to eight hex digits taken as 32-bit two's complement and
// negated after a minus sign; nothing after.
std::optional<std::int32_t> plainReading(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    std::int64_t sign = 1;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            sign = -1;
        ++i;
    }
    const std::string body = text.substr(i);

    std::string hex;
    bool isHex = true;
    if (body.starts_with("0x") || body.starts_with("0X"))
        hex = body.substr(2);
    else if (body.starts_with("$") || body.starts_with("x") || body.starts_with("X"))
        hex = body.substr(1);
    else
        isHex = false;

    if (isHex) {
        if (hex.empty() || hex.size() > 8 || !allOf(hex, "0123456789abcdefABCDEF"))
            return std::nullopt;
        const auto bits = static_cast<std::uint32_t>(std::stoul(hex, nullptr, 16));
        const std::int64_t value = sign * static_cast<std::int32_t>(bits);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
    }

    if (body.empty() || !allOf(body, "0123456789"))
        return std::nullopt;
    const std::size_t firstNonZero = body.find_first_not_of('0');
    const std::string digits = firstNonZero == std::string::npos ? "0" : body.substr(firstNonZero);
    if (digits.size() > 10)
        return std::nullopt;
    const std::int64_t value = sign * std::stoll(digits);
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    velliton::fuzz::require(velliton::TryStrToInt(text) == plainReading(text),
                            "TryStrToInt accepts exactly what the rules accept, with the same value");
    return 0;
}
