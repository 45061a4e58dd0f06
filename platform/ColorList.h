#pragma once

// The colour list's named colours, shared by the colour box and the command line (no Qt).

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

}  // namespace velliton
