// The classic page read back: its look from the stylesheet, its titles from
// the tab row and its panels' texts from the script.

#include "reader/ClassicReader.h"

#include <optional>
#include <string>

#include "page/PanelContents.h"
#include "platform/AsciiCase.h"
#include "reader/Blanks.h"
#include "reader/ClassicScript.h"
#include "reader/ElementSpan.h"
#include "reader/Elements.h"
#include "reader/PanelText.h"
#include "reader/ReadError.h"
#include "reader/RuleReader.h"

namespace velliton::detail {
namespace {

// Where a classic tab's title stands: the link's content, taken through the
// last "</A" before the cell closes, so that a title holding "</A>" reads whole.
ValuePlace classicTitle(std::string_view document, const GumboNode *cell, const GumboNode *link, std::size_t n)
{
    const ElementSpan cellSpan(cell);
    const ElementSpan linkSpan(link);
    if (!cellSpan.hasOwnEndTag() || linkSpan.endTag() == ElementSpan::EndTag::None)
        fail("the title of " + tabName(n) + " is unreadable");
    const std::size_t start = linkSpan.contentStart();
    const std::size_t cellStart = cellSpan.contentStart();
    if (linkSpan.start() < cellStart || !trim(document.substr(cellStart, linkSpan.start() - cellStart)).empty())
        fail("the title of " + tabName(n) + " is unreadable");
    std::size_t end = linkSpan.contentEnd();
    const std::size_t cellEnd = cellSpan.contentEnd();
    if (end < start || cellEnd < end || cellEnd > document.size())
        fail("the title of " + tabName(n) + " is unreadable");
    std::string_view rest = document.substr(end, cellEnd - end);
    for (std::size_t i = rest.size(); i-- > 0;) {
        if (rest[i] == '<' && i + 2 < rest.size() && rest[i + 1] == '/' && LowerAscii(rest[i + 2]) == 'a'
            && (i + 3 >= rest.size() || isSpace(rest[i + 3]) || rest[i + 3] == '>' || rest[i + 3] == '/')) {
            end += i;
            break;
        }
    }
    const std::size_t close = document.find('>', end);
    if (close == std::string_view::npos || close >= cellEnd || !trim(document.substr(close + 1, cellEnd - close - 1)).empty())
        fail("the title of " + tabName(n) + " is unreadable");
    return {start, end - start};
}

// The classic row's cell between tabs: its width its one attribute, a
// no-break space its content.
bool isSpacer(const GumboNode *cell)
{
    const GumboVector &children = el(cell).children;
    if (el(cell).tag != GUMBO_TAG_TD || el(cell).attributes.length != 1 || attribute(cell, "width") != "15"
        || children.length != 1)
        return false;
    const auto *text = static_cast<const GumboNode *>(children.data[0]);
    return text->type == GUMBO_NODE_TEXT && trim(text->v.text.text) == "\xc2\xa0";
}

}  // namespace

void readClassicLook(const RuleSets &rules, ReadPage &page)
{
    PagePlaces &places = page.places;
    const auto readState = [&](const char *cell, const char *link, const char *shownAs, ReadTabStyle &look,
                               StylePlaces &at) {
        const RuleReader cellRule(rules, cell, std::string("TD.") + shownAs);
        cellRule.readLook(look, at, false, FamilyForm::AsItStands);
        const RuleReader linkRule(rules, link, std::string("A.") + shownAs);
        linkRule.readText(look, at);
        // The link's colour is the cell's, written again; one of the
        // author's own stays when the font colour changes.
        const DeclaredValue *linkColor = linkRule.find("color");
        if (linkColor && linkColor->text == look.fontColorText)
            at.fontColor.push_back({linkColor->offset, linkColor->length});
    };
    readState("td.nonselected", "a.nonselected", "nonSelected", page.nonSelected, places.nonSelected);
    readState("td.selected", "a.selected", "selected", page.selected, places.selected);
}

void readClassic(std::string_view document, const std::vector<const GumboNode *> &elements, std::size_t style,
                 const RuleSets &rules, ReadPage &page)
{
    page.markup = PageMarkup::Classic;
    PagePlaces &places = page.places;
    readClassicLook(rules, page);

    const std::size_t script = nextWritten(elements, style);
    if (script >= elements.size() || el(elements[script]).tag != GUMBO_TAG_SCRIPT
        || !ElementSpan(elements[script]).hasOwnEndTag())
        fail("the tabs' script (SCRIPT) is missing after the stylesheet");
    const std::size_t table = nextWritten(elements, pastSubtree(elements, script) - 1);
    if (table >= elements.size() || el(elements[table]).tag != GUMBO_TAG_TABLE)
        fail("the tab row (TABLE) is missing after the script");
    const std::size_t tableEnd = pastSubtree(elements, table);
    const std::size_t span = nextWritten(elements, tableEnd - 1);
    if (span >= elements.size() || el(elements[span]).tag != GUMBO_TAG_SPAN || attribute(elements[span], "id") != "tabsSpan"
        || !ElementSpan(elements[span]).hasOwnEndTag())
        fail("the content area (SPAN ID=\"tabsSpan\") is missing after the tab row");

    const auto contentOf = [](const GumboNode *node) {
        const ElementSpan span(node);
        return ValuePlace{span.contentStart(), span.contentEnd() - span.contentStart()};
    };
    const auto gap = [](const GumboNode *from, const GumboNode *to) {
        const std::size_t end = ElementSpan(from).end();
        return ValuePlace{end, ElementSpan(to).start() - end};
    };
    places.style = contentOf(elements[style]);
    places.script = contentOf(elements[script]);
    places.gaps = {gap(elements[style], elements[script]), gap(elements[script], elements[table]),
                   gap(elements[table], elements[span])};
    places.tags = {tagOf(elements[style], "the stylesheet"), tagOf(elements[script], "the script"),
                   tagOf(elements[table], "the table")};

    const GumboNode *row = nullptr;
    for (std::size_t i = table + 1; i < tableEnd && !row; ++i)
        if (el(elements[i]).tag == GUMBO_TAG_TR && attribute(elements[i], "id") == "trTabs")
            row = elements[i];
    if (!row)
        fail("the tab row (TR ID=\"trTabs\") is missing");
    requireOnlyBlanksAround(document, row, childElements(row), "the tab row holds more than its tabs");
    places.tags.push_back(tagOf(row, "the tab row"));
    // Each tab's cell, numbered in its id as the script finds it, then one
    // spacer cell: a title whose markup closed its cell early leaves a cell
    // or a number out of step.
    bool spacerDue = false;
    for (const GumboNode *cell : childElements(row)) {
        const bool isTab =
            el(cell).tag == GUMBO_TAG_TD && (hasClass(cell, "nonSelected") || hasClass(cell, "selected"));
        if (isTab == spacerDue)
            fail("the tab row holds more than its tabs");
        spacerDue = isTab;
        if (!isTab) {
            if (!isSpacer(cell))
                fail("the cell after " + tabName(page.titles.size() - 1)
                     + " is not the spacer this version writes (<TD WIDTH=\"15\">&nbsp;</TD>)");
            places.tags.push_back(tagOf(cell, "a spacer cell"));
            continue;
        }
        const GumboNode *link = nullptr;
        for (const GumboNode *child : childElements(cell))
            if (!link && el(child).tag == GUMBO_TAG_A)
                link = child;
        const std::size_t n = page.titles.size();
        if (!link)
            fail("the link of " + tabName(n) + " is missing");
        const std::string number = std::to_string(n);
        if (attribute(cell, "id") != "tdTabs" + number || attribute(link, "id") != "aTabs" + number)
            fail("the cell of " + tabName(n) + " is not numbered " + number + " (ID=\"tdTabs" + number
                 + "\" and ID=\"aTabs" + number + "\")");
        const ValuePlace title = classicTitle(document, cell, link, n);
        page.titles.emplace_back(document.substr(title.offset, title.length));
        places.titles.push_back({title});
        places.tags.push_back(tagOf(cell, "a tab"));
        places.tags.push_back(tagOf(link, "a tab's link"));
    }

    // The script has a block for every tab. One past the tab row's last is
    // a tab the row lost (a title's markup swallowed it, or its cell was
    // taken out), whose text writing the page again would drop.
    const ClassicScript classicScript{ElementSpan(elements[script]).content(document)};
    const auto &contents = classicScript.contents();
    if (!contents.empty() && contents.rbegin()->first >= page.titles.size())
        fail("the script holds the text of " + tabName(contents.rbegin()->first) + " but the tab row has "
             + std::to_string(page.titles.size()) + " tabs");
    for (std::size_t n = 0; n < page.titles.size(); ++n) {
        const auto found = contents.find(n);
        const std::string_view text =
            found == contents.end() ? std::string_view() : classicScript.text(found->second);
        page.contents.push_back(found == contents.end() ? std::nullopt
                                                        : userContent(text, "'" + PlaceholderText(n) + "'"));
        places.contents.push_back(found == contents.end()
                                      ? std::nullopt
                                      : std::optional<ValuePlace>(
                                            {static_cast<std::size_t>(text.data() - document.data()), text.size()}));
    }
    places.tags.push_back(tagOf(elements[span], "the content area"));
    page.place.length = ElementSpan(elements[span]).end() - page.place.offset;
}

}  // namespace velliton::detail
