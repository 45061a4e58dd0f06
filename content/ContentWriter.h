#pragma once

// Writes a panel's QTextDocument (held as ContentFormats.h says) as HTML in
// the editor's subset, with a serializer of our own over the document's
// blocks and fragments: never Qt's toHtml, which writes a whole document
// with inline styles and is not stable over a round trip.
//
// The rules: formats Qt implies (bold in headings and th, underline and
// colour on links, monospace in pre) are not written; header rows go in
// thead; U+00A0 is &nbsp;, a run of n spaces one space and n-1 &nbsp;, a
// block's first or last space &nbsp;; the lines of a pre are one element;
// U+2028 is <br>; an id read on a block is written on it, one from an inline
// element as <a id="..."></a> where it stood; lists nest by their indent;
// & < > " are escaped; a link or image whose address is not allowed
// (ContentAddress.h) is written as its text, or not at all; blocks are
// separated by CR LF, as the page's lines end. Reading what it wrote
// (ContentReader.h) and writing again gives the same bytes.

#include <QTextDocument>

#include <string>

namespace velliton {

// The document's content as UTF-8 HTML; an empty document gives "".
std::string WriteContent(const QTextDocument &document);

}  // namespace velliton
