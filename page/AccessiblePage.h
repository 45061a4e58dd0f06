#pragma once

#include <string>
#include <vector>

#include "page/PanelContents.h"
#include "page/TabStyle.h"

namespace velliton {

// The page fragment as a keyboard and screen reader friendly tab set: a
// tablist of focusable tabs over one panel per title, each panel holding its
// placeholder text as markup. The script finds its own fragment and gives the
// elements their ids when it runs, so two fragments can share a page while
// the same settings always give the same bytes. Without the script every
// panel shows under its title. Styles and titles are inserted as the classic
// page inserts them, under the same line rules: NULs dropped, every break CR LF.
// A panel holds its markup from contents, or the placeholder sentence.
std::string BuildAccessiblePageText(const TabStyle &nonSelected, const TabStyle &selected,
                                    const std::vector<std::string> &titles, const PanelContents &contents = {});

// Which of the two pages a command makes; the classic one unless asked.
enum class PageMarkup { Classic, Accessible };

// The classic page (BuildPageText) or the accessible one, as chosen.
std::string BuildPageText(PageMarkup markup, const TabStyle &nonSelected, const TabStyle &selected,
                          const std::vector<std::string> &titles, const PanelContents &contents = {});

}  // namespace velliton
