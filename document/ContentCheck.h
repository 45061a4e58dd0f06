#pragma once

// Whether the accessible page can hold each panel's content: content that
// would end its panel early, leave an element open across the panels that
// follow, or take a panel's or a tab's id is refused before the page is
// written. The classic page holds any content in its script, unchecked.

#include <string>

#include "document/FragmentEdit.h"

namespace velliton {

// Empty when the page of these values is classic, or when the accessible page
// written with them reads back (ReadPageText) with every panel's content as
// given and no element in a panel's content has a panel's or a tab's id;
// otherwise what is wrong, naming the tab ("tab 2 (News)") and how to mend it.
// The rule is the reader's own: one write and one read of the whole page.
// Only where that read fails is each panel with content read in a page of its
// own, up to the first one that fails, to find which tab it is. A page too
// large to read (DocumentSizeError), or one its titles alone break, is left
// to the checks of those.
std::string AccessibleContentError(const PageValues &values);

}  // namespace velliton
