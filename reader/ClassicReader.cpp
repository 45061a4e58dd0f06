// The classic page read back: its look from the stylesheet, its titles from
// the tab row and its panels' texts from the script.

#include "reader/ClassicReader.h"

#include <map>
#include <optional>
#include <string>

#include "page/PanelContents.h"
#include "platform/AsciiCase.h"
#include "reader/Blanks.h"
#include "reader/ClassicScript.h"
#include "reader/ElementSpan.h"
#include "reader/Elements.h"
#include "reader/ReadError.h"
#include "reader/RuleReader.h"
#include "reader/ScriptLiterals.h"

namespace velliton::detail {
namespace {

// Where a classic tab's title stands: the link's content, taken through the
// last "</A" before the cell closes, so that a title holding "</A>" reads whole.
ValuePlace classicTitle(std::string_view document, const GumboNode *cell, const GumboNode *link, std::size_t n)
{
    const ElementSpan cellSpan(cell);
    const ElementSpan linkSpan(link);
    // The cell needs its own end tag; the link's end tag may be implied, and only a link with none
    // at all is refused.
    if (!cellSpan.hasOwnEndTag() || linkSpan.endTag() == ElementSpan::EndTag::None)
        fail("the title of " + tabName(n) + " is unreadable");
    const std::size_t start = linkSpan.contentStart();
    const std::size_t cellStart = cellSpan.contentStart();
    // Only blanks may stand between the cell's opening and the link.
    if (linkSpan.start() < cellStart || !trim(document.substr(cellStart, linkSpan.start() - cellStart)).empty())
        fail("the title of " + tabName(n) + " is unreadable");
    std::size_t end = linkSpan.contentEnd();
    const std::size_t cellEnd = cellSpan.contentEnd();
    if (end < start || cellEnd < end || cellEnd > document.size())
        fail("the title of " + tabName(n) + " is unreadable");
    std::string_view rest = document.substr(end, cellEnd - end);
    // Scans backwards for the last "</a" (in any case) before the cell closes. Suppose the parser
    // ended the link at the first "</A>" of "X</A>Y</A>". The end then moves to the second one,
    // and the title reads "X</A>Y".
    for (std::size_t i = rest.size(); i-- > 0;) {
        // The check i + 2 < rest.size() keeps rest[i + 2] in range. The character after "</a" must
        // be a blank, '>', '/' or the end of the text, so that "</abbr" is not taken as the link's
        // end.
        if (rest[i] == '<' && i + 2 < rest.size() && rest[i + 1] == '/' && LowerAscii(rest[i + 2]) == 'a'
            && (i + 3 >= rest.size() || isSpace(rest[i + 3]) || rest[i + 3] == '>' || rest[i + 3] == '/')) {
            end += i;
            break;
        }
    }
    // Everything after the closing tag's '>' up to the cell's end must be blank.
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
    // A spacer has exactly one attribute, width "15", and one text child holding a no-break space
    // with optional blanks around it.
    if (el(cell).tag != GUMBO_TAG_TD || el(cell).attributes.length != 1 || attribute(cell, "width") != "15"
        || children.length != 1)
        return false;
    const auto *text = static_cast<const GumboNode *>(children.data[0]);
    return text->type == GUMBO_NODE_TEXT && trim(text->v.text.text) == "\xc2\xa0";
}

// "line L, column C" of a place in the document, both from 1: CR LF, CR
// and LF each end a line, and a column is a character of UTF-8.
std::string lineAndColumn(std::string_view document, std::size_t offset)
{
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < offset && i < document.size(); ++i) {
        const char c = document[i];
        // A CR directly followed by LF is not counted, so that the LF ends the line; a CR LF
        // therefore counts once.
        if (c == '\n' || (c == '\r' && !(i + 1 < document.size() && document[i + 1] == '\n'))) {
            ++line;
            column = 1;
        } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xc0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string faultMessage(const ClassicScript::Fault &fault, const std::string &at)
{
    // fault.quote is the quote character the faulty text used, repeated in the advice.
    const std::string quote(1, fault.quote);
    switch (fault.kind) {
    case ClassicScript::Fault::Kind::QuoteEndsEarly:
        return "the quote at " + at + " ends the text early; write a quote inside the text as \\" + quote;
    case ClassicScript::Fault::Kind::OpenString:
        return "the text that starts at " + at + " does not end on its line; end it with " + quote
               + ", and write a line break inside it as \\n";
    case ClassicScript::Fault::Kind::NoEnd:
        return "the expression at " + at + " does not end; end it with ';'";
    case ClassicScript::Fault::Kind::RegularExpression:
        return "the expression holds a regular expression literal at " + at
               + ", which is not read; write the text as a string literal";
    // Unparsed falls through to the general message after the switch.
    case ClassicScript::Fault::Kind::Unparsed:
        break;
    }
    return "the script does not parse at " + at;
}

// A tab's text taken as written: the bytes between the quote that starts
// the expression and the last "';" on its line.
struct TextAsWritten {
    // The bytes exactly as in the script, with no escape read.
    std::string html;
    // The literal, its quotes included, in the script.
    ValuePlace literal;
};

std::optional<TextAsWritten> textAsWritten(std::string_view script, std::size_t expression)
{
    if (expression >= script.size() || script[expression] != '\'')
        return std::nullopt;
    std::size_t lineEnd = expression + 1;
    while (lineEnd < script.size() && script[lineEnd] != '\n' && script[lineEnd] != '\r')
        ++lineEnd;
    const std::string_view line = script.substr(expression + 1, lineEnd - expression - 1);
    // The last "';" on the line closes the literal. For "'a'b';", the line after the opening quote
    // is "a'b';", close is 3, html is "a'b", and the literal {0, 5} is "'a'b'", without the ';'.
    const std::size_t close = line.rfind("';");
    if (close == std::string_view::npos)
        return std::nullopt;
    return TextAsWritten{std::string(line.substr(0, close)), {expression, close + 2}};
}

}  // namespace

void readClassicLook(const RuleSets &rules, ReadPage &page)
{
    PagePlaces &places = page.places;
    const auto readState = [&](const char *cell, const char *link, const char *shownAs, ReadTabStyle &look,
                               StylePlaces &at) {
        // The stylesheet's rule sets are looked up by their lowercase selectors.
        const RuleReader cellRule(rules, cell, std::string("TD.") + shownAs);
        cellRule.readLook(look, at, false, FamilyForm::AsItStands);
        const RuleReader linkRule(rules, link, std::string("A.") + shownAs);
        linkRule.readText(look, at);
        // The link's colour is the cell's, written again; one of the
        // author's own stays when the font colour changes.
        const DeclaredValue *linkColor = linkRule.find("color");
        // The link's colour place is added only when its text equals the cell's font colour, so
        // that changing the colour rewrites both. A colour of the link's own is left as written.
        if (linkColor && linkColor->text == look.fontColorText)
            at.fontColor.push_back({linkColor->offset, linkColor->length});
    };
    readState("td.nonselected", "a.nonselected", "nonSelected", page.nonSelected, places.nonSelected);
    readState("td.selected", "a.selected", "selected", page.selected, places.selected);
}

void readClassic(std::string_view document, const std::vector<const GumboNode *> &elements, std::size_t style,
                 const RuleSets &rules, BrokenTexts broken, ReadPage &page)
{
    page.markup = PageMarkup::Classic;
    PagePlaces &places = page.places;
    readClassicLook(rules, page);

    const std::size_t script = nextWritten(elements, style);
    if (script >= elements.size() || el(elements[script]).tag != GUMBO_TAG_SCRIPT
        || !ElementSpan(elements[script]).hasOwnEndTag())
        fail("the tabs' script (SCRIPT) is missing after the stylesheet");
    // pastSubtree(...) - 1 is the last element inside the script, so the search resumes after the
    // whole script element.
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
    places.tags = {tagOf(elements[style], "the stylesheet", places), tagOf(elements[script], "the script", places),
                   tagOf(elements[table], "the table", places)};

    const GumboNode *row = nullptr;
    // The first TR with the trTabs id anywhere inside the table is taken.
    for (std::size_t i = table + 1; i < tableEnd && !row; ++i)
        if (el(elements[i]).tag == GUMBO_TAG_TR && attribute(elements[i], "id") == "trTabs")
            row = elements[i];
    if (!row)
        fail("the tab row (TR ID=\"trTabs\") is missing");
    requireOnlyBlanksAround(document, row, childElements(row), "the tab row holds more than its tabs");
    places.tags.push_back(tagOf(row, "the tab row", places));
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
            // A spacer is reached only after a tab, so at least one title exists here.
            if (!isSpacer(cell))
                fail("the cell after " + tabName(page.titles.size() - 1)
                     + " is not the spacer this version writes (<TD WIDTH=\"15\">&nbsp;</TD>)");
            places.tags.push_back(tagOf(cell, "a spacer cell", places));
            continue;
        }
        const GumboNode *link = nullptr;
        // The first A child of the cell is the tab's link.
        for (const GumboNode *child : childElements(cell))
            if (!link && el(child).tag == GUMBO_TAG_A)
                link = child;
        const std::size_t n = page.titles.size();
        if (!link)
            fail("the link of " + tabName(n) + " is missing");
        const std::string number = std::to_string(n);
        // Tabs are numbered from 0 in the order of their cells. For example, the third tab needs
        // the ids "tdTabs2" and "aTabs2".
        if (attribute(cell, "id") != "tdTabs" + number || attribute(link, "id") != "aTabs" + number)
            fail("the cell of " + tabName(n) + " is not numbered " + number + " (ID=\"tdTabs" + number
                 + "\" and ID=\"aTabs" + number + "\")");
        const ValuePlace title = classicTitle(document, cell, link, n);
        page.titles.emplace_back(document.substr(title.offset, title.length));
        places.titles.push_back({title});
        places.tags.push_back(tagOf(cell, "a tab", places));
        places.tags.push_back(tagOf(link, "a tab's link", places));
    }

    // The script has a block for every tab. One past the tab row's last is
    // a tab the row lost (a title's markup swallowed it, or its cell was
    // taken out), whose text writing the page again would drop.
    const std::string_view scriptText = ElementSpan(elements[script]).content(document);
    // scriptBase turns offsets within the script into offsets within the document.
    const std::size_t scriptBase = static_cast<std::size_t>(scriptText.data() - document.data());
    const auto tabCalled = [&](std::size_t n) {
        return tabName(n) + (n < page.titles.size() ? " (" + page.titles[n] + ")" : std::string());
    };
    const auto at = [&](std::size_t scriptOffset) { return lineAndColumn(document, scriptBase + scriptOffset); };

    // A tab's text the script does not parse around is refused, or taken as
    // written; the script is then read again with that literal blanked out,
    // for the next one.
    std::string mended;
    std::map<std::size_t, TextAsWritten> asWritten;
    std::optional<ClassicScript> classicScript;
    // The script is parsed again after each literal is blanked, until it parses cleanly or a fault
    // is refused.
    for (;;) {
        classicScript.emplace(mended.empty() ? scriptText : std::string_view(mended));
        const std::optional<ClassicScript::Fault> &fault = classicScript->fault();
        if (!fault)
            break;
        // Regular-expression and unended-expression faults cannot be taken as written, so no
        // literal is looked for.
        const bool quoted = fault->kind != ClassicScript::Fault::Kind::RegularExpression
                            && fault->kind != ClassicScript::Fault::Kind::NoEnd;
        const std::optional<TextAsWritten> taken =
            quoted ? textAsWritten(scriptText, fault->expression) : std::nullopt;
        // A tab's text is taken as written only once. A second fault for the same tab fails, which
        // keeps the loop from repeating forever.
        if (broken == BrokenTexts::TakenAsWritten && taken && !asWritten.count(fault->tab)) {
            if (mended.empty())
                mended = std::string(scriptText);
            // Only the bytes between the quotes become spaces, so the length and every later
            // offset stay the same. That is why textAsWritten can keep reading the unmended
            // scriptText. For a literal {10, 7}, bytes 11 through 15 become five spaces.
            mended.replace(taken->literal.offset + 1, taken->literal.length - 2, taken->literal.length - 2, ' ');
            asWritten.emplace(fault->tab, *taken);
            continue;
        }
        fail(tabCalled(fault->tab) + ": " + faultMessage(*fault, at(fault->offset)), taken.has_value());
    }
    const auto &contents = classicScript->contents();
    // contents is ordered by tab number, so rbegin gives the highest number; a number at or past
    // the tab count is a tab the row lost.
    if (!contents.empty() && contents.rbegin()->first >= page.titles.size())
        fail("the script holds the text of " + tabName(contents.rbegin()->first) + " but the tab row has "
             + std::to_string(page.titles.size()) + " tabs");
    for (std::size_t n = 0; n < page.titles.size(); ++n) {
        const auto found = contents.find(n);
        // A tab with no block in the script gets no content and no place.
        if (found == contents.end()) {
            page.contents.push_back(std::nullopt);
            places.contents.push_back(std::nullopt);
            continue;
        }
        const ClassicScript::Expression &expression = found->second;
        std::optional<PanelContent> content;
        ValuePlace place{scriptBase + expression.offset, expression.length};
        if (const auto taken = asWritten.find(n); taken != asWritten.end()) {
            // A text taken as written keeps its raw bytes, and its place is the whole literal with
            // its quotes.
            content = PanelContent{taken->second.html};
            place = {scriptBase + taken->second.literal.offset, taken->second.literal.length};
            page.textsAsWritten.push_back(n);
        } else {
            const std::string_view text = scriptText.substr(expression.offset, expression.length);
            LiteralChain chain = readLiteralChain(text);
            if (chain.parenthesized)
                fail(tabCalled(n) + ": the text at " + at(expression.offset + chain.fault->offset)
                     + " is in parentheses; join its string literals with + alone");
            if (chain.fault)
                fail(tabCalled(n) + ": the escape at " + at(expression.offset + chain.fault->offset) + " "
                     + chain.fault->what);
            // A chain equal to the tab's placeholder text counts as no content.
            if (chain.isChain) {
                if (chain.html != PlaceholderText(n))
                    content = PanelContent{std::move(chain.html)};
            } else if (!expression.closedBySemicolon) {
                fail(tabCalled(n) + ": the expression at " + at(expression.offset)
                     + " reaches the end of its block without a ';'; end it with ';'");
            } else {
                // An expression that is not a literal chain but ends with ';' is kept exactly as
                // written.
                content = PanelContent{std::string(text), true};
            }
        }
        page.contents.push_back(std::move(content));
        places.contents.push_back(place);
    }
    places.tags.push_back(tagOf(elements[span], "the content area", places));
    // The page's place runs through the end of the content area.
    page.place.length = ElementSpan(elements[span]).end() - page.place.offset;
}

}  // namespace velliton::detail
