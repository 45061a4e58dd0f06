#pragma once

// One tab state's look, and its colours and font flags as the page writes them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/SysColors.h"

namespace velliton {

// The look of one tab state, as the user set it in an editor panel.
struct TabStyle {
    TColor BackgroundColor = 0;
    std::string FontName;
    std::string FontSizeText;
    TColor FontColor = 0;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    friend bool operator==(const TabStyle &, const TabStyle &) = default;
};

// "#RRGGBB" in upper case; a system colour is resolved through the current
// desktop colour scheme first.
std::string ColorToHtml(TColor color);

// The colour a "#RRGGBB" text names, its letters in either case; nothing for
// any other text.
std::optional<TColor> ColorFromHtml(std::string_view text);

// The three CSS declarations for the text attributes, one per flag in the
// order bold, underline, italic, separated by CR LF, with no break at the end.
std::string FontAttributesCss(bool bold, bool underline, bool italic);

}  // namespace velliton
