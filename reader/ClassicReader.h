#pragma once

// The classic page read from its parsed tree: the two tab states from their
// rule sets, each tab's title from its cell, each panel's text from the
// script.

#include <gumbo.h>

#include <cstddef>
#include <string_view>
#include <vector>

#include "reader/PageReader.h"
#include "reader/RuleSets.h"

namespace velliton::detail {

// The two tab states' looks from the stylesheet's rules, with their places,
// into page; fails with what is missing or unreadable.
void readClassicLook(const RuleSets &rules, ReadPage &page);

// Reads the page whose stylesheet is elements[style] (its rules read into
// rules) into page, through the end of its content area; fails with what is
// missing or unreadable; a tab's text in a script that does not parse around
// it is refused or taken as written, as broken says.
void readClassic(std::string_view document, const std::vector<const GumboNode *> &elements, std::size_t style,
                 const RuleSets &rules, BrokenTexts broken, ReadPage &page);

}  // namespace velliton::detail
