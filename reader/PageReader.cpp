// Reading a page back: the document checked and parsed, the first fragment
// found by its stylesheet and read by the reader of its markup.

#include "reader/PageReader.h"

#include <gumbo.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "page/AccessiblePage.h"
#include "platform/AsciiCase.h"
#include "reader/AccessibleReader.h"
#include "reader/ClassicReader.h"
#include "reader/ElementSpan.h"
#include "reader/Elements.h"
#include "reader/NestingScan.h"
#include "reader/ReadError.h"
#include "reader/RuleSets.h"
#include "reader/TreeMemory.h"
#include "reader/Blanks.h"

namespace velliton {
namespace detail {
namespace {

enum class Kind { None, Classic, Accessible, EarlierAccessible };

// Tests in a fixed order, so a stylesheet with a "td.nonselected" rule set counts as Classic even
// if it also names an accessible box; the current box form is tried before the earlier one.
Kind kindOf(const RuleSets &rules)
{
    if (rules.count("td.nonselected"))
        return Kind::Classic;
    if (!accessibleBox(rules, kBoxDigits).empty())
        return Kind::Accessible;
    if (!accessibleBox(rules, kEarlierBoxDigits).empty())
        return Kind::EarlierAccessible;
    return Kind::None;
}

// Used alone when the parse itself runs out of its budget, and with the estimate and the budget
// appended when the estimate is refused.
const std::string kTreeTooLarge = "the document needs more memory to read than is allowed";

// Rounded up, so that an estimate over the budget never reads as equal to it.
std::string inMegabytes(std::size_t bytes)
{
    // Example: 1 MB plus one byte is (1048577 + 1048575) / 1048576 = 2, so "2 MB" and not "1 MB".
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB";
}

// The first line break decides: "a\nb" gives "\n", "a\rb" gives "\r", "a\r\nb" gives "\r\n", and a
// fragment with no break at all also gives "\r\n".
std::string lineEndOf(std::string_view fragment)
{
    const std::size_t at = fragment.find_first_of("\r\n");
    if (at == std::string_view::npos || fragment.substr(at, 2) == "\r\n")
        return "\r\n";
    return std::string(1, fragment[at]);
}

}  // namespace
}  // namespace detail

// The public entry with the fixed tree budget; tests can call the detail form with a smaller one.
PageReadResult ReadPageText(std::string_view document, BrokenTexts broken)
{
    return detail::readPageText(document, kMaxTreeBytes, broken);
}

std::string DocumentSizeError(std::size_t size)
{
    // The limit in the message is whole megabytes, cut down by the shift.
    if (size > kMaxDocumentBytes)
        return "the document is larger than " + std::to_string(kMaxDocumentBytes >> 20) + " MB";
    return {};
}

std::string DocumentLimitError(std::string_view document)
{
    return detail::documentLimitError(document, kMaxTreeBytes);
}

// Three checks, each returning the first error: the byte size, then the scan for nesting and
// attributes, then the tree estimate from the scan's counts; the scan only runs on a document
// within the size limit.
std::string detail::documentLimitError(std::string_view document, std::size_t treeBudget)
{
    if (std::string error = DocumentSizeError(document.size()); !error.empty())
        return error;
    const DocumentScan scan = scanDocument(document, kMaxNesting, kMaxAttributes);
    if (!scan.error.empty())
        return scan.error;
    const std::size_t estimate = treeBytesEstimate(scan.counts);
    // Strictly greater, so an estimate exactly equal to the budget passes.
    if (estimate > treeBudget)
        return kTreeTooLarge + (": its tree would take up to " + inMegabytes(estimate) + ", and " +
                                inMegabytes(treeBudget) + " is allowed");
    return {};
}

PageReadResult detail::readPageText(std::string_view document, std::size_t treeBudget, BrokenTexts broken)
{
    PageReadResult result;
    result.error = documentLimitError(document, treeBudget);
    if (!result.error.empty())
        return result;

    // The tree is built under the same budget the estimate was checked against; a null output is
    // reported as the tree being too large.
    TreeMemory memory(treeBudget);
    const GumboOutput *output = memory.parse(document);
    if (!output) {
        result.error = kTreeTooLarge;
        return result;
    }
    // The index of the chosen stylesheet in this list is what the markup readers are given, along
    // with the list itself.
    const std::vector<const GumboNode *> elements = elementsInOrder(output->root);

    ReadPage page;
    std::optional<std::size_t> first;
    RuleSets firstRules;
    Kind firstKind = Kind::None;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        // Only STYLE elements for which isWritten holds are considered.
        if (el(elements[i]).tag != GUMBO_TAG_STYLE || !isWritten(elements[i]))
            continue;
        const ElementSpan span(elements[i]);
        RuleSets rules = readRuleSets(span.content(document), span.contentStart());
        const Kind kind = kindOf(rules);
        if (kind == Kind::None)
            continue;
        // Counts every tabs stylesheet in the document, though only the first one is read.
        ++page.fragmentCount;
        if (!first) {
            first = i;
            firstRules = std::move(rules);
            firstKind = kind;
        }
    }
    if (!first) {
        result.error = "no tabs page is in the document (no stylesheet with the tabs' rule sets)";
        return result;
    }
    // Checked before any reader runs, so a stylesheet without its own end tag gives this error
    // rather than a reader's.
    if (!ElementSpan(elements[*first]).hasOwnEndTag()) {
        result.error = "the tabs' stylesheet (STYLE) has no end tag";
        return result;
    }

    // A ReadError from a reader or from fail becomes the result's error, with its takenAsWritten
    // flag; the result then holds no page.
    try {
        // The fragment's place begins where the first tabs stylesheet begins.
        page.place.offset = ElementSpan(elements[*first]).start();
        if (firstKind == Kind::Classic)
            readClassic(document, elements, *first, firstRules, broken, page);
        else if (firstKind == Kind::EarlierAccessible)
            fail("the tabs page is in an earlier form of the accessible markup, which this version does not read");
        else
            readAccessible(document, elements, *first, firstRules, page);
        // Taken from the fragment's own bytes once the reader has filled in its length.
        page.place.lineEnd = lineEndOf(document.substr(page.place.offset, page.place.length));
    } catch (const ReadError &error) {
        result.error = error.what;
        result.takenAsWritten = error.takenAsWritten;
        return result;
    }
    result.page = std::move(page);
    return result;
}

namespace detail {
namespace {

// Where the old document's positions stand in the new one. A position moves
// by the rewrites before it: those that end at or before it, except an
// insertion right at it, whose bytes come after it.
class Moves {
public:
    // m_before[k] is the net growth of the first k rewrites: replacing 3 bytes with 5 and then 4
    // bytes with 1 gives {0, 2, -1}. The searches below need the rewrites sorted by offset, which
    // inOrder checks.
    explicit Moves(const std::vector<ValueRewrite> &rewrites) : m_rewrites(rewrites)
    {
        m_before.reserve(rewrites.size() + 1);
        m_before.push_back(0);
        for (const ValueRewrite &rewrite : rewrites)
            m_before.push_back(m_before.back() + static_cast<std::ptrdiff_t>(rewrite.length)
                               - static_cast<std::ptrdiff_t>(rewrite.place.length));
    }

    // Rewrites in order, none overlapping another nor empty where another begins.
    bool inOrder(const FragmentPlace &fragment) const
    {
        // Each rewrite must start at or after the end of the one before and end inside the
        // fragment; two at the same offset are refused, so an empty insertion cannot share an
        // offset with the next rewrite.
        std::size_t from = fragment.offset;
        for (std::size_t k = 0; k < m_rewrites.size(); ++k) {
            const ValuePlace &place = m_rewrites[k].place;
            if (place.offset < from || (k > 0 && place.offset == m_rewrites[k - 1].place.offset)
                || place.offset + place.length > fragment.offset + fragment.length)
                return false;
            from = place.offset + place.length;
        }
        return true;
    }

    std::size_t position(std::size_t at) const
    {
        // Counts the rewrites wholly at or before at. With 2 bytes at 10 rewritten to 5,
        // position(12) is 15, while position(11) stays 11 inside the rewrite. An insertion of 4
        // bytes at 10 leaves position(10) at 10 and makes position(11) 15.
        const auto past = std::partition_point(m_rewrites.begin(), m_rewrites.end(), [at](const ValueRewrite &r) {
            return r.place.offset + r.place.length <= at && (r.place.length > 0 || r.place.offset < at);
        });
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + m_before[past - m_rewrites.begin()]);
    }

    // The rewrite of exactly that place, if any.
    const ValueRewrite *of(const ValuePlace &place) const
    {
        // Found by offset, then required to match the place exactly in offset and length.
        const auto found = std::lower_bound(m_rewrites.begin(), m_rewrites.end(), place.offset,
                                            [](const ValueRewrite &r, std::size_t offset) { return r.place.offset < offset; });
        return found != m_rewrites.end() && found->place == place ? &*found : nullptr;
    }

    ValuePlace moved(const ValuePlace &place) const
    {
        // A rewritten place takes its new length; any other place has both ends moved, so one that
        // spans a rewrite grows or shrinks with it.
        if (const ValueRewrite *rewrite = of(place))
            return {position(place.offset), rewrite->length};
        const std::size_t start = position(place.offset);
        return {start, position(place.offset + place.length) - start};
    }

private:
    const std::vector<ValueRewrite> &m_rewrites;
    std::vector<std::ptrdiff_t> m_before;
};

// The index of the place at that offset in places sorted by offset, if one
// is exactly that place.
template <typename Place>
std::optional<std::size_t> indexOf(const std::vector<Place> &places, const ValuePlace &place,
                                   const ValuePlace *(*placeOf)(const Place &))
{
    // placeOf gives the place each entry is compared by; an entry it maps to null never matches.
    const auto found = std::lower_bound(places.begin(), places.end(), place.offset, [&](const Place &p, std::size_t offset) {
        const ValuePlace *at = placeOf(p);
        return at && at->offset < offset;
    });
    if (found == places.end() || !placeOf(*found) || !(*placeOf(*found) == place))
        return std::nullopt;
    return static_cast<std::size_t>(found - places.begin());
}

// Text that stays an attribute value's own, read as it stands: an id, a
// class list (blanks only inside quotes).
bool isPlainAttributeValue(std::string_view text, bool quoted)
{
    // Empty text is refused, and a blank is allowed only when quoted: "tab-1" passes either way,
    // "a b" only when quoted.
    if (text.empty())
        return false;
    return std::all_of(text.begin(), text.end(), [quoted](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'
               || (quoted && c == ' ');
    });
}

bool holdsStyleEnd(std::string_view css)
{
    // HTML ends a STYLE element's text at "</style" in any case, so new stylesheet text holding
    // one would cut the element short; at the very end the substring is shorter than seven bytes
    // and cannot match.
    for (std::size_t at = css.find("</"); at != std::string_view::npos; at = css.find("</", at + 1))
        if (EqualsIgnoringAsciiCase(css.substr(at, 7), "</style"))
            return true;
    return false;
}

std::string *attributeOf(PagePlaces &places, const ReadTag &tag, std::string_view name)
{
    // The first attribute whose name equals name exactly; the pointer is into the places' own
    // storage, and null when there is none.
    for (auto &[key, value] : places.attributes(tag))
        if (key == name)
            return &value;
    return nullptr;
}

}  // namespace
}  // namespace detail

// document is the new text, and the page's places are still in the old one. Every rewrite is
// classified and checked before the page changes, so a false return leaves the page as it was.
bool FollowRewrites(ReadPage &page, std::string_view document, const std::vector<ValueRewrite> &rewrites)
{
    using namespace detail;
    PagePlaces &places = page.places;
    const Moves moves(rewrites);
    if (!moves.inOrder(page.place))
        return false;
    const bool accessible = page.markup == PageMarkup::Accessible;
    // The new bytes of a rewrite, found at its moved start; none when they would run past the
    // document's end.
    const auto newBytes = [&](const ValueRewrite &rewrite) -> std::optional<std::string_view> {
        const std::size_t start = moves.position(rewrite.place.offset);
        if (start > document.size() || rewrite.length > document.size() - start)
            return std::nullopt;
        return document.substr(start, rewrite.length);
    };

    // What each rewrite is, checked before anything changes.
    bool styleRewritten = false;
    std::optional<std::string_view> boxClass;
    std::vector<std::pair<std::size_t, std::string_view>> titles;
    std::vector<std::pair<std::size_t, std::string_view>> ids;
    for (const ValueRewrite &rewrite : rewrites) {
        const std::optional<std::string_view> bytes = newBytes(rewrite);
        if (!bytes)
            return false;
        // Each rewrite must be the stylesheet, the box's class (accessible markup), a tab title
        // (the first place of a title list), a panel heading (its second place, accessible only)
        // or a panel id (accessible only); any other place refuses them all.
        if (rewrite.place == places.style) {
            styleRewritten = true;
        } else if (accessible && rewrite.place == places.boxClass) {
            const std::size_t start = moves.position(rewrite.place.offset);
            // The value counts as quoted when the byte just before its new start is a quote mark.
            const bool quoted = start > 0 && (document[start - 1] == '"' || document[start - 1] == '\'');
            if (!isPlainAttributeValue(*bytes, quoted))
                return false;
            boxClass = bytes;
        } else if (const auto title = indexOf<std::vector<ValuePlace>>(
                       places.titles, rewrite.place,
                       [](const std::vector<ValuePlace> &p) { return p.empty() ? nullptr : &p.front(); })) {
            // Text alone cannot move an element's bounds; markup can.
            if (bytes->find('<') != std::string_view::npos)
                return false;
            titles.emplace_back(*title, *bytes);
        } else if (const auto heading = accessible ? indexOf<std::vector<ValuePlace>>(
                                                         places.titles, rewrite.place,
                                                         [](const std::vector<ValuePlace> &p) {
                                                             return p.size() < 2 ? nullptr : &p[1];
                                                         })
                                                   : std::nullopt) {
            // The title above a panel must be its tab's, rewritten alike.
            const ValueRewrite *tab = moves.of(places.titles[*heading].front());
            // Compares the optional bytes, so the heading's new text must equal its tab's new text
            // exactly.
            if (!tab || newBytes(*tab) != bytes)
                return false;
        } else if (const auto id = accessible ? indexOf<ValuePlace>(
                                                    places.ids, rewrite.place,
                                                    [](const ValuePlace &p) -> const ValuePlace * { return &p; })
                                              : std::nullopt) {
            if (!isPlainAttributeValue(*bytes, false))
                return false;
            ids.emplace_back(*id, *bytes);
        } else {
            return false;
        }
    }
    // In accessible markup a rewritten title whose panel heading exists must come with that
    // heading rewritten too.
    if (accessible)
        for (const auto &[title, bytes] : titles)
            if (places.titles[title].size() > 1 && !moves.of(places.titles[title][1]))
                return false;

    // The stylesheet's values read again from its new text.
    ReadPage look;
    if (styleRewritten) {
        const ValuePlace style = moves.moved(places.style);
        const std::string_view css = document.substr(style.offset, style.length);
        if (holdsStyleEnd(css))
            return false;
        // Read at the moved place with its new offset, so the places it finds are already in the
        // new document.
        const RuleSets rules = readRuleSets(css, style.offset);
        // A rewritten stylesheet must still be of the same kind.
        if (kindOf(rules) != (accessible ? Kind::Accessible : Kind::Classic))
            return false;
        try {
            if (accessible)
                readAccessibleLook(rules, look);
            else
                readClassicLook(rules, look);
        } catch (const ReadError &) {
            return false;
        }
        // The orientation cannot change through the stylesheet alone.
        if (accessible && look.options.orientation != page.options.orientation)
            return false;
    }

    // The box must still have the class its stylesheet names, and each panel
    // the id its title gives.
    ReadTag *boxTag = nullptr;
    std::vector<ReadTag *> panelTags;
    if (accessible) {
        // The first tag marked as the tab box, and the panels in the order of places.tags, which
        // is the order the id indices refer to.
        for (ReadTag &tag : places.tags) {
            if (!boxTag && tag.part == "the tab box")
                boxTag = &tag;
            else if (tag.part == "a panel")
                panelTags.push_back(&tag);
        }
        const std::string *classes = boxTag ? attributeOf(places, *boxTag, "class") : nullptr;
        if (!classes)
            return false;
        // The class text is the new one if rewritten, and the box names come from the new
        // stylesheet if that was rewritten.
        if (!hasClassIn(boxClass ? *boxClass : std::string_view(*classes), styleRewritten ? look.places.box : places.box))
            return false;
        if (!titles.empty() || !ids.empty()) {
            std::vector<std::string> newTitles = page.titles;
            for (const auto &[title, bytes] : titles)
                newTitles[title] = std::string(bytes);
            std::vector<std::string_view> newIds;
            newIds.reserve(panelTags.size());
            for (ReadTag *tag : panelTags) {
                const std::string *value = attributeOf(places, *tag, "id");
                if (!value)
                    return false;
                newIds.push_back(*value);
            }
            for (const auto &[id, bytes] : ids) {
                if (id >= newIds.size())
                    return false;
                newIds[id] = bytes;
            }
            // With an id prefix "p-" and a given id "home", a panel id must be exactly "p-home";
            // the length check together with the prefix and suffix tests rules out anything
            // between them.
            const std::vector<std::string> given = PanelIds(newTitles, {});
            if (given.size() != newIds.size())
                return false;
            for (std::size_t n = 0; n < given.size(); ++n)
                if (newIds[n].size() != page.options.idPrefix.size() + given[n].size()
                    || !newIds[n].starts_with(page.options.idPrefix) || !newIds[n].ends_with(given[n]))
                    return false;
        }
    }

    // Every place moved, and the rewritten values taken as they now stand.
    const auto move = [&moves](ValuePlace &place) { place = moves.moved(place); };
    const auto moveAll = [&move](std::vector<ValuePlace> &list) {
        for (ValuePlace &place : list)
            move(place);
    };
    const auto moveStyle = [&moveAll](StylePlaces &style) {
        for (auto *list : {&style.background, &style.fontName, &style.fontSize, &style.fontColor, &style.bold,
                           &style.underline, &style.italic})
            moveAll(*list);
    };
    // A rewritten stylesheet's values and places come from the new reading, already in new
    // positions; otherwise the old style places are only moved.
    if (styleRewritten) {
        page.nonSelected = std::move(look.nonSelected);
        page.selected = std::move(look.selected);
        places.nonSelected = std::move(look.places.nonSelected);
        places.selected = std::move(look.places.selected);
        if (accessible) {
            places.box = std::move(look.places.box);
            page.options.narrow = look.options.narrow;
        }
    } else {
        moveStyle(places.nonSelected);
        moveStyle(places.selected);
    }
    for (std::vector<ValuePlace> &title : places.titles)
        moveAll(title);
    for (std::optional<ValuePlace> &content : places.contents)
        if (content)
            move(*content);
    moveAll(places.ids);
    move(places.history);
    move(places.boxClass);
    move(places.style);
    move(places.script);
    moveAll(places.gaps);
    // Only after every place is moved are the new values written into the page.
    for (const auto &[title, bytes] : titles)
        page.titles[title] = std::string(bytes);
    // The box tag and its class were both found in the checks above.
    if (boxClass)
        *attributeOf(places, *boxTag, "class") = std::string(*boxClass);
    for (const auto &[id, bytes] : ids)
        *attributeOf(places, *panelTags[id], "id") = std::string(bytes);
    // The fragment's start needs no move: every rewrite lies at or after it, and an insertion
    // right at it counts as after.
    const std::size_t end = moves.position(page.place.offset + page.place.length);
    page.place.length = end - page.place.offset;
    page.place.lineEnd = lineEndOf(document.substr(page.place.offset, page.place.length));
    return true;
}

}  // namespace velliton
