#pragma once

// Comparing and lowering ASCII letters only, as HTML, CSS and option values do.

#include <algorithm>
#include <string>
#include <string_view>

namespace velliton {

// Case as HTML names, CSS keywords, colour names and option values know it:
// ASCII letters only, whatever the locale, so that other bytes stay as they are.
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The text with its ASCII capitals lowered.
inline std::string LoweredAscii(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        c = LowerAscii(c);
    return out;
}

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, LowerAscii, LowerAscii);
}

}  // namespace velliton
