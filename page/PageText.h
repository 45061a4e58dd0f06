#pragma once

#include <string>
#include <vector>

#include "page/StyleBlock.h"
#include "page/TabBlocks.h"
#include "page/TabStyle.h"

namespace velliton {

// The whole page fragment: stylesheet, script, an empty line, the tab row and
// the content area, every line followed by CR LF. NUL characters in the
// styles' texts and in the titles are dropped, and any line break inside
// them becomes CR LF.
std::string BuildPageText(const TabStyle &nonSelected, const TabStyle &selected,
                          const std::vector<std::string> &titles);

}  // namespace velliton
