#pragma once

// Reads a page Velliton wrote back from a document: alone, or pasted into a
// larger HTML document, after the edits an author or an HTML editor makes.
//
// The document is parsed with libgumbo, an HTML5 parser that builds the tree
// as browsers do and reports the byte offset of every start and end tag, so
// the fragment's exact bytes in the host document are known and everything
// around it can be written back untouched.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "page/PageMarkup.h"
#include "page/PanelContents.h"
#include "page/TabStyle.h"

namespace velliton {

// One tab state as the page gives it. The colours are held as plain colour
// values in style, and as the page wrote them beside (a system colour was
// written as the scheme's colour at the time, and reads back as that colour).
struct ReadTabStyle {
    TabStyle style;
    std::string backgroundText;
    std::string fontColorText;

    friend bool operator==(const ReadTabStyle &, const ReadTabStyle &) = default;
};

// Where the fragment stands in its document: from the first byte of its
// STYLE start tag through the last byte of its last end tag. Whatever follows,
// the page's final line break included, belongs to the host document.
struct FragmentPlace {
    std::size_t offset = 0;
    std::size_t length = 0;
    // The fragment's own line ends, decided by its first line break.
    std::string lineEnd = "\r\n";

    friend bool operator==(const FragmentPlace &, const FragmentPlace &) = default;
};

// Where a value stands in the document: the bytes a save that changes only
// that value rewrites.
struct ValuePlace {
    std::size_t offset = 0;
    std::size_t length = 0;

    friend bool operator==(const ValuePlace &, const ValuePlace &) = default;
};

// Where one tab state's values stand. A value the page writes twice (the
// classic font colour, in the cell's rule set and in the link's) has a place
// for each; a value without one cannot be changed in place.
struct StylePlaces {
    std::vector<ValuePlace> background, fontName, fontSize, fontColor, bold, underline, italic;

    friend bool operator==(const StylePlaces &, const StylePlaces &) = default;
};

// An attribute of a start tag: its name in lower case, its value as the
// parser gives it.
using TagAttribute = std::pair<std::string, std::string>;

// A start tag of the fragment: the part of the page it is, as the questions
// about dropped bytes name it ("the tab row"), and where its attributes stand
// in the page's list of them (PagePlaces::attributes), in the tag's order.
// The part's name is one of the reader's own, which live as long as the
// program. All tags share one list, so that reading a page of many tabs does
// not allocate for each tag.
struct ReadTag {
    std::string_view part;
    std::size_t firstAttribute = 0;
    std::size_t attributeCount = 0;

    friend bool operator==(const ReadTag &, const ReadTag &) = default;
};

// Where the page's values and parts stand in the document.
struct PagePlaces {
    StylePlaces nonSelected, selected;
    // Each title's places: in its tab, and in the accessible page the title
    // above its panel too.
    std::vector<std::vector<ValuePlace>> titles;
    // Each panel's content; none where the classic script has no block for it.
    std::vector<std::optional<ValuePlace>> contents;
    // The accessible panels' id values.
    std::vector<ValuePlace> ids;
    // The ids of the elements inside each accessible panel, as the parser
    // gives them, in document order; a template's content is not in the
    // page, and its ids are left out.
    std::vector<std::vector<std::string>> contentIds;
    // The accessible box's data-history with the blank before it; where it
    // has none, the empty place at the end of the box's start tag.
    ValuePlace history;
    // The accessible box's class name, and the value of its class attribute.
    std::string box;
    ValuePlace boxClass;
    // The stylesheet's and the script's content, between their tags.
    ValuePlace style;
    ValuePlace script;
    // The bytes between the page's parts (after the stylesheet, the classic
    // script and tab row), which every save keeps.
    std::vector<ValuePlace> gaps;
    std::vector<ReadTag> tags;
    // The attributes of all tags, tag after tag.
    std::vector<TagAttribute> tagAttributes;

    // The tag's attributes, in its order.
    std::span<const TagAttribute> attributes(const ReadTag &tag) const
    {
        return {tagAttributes.data() + tag.firstAttribute, tag.attributeCount};
    }
    std::span<TagAttribute> attributes(const ReadTag &tag)
    {
        return {tagAttributes.data() + tag.firstAttribute, tag.attributeCount};
    }

    friend bool operator==(const PagePlaces &, const PagePlaces &) = default;
};

// A page read back: what it takes to write it again, and where it stood.
struct ReadPage {
    PageMarkup markup = PageMarkup::Classic;
    // The accessible page's choices as its markup and stylesheet show them:
    // history from the box's data-history, orientation and narrow row from
    // the row's rule set, the prefix from the panels' ids. A vertical page
    // reads as the wrapping row, and a page with no panels with no prefix:
    // neither shows in its bytes.
    AccessibleOptions options;
    ReadTabStyle nonSelected;
    ReadTabStyle selected;
    // Each title's bytes as they stand in its tab, markup and character
    // references included.
    std::vector<std::string> titles;
    // One entry per title, each panel's HTML; no value where the tab still
    // holds its placeholder.
    PanelContents contents;
    // The classic tabs whose text was taken as written (BrokenTexts), in
    // order: a save writes each as a string literal.
    std::vector<std::size_t> textsAsWritten;
    FragmentPlace place;
    PagePlaces places;
    // Fragments found in the document; the first one is the one read.
    std::size_t fragmentCount = 0;

    friend bool operator==(const ReadPage &, const ReadPage &) = default;
};

// A read page, or the error that says what is missing or unreadable.
struct PageReadResult {
    std::optional<ReadPage> page;
    std::string error;
    // The error is a classic tab's text whose script does not parse around
    // it, which BrokenTexts::TakenAsWritten reads.
    bool takenAsWritten = false;
};

// How a classic tab's text is read where the script does not parse around it
// (a quote inside it not escaped, which ends it early): refused, the message
// naming the tab, the line and column in the document and the mend; or taken
// as written, the bytes between "tabsContents = '" and that line's last "';"
// the panel's HTML.
enum class BrokenTexts { Refused, TakenAsWritten };

// The first fragment in the document, or an error. The author's edits the
// reader does not look at (rule sets, declarations and attributes of their
// own, a script changed) are read over and kept in their places; what it
// needs must be there and readable: in the accessible page each title above
// a panel its tab's title, and each panel's id the one its title gives. Any
// bytes give one or the other: a document over kMaxDocumentBytes, nesting
// deeper than kMaxNesting, a tag with more than kMaxAttributes attributes, or
// a tree that would need more than kMaxTreeBytes of memory is refused before
// it can exhaust the stack, time or memory. A quick pass before parsing finds
// all of these, the tree's memory as an estimate from its elements,
// attributes, runs of text and bytes that is never below what the parse
// takes; the parse itself still stops where the budget ends.
PageReadResult ReadPageText(std::string_view document, BrokenTexts broken = BrokenTexts::Refused);

// A value's bytes a save wrote anew: its place in the document read, and the
// length of the bytes that took its place.
struct ValueRewrite {
    ValuePlace place;
    std::size_t length = 0;
};

// Makes page, read from a document, what ReadPageText reads from document,
// which is that one with only the rewrites made (in the document's order, none
// overlapping): every place moved by the lengths that changed, the rewritten
// titles, ids and box class taken from their new bytes and the stylesheet's
// values read again, with no parse of the document. Where a rewrite is of
// another kind, or its bytes could change more than its own value (markup in
// a title, a stylesheet that reads another way), page is left as it was and
// the answer is false: only a new read can say what the document holds.
bool FollowRewrites(ReadPage &page, std::string_view document, const std::vector<ValueRewrite> &rewrites);

// The parser counts offsets in 32 bits and gives up at a billion tokens.
inline constexpr std::size_t kMaxDocumentBytes = std::size_t{256} << 20;
// Browsers stop nesting the tree at this depth too.
inline constexpr std::size_t kMaxNesting = 512;
inline constexpr std::size_t kMaxAttributes = 256;
// Enough for a 100 MB site document or a page of 200 000 tabs.
inline constexpr std::size_t kMaxTreeBytes = std::size_t{3} << 30;

// Empty when a document of this many bytes is not too large for
// ReadPageText; otherwise why it is.
std::string DocumentSizeError(std::size_t size);

// Empty when ReadPageText parses the document: its size, its nesting, its
// tags' attributes and its tree's memory, as a quick pass over its bytes
// estimates it, are within the limits; otherwise the reason ReadPageText
// gives for refusing it. A page that fails this is not written: it could not
// be opened again.
std::string DocumentLimitError(std::string_view document);

namespace detail {
// Test seams: ReadPageText and DocumentLimitError with another memory budget
// for the tree.
PageReadResult readPageText(std::string_view document, std::size_t treeBudget,
                            BrokenTexts broken = BrokenTexts::Refused);
std::string documentLimitError(std::string_view document, std::size_t treeBudget);
}  // namespace detail

}  // namespace velliton
