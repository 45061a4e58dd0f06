#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "page/PanelContents.h"
#include "page/TabStyle.h"

namespace velliton {

// What the accessible page's script does to the address when a tab is chosen:
// replace its fragment with the panel's id (no new history entry), push a new
// entry for a click (so Back returns to the tab before), or leave it alone
// (for hosts that route by the fragment).
enum class TabHistory { Replace, Push, None };

// How a horizontal tab row fits a window too narrow for it: on further lines,
// or on one line that scrolls sideways inside the fragment.
enum class NarrowRow { Wrap, Scroll };

// Tabs in a row above the panels, or in a column beside them (stacked above
// them on a viewport narrower than 480 px).
enum class TabOrientation { Horizontal, Vertical };

// The accessible page's choices beyond the two tab styles. The defaults write
// the page as it is written without any of them.
struct AccessibleOptions {
    TabHistory history = TabHistory::Replace;
    NarrowRow narrow = NarrowRow::Wrap;  // not used by vertical tabs
    TabOrientation orientation = TabOrientation::Horizontal;
    // Goes before every panel's id; only the characters IsIdPrefix allows
    // are written.
    std::string idPrefix;

    friend bool operator==(const AccessibleOptions &, const AccessibleOptions &) = default;
};

// True when every character is an ASCII letter or digit, '-' or '_': such a
// prefix stays one word in an attribute and in an address's fragment.
bool IsIdPrefix(std::string_view prefix);

// Every panel's id as the page writes it: the prefix's allowed characters,
// the title's slug (its text's letters and digits) and, for a slug met
// before, the first free -2, -3.
std::vector<std::string> PanelIds(const std::vector<std::string> &titles, std::string_view prefix);

// The page fragment as a keyboard and screen reader friendly tab set: a
// tablist of focusable tabs over one panel per title, each panel holding its
// markup from contents (or the placeholder sentence) and an id made from its title, so an address
// ending in "#news" opens the panel titled "News". The script finds its own
// fragment, ties tabs and panels together and renames a panel whose id an
// earlier element already has, so two fragments can share a page while the
// same settings always give the same bytes. Without the script, and in
// print, every panel shows under its title. Styles and titles are inserted as
// the classic page inserts them, under the same line rules: NULs dropped,
// every break CR LF.
std::string BuildAccessiblePageText(const TabStyle &nonSelected, const TabStyle &selected,
                                    const std::vector<std::string> &titles,
                                    const AccessibleOptions &options = {}, const PanelContents &contents = {});

// The one-line Content Security Policy that lets exactly this page's inline
// script and style run: "script-src 'sha256-...'; style-src 'sha256-...'",
// hashed as a browser does it, from the UTF-8 text of each element after the
// HTML parser has turned every CR LF into LF. Titles do not enter it.
std::string AccessiblePagePolicy(const TabStyle &nonSelected, const TabStyle &selected,
                                 const AccessibleOptions &options = {});

// Which of the two pages a command makes; the classic one unless asked.
enum class PageMarkup { Classic, Accessible };

// The classic page (BuildPageText) or the accessible one, as chosen; the
// classic page has none of the accessible page's options.
std::string BuildPageText(PageMarkup markup, const TabStyle &nonSelected, const TabStyle &selected,
                          const std::vector<std::string> &titles, const AccessibleOptions &options = {},
                          const PanelContents &contents = {});

}  // namespace velliton
