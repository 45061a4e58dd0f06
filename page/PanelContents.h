#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velliton {

// What each tab's panel holds, by tab number, in the page's own form: the
// accessible page's panel markup, or the classic page's script string literal
// with its quotes. An entry without a value, or a tab past the end of the
// list, gets the placeholder sentence that asks the author for the tab's text.
using PanelContents = std::vector<std::optional<std::string>>;

// The placeholder sentence for the tab numbered n from 0.
inline std::string PlaceholderText(std::size_t n)
{
    return "Enter your text to this Tab (" + std::to_string(n) + ")";
}

}  // namespace velliton
