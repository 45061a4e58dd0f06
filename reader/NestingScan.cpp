// The quick pass that bounds the parser's nesting and each tag's attributes.

#include "reader/NestingScan.h"

#include <gumbo.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/AsciiCase.h"
#include "reader/Blanks.h"
#include "reader/TagKinds.h"

namespace velliton::detail {
namespace {


// The most elements one misnested end tag makes the parser copy: its
// adoption agency runs eight rounds, each copying three elements and the
// formatting element itself.
constexpr std::size_t kAdoptionCopies = 8 * 4;

// What each counted thing takes in the tree at most, in the heap's block
// sizes, measured with TreeMemory on libgumbo 0.10.1: an element 210 bytes
// (its node, its list of children, its place in its parent's list as that
// list grows), an attribute 181 (its record, its name, its place in the
// tag's list), a text node or comment 186. The text is copied from a buffer
// that grows by doubling while a run is read: up to three bytes per byte of
// text, and a NUL or a byte that is not ASCII may become the three bytes of
// U+FFFD. The parser's own state takes under 2 kB.
constexpr std::size_t kBytesPerElement = 240;
constexpr std::size_t kBytesPerAttribute = 200;
constexpr std::size_t kBytesPerTextRun = 200;
constexpr std::size_t kBytesPerByte = 3;
constexpr std::size_t kBytesPerWideByte = 9;
constexpr std::size_t kBytesForParser = 8192;

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::uint64_t fnv(std::string_view text, bool fold)
{
    std::uint64_t hash = 1469598103934665603u;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(fold ? LowerAscii(c) : c);
        hash *= 1099511628211u;
    }
    return hash;
}


struct Tag {
    Key key = 0;
    std::size_t attributes = 0;
    bool selfClosing = false;
    bool complete = false;          // ends with ">"; the parser drops a tag the document cuts off
    bool fontBreaksOut = false;     // a font tag with a color, face or size attribute
    std::uint64_t copyKey = 0;      // name and attributes, as the parser tells copies apart
};

struct Entry {
    Key key;
    bool foreign;           // in SVG or MathML content
    std::uint64_t copyKey;  // formatting elements
    std::size_t mark;       // markers: formatting elements to reconstruct when it opened
    std::size_t attributes; // copied with the element when the parser clones it
};

// A formatting element closed by another element's end, which the parser
// opens again (reconstructs) where text or a tag follows.
struct Reopened {
    Key key;
    std::uint64_t copyKey;
    std::size_t attributes;
    std::size_t attributesBefore;  // of the entries before it, so a sum costs no loop
};

class NestingScan {
public:
    NestingScan(std::string_view document, std::size_t maxNesting, std::size_t maxAttributes)
        : m_doc(document), m_maxNesting(maxNesting), m_maxAttributes(maxAttributes)
    {
    }

    DocumentScan run()
    {
        // The html, head and body elements, which the parser adds if the
        // document has none.
        m_counts.elements = 3;
        m_counts.bytes = m_doc.size();
        m_counts.wideBytes = static_cast<std::size_t>(
            std::count_if(m_doc.begin(), m_doc.end(), [](char c) { return static_cast<signed char>(c) <= 0; }));
        while (m_at < m_doc.size() && m_error.empty()) {
            const std::size_t lt = m_doc.find('<', m_at);
            if (lt == std::string_view::npos)
                break;
            if (lt > m_tokenEnd)
                text();
            m_at = lt + 1;
            if (markup()) {
                m_tokenEnd = m_at;
                m_inText = false;
            } else {
                text();
            }
        }
        if (m_doc.size() > m_tokenEnd)
            text();
        return {m_error, m_counts};
    }

private:
    bool startsWith(std::string_view text) const { return m_doc.substr(m_at, text.size()) == text; }
    char peek(std::size_t ahead = 0) const { return m_at + ahead < m_doc.size() ? m_doc[m_at + ahead] : '\0'; }
    bool atEnd() const { return m_at >= m_doc.size(); }
    void skipTo(std::string_view text)
    {
        const std::size_t at = m_doc.find(text, m_at);
        m_at = at == std::string_view::npos ? m_doc.size() : at + text.size();
    }

    // A run of text between two tokens: a text node, after the formatting
    // elements the parser may reopen for it.
    void text()
    {
        if (m_inText)
            return;
        m_inText = true;
        ++m_counts.textRuns;
        chargeReopened();
    }

    // Each formatting element waiting to be reopened may be copied, with its
    // attributes, wherever the parser reconstructs them.
    void chargeReopened()
    {
        const std::size_t first = reopenedSinceMarker();
        if (first == m_reopened.size())
            return;
        m_counts.elements += m_reopened.size() - first;
        m_counts.attributes += attributesUpTo(m_reopened.size()) - m_reopened[first].attributesBefore;
    }

    // After "<": a comment, a bogus comment, an end tag, a start tag or text;
    // true when it was a token (which ends a run of text), false for text.
    bool markup()
    {
        if (startsWith("!--")) {
            ++m_counts.textRuns;
            m_at += 3;
            if (peek() == '>') {
                ++m_at;
            } else if (peek() == '-' && peek(1) == '>') {
                m_at += 2;
            } else {
                const std::size_t dashes = m_doc.find("--", m_at);
                std::size_t at = dashes;
                while (at != std::string_view::npos) {
                    std::size_t end = at + 2;
                    while (end < m_doc.size() && m_doc[end] == '-')
                        ++end;
                    if (end < m_doc.size() && m_doc[end] == '>') {
                        m_at = end + 1;
                        return true;
                    }
                    if (end + 1 < m_doc.size() && m_doc[end] == '!' && m_doc[end + 1] == '>') {
                        m_at = end + 2;
                        return true;
                    }
                    at = m_doc.find("--", end);
                }
                m_at = m_doc.size();
            }
            return true;
        }
        if (peek() == '!' || peek() == '?') {
            // A doctype, or a bogus comment: one node.
            ++m_counts.textRuns;
            skipTo(">");
            return true;
        }
        if (peek() == '/') {
            if (isAlpha(peek(1))) {
                ++m_at;
                const Tag tag = readTag();
                if (m_error.empty() && tag.complete)
                    endTag(tag);
            } else if (peek(1) == '>') {
                m_at += 2;
            } else {
                ++m_counts.textRuns;
                skipTo(">");
            }
            return true;
        }
        if (isAlpha(peek())) {
            const Tag tag = readTag();
            if (m_error.empty() && tag.complete)
                startTag(tag);
            return true;
        }
        return false;
    }

    // The tag's name and attributes, as the tokenizer reads them; leaves the
    // position after its ">" (or at the end, where the tag is dropped).
    Tag readTag()
    {
        Tag tag;
        const std::size_t nameStart = m_at;
        while (!atEnd() && !isSpace(peek()) && peek() != '/' && peek() != '>')
            ++m_at;
        std::string name(m_doc.substr(nameStart, m_at - nameStart));
        for (char &c : name)
            c = LowerAscii(c);
        const GumboTag known = gumbo_tagn_enum(name.data(), static_cast<unsigned>(name.size()));
        tag.key = known == GUMBO_TAG_UNKNOWN ? (fnv(name, false) | kUnknownBit) : key(known);

        const std::size_t attributesStart = m_at;
        std::size_t attributes = 0;
        while (true) {
            while (!atEnd() && isSpace(peek()))
                ++m_at;
            if (atEnd()) {
                return tag;
            }
            if (peek() == '>') {
                ++m_at;
                tag.complete = true;
                break;
            }
            if (peek() == '/') {
                ++m_at;
                if (peek() == '>') {
                    ++m_at;
                    tag.selfClosing = true;
                    tag.complete = true;
                    break;
                }
                continue;
            }
            const std::size_t attrStart = m_at++;
            while (!atEnd() && !isSpace(peek()) && peek() != '/' && peek() != '>' && peek() != '=')
                ++m_at;
            const std::string_view attr = m_doc.substr(attrStart, m_at - attrStart);
            ++m_counts.attributes;
            if (++attributes > m_maxAttributes) {
                m_error = "a tag has more than " + std::to_string(m_maxAttributes) + " attributes";
                return tag;
            }
            for (const std::string_view breaking : {"color", "face", "size"})
                if (attr.size() == breaking.size() && fnv(attr, true) == fnv(breaking, false))
                    tag.fontBreaksOut = true;
            while (!atEnd() && isSpace(peek()))
                ++m_at;
            if (peek() != '=')
                continue;
            ++m_at;
            while (!atEnd() && isSpace(peek()))
                ++m_at;
            if (peek() == '"' || peek() == '\'') {
                const char quote = peek();
                ++m_at;
                skipTo(std::string_view(&quote, 1));
            } else {
                while (!atEnd() && !isSpace(peek()) && peek() != '>')
                    ++m_at;
            }
        }
        tag.copyKey = fnv(m_doc.substr(attributesStart, m_at - attributesStart), false) ^ tag.key;
        tag.attributes = attributes;
        return tag;
    }

    bool inForeign() const { return !m_stack.empty() && m_stack.back().foreign; }

    // The deepest the parser's stack can be now: what is open, what it may
    // reopen, and the html, head or body elements it adds itself.
    void checkDepth()
    {
        if (m_stack.size() + m_reopened.size() + 3 > m_maxNesting)
            m_error = "the document nests elements more than " + std::to_string(m_maxNesting) + " deep";
    }

    void push(const Tag &tag, bool foreign)
    {
        m_stack.push_back({tag.key, foreign, tag.copyKey, m_reopened.size(), tag.attributes});
        if (isMarker(tag.key) && !foreign)
            m_markerMarks.push_back(m_reopened.size());
        if (foreign || isOneOf(tag.key, GUMBO_TAG_SVG, GUMBO_TAG_MATH))
            ++m_foreignOpen;
        checkDepth();
    }

    void pushImplied(GumboTag tag)
    {
        ++m_counts.elements;
        Tag implied;
        implied.key = key(tag);
        push(implied, false);
    }

    // Pops the top entry; a formatting element closed this way stays to be
    // reopened (as the parser keeps at most three equal ones), and closing a
    // marker drops those opened after it.
    void pop(bool byOwnEndTag)
    {
        const Entry top = m_stack.back();
        m_stack.pop_back();
        if (top.foreign || isOneOf(top.key, GUMBO_TAG_SVG, GUMBO_TAG_MATH))
            --m_foreignOpen;
        if (isMarker(top.key) && !top.foreign) {
            m_markerMarks.pop_back();
            for (std::size_t i = top.mark; i < m_reopened.size(); ++i)
                --m_copies[m_reopened[i].copyKey];
            m_reopened.resize(std::min(top.mark, m_reopened.size()));
        }
        if (!byOwnEndTag && isFormatting(top.key) && !top.foreign && m_copies[top.copyKey] < 3) {
            ++m_copies[top.copyKey];
            m_reopened.push_back({top.key, top.copyKey, top.attributes, attributesUpTo(m_reopened.size())});
            checkDepth();
        }
    }

    // Pops down to the nearest entry with the key, if it is found before a
    // stop; true if it was.
    template <typename Stop>
    bool popTo(Key k, Stop stop)
    {
        for (std::size_t i = m_stack.size(); i-- > 0;) {
            if (m_stack[i].key == k) {
                while (m_stack.size() > i + 1)
                    pop(false);
                pop(true);
                return true;
            }
            if (stop(m_stack[i].key))
                return false;
        }
        return false;
    }

    // Where the formatting elements to reopen after the innermost open
    // marker begin: the parser looks no further back.
    std::size_t reopenedSinceMarker() const
    {
        return m_markerMarks.empty() ? 0 : std::min(m_markerMarks.back(), m_reopened.size());
    }

    // The attributes of the first count formatting elements waiting to be reopened.
    std::size_t attributesUpTo(std::size_t count) const
    {
        return count == 0 ? 0 : m_reopened[count - 1].attributesBefore + m_reopened[count - 1].attributes;
    }

    // Forgets the latest (or every) element of the kind waiting to be reopened.
    void forgetReopened(Key k, bool all)
    {
        const std::size_t first = reopenedSinceMarker();
        for (std::size_t i = m_reopened.size(); i-- > first;) {
            if (m_reopened[i].key == k) {
                --m_copies[m_reopened[i].copyKey];
                m_reopened.erase(m_reopened.begin() + static_cast<std::ptrdiff_t>(i));
                for (std::size_t after = i; after < m_reopened.size(); ++after)
                    m_reopened[after].attributesBefore = attributesUpTo(after);
                if (!all)
                    return;
            }
        }
    }

    void closeParagraph()
    {
        popTo(key(GUMBO_TAG_P), [](Key k) { return isScopeBoundary(k) || k == key(GUMBO_TAG_BUTTON); });
    }

    void startTag(const Tag &tag)
    {
        ++m_counts.elements;
        chargeReopened();
        if (inForeign()) {
            if (!breaksOutOfForeign(tag.key) && !(tag.key == key(GUMBO_TAG_FONT) && tag.fontBreaksOut)) {
                if (!tag.selfClosing)
                    push(tag, !isHtmlIsland(tag.key));
                return;
            }
            while (inForeign())
                pop(false);
        }
        const Key k = tag.key;
        if (isOneOf(k, GUMBO_TAG_HTML, GUMBO_TAG_HEAD, GUMBO_TAG_BODY) || isVoid(k))
            return;
        if (m_foreignOpen == 0 && isRawText(k)) {
            skipRawText(k);
            return;
        }
        if (k == key(GUMBO_TAG_PLAINTEXT)) {
            m_at = m_doc.size();
            return;
        }
        if (isOneOf(k, GUMBO_TAG_SVG, GUMBO_TAG_MATH)) {
            if (!tag.selfClosing)
                push(tag, true);
            return;
        }
        if (closesParagraph(k))
            closeParagraph();
        if (k == key(GUMBO_TAG_LI)) {
            popTo(k, [](Key s) { return isSpecial(s) && !isOneOf(s, GUMBO_TAG_ADDRESS, GUMBO_TAG_DIV, GUMBO_TAG_P); });
        } else if (isOneOf(k, GUMBO_TAG_DD, GUMBO_TAG_DT)) {
            const auto stop = [](Key s) {
                return isSpecial(s) && !isOneOf(s, GUMBO_TAG_ADDRESS, GUMBO_TAG_DIV, GUMBO_TAG_P, GUMBO_TAG_DD, GUMBO_TAG_DT);
            };
            if (!popTo(key(GUMBO_TAG_DD), stop))
                popTo(key(GUMBO_TAG_DT), stop);
        } else if (isHeading(k)) {
            if (!m_stack.empty() && isHeading(m_stack.back().key))
                pop(false);
        } else if (k == key(GUMBO_TAG_OPTION) || k == key(GUMBO_TAG_OPTGROUP)) {
            if (!m_stack.empty() && m_stack.back().key == key(GUMBO_TAG_OPTION))
                pop(false);
            if (k == key(GUMBO_TAG_OPTGROUP) && !m_stack.empty() && m_stack.back().key == key(GUMBO_TAG_OPTGROUP))
                pop(false);
        } else if (k == key(GUMBO_TAG_A) || k == key(GUMBO_TAG_NOBR)) {
            // A second one closes the first, open or waiting to be reopened.
            forgetReopened(k, true);
            if (!m_stack.empty() && m_stack.back().key == k)
                pop(true);
        } else if (isOneOf(k, GUMBO_TAG_TD, GUMBO_TAG_TH, GUMBO_TAG_TR) || isTableSection(k)
                   || isOneOf(k, GUMBO_TAG_CAPTION, GUMBO_TAG_COLGROUP)) {
            tableStart(tag);
            return;
        }
        push(tag, false);
    }

    // A table part closes the parts it cannot stand in and opens those the
    // parser adds around it (a row around a cell, a body around a row).
    void tableStart(const Tag &tag)
    {
        const Key k = tag.key;
        std::size_t table = m_stack.size();
        for (std::size_t i = m_stack.size(); i-- > 0;) {
            if (isOneOf(m_stack[i].key, GUMBO_TAG_TABLE, GUMBO_TAG_TEMPLATE, GUMBO_TAG_HTML)) {
                table = m_stack[i].key == key(GUMBO_TAG_TABLE) ? i : m_stack.size();
                break;
            }
        }
        if (table < m_stack.size()) {
            const bool cell = isOneOf(k, GUMBO_TAG_TD, GUMBO_TAG_TH);
            const bool row = k == key(GUMBO_TAG_TR);
            // Keep what this part may stand in: a row for a cell, a section for a row.
            std::size_t keep = table + 1;
            for (std::size_t i = table + 1; i < m_stack.size(); ++i) {
                const Key s = m_stack[i].key;
                if ((cell && (isTableSection(s) || s == key(GUMBO_TAG_TR))) || (row && isTableSection(s)))
                    keep = i + 1;
                else
                    break;
            }
            while (m_stack.size() > keep)
                pop(false);
            if ((cell || row) && m_stack.back().key == key(GUMBO_TAG_TABLE))
                pushImplied(GUMBO_TAG_TBODY);
            if (cell && m_stack.back().key != key(GUMBO_TAG_TR))
                pushImplied(GUMBO_TAG_TR);
        }
        push(tag, false);
    }

    void endTag(const Tag &tag)
    {
        const Key k = tag.key;
        // Without an open one, </p> and </br> give an element of their own.
        if (k == key(GUMBO_TAG_P) || k == key(GUMBO_TAG_BR))
            ++m_counts.elements;
        if (isOneOf(k, GUMBO_TAG_HTML, GUMBO_TAG_HEAD, GUMBO_TAG_BODY, GUMBO_TAG_BR) || isVoid(k))
            return;
        if (isFormatting(k) && !inForeign()) {
            // The parser's adoption agency keeps the blocks opened inside
            // it, so only a formatting element on top closes here.
            if (!m_stack.empty() && m_stack.back().key == k) {
                pop(true);
            } else {
                chargeAdoption(k);
                forgetReopened(k, false);
            }
            return;
        }
        if (k == key(GUMBO_TAG_P)) {
            closeParagraph();
            return;
        }
        if (isOneOf(k, GUMBO_TAG_TABLE, GUMBO_TAG_TR) || isTableSection(k)) {
            popTo(k, [k](Key s) {
                return isOneOf(s, GUMBO_TAG_HTML, GUMBO_TAG_TEMPLATE) || (k != key(GUMBO_TAG_TABLE) && s == key(GUMBO_TAG_TABLE));
            });
            return;
        }
        if (k == key(GUMBO_TAG_LI)) {
            popTo(k, [](Key s) { return isScopeBoundary(s) || isOneOf(s, GUMBO_TAG_OL, GUMBO_TAG_UL); });
            return;
        }
        if (k == key(GUMBO_TAG_FORM) && !inForeign()) {
            // The parser takes the form out alone and leaves what opened inside it open.
            for (std::size_t i = m_stack.size(); i-- > 0 && !isScopeBoundary(m_stack[i].key);) {
                if (m_stack[i].key == k) {
                    m_stack.erase(m_stack.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
            return;
        }
        if (isSpecial(k) && !inForeign()) {
            popTo(k, [](Key s) { return isScopeBoundary(s); });
            return;
        }
        popTo(k, [](Key s) { return isSpecial(s); });
    }

    // A formatting element closed out of turn: the parser's adoption agency
    // may copy it and the elements above it, each with its attributes, up to
    // kAdoptionCopies times.
    void chargeAdoption(Key k)
    {
        std::size_t attributes = 0;
        for (std::size_t i = m_stack.size(); i-- > 0;) {
            attributes = std::max(attributes, m_stack[i].attributes);
            if (m_stack[i].key == k) {
                m_counts.elements += kAdoptionCopies;
                m_counts.attributes += kAdoptionCopies * attributes;
                return;
            }
        }
    }

    // Skips the text of a script, style or the like up to its end tag.
    void skipRawText(Key k)
    {
        ++m_counts.textRuns;
        while (true) {
            const std::size_t at = m_doc.find("</", m_at);
            if (at == std::string_view::npos) {
                m_at = m_doc.size();
                return;
            }
            m_at = at + 2;
            std::size_t end = m_at;
            while (end < m_doc.size() && isAlpha(m_doc[end]))
                ++end;
            std::string name(m_doc.substr(m_at, end - m_at));
            for (char &c : name)
                c = LowerAscii(c);
            const bool delimited = end >= m_doc.size() || isSpace(m_doc[end]) || m_doc[end] == '/' || m_doc[end] == '>';
            if (delimited && gumbo_tagn_enum(name.data(), static_cast<unsigned>(name.size())) == static_cast<GumboTag>(k)) {
                m_at = at + 1;
                return;
            }
        }
    }

    std::string_view m_doc;
    std::size_t m_maxNesting;
    std::size_t m_maxAttributes;
    std::size_t m_at = 0;
    std::string m_error;
    std::vector<Entry> m_stack;
    std::vector<Reopened> m_reopened;
    // Where the formatting elements to reopen began when each open marker
    // opened, innermost last.
    std::vector<std::size_t> m_markerMarks;
    std::unordered_map<std::uint64_t, int> m_copies;
    std::size_t m_foreignOpen = 0;
    // Where the last token ended: text after it is a run of its own.
    std::size_t m_tokenEnd = 0;
    bool m_inText = false;
    DocumentCounts m_counts;
};

}  // namespace

std::size_t treeBytesEstimate(const DocumentCounts &counts)
{
    return kBytesForParser + kBytesPerElement * counts.elements + kBytesPerAttribute * counts.attributes +
           kBytesPerTextRun * counts.textRuns + kBytesPerByte * (counts.bytes - counts.wideBytes) +
           kBytesPerWideByte * counts.wideBytes;
}

DocumentScan scanDocument(std::string_view document, std::size_t maxNesting, std::size_t maxAttributes)
{
    return NestingScan(document, maxNesting, maxAttributes).run();
}

}  // namespace velliton::detail
