// A save into an opened page: the values that changed rewritten in their
// places, or the fragment written anew with the author's text between its
// parts and the kinds of bytes it drops named.

#include "document/FragmentEdit.h"

#include "document/FragmentText.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "page/AccessiblePage.h"
#include "page/Sha256.h"
#include "reader/Blanks.h"
#include "reader/RuleSets.h"

namespace velliton {
namespace {

using detail::bytesAt;
using detail::inLineEnds;
using detail::replacedAll;
using detail::withCrLf;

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
    // A link to an element inside a panel scrolled to the tab row, not to
    // the element (2026-12-17, as of commit f4471cb).
    "2066c324afd947382f6025d596eb8506996ef03a7e2643510f83fd421213ff6f",
};

// A byte CSS reads as part of a name (letters, digits, "-", "_", an escape,
// anything beyond ASCII): a class name stands as a whole word only between
// bytes that are not.
bool isNameByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_'
           || u == '\\' || u >= 0x80;
}

// Where name stands in text as a whole word, from the first.
std::vector<std::size_t> wordsAt(std::string_view text, std::string_view name)
{
    std::vector<std::size_t> at;
    if (name.empty())
        return at;
    for (std::size_t i = text.find(name); i != std::string_view::npos; i = text.find(name, i + 1))
        if ((i == 0 || !isNameByte(text[i - 1])) && (i + name.size() >= text.size() || !isNameByte(text[i + name.size()])))
            at.push_back(i);
    return at;
}

// text with each whole word `from` written as `to`.
std::string renamedWords(std::string_view text, std::string_view from, std::string_view to)
{
    std::string out;
    std::size_t done = 0;
    for (const std::size_t at : wordsAt(text, from)) {
        out.append(text.substr(done, at - done));
        out.append(to);
        done = at + from.size();
    }
    out.append(text.substr(done));
    return out;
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

std::optional<PanelContent> contentAt(const PanelContents &contents, std::size_t i)
{
    return i < contents.size() ? contents[i] : std::nullopt;
}

// contentAt(a, i) == contentAt(b, i), without copying either.
bool sameContent(const PanelContents &a, const PanelContents &b, std::size_t i)
{
    const PanelContent *first = i < a.size() && a[i] ? &*a[i] : nullptr;
    const PanelContent *second = i < b.size() && b[i] ? &*b[i] : nullptr;
    return first == second || (first && second && *first == *second);
}

// A tab whose text was taken as written is saved as a string literal, even
// where its content stays as it was read.
bool takenAsWritten(const ReadPage &page, std::size_t i)
{
    return std::find(page.textsAsWritten.begin(), page.textsAsWritten.end(), i) != page.textsAsWritten.end();
}

// The bytes a panel of the page held the content in, where the content is one
// read from the page (a panel left as it was, or moved with its title): it is
// written back as it stood, in its own quoting, until it changes.
std::optional<std::string_view> contentAsRead(std::string_view document, const ReadPage &page,
                                              const std::optional<PanelContent> &content)
{
    if (!content)
        return std::nullopt;
    for (std::size_t i = 0; i < page.contents.size() && i < page.places.contents.size(); ++i)
        if (page.places.contents[i] && page.contents[i] == content && !takenAsWritten(page, i))
            return bytesAt(document, *page.places.contents[i]);
    return std::nullopt;
}

// The box class a style element gives: its bytes as they stand, the old class
// left out and the line ends CR LF, hashed as the builder hashes the style it
// writes.
std::string boxClassOf(std::string_view element, const std::string &oldBox, const std::string &lineEnd)
{
    const std::string hashed = replacedAll(withCrLf(element, lineEnd), oldBox, "") + "\r\n";
    return "tabs-" + ToHex(Sha256(hashed)).substr(0, 32);
}

// The box's class renamed wherever else it stands in the fragment as a whole
// word (an author's class attribute on another element, the script naming
// it, the text between the parts), but never in a value: a title, a panel's
// content or id, or a place an edit already rewrites.
void renameElsewhere(std::string_view document, const ReadPage &page, const std::string &box, std::vector<Edit> &edits)
{
    const PagePlaces &was = page.places;
    std::vector<ValuePlace> values = {was.style, was.boxClass};
    for (const auto &places : was.titles)
        values.insert(values.end(), places.begin(), places.end());
    for (const auto &content : was.contents)
        if (content)
            values.push_back(*content);
    values.insert(values.end(), was.ids.begin(), was.ids.end());
    for (const Edit &edit : edits)
        values.push_back(edit.place);
    std::sort(values.begin(), values.end(), [](ValuePlace a, ValuePlace b) { return a.offset < b.offset; });
    // The furthest end of the places that start before each one.
    std::vector<std::size_t> reach(values.size());
    for (std::size_t k = 0; k < values.size(); ++k)
        reach[k] = std::max(k ? reach[k - 1] : 0, values[k].offset + values[k].length);
    const std::size_t start = page.place.offset;
    for (const std::size_t at : wordsAt(document.substr(start, page.place.length), was.box)) {
        const std::size_t offset = start + at;
        const auto after = std::lower_bound(values.begin(), values.end(), offset + was.box.size(),
                                            [](ValuePlace place, std::size_t end) { return place.offset < end; });
        if (after != values.begin() && reach[after - values.begin() - 1] > offset)
            continue;
        edits.push_back({{offset, was.box.size()}, box});
    }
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
        if (sameContent(values.contents, page.contents, i) && !takenAsWritten(page, i))
            continue;
        const std::optional<PanelContent> content = contentAt(values.contents, i);
        if (i >= was.contents.size() || !was.contents[i] || i >= now.contents.size() || !now.contents[i])
            return std::nullopt;
        // Content is written byte for byte, outside the fragment's line ends.
        const std::optional<std::string_view> asRead = contentAsRead(document, page, content);
        edits.push_back({*was.contents[i], std::string(asRead ? *asRead : bytesAt(text, *now.contents[i]))});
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
                style = renamedWords(*style, was.box, box);
                edits.push_back({was.boxClass, renamedWords(bytesAt(document, was.boxClass), was.box, box)});
                renameElsewhere(document, page, box, edits);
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
        if (!sameContent(values.contents, page.contents, i) || takenAsWritten(page, i))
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

// Where the text between the parts stands in a page this version built,
// found by the bytes its templates write around each: a page whose titles
// break its markup cannot be read, yet its stylesheet, script and tab row
// still stand where the templates put them. In the page's order, and only
// as far as each was found.
struct BuiltGaps {
    std::vector<ValuePlace> gaps;
    std::string box;
};

BuiltGaps builtGaps(std::string_view text, PageMarkup markup)
{
    BuiltGaps out;
    const auto joint = [&](std::size_t at, std::string_view before, std::string_view gap) {
        if (at == std::string_view::npos)
            return false;
        out.gaps.push_back({at + before.size(), gap.size()});
        return true;
    };
    if (markup == PageMarkup::Accessible) {
        static constexpr std::string_view kBoxStart = "</style>\r\n<div class=\"";
        const std::size_t at = text.find(kBoxStart);
        if (joint(at, "</style>", "\r\n")) {
            const std::size_t box = at + kBoxStart.size();
            const std::size_t end = text.find('"', box);
            if (end != std::string_view::npos)
                out.box = std::string(text.substr(box, end - box));
        }
        return out;
    }
    const std::size_t style = text.find("</STYLE>\r\n<SCRIPT ");
    if (!joint(style, "</STYLE>", "\r\n"))
        return out;
    const std::size_t script = text.find("</SCRIPT>\r\n\r\n<TABLE ", style);
    if (!joint(script, "</SCRIPT>", "\r\n\r\n"))
        return out;
    // The tab row ends after every title, just before the content area.
    const std::size_t table = text.rfind("</TABLE>\r\n<SPAN ID=\"tabsSpan\"");
    if (table != std::string_view::npos && table > script)
        joint(table, "</TABLE>", "\r\n");
    return out;
}

// The fragment as this version writes it, with the text between its parts and
// the titles' and panels' own bytes where they came from the page. Without
// the page built read back (its titles break its markup) the text between
// the parts is kept all the same.
FragmentWrite rewritten(std::string_view document, const ReadPage &page, std::string_view text, const ReadPage *next,
                        const PageValues &values)
{
    FragmentWrite out;
    out.rewritten = true;
    out.dropped = HandEdits(document, page);
    const std::string &lineEnd = page.place.lineEnd;
    const PagePlaces &was = page.places;
    const std::string_view fragment =
        text.substr(0, next ? next->place.length : text.ends_with("\r\n") ? text.size() - 2 : text.size());
    const BuiltGaps built = next ? BuiltGaps{next->places.gaps, next->places.box} : builtGaps(fragment, values.markup);
    std::vector<Edit> edits;
    // The other markup has one place in common: after the stylesheet.
    const std::size_t gaps = page.markup == values.markup ? was.gaps.size() : std::min<std::size_t>(1, was.gaps.size());
    // The box's class named in the text kept follows the box.
    const bool renamed = page.markup == PageMarkup::Accessible && values.markup == PageMarkup::Accessible
                         && !was.box.empty() && !built.box.empty() && built.box != was.box;
    bool lost = false;
    for (std::size_t k = 0; k < was.gaps.size(); ++k) {
        const std::string_view gap = bytesAt(document, was.gaps[k]);
        if (k < gaps && k < built.gaps.size())
            edits.push_back({built.gaps[k], renamed ? renamedWords(gap, was.box, built.box) : std::string(gap)});
        else if (!detail::trim(gap).empty())
            lost = true;
    }
    if (lost)
        out.dropped.push_back("text between the page's parts");
    if (next) {
        const PagePlaces &now = next->places;
        const std::unordered_set<std::string> oldTitles = setOf(page.titles);
        for (std::size_t i = 0; i < values.titles.size() && i < now.titles.size(); ++i)
            if (oldTitles.count(values.titles[i]))
                for (const ValuePlace &place : now.titles[i])
                    edits.push_back({place, values.titles[i]});
        // Each panel's content byte for byte, outside the fragment's line
        // ends: as it stood where it is one read in the same markup.
        for (std::size_t i = 0; i < values.titles.size() && i < now.contents.size(); ++i) {
            if (!now.contents[i])
                continue;
            const std::optional<std::string_view> asRead =
                page.markup == values.markup ? contentAsRead(document, page, contentAt(values.contents, i)) : std::nullopt;
            edits.push_back({*now.contents[i], std::string(asRead ? *asRead : bytesAt(text, *now.contents[i]))});
        }
    }

    // Everything but the edits is the builder's, in the fragment's line ends.
    std::sort(edits.begin(), edits.end(), [](const Edit &a, const Edit &b) { return a.place.offset < b.place.offset; });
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
