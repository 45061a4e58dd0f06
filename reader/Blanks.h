#pragma once

// The blanks HTML and CSS pass over between their tokens: space, tab, line
// feed, form feed and carriage return, and nothing else, whatever the locale.

#include <string_view>

namespace velliton::detail {

inline bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

inline std::string_view trim(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace velliton::detail
