#pragma once

// Reads a panel's HTML into a QTextDocument, through QTextCursor, in the
// editor's subset (see ContentFormats.h): libgumbo builds the tree as a
// browser does, and white space outside pre collapses as CSS collapses it
// (runs to one space, none at a block's start or end, blanks between
// elements dropped). Never Qt's own HTML reader: it applies a page's style
// element, keeps javascript: links and carries the source's fonts.
//
// What the subset cannot keep is dropped and named: elements outside it
// keep their text (script, style, template, iframe, object and noscript go
// with theirs), b, i and tt become strong, em and code, and the formatting a
// style attribute gives (bold, italic, underline, strike-out, sub- and
// superscript) is kept before the attribute goes.

#include <QTextDocument>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velliton {

// What a reading dropped: each name once, in the order first met.
struct ContentLosses {
    // Elements outside the subset, by tag name ("div", "b", "script").
    std::vector<std::string> elements;
    // Attributes the subset cannot keep where they stood ("class", "style",
    // "onclick"; "id", "dir" or "lang" on an element that has no place for them).
    std::vector<std::string> attributes;
    // Link and image addresses of a scheme not allowed (ContentAddress.h).
    std::vector<std::string> addresses;
    bool comments = false;

    bool empty() const { return elements.empty() && attributes.empty() && addresses.empty() && !comments; }
    friend bool operator==(const ContentLosses &, const ContentLosses &) = default;
};

struct ContentReadOptions {
    // Ids read from a pasted page link into that page, not this one.
    bool keepIds = true;
    // Refused beyond these: the reader's limits (reader/PageReader.h) but for
    // the bytes and the tree's memory, and the cells of all tables together
    // (one colspan can ask for a thousand cells per row).
    std::size_t maxBytes = std::size_t{64} << 20;
    std::size_t treeBudget = std::size_t{1} << 30;
    std::size_t maxTableCells = 200000;
};

struct ContentRead {
    // Empty when read; otherwise why the HTML was refused, and the document
    // is left empty.
    std::string error;
    ContentLosses losses;
    // Images read without an alt attribute (an image needs its alt text, or
    // alt="" when it is decorative).
    std::size_t imagesWithoutAlt = 0;
};

// Replaces the document's content with the HTML's. The reading is no step
// to undo: the document's undo history is cleared.
ContentRead ReadContent(std::string_view html, QTextDocument &document, const ContentReadOptions &options = {});

}  // namespace velliton
