#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velliton {

// The script that switches tabs, and the table row of tab cells.
// Each is a sequence of lines, every one followed by CR LF.
struct TabBlocks {
    std::string script;
    std::string tabRow;
};

// The empty content area that the script fills; it carries no line break.
inline constexpr std::string_view kContentAreaLine =
    R"(<SPAN ID="tabsSpan" NAME="tabsSpan" CLASS="tabs"></SPAN>)";

// Titles are inserted as they stand, numbered from 0 in list order.
TabBlocks BuildTabBlocks(const std::vector<std::string> &titles);

}  // namespace velliton
