// The stylesheet's rule sets read into declarations by selector, quoted
// texts and comments taken whole.

#include "reader/RuleSets.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "platform/AsciiCase.h"
#include "reader/Blanks.h"

namespace velliton::detail {
namespace {

std::string normalizeSelector(std::string_view selector)
{
    std::string out;
    bool blank = false;
    for (const char c : trim(selector)) {
        if (isSpace(c)) {
            blank = true;
            continue;
        }
        const bool combinator = c == '>' || c == ',' || c == '+' || c == '~';
        if (blank && !out.empty() && !combinator && out.back() != '>' && out.back() != ','
            && out.back() != '+' && out.back() != '~')
            out += ' ';
        blank = false;
        out += LowerAscii(c);
    }
    return out;
}

bool startsComment(std::string_view css, std::size_t at) { return css.substr(at, 2) == "/*"; }

// Past the "*/" of the comment that starts at `at`; an unclosed one runs to
// the end, as in CSS.
std::size_t endOfComment(std::string_view css, std::size_t at)
{
    const std::size_t end = css.find("*/", at + 2);
    return end == std::string_view::npos ? css.size() : end + 2;
}

// Where the quoted texts of one stretch of CSS end. In a declaration's value
// the closing quote is taken as one followed by the end of the value (or by
// a comment), so a font name holding a quote of the same kind still reads
// whole; failing that, the next quote closes it. Where no quote of a kind is
// followed by such an end, that is remembered, so the search stays linear.
class QuotedTexts {
public:
    explicit QuotedTexts(std::string_view css) : m_css(css) {}

    std::size_t endOf(std::size_t at, bool inValue)
    {
        const char quote = m_css[at];
        std::size_t &unclosedFrom = m_unclosedFrom[quote == '"' ? 0 : 1];
        const std::size_t next = m_css.find(quote, at + 1);
        if (next == std::string_view::npos)
            return m_css.size();
        if (!inValue || at >= unclosedFrom)
            return next + 1;
        for (std::size_t i = next; i != std::string_view::npos; i = m_css.find(quote, i + 1))
            if (endsValue(i + 1))
                return i + 1;
        unclosedFrom = at;
        return next + 1;
    }

    // Past a quoted text or a comment at `at`, or past the one character there.
    std::size_t skipToken(std::size_t at)
    {
        if (m_css[at] == '"' || m_css[at] == '\'')
            return endOf(at, true);
        if (startsComment(m_css, at))
            return endOfComment(m_css, at);
        return at + 1;
    }

private:
    bool endsValue(std::size_t at) const
    {
        while (at < m_css.size() && (m_css[at] == ' ' || m_css[at] == '\t'))
            ++at;
        if (at >= m_css.size())
            return true;
        const char c = m_css[at];
        return c == ';' || c == '}' || c == ',' || c == '\r' || c == '\n' || startsComment(m_css, at);
    }

    std::string_view m_css;
    std::size_t m_unclosedFrom[2] = {std::string_view::npos, std::string_view::npos};
};

struct Declaration {
    std::string name;
    DeclaredValue value;
};

// "name: value" split at its colon. Comments before the name, on either side
// of the colon and after the value are skipped, as CSS skips them; one inside
// the name or the value leaves it unreadable (no value), since writing the
// page again would drop it or the bytes around it would be misread.
std::optional<Declaration> splitDeclaration(std::string_view text, bool &commentInside)
{
    std::vector<std::pair<std::size_t, std::size_t>> comments;
    std::size_t colon = std::string_view::npos;
    QuotedTexts quoted(text);
    for (std::size_t i = 0; i < text.size();) {
        if (startsComment(text, i))
            comments.emplace_back(i, endOfComment(text, i));
        else if (text[i] == ':' && colon == std::string_view::npos)
            colon = i;
        i = quoted.skipToken(i);
    }
    if (colon == std::string_view::npos)
        return std::nullopt;
    // The first and last bytes of [from, to) that are neither blank nor in a
    // comment, and whether a comment lies between them or before the first.
    struct Span {
        std::size_t first, last;
        bool commentInside, commentBefore;
    };
    const auto span = [&](std::size_t from, std::size_t to) {
        Span s{to, to, false, false};
        auto comment = std::lower_bound(comments.begin(), comments.end(), std::pair<std::size_t, std::size_t>(from, 0));
        for (std::size_t i = from; i < to;) {
            if (comment != comments.end() && comment->first == i) {
                i = comment++->second;
                continue;
            }
            if (!isSpace(text[i])) {
                if (s.first == to)
                    s.first = i;
                s.last = i + 1;
            }
            ++i;
        }
        for (const auto &[start, end] : comments) {
            if (start >= from && start < s.first)
                s.commentBefore = true;
            if (s.first < to && start > s.first && start < s.last)
                s.commentInside = true;
        }
        return s;
    };
    const Span name = span(0, colon);
    const Span value = span(colon + 1, text.size());
    commentInside = name.commentInside || value.commentInside;
    if (name.first == colon || commentInside)
        return std::nullopt;
    Declaration declaration;
    declaration.name = std::string(text.substr(name.first, name.last - name.first));
    for (char &c : declaration.name)
        c = LowerAscii(c);
    // One blank after the colon is the page's own; any more is the value's.
    std::size_t start = colon + 1;
    if (value.commentBefore)
        start = value.first;
    else if (start < text.size() && text[start] == ' ')
        ++start;
    if (value.first < text.size()) {
        declaration.value.text = std::string(text.substr(start, value.last - start));
        declaration.value.offset = start;
        declaration.value.length = value.last - start;
    } else {
        declaration.value.offset = text.size();
    }
    return declaration;
}

// The declarations of one rule's body, which stands at offset base.
std::shared_ptr<const Declarations> readDeclarations(std::string_view body, std::size_t base)
{
    auto into = std::make_shared<Declarations>();
    std::size_t start = 0;
    QuotedTexts quoted(body);
    while (start < body.size()) {
        std::size_t end = start;
        while (end < body.size() && body[end] != ';')
            end = quoted.skipToken(end);
        const std::size_t textStart = start;
        const std::string_view text = body.substr(start, std::min(end, body.size()) - start);
        start = end + 1;
        std::size_t blank = 0;
        while (blank < text.size() && (isSpace(text[blank]) || startsComment(text, blank)))
            blank = isSpace(text[blank]) ? blank + 1 : endOfComment(text, blank);
        if (blank == text.size())
            continue;
        bool commented = false;
        std::optional<Declaration> declaration = splitDeclaration(text, commented);
        if (!declaration || into->values.count(declaration->name)) {
            if (into->unreadable.empty())
                into->unreadable = std::string(commented ? "a comment inside the declaration" : "an unreadable declaration")
                                   + ": \"" + std::string(trim(text)) + "\"";
            continue;
        }
        declaration->value.offset += base + textStart;
        into->values.emplace(std::move(declaration->name), std::move(declaration->value));
    }
    return into;
}

// The rule sets of css, each selector keyed after `within` (the @media block
// it stands in, if any). Blocks of other at-rules, and an @media block inside
// another, are passed over.
void readRuleSets(std::string_view css, std::size_t base, const std::string &within, RuleSets &rules)
{
    std::size_t at = 0;
    std::size_t preludeStart = 0;
    QuotedTexts quoted(css);
    while (at < css.size()) {
        const char c = css[at];
        if (startsComment(css, at)) {
            at = endOfComment(css, at);
            preludeStart = at;
        } else if (css.substr(at, 4) == "<!--") {
            at += 4;
            preludeStart = at;
        } else if (css.substr(at, 3) == "-->") {
            at += 3;
            preludeStart = at;
        } else if (c == '"' || c == '\'') {
            at = quoted.endOf(at, false);
        } else if (c == ';') {
            // An at-rule without a block.
            preludeStart = ++at;
        } else if (c == '{') {
            const std::string_view prelude = trim(css.substr(preludeStart, at - preludeStart));
            const std::size_t bodyStart = at + 1;
            int depth = 1;
            ++at;
            while (at < css.size() && depth > 0) {
                if (css[at] == '"' || css[at] == '\'' || startsComment(css, at)) {
                    at = quoted.skipToken(at);
                    continue;
                }
                if (css[at] == '{')
                    ++depth;
                else if (css[at] == '}')
                    --depth;
                ++at;
            }
            const std::size_t bodyEnd = depth == 0 ? at - 1 : css.size();
            const std::string_view body = css.substr(bodyStart, bodyEnd - bodyStart);
            if (prelude.starts_with("@")) {
                if (within.empty() && EqualsIgnoringAsciiCase(prelude.substr(0, 6), "@media"))
                    readRuleSets(body, base + bodyStart, normalizeSelector(prelude) + "{", rules);
            } else {
                const std::shared_ptr<const Declarations> declarations = readDeclarations(body, base + bodyStart);
                std::string selectors = normalizeSelector(prelude);
                std::size_t from = 0;
                while (from <= selectors.size()) {
                    std::size_t comma = selectors.find(',', from);
                    if (comma == std::string::npos)
                        comma = selectors.size();
                    rules[within + selectors.substr(from, comma - from)].bodies.push_back(declarations);
                    from = comma + 1;
                }
            }
            preludeStart = at;
        } else {
            ++at;
        }
    }
}

}  // namespace

RuleSets readRuleSets(std::string_view css, std::size_t base)
{
    RuleSets rules;
    readRuleSets(css, base, {}, rules);
    return rules;
}

const DeclaredValue *RuleSet::find(const std::string &name) const
{
    for (auto body = bodies.rbegin(); body != bodies.rend(); ++body) {
        const auto found = (*body)->values.find(name);
        if (found != (*body)->values.end())
            return &found->second;
    }
    return nullptr;
}

std::string RuleSet::unreadable() const
{
    for (const auto &body : bodies)
        if (!body->unreadable.empty())
            return body->unreadable;
    return {};
}

// A font family without the quotes around it, double or single.
std::string_view unquoted(std::string_view text)
{
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return text;
}

}  // namespace velliton::detail
