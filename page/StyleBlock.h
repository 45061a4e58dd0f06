#pragma once

// The classic page's STYLE element.

#include <string>

#include "page/TabStyle.h"

namespace velliton {

// The STYLE element with the rules for non-selected tabs, the selected tab and
// the content area. Lines are separated by CR LF, with no break after the last
// line; every value is inserted as it stands.
std::string BuildStyleBlock(const TabStyle &nonSelected, const TabStyle &selected);

}  // namespace velliton
