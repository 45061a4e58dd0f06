#pragma once

// A quick pass over a document before the HTML parser sees it, internal to
// reader/. libgumbo 0.10.1 walks its stack of open elements for many tags and
// compares each new attribute with those before it, so deep nesting or a tag
// with very many attributes costs quadratic time, and it frees its tree
// recursively. The pass follows the tree construction rules far enough to
// bound how deep the parser's stack can grow (never guessing lower than it
// can get) and counts each tag's attributes.

#include <cstddef>
#include <string>
#include <string_view>

namespace velliton::detail {

// Empty when the document stays within both limits; otherwise what it exceeds.
std::string checkNesting(std::string_view document, std::size_t maxNesting, std::size_t maxAttributes);

}  // namespace velliton::detail
