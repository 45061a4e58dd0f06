#pragma once

// The accessible page read from its parsed tree: the two tab states and the
// page's options from its stylesheet and markup, the titles from its tab row
// and the panels' contents, each with its place in the document.

#include <gumbo.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "reader/PageReader.h"
#include "reader/RuleSets.h"

namespace velliton::detail {

// The accessible page's box class, "tabs-" and 32 hex digits, named by the
// rule set for its tabs; an earlier form of the page had eight.
inline constexpr std::size_t kBoxDigits = 32;
inline constexpr std::size_t kEarlierBoxDigits = 8;

// The box class with that many digits the rule sets name; empty when none.
std::string accessibleBox(const RuleSets &rules, std::size_t digits);

// The two tab states' looks, the row's layout and the box class from the
// stylesheet's rules, with their places, into page; fails with what is
// missing or unreadable.
void readAccessibleLook(const RuleSets &rules, ReadPage &page);

// Reads the page whose stylesheet is elements[style] (its rules read into
// rules) into page, through the end of its tab box; fails with what is
// missing or unreadable, or where a title above a panel or a panel's id does
// not follow from its tab's title.
void readAccessible(std::string_view document, const std::vector<const GumboNode *> &elements, std::size_t style,
                    const RuleSets &rules, ReadPage &page);

}  // namespace velliton::detail
