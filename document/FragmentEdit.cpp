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
// where two edits overlap and disagree.
std::optional<std::string> withEdits(std::string_view text, std::size_t base, std::vector<Edit> edits)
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
    const std::unordered_set<std::string> old = setOf(page.titles);
    for (std::size_t i = 0; i < values.titles.size(); ++i)
        if (values.titles[i] != page.titles[i] && old.count(values.titles[i]))
            return true;
    return false;
}

std::optional<std::string> contentAt(const PanelContents &contents, std::size_t i)
{
    return i < contents.size() ? contents[i] : std::nullopt;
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

// The fragment with only the changed values rewritten; none where a changed
// value has no place to go.
std::optional<std::string> valuesEdited(std::string_view document, const ReadPage &page, std::string_view text,
                                        const ReadPage &next, const PageValues &values)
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

    const std::unordered_set<std::string> oldTitles = setOf(page.titles);
    for (std::size_t i = 0; i < values.titles.size(); ++i) {
        if (values.titles[i] == page.titles[i])
            continue;
        if (i >= was.titles.size() || i >= now.titles.size() || now.titles[i].empty())
            return std::nullopt;
        const std::string bytes = oldTitles.count(values.titles[i])
                                      ? values.titles[i]
                                      : inLineEnds(bytesAt(text, now.titles[i].front()), lineEnd);
        for (const ValuePlace &place : was.titles[i])
            edits.push_back({place, bytes});
    }
    for (std::size_t i = 0; i < values.titles.size(); ++i) {
        const std::optional<std::string> content = contentAt(values.contents, i);
        if (content == contentAt(page.contents, i))
            continue;
        if (i >= was.contents.size() || !was.contents[i] || i >= now.contents.size() || !now.contents[i])
            return std::nullopt;
        edits.push_back({*was.contents[i], isContentOf(page, content) ? *content
                                                                       : inLineEnds(bytesAt(text, *now.contents[i]), lineEnd)});
    }
    if (page.markup == PageMarkup::Accessible) {
        // An id is compared as the titles and prefix give it, since the
        // document may spell the same id with character references.
        const std::vector<std::string> oldIds = PanelIds(page.titles, page.options.idPrefix);
        const std::vector<std::string> newIds = PanelIds(values.titles, values.options.idPrefix);
        for (std::size_t i = 0; i < was.ids.size() && i < now.ids.size() && i < oldIds.size() && i < newIds.size(); ++i)
            if (oldIds[i] != newIds[i])
                edits.push_back({was.ids[i], std::string(bytesAt(text, now.ids[i]))});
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
    return withEdits(document.substr(page.place.offset, page.place.length), page.place.offset, std::move(edits));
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
        if (page.markup == values.markup)
            for (std::size_t i = 0; i < values.titles.size() && i < now.contents.size(); ++i)
                if (now.contents[i] && isContentOf(page, contentAt(values.contents, i)))
                    edits.push_back({*now.contents[i], *contentAt(values.contents, i)});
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

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char &c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// One attribute of a tag as it is written.
struct WrittenAttribute {
    std::string_view rawName;
    std::string name;
    bool hasValue = false;
    // The quote around the value: '"', '\'', or none.
    char quote = 0;
    std::string_view value;
    std::string_view blankBefore;
    // Between the name and the value: the "=" and any blanks around it.
    std::string_view equals;
};

// A tag, a comment, or a word of text, with the blanks before it, as the
// fragment writes them. The tokens and the blanks between them make up
// the text they come from, byte for byte.
struct MarkupToken {
    enum class Type { Start, End, Comment, Text };
    Type type = Type::Text;
    std::string_view raw;
    std::string_view rawName;
    std::string name;
    std::string_view blankBefore;
    std::vector<WrittenAttribute> attributes;
    // The blanks (and any stray "/") before the tag's ">".
    std::string_view blankAtEnd;
};

// The tag that starts at text[at] ("<" and a letter, or "</" and a letter),
// read as the parser reads tags: quoted values may hold ">".
std::size_t readTag(std::string_view text, std::size_t at, MarkupToken &token)
{
    const std::size_t n = text.size();
    token.type = text[at + 1] == '/' ? MarkupToken::Type::End : MarkupToken::Type::Start;
    std::size_t p = at + (token.type == MarkupToken::Type::End ? 2 : 1);
    const std::size_t nameStart = p;
    while (p < n && !detail::isSpace(text[p]) && text[p] != '/' && text[p] != '>')
        ++p;
    token.rawName = text.substr(nameStart, p - nameStart);
    token.name = lowered(token.rawName);
    for (;;) {
        const std::size_t blank = p;
        while (p < n && (detail::isSpace(text[p]) || text[p] == '/'))
            ++p;
        const std::string_view blanks = text.substr(blank, p - blank);
        if (p >= n || text[p] == '>') {
            token.blankAtEnd = blanks;
            return p < n ? p + 1 : n;
        }
        WrittenAttribute attribute;
        attribute.blankBefore = blanks;
        const std::size_t name = p++;
        while (p < n && !detail::isSpace(text[p]) && text[p] != '/' && text[p] != '>' && text[p] != '=')
            ++p;
        attribute.rawName = text.substr(name, p - name);
        attribute.name = lowered(attribute.rawName);
        std::size_t q = p;
        while (q < n && detail::isSpace(text[q]))
            ++q;
        if (q < n && text[q] == '=') {
            ++q;
            while (q < n && detail::isSpace(text[q]))
                ++q;
            attribute.hasValue = true;
            attribute.equals = text.substr(p, q - p);
            if (q < n && (text[q] == '"' || text[q] == '\'')) {
                attribute.quote = text[q];
                const std::size_t close = text.find(text[q], q + 1);
                const std::size_t end = close == std::string_view::npos ? n : close;
                attribute.value = text.substr(q + 1, end - q - 1);
                p = close == std::string_view::npos ? n : close + 1;
            } else {
                std::size_t end = q;
                while (end < n && !detail::isSpace(text[end]) && text[end] != '>')
                    ++end;
                attribute.value = text.substr(q, end - q);
                p = end;
            }
        }
        token.attributes.push_back(std::move(attribute));
    }
}

// The tokens of a stretch of markup, and the blanks after the last one.
std::vector<MarkupToken> markupTokens(std::string_view text, std::string_view &trailing)
{
    std::vector<MarkupToken> tokens;
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (;;) {
        const std::size_t blank = i;
        while (i < n && detail::isSpace(text[i]))
            ++i;
        const std::string_view blanks = text.substr(blank, i - blank);
        if (i == n) {
            trailing = blanks;
            return tokens;
        }
        MarkupToken token;
        token.blankBefore = blanks;
        const std::size_t start = i;
        const char next = i + 1 < n ? text[i + 1] : '\0';
        if (text.substr(i, 4) == "<!--") {
            token.type = MarkupToken::Type::Comment;
            const std::size_t end = text.find("-->", i + 4);
            i = end == std::string_view::npos ? n : end + 3;
        } else if (text[i] == '<' && (isLetter(next) || (next == '/' && i + 2 < n && isLetter(text[i + 2])))) {
            i = readTag(text, i, token);
        } else if (text[i] == '<' && (next == '!' || next == '?' || next == '/')) {
            // The parser reads these as comments too.
            token.type = MarkupToken::Type::Comment;
            const std::size_t end = text.find('>', i);
            i = end == std::string_view::npos ? n : end + 1;
        } else {
            ++i;
            while (i < n && !detail::isSpace(text[i]) && text[i] != '<')
                ++i;
        }
        token.raw = text.substr(start, i - start);
        tokens.push_back(std::move(token));
    }
}

// A token of CSS, with the blanks and comments before it.
struct CssToken {
    std::string_view text;
    std::string_view before;
    bool commented = false;
};

bool isCssPunctuation(char c) { return std::string_view("{}:;,>+~()[]=!*/").find(c) != std::string_view::npos; }

// The tokens of a stylesheet: quoted texts, punctuation, and runs of other
// bytes; the last entry, with no text, holds what follows the last token.
std::vector<CssToken> cssTokens(std::string_view css)
{
    std::vector<CssToken> tokens;
    const std::size_t n = css.size();
    std::size_t i = 0;
    for (;;) {
        CssToken token;
        const std::size_t blank = i;
        while (i < n) {
            if (detail::isSpace(css[i])) {
                ++i;
            } else if (css.substr(i, 2) == "/*") {
                const std::size_t end = css.find("*/", i + 2);
                i = end == std::string_view::npos ? n : end + 2;
                token.commented = true;
            } else {
                break;
            }
        }
        token.before = css.substr(blank, i - blank);
        const std::size_t start = i;
        if (i < n) {
            const char c = css[i++];
            if (c == '"' || c == '\'') {
                while (i < n && css[i] != c)
                    i += css[i] == '\\' && i + 1 < n ? 2 : 1;
                i = std::min(n, i + 1);
            } else if (!isCssPunctuation(c)) {
                while (i < n && !detail::isSpace(css[i]) && !isCssPunctuation(css[i]) && css[i] != '"' && css[i] != '\'')
                    ++i;
            }
        }
        token.text = css.substr(start, i - start);
        tokens.push_back(token);
        if (start == n)
            return tokens;
    }
}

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
// token, the script whole, and the markup between the kept places tag by
// tag, attribute by attribute and blank by blank, each part it tells apart
// named as the page's own part (from the tags the reader found). Every byte
// that differs is named by some kind, the last resort "another change in" a
// part.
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
            m_open.push_back(m_tag < tags.size() ? tags[m_tag].part : std::string("the page"));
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
            for (const auto &[name, value] : haveTags[index].attributes)
                haveValues.emplace(name, value);
            for (const auto &[name, value] : wantTags[index].attributes)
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

bool detail::isEarlierScript(std::string_view scriptWithCrLf)
{
    const std::string hash = ToHex(Sha256(scriptWithCrLf));
    return std::find(std::begin(kEarlierScripts), std::end(kEarlierScripts), hash) != std::end(kEarlierScripts);
}

FragmentWrite EditFragment(std::string_view document, const ReadPage &page, const PageValues &values)
{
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
            return {std::string(document.substr(page.place.offset, page.place.length)), false, {}};
    }
    if (next.page && !structureChanged(page, *next.page, values)) {
        if (std::optional<std::string> fragment = valuesEdited(document, page, text, *next.page, values))
            return {std::move(*fragment), false, {}};
    }
    return rewritten(document, page, text, next.page ? &*next.page : nullptr, values);
}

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
