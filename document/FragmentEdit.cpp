// A save into an opened page: the values that changed rewritten in their
// places, or the fragment written anew with the author's text between its
// parts and the kinds of bytes it drops named.

#include "document/FragmentEdit.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <unordered_set>

#include "page/AccessiblePage.h"
#include "page/Sha256.h"
#include "reader/Blanks.h"
#include "reader/RuleSets.h"

namespace velliton {
namespace {

// The SHA-256 of each script an earlier version wrote into an accessible page
// that this version reads (one whose box class has 32 digits), taken between
// its tags (the line break after <script> included) with CR LF line ends. Such a script is this program's, not the
// author's, and a save gives the page this version's script.
constexpr std::string_view kEarlierScripts[] = {
    // The first page with the 32-digit class (2026-12-16, commit 45df20d).
    "cac7746ef2836ea65e007147c7b13a9b1464935caec5cf923c245ad60c7a7123",
    // A hidden panel left the Tab order; until-found panels were not yet
    // hidden from the accessibility tree (2026-12-16, commit 0889eb6).
    "b53c0d51db3f15d53db305cda33ca8f21b154d52c816350ba616b044448fa69e",
};

std::string_view bytesAt(std::string_view text, ValuePlace place) { return text.substr(place.offset, place.length); }

// Text with CR LF line ends (as the builders write it) in the fragment's own.
std::string inLineEnds(std::string_view text, const std::string &lineEnd)
{
    if (lineEnd == "\r\n")
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += lineEnd;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The fragment's bytes with its own line ends written as CR LF, to compare
// with what the builders write.
std::string withCrLf(std::string_view text, const std::string &lineEnd)
{
    if (lineEnd == "\r\n")
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool partOfCrLf = (c == '\n' && i > 0 && text[i - 1] == '\r') || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        if (c == lineEnd[0] && !partOfCrLf)
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

std::string replacedAll(std::string text, std::string_view from, std::string_view to)
{
    if (from.empty())
        return text;
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

// New bytes for a place of the document.
struct Edit {
    ValuePlace place;
    std::string bytes;
};

// text, which stands at base in the document, with the edits made; none
// where two edits overlap and disagree. Each edit made goes to made, where given.
std::optional<std::string> withEdits(std::string_view text, std::size_t base, std::vector<Edit> edits,
                                     std::vector<ValueRewrite> *made = nullptr)
{
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) {
        return a.place.offset != b.place.offset ? a.place.offset < b.place.offset : a.place.length < b.place.length;
    });
    std::string out;
    std::size_t from = base;
    const Edit *last = nullptr;
    for (const Edit &edit : edits) {
        if (last && edit.place == last->place && edit.bytes == last->bytes)
            continue;
        if (edit.place.offset < from || edit.place.offset + edit.place.length > base + text.size())
            return std::nullopt;
        out.append(text.substr(from - base, edit.place.offset - from));
        out.append(edit.bytes);
        from = edit.place.offset + edit.place.length;
        last = &edit;
        if (made)
            made->push_back({edit.place, edit.bytes.size()});
    }
    out.append(text.substr(from - base));
    return out;
}

std::unordered_set<std::string> setOf(const std::vector<std::string> &titles)
{
    return {titles.begin(), titles.end()};
}

// Titles added, removed or moved, the other markup, or the accessible row
// laid out another way: what a save cannot do by rewriting values.
bool structureChanged(const ReadPage &page, const ReadPage &next, const PageValues &values)
{
    if (page.markup != values.markup || page.titles.size() != values.titles.size())
        return true;
    if (page.markup == PageMarkup::Accessible
        && (page.options.orientation != next.options.orientation || page.options.narrow != next.options.narrow))
        return true;
    std::optional<std::unordered_set<std::string>> old;
    for (std::size_t i = 0; i < values.titles.size(); ++i) {
        if (values.titles[i] == page.titles[i])
            continue;
        if (!old)
            old = setOf(page.titles);
        if (old->count(values.titles[i]))
            return true;
    }
    return false;
}

std::optional<std::string> contentAt(const PanelContents &contents, std::size_t i)
{
    return i < contents.size() ? contents[i] : std::nullopt;
}

// contentAt(a, i) == contentAt(b, i), without copying either.
bool sameContent(const PanelContents &a, const PanelContents &b, std::size_t i)
{
    const std::string *first = i < a.size() && a[i] ? &*a[i] : nullptr;
    const std::string *second = i < b.size() && b[i] ? &*b[i] : nullptr;
    return first == second || (first && second && *first == *second);
}

bool isContentOf(const ReadPage &page, const std::optional<std::string> &content)
{
    return content && std::find(page.contents.begin(), page.contents.end(), content) != page.contents.end();
}

// The box class a style element gives: its bytes as they stand, the old class
// left out and the line ends CR LF, hashed as the builder hashes the style it
// writes.
std::string boxClassOf(std::string_view element, const std::string &oldBox, const std::string &lineEnd)
{
    const std::string hashed = replacedAll(withCrLf(element, lineEnd), oldBox, "") + "\r\n";
    return "tabs-" + ToHex(Sha256(hashed)).substr(0, 32);
}

// The fragment with only the changed values rewritten, each rewrite into
// rewrites; none where a changed value has no place to go. text, read as next,
// is a page built with the values; its tab positions[i] is the values' tab i
// where given (a page of only some tabs), tab i otherwise.
std::optional<std::string> valuesEdited(std::string_view document, const ReadPage &page, std::string_view text,
                                        const ReadPage &next, const PageValues &values,
                                        const std::vector<std::size_t> *positions, std::vector<ValueRewrite> &rewrites)
{
    const PagePlaces &was = page.places;
    const PagePlaces &now = next.places;
    const std::string &lineEnd = page.place.lineEnd;
    bool placed = true;
    std::vector<Edit> styleEdits;
    std::vector<Edit> edits;
    const auto change = [&](const std::vector<ValuePlace> &old, const std::vector<ValuePlace> &fresh,
                            std::vector<Edit> &into) {
        if (old.empty() || fresh.empty()) {
            placed = false;
            return;
        }
        const std::string bytes = inLineEnds(bytesAt(text, fresh.front()), lineEnd);
        for (const ValuePlace &place : old)
            into.push_back({place, bytes});
    };
    // A value is changed where the one given differs from the one read (a
    // system colour as the scheme gives it now), whatever its spelling.
    const auto state = [&](const TabStyle &o, const TabStyle &n, const StylePlaces &op, const StylePlaces &np) {
        if (o.BackgroundColor != ColorToRGB(n.BackgroundColor))
            change(op.background, np.background, styleEdits);
        if (o.FontName != n.FontName)
            change(op.fontName, np.fontName, styleEdits);
        if (o.FontSizeText != n.FontSizeText)
            change(op.fontSize, np.fontSize, styleEdits);
        if (o.FontColor != ColorToRGB(n.FontColor))
            change(op.fontColor, np.fontColor, styleEdits);
        if (o.Bold != n.Bold)
            change(op.bold, np.bold, styleEdits);
        if (o.Underline != n.Underline)
            change(op.underline, np.underline, styleEdits);
        if (o.Italic != n.Italic)
            change(op.italic, np.italic, styleEdits);
    };
    state(page.nonSelected.style, values.nonSelected, was.nonSelected, now.nonSelected);
    state(page.selected.style, values.selected, was.selected, now.selected);

    std::optional<std::unordered_set<std::string>> oldTitles;
    for (std::size_t i = 0; i < values.titles.size(); ++i) {
        if (values.titles[i] == page.titles[i])
            continue;
        const std::size_t at = positions ? (*positions)[i] : i;
        if (i >= was.titles.size() || at >= now.titles.size() || now.titles[at].empty())
            return std::nullopt;
        if (!oldTitles)
            oldTitles = setOf(page.titles);
        const std::string bytes = oldTitles->count(values.titles[i])
                                      ? values.titles[i]
                                      : inLineEnds(bytesAt(text, now.titles[at].front()), lineEnd);
        for (const ValuePlace &place : was.titles[i])
            edits.push_back({place, bytes});
    }
    for (std::size_t i = 0; i < values.titles.size(); ++i) {
        if (sameContent(values.contents, page.contents, i))
            continue;
        const std::optional<std::string> content = contentAt(values.contents, i);
        if (i >= was.contents.size() || !was.contents[i] || i >= now.contents.size() || !now.contents[i])
            return std::nullopt;
        edits.push_back({*was.contents[i], isContentOf(page, content) ? *content
                                                                       : inLineEnds(bytesAt(text, *now.contents[i]), lineEnd)});
    }
    if (page.markup == PageMarkup::Accessible) {
        // An id is compared as the titles and prefix give it, since the
        // document may spell the same id with character references.
        // The ids are written as they are made, so their bytes need no page.
        if (values.titles != page.titles || values.options.idPrefix != page.options.idPrefix) {
            const std::vector<std::string> oldIds = PanelIds(page.titles, page.options.idPrefix);
            const std::vector<std::string> newIds = PanelIds(values.titles, values.options.idPrefix);
            for (std::size_t i = 0; i < was.ids.size() && i < oldIds.size() && i < newIds.size(); ++i)
                if (oldIds[i] != newIds[i])
                    edits.push_back({was.ids[i], newIds[i]});
        }
        if (page.options.history != values.options.history)
            edits.push_back({was.history, std::string(bytesAt(text, now.history))});
        if (detail::isEarlierScript(withCrLf(bytesAt(document, was.script), lineEnd)))
            edits.push_back({was.script, inLineEnds(bytesAt(text, now.script), lineEnd)});
    }
    if (!placed)
        return std::nullopt;

    if (!styleEdits.empty()) {
        std::optional<std::string> style =
            withEdits(bytesAt(document, was.style), was.style.offset, std::move(styleEdits));
        if (!style)
            return std::nullopt;
        // A changed look gives the box the class of its style as it now stands.
        if (page.markup == PageMarkup::Accessible && !was.gaps.empty() && !was.box.empty()) {
            const std::size_t start = page.place.offset;
            const std::size_t contentEnd = was.style.offset + was.style.length;
            const std::string element = std::string(document.substr(start, was.style.offset - start)) + *style
                                        + std::string(document.substr(contentEnd, was.gaps.front().offset - contentEnd));
            const std::string box = boxClassOf(element, was.box, lineEnd);
            if (box != was.box) {
                style = replacedAll(std::move(*style), was.box, box);
                edits.push_back({was.boxClass, replacedAll(std::string(bytesAt(document, was.boxClass)), was.box, box)});
            }
        }
        edits.push_back({was.style, std::move(*style)});
    }
    return withEdits(document.substr(page.place.offset, page.place.length), page.place.offset, std::move(edits),
                     &rewrites);
}

// A save that changes only the look, the options or titles without markup
// needs only the new bytes of those values: they come from a page built with
// the values' look and options and only the retitled tabs (one plain tab where
// none was), whose cost follows the tabs that changed, not the page's size.
// None where some other value changed, or the small page says nothing.
std::optional<FragmentWrite> editedFromFewTabs(std::string_view document, const ReadPage &page,
                                               const PageValues &values)
{
    if (values.markup != page.markup || values.titles.size() != page.titles.size())
        return std::nullopt;
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::vector<std::size_t> positions(values.titles.size(), kNone);
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < values.titles.size(); ++i) {
        if (!sameContent(values.contents, page.contents, i))
            return std::nullopt;
        if (values.titles[i] == page.titles[i])
            continue;
        // Markup in a title can change how the tabs around it read.
        if (values.titles[i].find('<') != std::string::npos)
            return std::nullopt;
        positions[i] = titles.size();
        titles.push_back(values.titles[i]);
    }
    if (titles.empty())
        titles.push_back("Tab");
    const std::string text = BuildPageInMarkup(values.markup, values.nonSelected, values.selected, titles,
                                               values.options, PanelContents(titles.size()));
    const PageReadResult next = ReadPageText(text);
    if (!next.page || structureChanged(page, *next.page, values))
        return std::nullopt;
    std::vector<ValueRewrite> rewrites;
    std::optional<std::string> fragment = valuesEdited(document, page, text, *next.page, values, &positions, rewrites);
    if (!fragment)
        return std::nullopt;
    return FragmentWrite{std::move(*fragment), false, {}, std::move(rewrites)};
}

// The fragment as this version writes it, with the text between its parts and
// the titles' and panels' own bytes where they came from the page.
FragmentWrite rewritten(std::string_view document, const ReadPage &page, std::string_view text, const ReadPage *next,
                        const PageValues &values)
{
    FragmentWrite out;
    out.rewritten = true;
    out.dropped = HandEdits(document, page);
    const std::string &lineEnd = page.place.lineEnd;
    if (!next) {
        out.fragment = inLineEnds(text.substr(0, text.ends_with("\r\n") ? text.size() - 2 : text.size()), lineEnd);
        return out;
    }
    const PagePlaces &was = page.places;
    const PagePlaces &now = next->places;
    std::vector<Edit> edits;
    const std::size_t gaps = page.markup == values.markup ? was.gaps.size() : std::min<std::size_t>(1, was.gaps.size());
    for (std::size_t k = 0; k < gaps && k < now.gaps.size(); ++k)
        edits.push_back({now.gaps[k], std::string(bytesAt(document, was.gaps[k]))});
    for (std::size_t k = gaps; k < was.gaps.size(); ++k)
        if (!detail::trim(bytesAt(document, was.gaps[k])).empty())
            out.dropped.push_back("text between the page's parts");
    const std::unordered_set<std::string> oldTitles = setOf(page.titles);
    for (std::size_t i = 0; i < values.titles.size() && i < now.titles.size(); ++i)
        if (oldTitles.count(values.titles[i]))
            for (const ValuePlace &place : now.titles[i])
                edits.push_back({place, values.titles[i]});
    if (page.markup == values.markup)
        for (std::size_t i = 0; i < values.titles.size() && i < now.contents.size(); ++i)
            if (now.contents[i] && isContentOf(page, contentAt(values.contents, i)))
                edits.push_back({*now.contents[i], *contentAt(values.contents, i)});

    // Everything but the edits is the builder's, in the fragment's line ends.
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.place.offset < b.place.offset; });
    const std::string_view fragment = text.substr(0, next->place.length);
    std::size_t from = 0;
    for (const Edit &edit : edits) {
        if (edit.place.offset < from)
            continue;
        out.fragment += inLineEnds(fragment.substr(from, edit.place.offset - from), lineEnd);
        out.fragment += edit.bytes;
        from = edit.place.offset + edit.place.length;
    }
    out.fragment += inLineEnds(fragment.substr(from), lineEnd);
    return out;
}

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

}  // namespace

bool detail::isEarlierScript(std::string_view scriptWithCrLf)
{
    const std::string hash = ToHex(Sha256(scriptWithCrLf));
    return std::find(std::begin(kEarlierScripts), std::end(kEarlierScripts), hash) != std::end(kEarlierScripts);
}

FragmentWrite EditFragment(std::string_view document, const ReadPage &page, const PageValues &values)
{
    if (std::optional<FragmentWrite> edited = editedFromFewTabs(document, page, values))
        return std::move(*edited);
    const std::string text = BuildPageInMarkup(values.markup, values.nonSelected, values.selected, values.titles,
                                               values.options, values.contents);
    const PageReadResult next = ReadPageText(text);
    // Titles this version cannot write readably: with nothing changed, the
    // fragment stays as it is all the same.
    const bool unchanged = values.markup == page.markup && values.nonSelected == page.nonSelected.style
                           && values.selected == page.selected.style && values.titles == page.titles
                           && values.options == page.options;
    if (!next.page && unchanged) {
        PanelContents contents = values.contents;
        contents.resize(values.titles.size());
        if (contents == page.contents)
            return {std::string(document.substr(page.place.offset, page.place.length)), false, {},
                    std::vector<ValueRewrite>()};
    }
    if (next.page && !structureChanged(page, *next.page, values)) {
        std::vector<ValueRewrite> rewrites;
        if (std::optional<std::string> fragment =
                valuesEdited(document, page, text, *next.page, values, nullptr, rewrites))
            return {std::move(*fragment), false, {}, std::move(rewrites)};
    }
    return rewritten(document, page, text, next.page ? &*next.page : nullptr, values);
}

std::vector<std::string> HandEdits(std::string_view document, const ReadPage &page)
{
    const std::string expected = BuildPageInMarkup(page.markup, page.nonSelected.style, page.selected.style,
                                                   page.titles, page.options, page.contents);
    const PageReadResult read = ReadPageText(expected);
    if (!read.page)
        return {};
    const PagePlaces &was = page.places;
    const PagePlaces &want = read.page->places;
    const std::string &lineEnd = page.place.lineEnd;
    std::vector<std::string> kinds;
    const auto add = [&kinds](std::string kind) {
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
            kinds.push_back(std::move(kind));
    };
    // The expected page's box class, where it differs, counts as the page's own.
    const auto ours = [&](std::string value) { return replacedAll(std::move(value), want.box, was.box); };

    const std::string_view style = bytesAt(document, was.style);
    const detail::RuleSets have = detail::readRuleSets(style);
    const detail::RuleSets written = detail::readRuleSets(bytesAt(expected, want.style));
    std::map<std::string, const detail::RuleSet *> wanted;
    for (const auto &[selector, rule] : written)
        wanted.emplace(ours(selector), &rule);
    for (const auto &[selector, rule] : have) {
        const auto theirs = wanted.find(selector);
        if (theirs == wanted.end()) {
            add("an extra rule set");
            continue;
        }
        std::set<std::string> names;
        for (const auto &body : rule.bodies)
            for (const auto &[name, value] : body->values)
                names.insert(name);
        for (const std::string &name : names) {
            const detail::DeclaredValue *mine = rule.find(name);
            const detail::DeclaredValue *want = theirs->second->find(name);
            if (!want)
                add("an extra declaration in " + shownSelector(selector));
            else if (detail::trim(mine->text) != detail::trim(ours(want->text)))
                add((isLookValue(name) ? "a value spelt another way in " : "a changed declaration in ")
                    + shownSelector(selector));
        }
    }
    if (style.find("/*") != std::string_view::npos)
        add("a comment in the stylesheet");

    for (std::size_t i = 0; i < was.tags.size() && i < want.tags.size(); ++i) {
        std::map<std::string, std::string> attributes;
        for (const auto &[name, value] : want.tags[i].attributes)
            attributes.emplace(name, ours(value));
        for (const auto &[name, value] : was.tags[i].attributes) {
            const auto found = attributes.find(name);
            if (found == attributes.end() || found->second != value)
                add("an attribute on " + was.tags[i].part);
        }
    }

    const std::string script = withCrLf(bytesAt(document, was.script), lineEnd);
    if (script != bytesAt(expected, want.script)
        && !(page.markup == PageMarkup::Accessible && detail::isEarlierScript(script)))
        add("a statement in the script");
    return kinds;
}

std::string DocumentPolicy(std::string_view document)
{
    const PageReadResult read = ReadPageText(document);
    if (!read.page || read.page->markup != PageMarkup::Accessible)
        return {};
    // A browser hashes an element's text after its parser made each CR LF,
    // and each CR alone, one LF.
    const auto hashed = [&](ValuePlace place) {
        const std::string_view text = bytesAt(document, place);
        std::string out;
        out.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r') {
                out += '\n';
                if (i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
            } else {
                out += text[i];
            }
        }
        return ToBase64(Sha256(out));
    };
    return "script-src 'sha256-" + hashed(read.page->places.script) + "'; style-src 'sha256-"
           + hashed(read.page->places.style) + "'";
}

}  // namespace velliton
