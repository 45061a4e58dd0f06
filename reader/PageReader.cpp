#include "reader/PageReader.h"

#include <gumbo.h>
#include <malloc.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <new>
#include <set>

#include "page/AccessiblePage.h"
#include "reader/NestingScan.h"
#include "platform/AsciiCase.h"

namespace velliton {
namespace {

// Tree memory: every block gumbo asks for is counted against a budget and
// kept on one list, so a document that needs too much is refused before the
// system runs out, and the whole tree is freed in one pass without gumbo's
// recursive walk.
class TreeMemory {
public:
    explicit TreeMemory(std::size_t budget) : m_budget(budget) {}
    TreeMemory(const TreeMemory &) = delete;
    TreeMemory &operator=(const TreeMemory &) = delete;
    ~TreeMemory()
    {
        while (m_head) {
            Block *next = m_head->next;
            std::free(m_head);
            m_head = next;
        }
    }

    // Parses the document, or returns null when the budget runs out; gumbo
    // has no way to fail an allocation, so the parse is left by a jump, and
    // what it had built is freed with the rest.
    GumboOutput *parse(std::string_view document)
    {
        GumboOptions options = kGumboDefaultOptions;
        options.allocator = &TreeMemory::allocate;
        options.deallocator = &TreeMemory::deallocate;
        options.userdata = this;
        options.max_errors = 0;
        if (setjmp(m_exhausted) != 0)
            return nullptr;
        return gumbo_parse_with_options(&options, document.data(), document.size());
    }

private:
    // Two links keep the block 16-byte aligned; its size is the heap's to tell.
    struct alignas(16) Block {
        Block *prev;
        Block *next;
    };

    static void *allocate(void *self, std::size_t size)
    {
        auto &memory = *static_cast<TreeMemory *>(self);
        if (memory.m_used > memory.m_budget || size > memory.m_budget - memory.m_used)
            std::longjmp(memory.m_exhausted, 1);
        auto *block = static_cast<Block *>(std::malloc(sizeof(Block) + size));
        if (!block)
            std::longjmp(memory.m_exhausted, 1);
        block->prev = nullptr;
        block->next = memory.m_head;
        if (memory.m_head)
            memory.m_head->prev = block;
        memory.m_head = block;
        memory.m_used += malloc_usable_size(block);
        return block + 1;
    }

    static void deallocate(void *self, void *pointer)
    {
        if (!pointer)
            return;
        auto &memory = *static_cast<TreeMemory *>(self);
        Block *block = static_cast<Block *>(pointer) - 1;
        if (block->prev)
            block->prev->next = block->next;
        else
            memory.m_head = block->next;
        if (block->next)
            block->next->prev = block->prev;
        memory.m_used -= malloc_usable_size(block);
        std::free(block);
    }

    std::size_t m_budget;
    std::size_t m_used = 0;
    Block *m_head = nullptr;
    std::jmp_buf m_exhausted;
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A failure to read, carrying what is missing or unreadable.
struct ReadError {
    std::string what;
};

[[noreturn]] void fail(std::string what) { throw ReadError{std::move(what)}; }

// The elements of the tree in document order, walked without recursion.
std::vector<const GumboNode *> elementsInOrder(const GumboNode *root)
{
    std::vector<const GumboNode *> elements;
    std::vector<const GumboNode *> pending{root};
    while (!pending.empty()) {
        const GumboNode *node = pending.back();
        pending.pop_back();
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            continue;
        elements.push_back(node);
        const GumboVector &children = node->v.element.children;
        for (unsigned i = children.length; i-- > 0;)
            pending.push_back(static_cast<const GumboNode *>(children.data[i]));
    }
    return elements;
}

const GumboElement &el(const GumboNode *node) { return node->v.element; }

// An element written in the document, not one the parser added or copied.
bool isWritten(const GumboNode *node)
{
    constexpr int kMadeByParser = GUMBO_INSERTION_BY_PARSER | GUMBO_INSERTION_IMPLIED
                                  | GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT
                                  | GUMBO_INSERTION_ADOPTION_AGENCY_CLONED | GUMBO_INSERTION_CONVERTED_FROM_END_TAG;
    return (node->parse_flags & kMadeByParser) == 0 && el(node).original_tag.length > 0;
}

std::string_view attribute(const GumboNode *node, const char *name)
{
    const GumboAttribute *attr = gumbo_get_attribute(&el(node).attributes, name);
    return attr ? std::string_view(attr->value) : std::string_view();
}

bool hasClass(const GumboNode *node, std::string_view name)
{
    std::string_view classes = attribute(node, "class");
    while (!classes.empty()) {
        while (!classes.empty() && isSpace(classes.front()))
            classes.remove_prefix(1);
        std::size_t end = 0;
        while (end < classes.size() && !isSpace(classes[end]))
            ++end;
        if (end > 0 && classes.substr(0, end) == name)
            return true;
        classes.remove_prefix(end);
    }
    return false;
}

// Where an element's content begins: after its start tag.
std::size_t contentStart(const GumboNode *node) { return el(node).start_pos.offset + el(node).original_tag.length; }

// Whether the element was closed by its own end tag in the document, rather
// than by the parser or by an end tag of another name.
bool hasOwnEndTag(const GumboNode *node)
{
    GumboStringPiece name = el(node).original_end_tag;
    if (name.length < 3)
        return false;
    gumbo_tag_from_original_text(&name);
    return gumbo_tagn_enum(name.data, static_cast<unsigned>(name.length)) == el(node).tag;
}

// The bytes between an element's tags.
std::string_view content(std::string_view document, const GumboNode *node)
{
    const std::size_t start = contentStart(node);
    const std::size_t end = el(node).end_pos.offset;
    return start <= end && end <= document.size() ? document.substr(start, end - start) : std::string_view();
}

std::size_t endOf(const GumboNode *node) { return el(node).end_pos.offset + el(node).original_end_tag.length; }

std::vector<const GumboNode *> childElements(const GumboNode *node)
{
    std::vector<const GumboNode *> children;
    const GumboVector &all = el(node).children;
    for (unsigned i = 0; i < all.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(all.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT)
            children.push_back(child);
    }
    return children;
}

// Checks that an element's children follow one another with nothing but
// blanks around and between them, each closed by its own end tag: a title or
// content whose markup closed its tab early leaves text behind it.
void requireOnlyBlanksAround(std::string_view document, const GumboNode *parent,
                             const std::vector<const GumboNode *> &children, const std::string &what)
{
    std::size_t from = contentStart(parent);
    for (const GumboNode *child : children) {
        const std::size_t start = el(child).start_pos.offset;
        if (!hasOwnEndTag(child) || start < from || !trim(document.substr(from, start - from)).empty())
            fail(what);
        from = endOf(child);
    }
    if (hasOwnEndTag(parent)) {
        const std::size_t end = el(parent).end_pos.offset;
        if (end < from || !trim(document.substr(from, end - from)).empty())
            fail(what);
    }
}

// The stylesheet's rule sets as declarations by selector: selectors with
// blanks around combinators removed, runs of blanks made one, letters folded
// (the page has no document type, so browsers match class names regardless of
// case); a later declaration of a name wins, as in the cascade. The rule sets
// of an @media block are keyed by its condition and "{" before the selector.
// A declaration that is not "name: value", a name given twice in one rule
// set, or a comment inside a name or value, is kept as unreadable: a value
// holding a semicolon, a colon or a comment would otherwise be read wrong
// without a word.
struct Declarations {
    std::map<std::string, std::string> values;
    // What makes the rule set unreadable, as "an unreadable declaration: ...".
    std::string unreadable;
};
using RuleSets = std::map<std::string, Declarations>;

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
    std::string value;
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
    if (value.first < text.size())
        declaration.value = std::string(text.substr(start, value.last - start));
    return declaration;
}

void readDeclarations(std::string_view body, Declarations &into)
{
    std::map<std::string, std::string> values;
    std::size_t start = 0;
    QuotedTexts quoted(body);
    while (start < body.size()) {
        std::size_t end = start;
        while (end < body.size() && body[end] != ';')
            end = quoted.skipToken(end);
        const std::string_view text = body.substr(start, std::min(end, body.size()) - start);
        start = end + 1;
        std::size_t blank = 0;
        while (blank < text.size() && (isSpace(text[blank]) || startsComment(text, blank)))
            blank = isSpace(text[blank]) ? blank + 1 : endOfComment(text, blank);
        if (blank == text.size())
            continue;
        bool commented = false;
        std::optional<Declaration> declaration = splitDeclaration(text, commented);
        if (!declaration || values.count(declaration->name)) {
            if (into.unreadable.empty())
                into.unreadable = std::string(commented ? "a comment inside the declaration" : "an unreadable declaration")
                                  + ": \"" + std::string(trim(text)) + "\"";
            continue;
        }
        values[declaration->name] = std::move(declaration->value);
    }
    for (auto &[name, value] : values)
        into.values[name] = std::move(value);
}

// The rule sets of css, each selector keyed after `within` (the @media block
// it stands in, if any). Blocks of other at-rules, and an @media block inside
// another, are passed over.
void readRuleSets(std::string_view css, const std::string &within, RuleSets &rules)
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
                    readRuleSets(body, normalizeSelector(prelude) + "{", rules);
            } else {
                std::string selectors = normalizeSelector(prelude);
                std::size_t from = 0;
                while (from <= selectors.size()) {
                    std::size_t comma = selectors.find(',', from);
                    if (comma == std::string::npos)
                        comma = selectors.size();
                    readDeclarations(body, rules[within + selectors.substr(from, comma - from)]);
                    from = comma + 1;
                }
            }
            preludeStart = at;
        } else {
            ++at;
        }
    }
}

RuleSets readRuleSets(std::string_view css)
{
    RuleSets rules;
    readRuleSets(css, {}, rules);
    return rules;
}

// A font family without the quotes around it, double or single.
std::string_view unquoted(std::string_view text)
{
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
        text = text.substr(1, text.size() - 2);
    return text;
}

// "#RRGGBB", or the short "#RGB" that an editor may have made of it.
bool parseHexColor(std::string_view text, TColor &color)
{
    std::string longForm;
    if (text.size() == 4 && text[0] == '#') {
        longForm = {'#', text[1], text[1], text[2], text[2], text[3], text[3]};
        text = longForm;
    }
    const std::optional<TColor> rgb = ColorFromHtml(text);
    if (rgb)
        color = *rgb;
    return rgb.has_value();
}

// One rule set's declarations, with errors that name it.
class RuleReader {
public:
    RuleReader(const RuleSets &rules, std::string selector, std::string shownAs)
        : m_shownAs(std::move(shownAs))
    {
        const auto found = rules.find(selector);
        if (found == rules.end())
            fail("the stylesheet has no rule set " + m_shownAs);
        if (!found->second.unreadable.empty())
            fail("the rule set " + m_shownAs + " holds " + found->second.unreadable);
        m_declarations = &found->second.values;
    }

    // The page's values come back only if the rule set holds nothing else,
    // since writing it again would drop the rest.
    void holdsOnly(std::initializer_list<std::string_view> names) const
    {
        for (const auto &[name, value] : *m_declarations)
            if (std::find(names.begin(), names.end(), name) == names.end())
                fail("the rule set " + m_shownAs + " holds a declaration this version does not write: \"" + name + "\"");
    }

    const std::string &value(const std::string &name) const
    {
        const auto found = m_declarations->find(name);
        if (found == m_declarations->end())
            fail("the rule set " + m_shownAs + " has no " + name);
        return found->second;
    }

    [[noreturn]] void unreadable(const std::string &name) const
    {
        fail("the " + name + " of " + m_shownAs + " is unreadable: \"" + value(name) + "\"");
    }

    TColor color(const std::string &name, std::string &written) const
    {
        written = value(name);
        TColor color = 0;
        if (!parseHexColor(written, color))
            unreadable(name);
        return color;
    }

    bool flag(const std::string &name, std::string_view off, std::string_view on) const
    {
        const std::string &text = value(name);
        if (EqualsIgnoringAsciiCase(text, on))
            return true;
        if (!EqualsIgnoringAsciiCase(text, off))
            unreadable(name);
        return false;
    }

    // The page quotes the family, so blanks outside the quotes are not its own.
    std::string fontFamily() const { return std::string(unquoted(trim(value("font-family")))); }

    std::string fontSize() const
    {
        const std::string &text = value("font-size");
        if (text.size() < 2 || !EqualsIgnoringAsciiCase(std::string_view(text).substr(text.size() - 2), "px"))
            unreadable("font-size");
        return text.substr(0, text.size() - 2);
    }

    void readLook(ReadTabStyle &look, bool withText) const
    {
        look.style.BackgroundColor = color("background-color", look.backgroundText);
        look.style.FontName = fontFamily();
        look.style.FontSizeText = fontSize();
        look.style.FontColor = color("color", look.fontColorText);
        if (withText)
            readText(look);
    }

    void readText(ReadTabStyle &look) const
    {
        look.style.Bold = flag("font-weight", "normal", "bold");
        look.style.Underline = flag("text-decoration", "none", "underline");
        look.style.Italic = flag("font-style", "normal", "italic");
    }

private:
    std::string m_shownAs;
    const std::map<std::string, std::string> *m_declarations = nullptr;
};

// The accessible page's box class, "tabs-" and 32 hex digits, named by the
// rule set for its tabs; an earlier form of the page had eight.
constexpr std::size_t kBoxDigits = 32;
constexpr std::size_t kEarlierBoxDigits = 8;

std::string accessibleBox(const RuleSets &rules, std::size_t digits)
{
    static constexpr std::string_view kTabRule = ">.tabs-row>.tabs-tab";
    const std::size_t length = 6 + digits;
    for (const auto &[selector, declarations] : rules) {
        if (selector.size() != length + kTabRule.size() || !selector.starts_with(".tabs-") || !selector.ends_with(kTabRule))
            continue;
        bool hex = true;
        for (std::size_t i = 6; i < length; ++i)
            hex = hex && ((selector[i] >= '0' && selector[i] <= '9') || (selector[i] >= 'a' && selector[i] <= 'f'));
        if (hex)
            return selector.substr(1, length - 1);
    }
    return {};
}

enum class Kind { None, Classic, Accessible, EarlierAccessible };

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

// A panel's content without the line break the page puts on either side.
std::string_view withoutFramingBreaks(std::string_view text)
{
    if (text.starts_with("\r\n"))
        text.remove_prefix(2);
    else if (text.starts_with("\n") || text.starts_with("\r"))
        text.remove_prefix(1);
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with("\n") || text.ends_with("\r"))
        text.remove_suffix(1);
    return text;
}

std::optional<std::string> userContent(std::string_view text, std::string_view placeholder)
{
    if (text == placeholder)
        return std::nullopt;
    return std::string(text);
}

std::string tabName(std::size_t n) { return "tab " + std::to_string(n + 1); }

// The next element after `after` in document order that the document itself
// wrote, skipping the html, head, body and table body the parser adds.
std::size_t nextWritten(const std::vector<const GumboNode *> &elements, std::size_t after)
{
    std::size_t i = after + 1;
    while (i < elements.size() && !isWritten(elements[i]))
        ++i;
    return i;
}

// Past the last element inside the one at `index`.
std::size_t pastSubtree(const std::vector<const GumboNode *> &elements, std::size_t index)
{
    const GumboNode *node = elements[index];
    std::size_t i = index + 1;
    while (i < elements.size()) {
        const GumboNode *up = elements[i]->parent;
        while (up && up != node)
            up = up->parent;
        if (!up)
            break;
        ++i;
    }
    return i;
}

// The classic script's text for each tab: the expression after
// "tabsContents =" in the tab's "if ( tabIndex == n )" block, up to the
// semicolon that ends it, strings read whole.
std::map<std::size_t, std::string> classicContents(std::string_view script)
{
    std::map<std::size_t, std::string> contents;
    std::size_t at = 0;
    while ((at = script.find("tabIndex", at)) != std::string_view::npos) {
        at += 8;
        std::size_t i = at;
        while (i < script.size() && isSpace(script[i]))
            ++i;
        if (script.substr(i, 2) != "==")
            continue;
        i += 2;
        while (i < script.size() && isSpace(script[i]))
            ++i;
        std::size_t n = 0;
        const std::size_t digits = i;
        while (i < script.size() && script[i] >= '0' && script[i] <= '9' && i - digits < 9)
            n = n * 10 + static_cast<std::size_t>(script[i++] - '0');
        if (i == digits)
            continue;
        std::size_t assign = script.find("tabsContents", i);
        const std::size_t nextBlock = script.find("tabIndex", i);
        if (assign == std::string_view::npos || (nextBlock != std::string_view::npos && nextBlock < assign))
            continue;
        assign += 12;
        while (assign < script.size() && isSpace(script[assign]))
            ++assign;
        if (assign >= script.size() || script[assign] != '=' || script.substr(assign, 2) == "==")
            continue;
        ++assign;
        while (assign < script.size() && isSpace(script[assign]))
            ++assign;
        std::size_t end = assign;
        while (end < script.size() && script[end] != ';') {
            const char c = script[end];
            if (c == '\'' || c == '"' || c == '`') {
                ++end;
                while (end < script.size() && script[end] != c) {
                    if (script[end] == '\\')
                        ++end;
                    ++end;
                }
            }
            ++end;
        }
        if (end >= script.size())
            continue;
        std::string_view expression = script.substr(assign, end - assign);
        while (!expression.empty() && isSpace(expression.back()))
            expression.remove_suffix(1);
        contents.emplace(n, std::string(expression));
        at = end;
    }
    return contents;
}

// A classic tab's title: the link's content, taken through the last "</A"
// before the cell closes, so that a title holding "</A>" reads whole.
std::string classicTitle(std::string_view document, const GumboNode *cell, const GumboNode *link, std::size_t n)
{
    if (!hasOwnEndTag(cell) || el(link).original_end_tag.length == 0)
        fail("the title of " + tabName(n) + " is unreadable");
    const std::size_t start = contentStart(link);
    const std::size_t cellStart = contentStart(cell);
    if (el(link).start_pos.offset < cellStart
        || !trim(document.substr(cellStart, el(link).start_pos.offset - cellStart)).empty())
        fail("the title of " + tabName(n) + " is unreadable");
    std::size_t end = el(link).end_pos.offset;
    const std::size_t cellEnd = el(cell).end_pos.offset;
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
    return std::string(document.substr(start, end - start));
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

void readClassic(std::string_view document, const std::vector<const GumboNode *> &elements, std::size_t style,
                 const RuleSets &rules, ReadPage &page)
{
    page.markup = PageMarkup::Classic;
    const auto readState = [&](const char *cell, const char *link, const char *shownAs, ReadTabStyle &look) {
        const RuleReader cellRule(rules, cell, std::string("TD.") + shownAs);
        cellRule.holdsOnly({"background-color", "font-family", "font-size", "cursor", "text-align", "color"});
        cellRule.readLook(look, false);
        const RuleReader linkRule(rules, link, std::string("A.") + shownAs);
        linkRule.holdsOnly({"font-weight", "text-decoration", "font-style", "color"});
        linkRule.readText(look);
    };
    readState("td.nonselected", "a.nonselected", "nonSelected", page.nonSelected);
    readState("td.selected", "a.selected", "selected", page.selected);

    const std::size_t script = nextWritten(elements, style);
    if (script >= elements.size() || el(elements[script]).tag != GUMBO_TAG_SCRIPT || !hasOwnEndTag(elements[script]))
        fail("the tabs' script (SCRIPT) is missing after the stylesheet");
    const std::size_t table = nextWritten(elements, pastSubtree(elements, script) - 1);
    if (table >= elements.size() || el(elements[table]).tag != GUMBO_TAG_TABLE)
        fail("the tab row (TABLE) is missing after the script");
    const std::size_t tableEnd = pastSubtree(elements, table);
    const std::size_t span = nextWritten(elements, tableEnd - 1);
    if (span >= elements.size() || el(elements[span]).tag != GUMBO_TAG_SPAN || attribute(elements[span], "id") != "tabsSpan"
        || !hasOwnEndTag(elements[span]))
        fail("the content area (SPAN ID=\"tabsSpan\") is missing after the tab row");

    const GumboNode *row = nullptr;
    for (std::size_t i = table + 1; i < tableEnd && !row; ++i)
        if (el(elements[i]).tag == GUMBO_TAG_TR && attribute(elements[i], "id") == "trTabs")
            row = elements[i];
    if (!row)
        fail("the tab row (TR ID=\"trTabs\") is missing");
    requireOnlyBlanksAround(document, row, childElements(row), "the tab row holds more than its tabs");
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
        page.titles.push_back(classicTitle(document, cell, link, n));
    }

    // The script has a block for every tab. One past the tab row's last is
    // a tab the row lost (a title's markup swallowed it, or its cell was
    // taken out), whose text writing the page again would drop.
    const auto contents = classicContents(content(document, elements[script]));
    if (!contents.empty() && contents.rbegin()->first >= page.titles.size())
        fail("the script holds the text of " + tabName(contents.rbegin()->first) + " but the tab row has "
             + std::to_string(page.titles.size()) + " tabs");
    for (std::size_t n = 0; n < page.titles.size(); ++n) {
        const auto found = contents.find(n);
        page.contents.push_back(found == contents.end() ? std::nullopt
                                                        : userContent(found->second, "'" + PlaceholderText(n) + "'"));
    }
    page.place.length = endOf(elements[span]) - page.place.offset;
}

// What the tab box's data-history says the script does to the address.
TabHistory readHistory(const GumboNode *box)
{
    const GumboAttribute *attr = gumbo_get_attribute(&el(box).attributes, "data-history");
    if (!attr)
        return TabHistory::Replace;
    const std::string_view mode = attr->value;
    // The script compares these words as they stand.
    if (mode == "replace")
        return TabHistory::Replace;
    if (mode == "push")
        return TabHistory::Push;
    if (mode == "none")
        return TabHistory::None;
    fail("the tab box's data-history is unreadable: \"" + std::string(mode) + "\"");
}

TabOrientation readOrientation(const GumboNode *row)
{
    const GumboAttribute *attr = gumbo_get_attribute(&el(row).attributes, "aria-orientation");
    if (!attr || std::string_view(attr->value) == "horizontal")
        return TabOrientation::Horizontal;
    if (std::string_view(attr->value) == "vertical")
        return TabOrientation::Vertical;
    fail("the tab row's aria-orientation is unreadable: \"" + std::string(attr->value) + "\"");
}

// Whether a declaration read has the value this version writes. A look's
// value reads the way RuleReader reads it (the family's quotes aside,
// letters of colours and flags in either case); any other value is fixed.
bool sameValue(std::string_view name, std::string_view read, std::string_view written)
{
    read = trim(read);
    written = trim(written);
    if (name == "font-family")
        return unquoted(read) == unquoted(written);
    for (const std::string_view look : {"background-color", "color", "font-weight", "text-decoration", "font-style"})
        if (name == look)
            return EqualsIgnoringAsciiCase(read, written);
    return read == written;
}

// The stylesheet must be the one this version writes for what was read, rule
// set for rule set and value for value (blanks and comments aside): a rule or
// a value changed by hand would otherwise be lost without a word when the
// page is written again.
void requireOwnStylesheet(const RuleSets &rules, const std::string &box, const ReadPage &page)
{
    const std::string written =
        BuildAccessiblePageText(page.nonSelected.style, page.selected.style, {}, page.options);
    const std::size_t styleEnd = written.find("</style>");
    const std::size_t classAt = written.find("class=\"", styleEnd) + 7;
    const std::string writtenBox = written.substr(classAt, written.find('"', classAt) - classAt);
    const RuleSets expected = readRuleSets(std::string_view(written).substr(0, styleEnd).substr(written.find('>') + 1));

    const auto ours = [&](std::string selector) {
        for (std::size_t at = 0; (at = selector.find(writtenBox, at)) != std::string::npos; at += box.size())
            selector.replace(at, writtenBox.size(), box);
        return selector;
    };
    std::set<std::string> known;
    for (const auto &[writtenSelector, want] : expected) {
        const std::string selector = ours(writtenSelector);
        known.insert(selector);
        const auto found = rules.find(selector);
        if (found == rules.end())
            fail("the stylesheet has no rule set " + selector);
        const Declarations &have = found->second;
        if (!have.unreadable.empty())
            fail("the rule set " + selector + " holds " + have.unreadable);
        for (const auto &[name, value] : have.values) {
            const auto wanted = want.values.find(name);
            if (wanted == want.values.end())
                fail("the rule set " + selector + " holds a declaration this version does not write: \"" + name + "\"");
            if (!sameValue(name, value, wanted->second))
                fail("the rule set " + selector + " holds \"" + name + ": " + value + "\" where this version writes \""
                     + name + ": " + wanted->second + "\"");
        }
        for (const auto &[name, value] : want.values)
            if (!have.values.count(name))
                fail("the rule set " + selector + " has no " + name);
    }
    for (const auto &[selector, declarations] : rules)
        if (!known.count(selector))
            fail("the stylesheet holds a rule set this version does not write: " + selector);
}

// Each panel's id follows from the titles and the prefix. The prefix is what
// stands before the first panel's id; an id that does not follow is refused,
// since the page is written again with the ids its titles give.
std::string readIdPrefix(const std::vector<const GumboNode *> &panels, const std::vector<std::string> &titles)
{
    const std::vector<std::string> ids = PanelIds(titles, {});
    std::string prefix;
    for (std::size_t n = 0; n < panels.size(); ++n) {
        const GumboAttribute *attr = gumbo_get_attribute(&el(panels[n]).attributes, "id");
        if (!attr)
            fail("the panel of " + tabName(n) + " has no id");
        const std::string_view id = attr->value;
        if (n == 0 && id.ends_with(ids[0]) && IsIdPrefix(id.substr(0, id.size() - ids[0].size())))
            prefix = std::string(id.substr(0, id.size() - ids[0].size()));
        if (id != prefix + ids[n])
            fail("the panel of " + tabName(n) + " has the id \"" + std::string(id) + "\", not the \"" + prefix + ids[n]
                 + "\" its title gives (this version writes the ids from the titles)");
    }
    return prefix;
}

void readAccessible(std::string_view document, const std::vector<const GumboNode *> &elements, std::size_t style,
                    const RuleSets &rules, ReadPage &page)
{
    page.markup = PageMarkup::Accessible;
    const std::string box = accessibleBox(rules, kBoxDigits);
    const std::string tab = "." + box + ">.tabs-row>.tabs-tab";
    RuleReader(rules, tab, tab).readLook(page.nonSelected, true);
    const std::string selected = tab + "[aria-selected=\"true\"]";
    RuleReader(rules, selected, selected).readLook(page.selected, true);
    // The row's rule set says how the tabs are laid out; the whole stylesheet
    // is checked against it below.
    const std::string rowRule = "." + box + ">.tabs-row";
    const auto row = rules.find(rowRule);
    if (row == rules.end())
        fail("the stylesheet has no rule set " + rowRule);
    const TabOrientation layout =
        row->second.values.count("flex-direction") ? TabOrientation::Vertical : TabOrientation::Horizontal;
    page.options.orientation = layout;
    if (layout == TabOrientation::Horizontal && row->second.values.count("overflow-x"))
        page.options.narrow = NarrowRow::Scroll;

    const std::size_t boxAt = nextWritten(elements, style);
    if (boxAt >= elements.size() || el(elements[boxAt]).tag != GUMBO_TAG_DIV || !hasClass(elements[boxAt], box)
        || !hasOwnEndTag(elements[boxAt]))
        fail("the tab box (DIV class=\"" + box + "\") is missing after the stylesheet");
    page.options.history = readHistory(elements[boxAt]);
    const std::vector<const GumboNode *> parts = childElements(elements[boxAt]);
    if (parts.empty() || !hasClass(parts.front(), "tabs-row"))
        fail("the tab row (DIV class=\"tabs-row\") is missing from the tab box");
    if (el(parts.back()).tag != GUMBO_TAG_SCRIPT)
        fail("the tabs' script is missing at the end of the tab box");
    requireOnlyBlanksAround(document, elements[boxAt], parts, "the tab box holds more than its tabs and panels");
    requireOnlyBlanksAround(document, parts.front(), childElements(parts.front()), "the tab row holds more than its tabs");
    if (readOrientation(parts.front()) != layout)
        fail(std::string("the tab row's aria-orientation says ")
             + (layout == TabOrientation::Vertical ? "horizontal" : "vertical") + " but the stylesheet lays the tabs in a "
             + (layout == TabOrientation::Vertical ? "column" : "row"));

    for (const GumboNode *cell : childElements(parts.front())) {
        if (!hasClass(cell, "tabs-tab"))
            fail("the tab row holds more than its tabs");
        if (!hasOwnEndTag(cell))
            fail("the title of " + tabName(page.titles.size()) + " is unreadable");
        page.titles.emplace_back(content(document, cell));
    }
    // Between the row and the script: each tab's title (shown without the
    // script and in print) and then its panel.
    std::vector<const GumboNode *> panels;
    for (std::size_t i = 1; i + 1 < parts.size(); ++i) {
        const std::size_t n = (i - 1) / 2;
        const bool heading = i % 2 == 1;
        if (!hasClass(parts[i], heading ? "tabs-title" : "tabs-panel")) {
            if (hasClass(parts[i], "tabs-title") || hasClass(parts[i], "tabs-panel"))
                fail("the titles and panels of the tab box are out of order at " + tabName(n));
            fail("the tab box holds more than its tabs and panels");
        }
        if (n >= page.titles.size())
            continue;
        if (!hasOwnEndTag(parts[i]))
            fail((heading ? "the title above the panel of " : "the panel of ") + tabName(n) + " is unreadable");
        if (heading) {
            if (content(document, parts[i]) != page.titles[n])
                fail("the title above the panel of " + tabName(n) + " is not the tab's own title \"" + page.titles[n]
                     + "\" (this version writes both from one title)");
            continue;
        }
        panels.push_back(parts[i]);
        page.contents.push_back(userContent(withoutFramingBreaks(content(document, parts[i])), PlaceholderText(n)));
    }
    if (parts.size() != 2 + 2 * page.titles.size())
        fail("the tab box has " + std::to_string(page.titles.size()) + " tabs but "
             + std::to_string(std::count_if(parts.begin(), parts.end(),
                                            [](const GumboNode *part) { return hasClass(part, "tabs-panel"); }))
             + " panels");
    page.options.idPrefix = readIdPrefix(panels, page.titles);
    requireOwnStylesheet(rules, box, page);
    page.place.length = endOf(elements[boxAt]) - page.place.offset;
}

std::string lineEndOf(std::string_view fragment)
{
    const std::size_t at = fragment.find_first_of("\r\n");
    if (at == std::string_view::npos || fragment.substr(at, 2) == "\r\n")
        return "\r\n";
    return std::string(1, fragment[at]);
}

}  // namespace

PageReadResult ReadPageText(std::string_view document)
{
    return detail::readPageText(document, kMaxTreeBytes);
}

PageReadResult detail::readPageText(std::string_view document, std::size_t treeBudget)
{
    PageReadResult result;
    if (document.size() > kMaxDocumentBytes) {
        result.error = "the document is larger than " + std::to_string(kMaxDocumentBytes >> 20) + " MB";
        return result;
    }
    result.error = detail::checkNesting(document, kMaxNesting, kMaxAttributes);
    if (!result.error.empty())
        return result;

    TreeMemory memory(treeBudget);
    const GumboOutput *output = memory.parse(document);
    if (!output) {
        result.error = "the document needs more memory to read than is allowed";
        return result;
    }
    const std::vector<const GumboNode *> elements = elementsInOrder(output->root);

    ReadPage page;
    std::optional<std::size_t> first;
    RuleSets firstRules;
    Kind firstKind = Kind::None;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (el(elements[i]).tag != GUMBO_TAG_STYLE || !isWritten(elements[i]))
            continue;
        RuleSets rules = readRuleSets(content(document, elements[i]));
        const Kind kind = kindOf(rules);
        if (kind == Kind::None)
            continue;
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
    if (!hasOwnEndTag(elements[*first])) {
        result.error = "the tabs' stylesheet (STYLE) has no end tag";
        return result;
    }

    try {
        page.place.offset = el(elements[*first]).start_pos.offset;
        if (firstKind == Kind::Classic)
            readClassic(document, elements, *first, firstRules, page);
        else if (firstKind == Kind::EarlierAccessible)
            fail("the tabs page is in an earlier form of the accessible markup, which this version does not read");
        else
            readAccessible(document, elements, *first, firstRules, page);
        page.place.lineEnd = lineEndOf(document.substr(page.place.offset, page.place.length));
    } catch (const ReadError &error) {
        result.error = error.what;
        return result;
    }
    result.page = std::move(page);
    return result;
}

std::string SpliceFragment(std::string_view document, const FragmentPlace &place, std::string_view pageText)
{
    if (pageText.ends_with("\r\n"))
        pageText.remove_suffix(2);
    const std::size_t offset = std::min(place.offset, document.size());
    const std::size_t end = offset + std::min(place.length, document.size() - offset);

    std::string spliced;
    spliced.reserve(document.size() - (end - offset) + pageText.size());
    spliced.append(document.substr(0, offset));
    if (place.lineEnd == "\r\n") {
        spliced.append(pageText);
    } else {
        std::size_t from = 0;
        for (std::size_t at; (at = pageText.find("\r\n", from)) != std::string_view::npos; from = at + 2) {
            spliced.append(pageText.substr(from, at - from));
            spliced.append(place.lineEnd);
        }
        spliced.append(pageText.substr(from));
    }
    spliced.append(document.substr(end));
    return spliced;
}

}  // namespace velliton
