#pragma once

// Comparing and lowering ASCII letters only, as HTML, CSS and option values do.

#include <algorithm>
#include <string_view>

namespace velliton {

// Case as HTML names, CSS keywords, colour names and option values know it:
// ASCII letters only, whatever the locale, so that other bytes stay as they are.
inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

inline bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, LowerAscii, LowerAscii);
}

}  // namespace velliton
