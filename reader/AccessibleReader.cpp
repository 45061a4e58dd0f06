// The accessible page read back: its look and options from the stylesheet
// and the tab box, its titles and panels, and where each stands.

#include "reader/AccessibleReader.h"

#include <algorithm>

#include "page/AccessiblePage.h"
#include "page/PanelContents.h"
#include "platform/AsciiCase.h"
#include "reader/Blanks.h"
#include "reader/ElementSpan.h"
#include "reader/Elements.h"
#include "reader/PanelText.h"
#include "reader/ReadError.h"
#include "reader/RuleReader.h"

namespace velliton::detail {
namespace {

// A panel's content without the line break the page puts on either side:
// the fragment's own line end where it stands there, so that a content's
// own CR or LF next to it stays content; any break otherwise.
std::string_view withoutFramingBreaks(std::string_view text, std::string_view lineEnd)
{
    // At most one break is taken from each end, and the fragment's own line end is tried first.
    // With a line end of "\n" and a text of "\n\rX\r\n", the leading "\n" and the trailing "\n"
    // go, leaving "\rX\r", so the content's own CRs stay.
    if (text.starts_with(lineEnd))
        text.remove_prefix(lineEnd.size());
    else if (text.starts_with("\r\n"))
        text.remove_prefix(2);
    else if (text.starts_with("\n") || text.starts_with("\r"))
        text.remove_prefix(1);
    // The end is treated like the start: the fragment's line end first, then CR LF, then a lone LF
    // or CR.
    if (text.ends_with(lineEnd))
        text.remove_suffix(lineEnd.size());
    else if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with("\n") || text.ends_with("\r"))
        text.remove_suffix(1);
    return text;
}

// The ids of the elements inside the panel, walked without recursion.
std::vector<std::string> idsInside(const GumboNode *panel)
{
    // The ids come out in document order, each element before the elements inside it.
    std::vector<std::string> ids;
    std::vector<const GumboNode *> pending;
    const auto pushChildren = [&pending](const GumboNode *node) {
        const GumboVector &children = el(node).children;
        // Children are pushed last to first so that pop_back takes them in document order.
        for (unsigned i = children.length; i-- > 0;)
            pending.push_back(static_cast<const GumboNode *>(children.data[i]));
    };
    pushChildren(panel);
    while (!pending.empty()) {
        const GumboNode *node = pending.back();
        pending.pop_back();
        // Text, comment and other non-element nodes hold no id. A template's own id is read, but
        // its contents are not walked.
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            continue;
        if (const GumboAttribute *id = gumbo_get_attribute(&el(node).attributes, "id"))
            ids.emplace_back(id->value);
        if (node->type == GUMBO_NODE_ELEMENT)
            pushChildren(node);
    }
    return ids;
}

// What the tab box's data-history says the script does to the address.
TabHistory readHistory(const GumboNode *box)
{
    const GumboAttribute *attr = gumbo_get_attribute(&el(box).attributes, "data-history");
    // A box without data-history reads as Replace.
    if (!attr)
        return TabHistory::Replace;
    const std::string_view mode = attr->value;
    // The script compares these words as they stand.
    if (mode == "replace")
        return TabHistory::Replace;
    // The comparison is exact, so "Push" or " push" is refused below.
    if (mode == "push")
        return TabHistory::Push;
    if (mode == "none")
        return TabHistory::None;
    fail("the tab box's data-history is unreadable: \"" + std::string(mode) + "\"");
}

TabOrientation readOrientation(const GumboNode *row)
{
    const GumboAttribute *attr = gumbo_get_attribute(&el(row).attributes, "aria-orientation");
    // A missing aria-orientation counts as horizontal.
    if (!attr || std::string_view(attr->value) == "horizontal")
        return TabOrientation::Horizontal;
    if (std::string_view(attr->value) == "vertical")
        return TabOrientation::Vertical;
    fail("the tab row's aria-orientation is unreadable: \"" + std::string(attr->value) + "\"");
}

// Each panel's id follows from the titles and the prefix. The prefix is what
// stands before the first panel's id; an id that does not follow is refused,
// since the page is written again with the ids its titles give.
std::string readIdPrefix(const std::vector<const GumboNode *> &panels, const std::vector<std::string> &titles)
{
    // These are the ids the titles give without a prefix; the prefix is then whatever the first
    // panel puts before its own.
    const std::vector<std::string> ids = PanelIds(titles, {});
    std::string prefix;
    for (std::size_t n = 0; n < panels.size(); ++n) {
        const GumboAttribute *attr = gumbo_get_attribute(&el(panels[n]).attributes, "id");
        if (!attr)
            fail("the panel of " + tabName(n) + " has no id");
        const std::string_view id = attr->value;
        // The prefix is taken only from the first panel, and only when IsIdPrefix accepts what
        // stands before ids[0]. Otherwise it stays empty, and the first panel's id must then equal
        // ids[0] exactly.
        if (n == 0 && id.ends_with(ids[0]) && IsIdPrefix(id.substr(0, id.size() - ids[0].size())))
            prefix = std::string(id.substr(0, id.size() - ids[0].size()));
        // The length check together with both ends makes the id equal prefix + ids[n] and nothing
        // else. For example, with prefix "x" and ids[1] "b", the id must be "xb"; "xab" fails on
        // length.
        if (id.size() != prefix.size() + ids[n].size() || !id.starts_with(prefix) || !id.ends_with(ids[n]))
            fail("the panel of " + tabName(n) + " has the id \"" + std::string(id) + "\", not the \"" + prefix + ids[n]
                 + "\" its title gives (this version writes the ids from the titles)");
    }
    return prefix;
}

}  // namespace

std::string accessibleBox(const RuleSets &rules, std::size_t digits)
{
    static constexpr std::string_view kTabRule = ">.tabs-row>.tabs-tab";
    // The selector is "." + "tabs-" (6 characters together) + the digits + kTabRule. With 8
    // digits, ".tabs-0123abcd>.tabs-row>.tabs-tab" matches.
    const std::size_t length = 6 + digits;
    for (const auto &[selector, declarations] : rules) {
        if (selector.size() != length + kTabRule.size() || !selector.starts_with(".tabs-") || !selector.ends_with(kTabRule))
            continue;
        bool hex = true;
        // Only lowercase hex digits count, so an uppercase digit makes the selector no match.
        for (std::size_t i = 6; i < length; ++i)
            hex = hex && ((selector[i] >= '0' && selector[i] <= '9') || (selector[i] >= 'a' && selector[i] <= 'f'));
        // The leading dot is dropped, giving "tabs-0123abcd" for the example above. The first
        // match in the rule sets' iteration order is returned.
        if (hex)
            return selector.substr(1, length - 1);
    }
    return {};
}

void readAccessibleLook(const RuleSets &rules, ReadPage &page)
{
    const std::string box = accessibleBox(rules, kBoxDigits);
    PagePlaces &places = page.places;
    places.box = box;
    const std::string tab = "." + box + ">.tabs-row>.tabs-tab";
    RuleReader(rules, tab, tab).readLook(page.nonSelected, places.nonSelected, true, FamilyForm::CssString);
    const std::string selected = tab + "[aria-selected=\"true\"]";
    RuleReader(rules, selected, selected).readLook(page.selected, places.selected, true, FamilyForm::CssString);
    // The row's rule set says how the tabs are laid out.
    const std::string rowRule = "." + box + ">.tabs-row";
    const auto row = rules.find(rowRule);
    if (row == rules.end())
        fail("the stylesheet has no rule set " + rowRule);
    // Any flex-direction declaration, whatever its value, lays the tabs in a column.
    const TabOrientation layout =
        row->second.has("flex-direction") ? TabOrientation::Vertical : TabOrientation::Horizontal;
    page.options.orientation = layout;
    // Scroll is chosen only for a horizontal row with an overflow-x declaration; a vertical row
    // always wraps.
    page.options.narrow = layout == TabOrientation::Horizontal && row->second.has("overflow-x") ? NarrowRow::Scroll
                                                                                               : NarrowRow::Wrap;
}

void readAccessible(std::string_view document, const std::vector<const GumboNode *> &elements, std::size_t style,
                    const RuleSets &rules, ReadPage &page)
{
    page.markup = PageMarkup::Accessible;
    // The fragment's line end, decided by its first line break.
    const std::size_t firstBreak = document.find_first_of("\r\n", page.place.offset);
    // No break at all, or a first break of CR LF, gives "\r\n"; otherwise the lone CR or LF found
    // is used.
    const std::string_view lineEnd = firstBreak == std::string_view::npos || document.substr(firstBreak, 2) == "\r\n"
                                         ? std::string_view("\r\n")
                                         : document.substr(firstBreak, 1);
    // The look is read first because the box class it finds is what identifies the box element
    // below.
    readAccessibleLook(rules, page);
    PagePlaces &places = page.places;
    const std::string &box = places.box;
    const TabOrientation layout = page.options.orientation;

    const std::size_t boxAt = nextWritten(elements, style);
    // The box must be the element written right after the stylesheet: a DIV with the box class and
    // an end tag of its own.
    if (boxAt >= elements.size() || el(elements[boxAt]).tag != GUMBO_TAG_DIV || !hasClass(elements[boxAt], box)
        || !ElementSpan(elements[boxAt]).hasOwnEndTag())
        fail("the tab box (DIV class=\"" + box + "\") is missing after the stylesheet");
    page.options.history = readHistory(elements[boxAt]);
    const GumboNode *boxNode = elements[boxAt];
    places.history = attributePlace(document, boxNode, "data-history");
    // The class attribute exists here, since hasClass has just matched it.
    places.boxClass = *attributeValuePlace(boxNode, "class");
    places.style = {ElementSpan(elements[style]).contentStart(),
                    ElementSpan(elements[style]).contentEnd() - ElementSpan(elements[style]).contentStart()};
    // There is only one gap, between the stylesheet's end and the box's start.
    places.gaps = {{ElementSpan(elements[style]).end(), ElementSpan(boxNode).start() - ElementSpan(elements[style]).end()}};
    places.tags = {tagOf(elements[style], "the stylesheet", places), tagOf(boxNode, "the tab box", places)};
    const std::vector<const GumboNode *> parts = childElements(elements[boxAt]);
    if (parts.empty() || !hasClass(parts.front(), "tabs-row"))
        fail("the tab row (DIV class=\"tabs-row\") is missing from the tab box");
    if (el(parts.back()).tag != GUMBO_TAG_SCRIPT)
        fail("the tabs' script is missing at the end of the tab box");
    requireOnlyBlanksAround(document, elements[boxAt], parts, "the tab box holds more than its tabs and panels");
    const std::vector<const GumboNode *> cells = childElements(parts.front());
    requireOnlyBlanksAround(document, parts.front(), cells, "the tab row holds more than its tabs");
    // The error names the attribute's value as the opposite of the stylesheet's layout, since the
    // two disagree.
    if (readOrientation(parts.front()) != layout)
        fail(std::string("the tab row's aria-orientation says ")
             + (layout == TabOrientation::Vertical ? "horizontal" : "vertical") + " but the stylesheet lays the tabs in a "
             + (layout == TabOrientation::Vertical ? "column" : "row"));

    // Room for what each tab adds: its title, its place in the tab and
    // above its panel, and the tags of its cell, its title and its panel.
    const std::size_t count = cells.size();
    page.titles.reserve(count);
    places.titles.reserve(count);
    // The 2 is for the tab row and the script; each tab adds its cell, its title above the panel,
    // and its panel.
    places.tags.reserve(places.tags.size() + 2 + 3 * count);
    // The tab's four attributes, the title's one and the panel's four, as
    // this program writes them.
    places.tagAttributes.reserve(places.tagAttributes.size() + 8 + 9 * count);
    page.contents.reserve(count);
    places.contents.reserve(count);
    places.contentIds.reserve(count);
    places.ids.reserve(count);
    places.tags.push_back(tagOf(parts.front(), "the tab row", places));
    for (const GumboNode *cell : cells) {
        if (!hasClass(cell, "tabs-tab"))
            fail("the tab row holds more than its tabs");
        const ElementSpan span(cell);
        if (!span.hasOwnEndTag())
            fail("the title of " + tabName(page.titles.size()) + " is unreadable");
        page.titles.emplace_back(span.content(document));
        // Each title gets two places: one in the tab, and one filled in later from the title above
        // its panel.
        std::vector<ValuePlace> &titlePlaces = places.titles.emplace_back();
        titlePlaces.reserve(2);
        titlePlaces.push_back({span.contentStart(), span.contentEnd() - span.contentStart()});
        places.tags.push_back(tagOf(cell, "a tab", places));
    }
    // Between the row and the script: each tab's title (shown without the
    // script and in print) and then its panel.
    std::vector<const GumboNode *> panels;
    panels.reserve(count);
    // The parts between the row and the script alternate title, panel. Parts 1 and 2 belong to tab
    // 0, parts 3 and 4 to tab 1, and so on.
    for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
        const std::size_t n = (i - 1) / 2;
        const bool heading = i % 2 == 1;
        // A title or panel in the wrong slot is reported as out of order; any other class is
        // reported as foreign content.
        if (!hasClass(parts[i], heading ? "tabs-title" : "tabs-panel")) {
            if (hasClass(parts[i], "tabs-title") || hasClass(parts[i], "tabs-panel"))
                fail("the titles and panels of the tab box are out of order at " + tabName(n));
            fail("the tab box holds more than its tabs and panels");
        }
        // Pairs beyond the number of tabs are not read here; the count check after the loop
        // refuses them.
        if (n >= page.titles.size())
            continue;
        const ElementSpan span(parts[i]);
        if (!span.hasOwnEndTag())
            fail((heading ? "the title above the panel of " : "the panel of ") + tabName(n) + " is unreadable");
        if (heading) {
            // The title above the panel must match the tab's title byte for byte.
            if (span.content(document) != page.titles[n])
                fail("the title above the panel of " + tabName(n) + " is not the tab's own title \"" + page.titles[n]
                     + "\" (this version writes both from one title)");
            places.titles[n].push_back({span.contentStart(), span.contentEnd() - span.contentStart()});
            places.tags.push_back(tagOf(parts[i], "a title above a panel", places));
            continue;
        }
        panels.push_back(parts[i]);
        places.contentIds.push_back(idsInside(parts[i]));
        const std::string_view content = withoutFramingBreaks(span.content(document), lineEnd);
        page.contents.push_back(userContent(content, PlaceholderText(n)));
        // The offset is found by pointer difference, since content is a view into document.
        places.contents.push_back(ValuePlace{static_cast<std::size_t>(content.data() - document.data()), content.size()});
        places.tags.push_back(tagOf(parts[i], "a panel", places));
    }
    // Three tabs, for example, need exactly 8 parts: the row, three title and panel pairs, and the
    // script.
    if (parts.size() != 2 + 2 * page.titles.size())
        fail("the tab box has " + std::to_string(page.titles.size()) + " tabs but "
             + std::to_string(std::count_if(parts.begin(), parts.end(),
                                            [](const GumboNode *part) { return hasClass(part, "tabs-panel"); }))
             + " panels");
    // The prefix is read only once all panels are collected, since every id is checked against the
    // titles.
    page.options.idPrefix = readIdPrefix(panels, page.titles);
    for (const GumboNode *panel : panels)
        places.ids.push_back(*attributeValuePlace(panel, "id"));
    const ElementSpan script(parts.back());
    places.script = {script.contentStart(), script.contentEnd() - script.contentStart()};
    places.tags.push_back(tagOf(parts.back(), "the script", places));
    // The page's place runs from its start through the tab box's end.
    page.place.length = ElementSpan(elements[boxAt]).end() - page.place.offset;
}

}  // namespace velliton::detail
