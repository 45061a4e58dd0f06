#pragma once

// The parsed tree's elements as the page's readers walk them: in document
// order, told apart from those the parser made, by attribute, class and
// children, and checked for stray text between them.

#include <gumbo.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/PageReader.h"

namespace velliton::detail {

// The elements of the tree in document order, walked without recursion.
std::vector<const GumboNode *> elementsInOrder(const GumboNode *root);

inline const GumboElement &el(const GumboNode *node) { return node->v.element; }

// An element written in the document, not one the parser added or copied.
bool isWritten(const GumboNode *node);

// The attribute's value; empty when the element has none.
std::string_view attribute(const GumboNode *node, const char *name);

// Whether a class attribute's value names the class, as a whole name.
bool hasClassIn(std::string_view classes, std::string_view name);
bool hasClass(const GumboNode *node, std::string_view name);

// The element's start tag as the page's part named part, a name that lives
// as long as the program; its attributes are added to the places' list.
ReadTag tagOf(const GumboNode *node, std::string_view part, PagePlaces &places);

// Where the attribute's value stands in the document, its quotes left out;
// none when the element has no such attribute.
std::optional<ValuePlace> attributeValuePlace(const GumboNode *node, const char *name);

// Where the whole attribute stands, with the blanks before it; where the
// element has none, the empty place at the end of its start tag.
ValuePlace attributePlace(std::string_view document, const GumboNode *node, const char *name);

std::vector<const GumboNode *> childElements(const GumboNode *node);

// The next element after `after` in document order that the document itself
// wrote, skipping the html, head, body and table body the parser adds.
std::size_t nextWritten(const std::vector<const GumboNode *> &elements, std::size_t after);

// Past the last element inside the one at `index`.
std::size_t pastSubtree(const std::vector<const GumboNode *> &elements, std::size_t index);

// Checks that an element's children follow one another with nothing but
// blanks around and between them, each closed by its own end tag: a title or
// content whose markup closed its tab early leaves text behind it. Fails
// with `what` otherwise.
void requireOnlyBlanksAround(std::string_view document, const GumboNode *parent,
                             const std::vector<const GumboNode *> &children, const std::string &what);

}  // namespace velliton::detail
