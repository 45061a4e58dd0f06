#pragma once

// The choice between the classic and the accessible page, and the page it makes.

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

// A value of a tab's look that would end the page's style element, where a
// page in the markup writes it: one that holds "</style" in any case, NULs
// aside (the page drops them). The classic page writes the family and the
// size as they stand; the accessible page escapes the family, so there only
// the size can. Such a value is refused before anything is written.
enum class StyleEndingValue { None, FontName, FontSizeText };
StyleEndingValue ValueEndingStylesheet(PageMarkup markup, const TabStyle &style);

// The size of the page BuildPageInMarkup builds, measured without writing it,
// so that a page too large to keep is refused before it is made.
std::size_t PageSizeInMarkup(PageMarkup markup, const TabStyle &nonSelected, const TabStyle &selected,
                             const std::vector<std::string> &titles, const AccessibleOptions &options = {},
                             const PanelContents &contents = {});

}  // namespace velliton
