#pragma once

// The classic page fragment, whole.

#include <cstddef>
#include <string>
#include <vector>

#include "page/PanelContents.h"
#include "page/StyleBlock.h"
#include "page/TabBlocks.h"
#include "page/TabStyle.h"

namespace velliton {

// The whole page fragment: stylesheet, script, an empty line, the tab row and
// the content area, every line followed by CR LF. NUL characters in the
// styles' texts, the titles and the contents are dropped, and any line break
// inside them becomes CR LF. Each tab's script text is its string literal in
// contents, or the placeholder sentence.
std::string BuildPageText(const TabStyle &nonSelected, const TabStyle &selected,
                          const std::vector<std::string> &titles, const PanelContents &contents = {});

// The size of that page, measured without writing it.
std::size_t PageTextSize(const TabStyle &nonSelected, const TabStyle &selected,
                         const std::vector<std::string> &titles, const PanelContents &contents = {});

}  // namespace velliton
