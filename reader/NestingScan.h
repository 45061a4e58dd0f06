#pragma once

// A quick pass over a document before the HTML parser sees it, internal to
// reader/. libgumbo 0.10.1 walks its stack of open elements for many tags and
// compares each new attribute with those before it, so deep nesting or a tag
// with very many attributes costs quadratic time, and it frees its tree
// recursively. The pass follows the tree construction rules far enough to
// bound how deep the parser's stack can grow (never guessing lower than it
// can get) and counts each tag's attributes. It also counts what the tree
// will hold, so that a document whose tree would not fit its memory is
// refused before it is parsed.

#include <cstddef>
#include <string>
#include <string_view>

namespace velliton::detail {

// The nodes the parser can make of a document, never fewer: the elements
// (start tags, those the parser adds, and the copies it may make of
// formatting elements), their attributes, and the other nodes (runs of text,
// comments, the doctype), besides the bytes, which the tree copies, and
// among them the NULs and bytes that are not ASCII, which may grow as they
// are copied.
struct DocumentCounts {
    std::size_t elements = 0;
    std::size_t attributes = 0;
    std::size_t textRuns = 0;
    std::size_t bytes = 0;
    std::size_t wideBytes = 0;
};

// Empty error when the document stays within both limits; otherwise what it
// exceeds (the counts then stop where it was found).
struct DocumentScan {
    std::string error;
    DocumentCounts counts;
};
DocumentScan scanDocument(std::string_view document, std::size_t maxNesting, std::size_t maxAttributes);

// The most memory the parser's tree of a document so counted takes, as
// TreeMemory counts it.
std::size_t treeBytesEstimate(const DocumentCounts &counts);

}  // namespace velliton::detail
