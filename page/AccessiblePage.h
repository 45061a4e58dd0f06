#pragma once

// The accessible page fragment: its stylesheet, tab row, panels and script.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "page/AccessibleOptions.h"
#include "page/PanelContents.h"
#include "page/TabStyle.h"

namespace velliton {

// The ASCII slug of a title's markup: tags left out, letters and digits
// lower-cased, every other run (a character reference too) one '-', none at
// either end; NULs are dropped as the line rules drop them. Empty when the
// text has no ASCII letter or digit. A panel's id is its title's slug ("tab"
// for an empty one); the content's headings take theirs the same way.
std::string MarkupSlug(std::string_view markup);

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
// the classic page inserts them, under the same line rules (NULs dropped,
// every break CR LF), but for the font family: a double-quoted CSS string,
// '\', '"', '<', CR and LF in it written "\5C ", "\22 ", "\3C ", "\D ", "\A ".
std::string BuildAccessiblePageText(const TabStyle &nonSelected, const TabStyle &selected,
                                    const std::vector<std::string> &titles,
                                    const AccessibleOptions &options = {}, const PanelContents &contents = {});

// The size of that page, measured without writing it.
std::size_t AccessiblePageTextSize(const TabStyle &nonSelected, const TabStyle &selected,
                                   const std::vector<std::string> &titles, const AccessibleOptions &options = {},
                                   const PanelContents &contents = {});

// The one-line Content Security Policy that lets exactly this page's inline
// script and style run: "script-src 'sha256-...'; style-src 'sha256-...'",
// hashed as a browser does it, from the UTF-8 text of each element after the
// HTML parser has turned every CR LF into LF. Titles do not enter it.
std::string AccessiblePagePolicy(const TabStyle &nonSelected, const TabStyle &selected,
                                 const AccessibleOptions &options = {});

}  // namespace velliton
