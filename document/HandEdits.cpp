// The kinds of the author's bytes a rewrite of the fragment drops, found by
// comparing the fragment, part by part, with the one this version writes
// for the page's own values.

#include "document/FragmentEdit.h"

#include <algorithm>
#include <map>
#include <set>

#include "document/FragmentText.h"
#include "document/FragmentTokens.h"
#include "reader/Blanks.h"
#include "reader/RuleSets.h"

namespace velliton {
namespace {

using detail::bytesAt;
using detail::CssToken;
using detail::cssTokens;
using detail::inLineEnds;
using detail::MarkupToken;
using detail::markupTokens;
using detail::replacedAll;
using detail::withCrLf;
using detail::WrittenAttribute;

bool isLookValue(std::string_view name)
{
    for (const std::string_view look : {"background-color", "color", "font-family", "font-size", "font-weight",
                                        "text-decoration", "font-style"})
        if (name == look)
            return true;
    return false;
}

// The classic rule sets as the page writes their selectors.
std::string shownSelector(const std::string &selector)
{
    static const std::map<std::string, std::string> kShown = {
        {"td.nonselected", "TD.nonSelected"}, {"a.nonselected", "A.nonSelected"}, {"td.selected", "TD.selected"},
        {"a.selected", "A.selected"},         {"span.tabs", "SPAN.tabs"}};
    const auto found = kShown.find(selector);
    return found == kShown.end() ? selector : found->second;
}

// The kinds of the author's bytes a rewrite drops, each once, in the
// fragment's order. hits counts every kind found, named before or not, so a
// part whose bytes differ can tell whether any kind has said so.
struct Kinds {
    std::vector<std::string> names;
    std::size_t hits = 0;

    void add(std::string kind)
    {
        ++hits;
        if (std::find(names.begin(), names.end(), kind) == names.end())
            names.push_back(std::move(kind));
    }
};

constexpr char kAnotherChange[] = "another change to the page";

std::string withoutBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (!detail::isSpace(c))
            out += c;
    return out;
}

// A place of the page that a rewrite keeps or judges on its own: the
// stylesheet, the script, or a value (a title, a panel's content, the text
// between the parts).
struct KeptPlace {
    enum class Role { Style, Script, Value };
    ValuePlace place;
    Role role;
};

// The page's kept places in the document's order, each one inside another
// (a classic panel's text in the script) left out.
std::vector<KeptPlace> keptPlaces(const ReadPage &page)
{
    const PagePlaces &places = page.places;
    std::vector<KeptPlace> kept = {{places.style, KeptPlace::Role::Style}, {places.script, KeptPlace::Role::Script}};
    for (const ValuePlace &gap : places.gaps)
        kept.push_back({gap, KeptPlace::Role::Value});
    for (const auto &title : places.titles)
        for (const ValuePlace &place : title)
            kept.push_back({place, KeptPlace::Role::Value});
    for (const auto &content : places.contents)
        if (content)
            kept.push_back({*content, KeptPlace::Role::Value});
    std::stable_sort(kept.begin(), kept.end(),
                     [](const KeptPlace &a, const KeptPlace &b) { return a.place.offset < b.place.offset; });
    std::vector<KeptPlace> out;
    std::size_t end = 0;
    for (const KeptPlace &place : kept) {
        if (!out.empty() && place.place.offset < end)
            continue;
        out.push_back(place);
        end = place.place.offset + place.place.length;
    }
    return out;
}

// Compares a page's fragment, part by part, with the fragment this version
// writes for the page's own values (the builder's text, in CR LF, with the
// box's class as the page names it): the stylesheet by rule set and then by
// token, the script outside the panels' texts, and the markup between the
// kept places tag by tag, attribute by attribute and blank by blank, each
// part it tells apart named as the page's own part (from the tags the reader
// found). Every byte that differs is named by some kind, the last resort
// "another change in" a part.
class HandEditReader {
public:
    HandEditReader(std::string_view document, const ReadPage &page, std::string_view built, const ReadPage &read)
        : m_document(document), m_page(page), m_built(built), m_read(read), m_lineEnd(page.place.lineEnd)
    {
    }

    std::vector<std::string> kinds()
    {
        const std::vector<KeptPlace> have = keptPlaces(m_page);
        const std::vector<KeptPlace> want = keptPlaces(m_read);
        bool aligned = have.size() == want.size();
        for (std::size_t k = 0; aligned && k < have.size(); ++k)
            aligned = have[k].role == want[k].role;
        const std::size_t haveEnd = m_page.place.offset + m_page.place.length;
        const std::size_t wantEnd = m_read.place.offset + m_read.place.length;
        if (!aligned) {
            if (m_document.substr(m_page.place.offset, m_page.place.length)
                != inLineEnds(m_built.substr(m_read.place.offset, m_read.place.length), m_lineEnd))
                m_kinds.add(kAnotherChange);
            return m_kinds.names;
        }
        std::size_t haveFrom = m_page.place.offset;
        std::size_t wantFrom = m_read.place.offset;
        for (std::size_t k = 0; k <= have.size(); ++k) {
            const std::size_t haveTo = k < have.size() ? have[k].place.offset : haveEnd;
            const std::size_t wantTo = k < want.size() ? want[k].place.offset : wantEnd;
            if (haveTo < haveFrom || wantTo < wantFrom) {
                m_kinds.add(kAnotherChange);
                break;
            }
            markup(m_document.substr(haveFrom, haveTo - haveFrom), m_built.substr(wantFrom, wantTo - wantFrom));
            if (k == have.size())
                break;
            if (have[k].role == KeptPlace::Role::Style)
                stylesheet();
            else if (have[k].role == KeptPlace::Role::Script)
                script();
            haveFrom = haveTo + have[k].place.length;
            wantFrom = wantTo + want[k].place.length;
        }
        return m_kinds.names;
    }

private:
    using Type = MarkupToken::Type;

    const std::string &enclosing() const
    {
        static const std::string kPage = "the page";
        return m_open.empty() ? kPage : m_open.back();
    }

    // Follows the built page's token through its elements: its start tags
    // are the reader's tags, in order.
    void follow(const MarkupToken &token)
    {
        if (token.type == Type::Start) {
            const std::vector<ReadTag> &tags = m_read.places.tags;
            m_open.push_back(m_tag < tags.size() ? std::string(tags[m_tag].part) : std::string("the page"));
            ++m_tag;
        } else if (token.type == Type::End && !m_open.empty()) {
            m_open.pop_back();
        }
    }

    void blanks(std::string_view have, std::string_view want, const std::string &part)
    {
        if (have != want)
            m_kinds.add("a change of blanks or line breaks in " + part);
    }

    // One stretch of markup between two kept places.
    void markup(std::string_view have, std::string_view builtCrLf)
    {
        const std::string built = inLineEnds(builtCrLf, m_lineEnd);
        std::string_view wantTrailing;
        const std::vector<MarkupToken> want = markupTokens(built, wantTrailing);
        if (have == built) {
            for (const MarkupToken &token : want)
                follow(token);
            return;
        }
        const std::size_t before = m_kinds.hits;
        std::string_view haveTrailing;
        const std::vector<MarkupToken> mine = markupTokens(have, haveTrailing);
        const auto same = [](const MarkupToken &a, const MarkupToken &b) { return a.type == b.type && a.name == b.name; };
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < mine.size() || j < want.size()) {
            if (i < mine.size() && j < want.size() && same(mine[i], want[j])) {
                pair(mine[i++], want[j++]);
            } else if (j == want.size() || (i < mine.size() && mine[i].type == Type::Comment)
                       || (i + 1 < mine.size() && same(mine[i + 1], want[j]))) {
                extra(mine[i++]);
            } else if (i == mine.size() || (j + 1 < want.size() && same(mine[i], want[j + 1]))) {
                missing(want[j++]);
            } else if (mine[i].type == Type::Text) {
                extra(mine[i++]);
            } else if (want[j].type == Type::End) {
                missing(want[j++]);
            } else {
                m_kinds.add("another change in " + enclosing());
                ++i;
                follow(want[j++]);
            }
        }
        blanks(haveTrailing, wantTrailing, enclosing());
        if (m_kinds.hits == before)
            m_kinds.add("another change in " + enclosing());
    }

    void extra(const MarkupToken &token)
    {
        switch (token.type) {
        case Type::Comment:
            m_kinds.add("a comment in " + enclosing());
            break;
        case Type::Start:
            m_kinds.add("an extra element in " + enclosing());
            break;
        case Type::End:
            m_kinds.add("an extra end tag in " + enclosing());
            break;
        case Type::Text:
            m_kinds.add("extra text in " + enclosing());
            break;
        }
    }

    void missing(const MarkupToken &token)
    {
        m_kinds.add((token.type == Type::End ? "an omitted end tag of " : "another change in ") + enclosing());
        follow(token);
    }

    void pair(const MarkupToken &have, const MarkupToken &want)
    {
        blanks(have.blankBefore, want.blankBefore, enclosing());
        if (want.type == Type::Start) {
            follow(want);
            startTag(have, want, m_open.back(), m_tag - 1);
        } else if (want.type == Type::End) {
            const std::string part = enclosing();
            const std::size_t before = m_kinds.hits;
            if (have.rawName != want.rawName)
                m_kinds.add("a tag name in other letter case on " + part);
            blanks(have.blankAtEnd, want.blankAtEnd, part);
            if (have.raw != want.raw && m_kinds.hits == before)
                m_kinds.add("a tag written another way on " + part);
            follow(want);
        } else if (have.raw != want.raw) {
            m_kinds.add((want.type == Type::Comment ? "a comment in " : "text written another way in ") + enclosing());
        }
    }

    void startTag(const MarkupToken &have, const MarkupToken &want, const std::string &part, std::size_t index)
    {
        const std::size_t before = m_kinds.hits;
        if (have.rawName != want.rawName)
            m_kinds.add("a tag name in other letter case on " + part);
        // The values as the parser gives them, character references read.
        std::map<std::string, std::string> haveValues;
        std::map<std::string, std::string> wantValues;
        const std::vector<ReadTag> &haveTags = m_page.places.tags;
        const std::vector<ReadTag> &wantTags = m_read.places.tags;
        const bool read = index < haveTags.size() && index < wantTags.size() && haveTags[index].part == wantTags[index].part;
        if (read) {
            for (const auto &[name, value] : m_page.places.attributes(haveTags[index]))
                haveValues.emplace(name, value);
            for (const auto &[name, value] : m_read.places.attributes(wantTags[index]))
                wantValues.emplace(name, replacedAll(value, m_read.places.box, m_page.places.box));
            for (const auto &[name, value] : haveValues) {
                const auto found = wantValues.find(name);
                if (found == wantValues.end() || found->second != value)
                    m_kinds.add("an attribute on " + part);
            }
            for (const auto &[name, value] : wantValues)
                if (!haveValues.count(name))
                    m_kinds.add("an attribute on " + part);
        }
        std::map<std::string, const WrittenAttribute *> wanted;
        for (const WrittenAttribute &attribute : want.attributes)
            wanted.emplace(attribute.name, &attribute);
        std::map<std::string, const WrittenAttribute *> had;
        std::vector<std::string> haveOrder;
        std::vector<std::string> wantOrder;
        for (const WrittenAttribute &attribute : have.attributes) {
            const auto found = wanted.find(attribute.name);
            if (found == wanted.end() || !had.emplace(attribute.name, &attribute).second) {
                m_kinds.add("an attribute on " + part);
                continue;
            }
            haveOrder.push_back(attribute.name);
            const WrittenAttribute &theirs = *found->second;
            const bool sameValue = read ? haveValues[attribute.name] == wantValues[attribute.name]
                                        : attribute.value == theirs.value;
            if (!sameValue)
                continue;
            if (attribute.rawName != theirs.rawName)
                m_kinds.add("an attribute name in other letter case on " + part);
            if (attribute.quote != theirs.quote || attribute.hasValue != theirs.hasValue)
                m_kinds.add("an attribute written in other quotes on " + part);
            else if (attribute.value != theirs.value)
                m_kinds.add("an attribute value spelt another way on " + part);
        }
        for (const WrittenAttribute &attribute : want.attributes)
            if (had.count(attribute.name))
                wantOrder.push_back(attribute.name);
            else
                m_kinds.add("an attribute on " + part);
        if (haveOrder != wantOrder) {
            m_kinds.add("attributes in another order on " + part);
        } else {
            for (const std::string &name : haveOrder) {
                blanks(had[name]->blankBefore, wanted[name]->blankBefore, part);
                blanks(had[name]->equals, wanted[name]->equals, part);
            }
            blanks(have.blankAtEnd, want.blankAtEnd, part);
        }
        if (have.raw != want.raw && m_kinds.hits == before)
            m_kinds.add("a tag written another way on " + part);
    }

    void stylesheet()
    {
        const PagePlaces &was = m_page.places;
        const PagePlaces &want = m_read.places;
        const std::size_t before = m_kinds.hits;
        // The built page's box class, where it differs, counts as the page's own.
        const auto ours = [&](std::string value) { return replacedAll(std::move(value), want.box, was.box); };
        const std::string_view style = bytesAt(m_document, was.style);
        const detail::RuleSets have = detail::readRuleSets(style);
        const detail::RuleSets written = detail::readRuleSets(bytesAt(m_built, want.style));
        std::map<std::string, const detail::RuleSet *> wanted;
        for (const auto &[selector, rule] : written)
            wanted.emplace(ours(selector), &rule);
        const auto namesOf = [](const detail::RuleSet &rule) {
            std::set<std::string> names;
            for (const auto &body : rule.bodies)
                for (const auto &[name, value] : body->values)
                    names.insert(name);
            return names;
        };
        for (const auto &[selector, rule] : have) {
            const auto theirs = wanted.find(selector);
            if (theirs == wanted.end()) {
                m_kinds.add("an extra rule set");
                continue;
            }
            for (const std::string &name : namesOf(rule)) {
                const detail::DeclaredValue *mine = rule.find(name);
                const detail::DeclaredValue *value = theirs->second->find(name);
                if (!value)
                    m_kinds.add("an extra declaration in " + shownSelector(selector));
                else if (detail::trim(mine->text) != detail::trim(inLineEnds(ours(value->text), m_lineEnd)))
                    m_kinds.add((isLookValue(name) ? "a value spelt another way in " : "a changed declaration in ")
                                + shownSelector(selector));
            }
        }
        for (const auto &[selector, rule] : wanted) {
            const auto mine = have.find(selector);
            if (mine == have.end()) {
                m_kinds.add("a rule set left out");
                continue;
            }
            for (const std::string &name : namesOf(*rule))
                if (!mine->second.has(name))
                    m_kinds.add("a declaration left out of " + shownSelector(selector));
        }
        if (style.find("/*") != std::string_view::npos)
            m_kinds.add("a comment in the stylesheet");

        // Token by token: what the rule sets do not show (their order, a
        // selector's spelling) and the blanks between the tokens.
        const std::string built = inLineEnds(ours(std::string(bytesAt(m_built, want.style))), m_lineEnd);
        if (style == built)
            return;
        // Blanks are compared where the tokens pair up one to one; a
        // comment between two tokens is named already.
        const std::vector<CssToken> mine = cssTokens(style);
        const std::vector<CssToken> theirs = cssTokens(built);
        if (mine.size() == theirs.size())
            for (std::size_t k = 0; k < mine.size(); ++k)
                if (!mine[k].commented)
                    blanks(mine[k].before, theirs[k].before, "the stylesheet");
        if (m_kinds.hits == before)
            m_kinds.add("another change in the stylesheet");
    }

    // The script's bytes with each panel's text in it (the classic page's)
    // left out: those are kept as they stand.
    static std::string outsideContents(std::string_view text, const PagePlaces &places)
    {
        std::string out;
        std::size_t from = places.script.offset;
        const std::size_t end = from + places.script.length;
        for (const auto &content : places.contents) {
            if (!content || content->offset < from || content->offset + content->length > end)
                continue;
            out.append(text.substr(from, content->offset - from));
            out += '\0';
            from = content->offset + content->length;
        }
        out.append(text.substr(from, end - from));
        return out;
    }

    void script()
    {
        const PagePlaces &was = m_page.places;
        const std::string mine = outsideContents(m_document, was);
        const std::string built = inLineEnds(outsideContents(m_built, m_read.places), m_lineEnd);
        if (mine == built
            || (m_page.markup == PageMarkup::Accessible
                && detail::isEarlierScript(withCrLf(bytesAt(m_document, was.script), m_lineEnd))))
            return;
        m_kinds.add(withoutBlanks(mine) == withoutBlanks(built) ? "a change of blanks or line breaks in the script"
                                                                : "a statement in the script");
    }

    std::string_view m_document;
    const ReadPage &m_page;
    std::string_view m_built;
    const ReadPage &m_read;
    const std::string &m_lineEnd;
    Kinds m_kinds;
    // The parts the built page's markup has open, innermost last, and the
    // number of its start tags passed.
    std::vector<std::string> m_open;
    std::size_t m_tag = 0;
};

}  // namespace

std::vector<std::string> HandEdits(std::string_view document, const ReadPage &page)
{
    const std::string expected = BuildPageInMarkup(page.markup, page.nonSelected.style, page.selected.style,
                                                   page.titles, page.options, page.contents);
    const PageReadResult read = ReadPageText(expected);
    if (!read.page) {
        // The page's own values cannot be written readably: all that can be
        // told is whether the bytes differ.
        const std::string_view built = std::string_view(expected).substr(0, expected.size() - 2);
        if (document.substr(page.place.offset, page.place.length) == inLineEnds(built, page.place.lineEnd))
            return {};
        return {kAnotherChange};
    }
    // The built page's box class, where it differs, counts as the page's own.
    std::string built = expected;
    const std::string &box = read.page->places.box;
    if (page.markup == PageMarkup::Accessible && box.size() == page.places.box.size())
        built = replacedAll(std::move(built), box, page.places.box);
    return HandEditReader(document, page, built, *read.page).kinds();
}

}  // namespace velliton
