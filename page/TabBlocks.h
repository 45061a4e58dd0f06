#pragma once

// The classic page's switching script and tab row.

#include <string>
#include <vector>

namespace velliton {

// The script that switches tabs, and the table row of tab cells.
// Each is a sequence of lines, every one followed by CR LF; the content area
// the script fills follows the tab row (kContentAreaLine, page/PageLayout.h).
struct TabBlocks {
    std::string script;
    std::string tabRow;
};

// Titles are inserted as they stand, numbered from 0 in list order.
TabBlocks BuildTabBlocks(const std::vector<std::string> &titles);

}  // namespace velliton
