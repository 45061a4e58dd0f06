#pragma once

// The ids of a panel's content, and the ids its headings get so that every
// section of every tab can be linked to. A heading's id is made when the
// panel is first saved without one, by the rule the accessible page's panels
// follow (MarkupSlug in page/AccessiblePage.h) after the page's id prefix; a
// heading without an ASCII letter or digit gets "section". The first of
// base, base-2, base-3, ... that no panel, tab or content holds is taken, and
// kept from then on, even when the heading's text changes; an author's own
// id is never replaced.

#include <QTextDocument>

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velliton {

// Every id the document holds, in document order: its blocks', lists',
// tables', cells' and anchors'.
std::vector<std::string> ContentIds(const QTextDocument &document);

// Every id attribute in the HTML (for a panel kept as HTML), in document
// order; none for HTML that cannot be read within the reader's limits.
std::vector<std::string> HtmlIds(std::string_view html);

// Gives each heading of the document without an id one, unique against taken
// and the document's own ids; returns the ids given, in document order, and
// adds them and the document's ids to taken, so the next panel can be done
// with the same set. The ids are set through a QTextCursor, as one step the
// document's undo stack holds.
std::vector<std::string> AssignHeadingIds(QTextDocument &document, std::unordered_set<std::string> &taken,
                                          std::string_view prefix);

}  // namespace velliton
