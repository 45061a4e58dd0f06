#pragma once

// Whether a page can be written so that it opens again as written: a title
// that would break the page's structure, in either markup, and content that
// would end the accessible page's panel early, leave an element open across
// the panels that follow, or take a panel's or a tab's id are refused before
// the page is written. The classic page holds any content in its script,
// unchecked.

#include <optional>
#include <string>

#include "document/FragmentEdit.h"

namespace velliton {

// Why the page of some values is not written, and which part of it is to
// blame: a title (then the page could not be opened again) or a panel's
// content the accessible page cannot hold.
struct PageWriteRefusal {
    enum class Part { Title, Content };
    Part part = Part::Title;
    // What is wrong, naming the tab ("tab 2 (News)", its control characters
    // as \xHH) and how to mend it.
    std::string message;
};

// None when the page of these values reads back (ReadPageText) with every
// title as written and, in the accessible page, every panel's content as
// given and no element in a panel's content with a panel's or a tab's id.
// Titles are written as they stand, markup and references included: one
// that would end its tab's element or open one past it is refused, the first
// such tab named. The rule is the reader's own: one write and one read of the
// whole page, none where no title holds a "<" (no tag can start in it) and
// no accessible panel has content. Only where that read fails is each title
// that holds a "<", then each panel with content, read in a page of its own,
// up to the first one that fails, to find which tab it is. A page too large
// to read (DocumentSizeError) is left to the check of its size.
std::optional<PageWriteRefusal> PageWriteError(const PageValues &values);

// The message of a refusal of PageWriteError that blames a panel's content;
// empty otherwise.
std::string AccessibleContentError(const PageValues &values);

}  // namespace velliton
