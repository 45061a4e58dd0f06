#pragma once

// What a save writes in place of an opened page's fragment. A save that
// changes only values (a colour, a flag, the size, the family, a title, a
// panel's content, the history mode, the id prefix) rewrites only their
// bytes, and every other byte of the fragment stays as the author left it. A
// change of structure writes the fragment as this version does, keeping the
// text between its parts and the titles' and panels' own bytes, and names
// the kinds of the author's bytes it drops. Pure: bytes in, bytes out.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page/AccessibleOptions.h"
#include "page/PageMarkup.h"
#include "page/PanelContents.h"
#include "page/TabStyle.h"
#include "reader/PageReader.h"

namespace velliton {

// The values a save writes.
struct PageValues {
    PageMarkup markup = PageMarkup::Classic;
    TabStyle nonSelected;
    TabStyle selected;
    std::vector<std::string> titles;
    AccessibleOptions options;
    PanelContents contents;
};

// The new fragment, in the document's own line ends, to be spliced in as it
// stands; rewritten where the structure changed, with the kinds of the
// author's bytes that go ("an extra rule set", "an attribute on the tab
// row", ...), each once, in the fragment's order.
struct FragmentWrite {
    std::string fragment;
    bool rewritten = false;
    std::vector<std::string> dropped;
    // Where the fragment is the old one with only values rewritten, each
    // value's place and new length, so that the save can move the page's
    // places by them (FollowRewrites) instead of reading the document again.
    std::optional<std::vector<ValueRewrite>> rewrites;
};

FragmentWrite EditFragment(std::string_view document, const ReadPage &page, const PageValues &values);

// The kinds of the author's bytes in the page's fragment that this version
// would not write for the page's own values: none exactly when a rewrite
// with those values gives the fragment's bytes back (the values' own bytes
// and the text between the parts kept as they stand, and a script an
// earlier version wrote being this program's, not the author's).
std::vector<std::string> HandEdits(std::string_view document, const ReadPage &page);

// The accessible fragment's Content Security Policy as its style and script
// stand in the document (the policy line of AccessiblePagePolicy); empty for
// a document whose first page is not an accessible one.
std::string DocumentPolicy(std::string_view document);

namespace detail {
// The SHA-256 of each script an earlier version wrote into the accessible
// page, as between its tags with CR LF line ends.
bool isEarlierScript(std::string_view scriptWithCrLf);
}  // namespace detail

}  // namespace velliton
