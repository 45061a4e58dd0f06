#pragma once

// How a panel's content is held in a QTextDocument: the places Qt's own
// formats give it, and the properties of our own for what Qt 6.4's document
// has no place for. The reader sets them, the serializer writes them, and
// the editor sets and reads them through these names only.
//
//   p, h2-h4      a block; QTextBlockFormat::headingLevel() 2 to 4 for a heading
//   pre           a block with kContentPre; consecutive pre blocks are one element
//   blockquote    QTextFormat::BlockQuoteLevel on each block inside (nesting depth)
//   ul, ol, li    a QTextList per list, its indent() the nesting depth (1 = outermost)
//   hr            an empty block with QTextFormat::BlockTrailingHorizontalRulerWidth
//   strong em u s bold (weight >= 600), italic, underline, strike-out of the character format
//   code          fontFixedPitch() of the character format (implied inside pre)
//   sub, sup      the character format's vertical alignment
//   br            U+2028 in the block's text
//   a href        isAnchor() with anchorHref()
//   img           a QTextImageFormat: name() the address, kContentAlt the alt text
//   table ...     a QTextTable; headerRowCount() rows go in thead
//
// Formats Qt implies (bold in headings and th, underline and colour on a
// link, the monospace of pre) are set by the reader for the editor's sake
// and never written.

#include <QTextFormat>

namespace velliton {

enum ContentProperty : int {
    // QString: the element's id (a block, a list, a table, a cell, an anchor).
    kContentId = QTextFormat::UserProperty + 0x5600,
    // QString: dir and lang as read, on a block, a list, a table or a cell.
    kContentDir,
    kContentLang,
    // int: an ol's start attribute, on its QTextListFormat.
    kContentListStart,
    // bool, on a QTextTableCellFormat: true for th, false for td; a cell
    // without it is th in a header row and td in a body row.
    kContentHeaderCell,
    // QString, on a QTextImageFormat: the alt text; no property, no alt.
    kContentAlt,
    // bool, on a block: the block is a line of a pre element.
    kContentPre,
};

// The object type of an anchor that marks where an inline element's id
// stood: an invisible object character whose format has kContentId,
// written as <a id="..."></a>.
inline constexpr int kContentAnchorObject = QTextFormat::UserObject + 0x56;

}  // namespace velliton
