#pragma once

// What each tab's panel holds, and the placeholder sentence of an empty one.

#include <optional>
#include <string>
#include <vector>

#include "page/TextTemplate.h"

namespace velliton {

// What each tab's panel holds, by tab number, in the page's own form: the
// accessible page's panel markup, or the classic page's script string literal
// with its quotes. An entry without a value, or a tab past the end of the
// list, gets the placeholder sentence that asks the author for the tab's text.
using PanelContents = std::vector<std::optional<std::string>>;

// The placeholder sentence, ${n} the tab's number from 0: both pages write
// it into a panel nobody has filled, and a page read back knows such a panel
// by it.
inline constexpr detail::TextTemplate kPlaceholderSentence{R"(Enter your text to this Tab (${n}))", detail::holes<"n">};

inline std::string PlaceholderText(std::size_t n)
{
    std::string text;
    detail::VerbatimSink sink(text);
    kPlaceholderSentence.write(sink, detail::fill<"n">(detail::TabNumber(n).text()));
    return text;
}

}  // namespace velliton
