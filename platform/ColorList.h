#pragma once

// The colour list's named colours, shared by the colour box and the command
// line, and CSS's named colours for the command line (no Qt).

#include <optional>
#include <span>
#include <string_view>

#include "platform/SysColors.h"

namespace velliton {

struct NamedColor {
    const char *name;
    TColor value;
};

// The named colours of the colour list, in its order after "Custom...": the
// 16 standard, the 4 extended and the 30 system colours, the system colours
// under the desktop's display names for their indexes.
std::span<const NamedColor> NamedColors();

// The value of the named colour whose name equals name, ignoring the case of
// ASCII letters; nothing when no entry has that name.
std::optional<TColor> NamedColorValue(std::string_view name);

// The 148 named colours of CSS Color 4 (lower-case names without blanks, in
// alphabetical order), for the command line: the names they share with the
// colour list ("Navy", "navy") have its values.
std::span<const NamedColor> CssColors();

// The value of the CSS colour named name, ignoring the case of ASCII letters;
// nothing when CSS has no such name.
std::optional<TColor> CssColorValue(std::string_view name);

}  // namespace velliton
