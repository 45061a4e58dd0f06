#pragma once

// What each tab's panel holds, and the placeholder sentence of an empty one.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "page/TextTemplate.h"

namespace velliton {

// A panel's content: the HTML the author wants in the panel, its bytes as
// written, the same for both markups (the accessible page writes it as the
// panel's body, the classic page as a script string literal). A classic tab
// whose text is a script expression other than a string literal (a variable,
// a call) keeps that expression exactly as the author wrote it: html then
// holds the expression, which only the classic page can hold.
struct PanelContent {
    PanelContent() = default;
    // A content is given as its HTML.
    PanelContent(std::string html, bool scriptExpression = false)
        : html(std::move(html)), scriptExpression(scriptExpression)
    {
    }
    PanelContent(const char *html) : html(html) {}

    std::string html;
    bool scriptExpression = false;

    friend bool operator==(const PanelContent &, const PanelContent &) = default;
};

// What each tab's panel holds, by tab number. An entry without a value, or a
// tab past the end of the list, gets the placeholder sentence that asks the
// author for the tab's text.
using PanelContents = std::vector<std::optional<PanelContent>>;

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
