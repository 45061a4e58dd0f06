#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "page/AccessibleOptions.h"
#include "page/PanelContents.h"
#include "page/TabStyle.h"

namespace velliton {

// Which of the two pages a command makes; the classic one unless asked.
enum class PageMarkup { Classic, Accessible };

// The classic page (BuildPageText of page/PageText.h) or the accessible one
// (BuildAccessiblePageText of page/AccessiblePage.h), as chosen; the classic
// page has none of the accessible page's options.
std::string BuildPageInMarkup(PageMarkup markup, const TabStyle &nonSelected, const TabStyle &selected,
                              const std::vector<std::string> &titles, const AccessibleOptions &options = {},
                              const PanelContents &contents = {});

// The size of the page BuildPageInMarkup builds, measured without writing it,
// so that a page too large to keep is refused before it is made.
std::size_t PageSizeInMarkup(PageMarkup markup, const TabStyle &nonSelected, const TabStyle &selected,
                             const std::vector<std::string> &titles, const AccessibleOptions &options = {},
                             const PanelContents &contents = {});

}  // namespace velliton
