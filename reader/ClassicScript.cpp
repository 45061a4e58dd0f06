// The classic script's tokens, and each tab's text found among them, in one
// pass however the script is written.

#include "reader/ClassicScript.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "reader/Blanks.h"

namespace velliton::detail {
namespace {

bool isNameByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$'
           || byte >= 0x80;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Longest first, so that "===" is never read as "==" and "=".
constexpr std::array<std::string_view, 33> kPunctuators = {
    ">>>=", "...", "===", "!==", "**=", "<<=", ">>=", ">>>", "&&=", "||=", "?\?=", "=>", "==", "!=", "<=", ">=", "&&",
    "||",   "??",  "?.",  "++",  "--",  "+=",  "-=",  "*=",  "/=",  "%=",  "&=", "|=", "^=", "**", "<<", ">>"};

}  // namespace

std::size_t ScriptTokenizer::blankLength(std::size_t at) const
{
    const char c = m_script[at];
    if (isSpace(c) || c == '\v')
        return 1;
    if (static_cast<unsigned char>(c) < 0x80)
        return 0;
    const std::string_view rest = m_script.substr(at);
    // Beyond ASCII, JavaScript's blanks are the no-break space, the byte
    // order mark, the other space separators and the two line separators.
    if (rest.starts_with("\xc2\xa0"))
        return 2;
    if (rest.size() < 3)
        return 0;
    const auto b1 = static_cast<unsigned char>(rest[1]);
    const auto b2 = static_cast<unsigned char>(rest[2]);
    switch (static_cast<unsigned char>(c)) {
    case 0xe1:  // U+1680
        return b1 == 0x9a && b2 == 0x80 ? 3 : 0;
    case 0xe2:  // U+2000-U+200A, U+2028, U+2029, U+202F, U+205F
        return (b1 == 0x80 && (b2 <= 0x8a || b2 == 0xa8 || b2 == 0xa9 || b2 == 0xaf)) || (b1 == 0x81 && b2 == 0x9f)
                   ? 3
                   : 0;
    case 0xe3:  // U+3000
        return b1 == 0x80 && b2 == 0x80 ? 3 : 0;
    case 0xef:  // U+FEFF
        return b1 == 0xbb && b2 == 0xbf ? 3 : 0;
    default:
        return 0;
    }
}

bool ScriptTokenizer::lineEndAt(std::size_t at) const
{
    const char c = m_script[at];
    return c == '\n' || c == '\r' || m_script.substr(at, 3) == "\xe2\x80\xa8" || m_script.substr(at, 3) == "\xe2\x80\xa9";
}

std::size_t ScriptTokenizer::lineCommentEnd(std::size_t at) const
{
    while (at < m_script.size() && !lineEndAt(at))
        ++at;
    return at;
}

void ScriptTokenizer::skipBlanksAndComments()
{
    while (m_at < m_script.size()) {
        const std::string_view rest = m_script.substr(m_at);
        if (const std::size_t blank = blankLength(m_at)) {
            if (lineEndAt(m_at))
                m_lineStart = true;
            m_at += blank;
        } else if (rest.starts_with("//") || rest.starts_with("<!--") || (m_lineStart && rest.starts_with("-->"))) {
            m_at = lineCommentEnd(m_at);
        } else if (rest.starts_with("/*")) {
            const std::size_t close = m_script.find("*/", m_at + 2);
            const std::size_t end = close == std::string_view::npos ? m_script.size() : close + 2;
            for (std::size_t i = m_at; i < end && !m_lineStart; ++i)
                m_lineStart = lineEndAt(i);
            m_at = end;
        } else {
            return;
        }
    }
}

// From start (a backtick, or the brace that closes a substitution) to the
// backtick that ends the template or the "${" that opens its next
// substitution.
ScriptToken ScriptTokenizer::templatePiece(std::size_t start, bool afterSubstitution)
{
    std::size_t at = start + 1;
    while (at < m_script.size()) {
        const char c = m_script[at];
        if (c == '\\') {
            at += 2;
        } else if (c == '`') {
            m_at = at + 1;
            return {ScriptToken::Kind::Template, start, m_at - start, afterSubstitution ? -1 : 0};
        } else if (c == '$' && at + 1 < m_script.size() && m_script[at + 1] == '{') {
            m_braces.push_back(true);
            m_at = at + 2;
            return {ScriptToken::Kind::Template, start, m_at - start, afterSubstitution ? 0 : 1};
        } else {
            ++at;
        }
    }
    m_at = m_script.size();
    return {ScriptToken::Kind::Template, start, m_at - start, afterSubstitution ? -1 : 0};
}

ScriptToken ScriptTokenizer::next()
{
    skipBlanksAndComments();
    if (m_at >= m_script.size())
        return {ScriptToken::Kind::End, m_script.size(), 0, 0};
    m_lineStart = false;
    const std::size_t start = m_at;
    const char c = m_script[start];
    const auto token = [&](ScriptToken::Kind kind, std::size_t end, int nesting = 0) {
        m_at = end;
        return ScriptToken{kind, start, end - start, nesting};
    };

    if (c == '\'' || c == '"') {
        std::size_t at = start + 1;
        while (at < m_script.size() && m_script[at] != c)
            at += m_script[at] == '\\' ? 2 : 1;
        return token(ScriptToken::Kind::String, at < m_script.size() ? at + 1 : m_script.size());
    }
    if (c == '`')
        return templatePiece(start, false);
    if (c == '}') {
        if (!m_braces.empty()) {
            const bool substitution = m_braces.back();
            m_braces.pop_back();
            if (substitution)
                return templatePiece(start, true);
        }
        return token(ScriptToken::Kind::Punctuator, start + 1, -1);
    }
    if (c == '{') {
        m_braces.push_back(false);
        return token(ScriptToken::Kind::Punctuator, start + 1, 1);
    }
    if (c == '(' || c == '[')
        return token(ScriptToken::Kind::Punctuator, start + 1, 1);
    if (c == ')' || c == ']')
        return token(ScriptToken::Kind::Punctuator, start + 1, -1);
    if (isDigit(c) || (c == '.' && start + 1 < m_script.size() && isDigit(m_script[start + 1]))) {
        std::size_t at = start + 1;
        while (at < m_script.size() && (isNameByte(m_script[at]) || m_script[at] == '.'))
            ++at;
        return token(ScriptToken::Kind::Number, at);
    }
    if (isNameByte(c)) {
        std::size_t at = start + 1;
        while (at < m_script.size() && isNameByte(m_script[at]) && !blankLength(at))
            ++at;
        return token(ScriptToken::Kind::Name, at);
    }
    const std::string_view rest = m_script.substr(start);
    for (const std::string_view punctuator : kPunctuators)
        if (punctuator[0] == c && rest.starts_with(punctuator))
            return token(ScriptToken::Kind::Punctuator, start + punctuator.size());
    return token(ScriptToken::Kind::Punctuator, start + 1);
}

ClassicScript::ClassicScript(std::string_view script) : m_script(script)
{
    // An expression runs to the ";" at its own bracket depth, or to the
    // bracket that closes the block it stands in. One that never ends (the
    // script is broken there) holds nothing, and the tabs' blocks inside it
    // are read as if it were not there; one that ends holds them all.
    struct Open {
        std::size_t tab;
        std::size_t offset;
        std::int64_t depth;
        std::size_t foundBefore;
        // The expression's last token so far, if any, and whether it stood
        // at the expression's own depth, outside its brackets.
        std::optional<ScriptToken> last;
        bool lastOwnDepth = false;
    };
    struct Found {
        std::size_t tab;
        Expression expression;
    };
    std::vector<Open> open;
    std::vector<Found> found;
    std::int64_t depth = 0;

    // Where the reading of "tabIndex == n ... tabsContents =" has come to.
    enum class Step { Block, Comparison, Number, Assignee, Assignment } step = Step::Block;
    std::size_t tab = 0;

    const auto is = [&script](const ScriptToken &token, std::string_view text) {
        return script.substr(token.offset, token.length) == text;
    };
    ScriptTokenizer tokens(script);
    for (ScriptToken token = tokens.next(); token.kind != ScriptToken::Kind::End; token = tokens.next()) {
        while (!open.empty()
               && ((token.kind == ScriptToken::Kind::Punctuator && is(token, ";") && depth == open.back().depth)
                   || depth + token.nesting < open.back().depth)) {
            const Open ended = open.back();
            open.pop_back();
            std::size_t end = token.offset;
            while (end > ended.offset && isSpace(script[end - 1]))
                --end;
            found.resize(ended.foundBefore);
            const bool semicolon = token.kind == ScriptToken::Kind::Punctuator && is(token, ";") && depth == ended.depth;
            found.push_back({ended.tab, {ended.offset, end - ended.offset, semicolon}});
            step = Step::Block;
        }
        depth += token.nesting;
        // The innermost expression looks at the token: an outer one's last
        // token stays the "=" before the inner one.
        if (!open.empty())
            check(open.back().tab, open.back().offset, open.back().last, open.back().lastOwnDepth,
                  std::min(depth, depth - token.nesting) == open.back().depth, token);

        if (token.kind == ScriptToken::Kind::Name && is(token, "tabIndex")) {
            step = Step::Comparison;
            continue;
        }
        switch (step) {
        case Step::Block:
            break;
        case Step::Comparison:
            step = token.kind == ScriptToken::Kind::Punctuator && is(token, "==") ? Step::Number : Step::Block;
            break;
        case Step::Number:
            // The tab's number is the digits it starts with, nine at most.
            step = Step::Block;
            if (token.kind == ScriptToken::Kind::Number && isDigit(script[token.offset])) {
                tab = 0;
                for (std::size_t i = 0; i < token.length && i < 9 && isDigit(script[token.offset + i]); ++i)
                    tab = tab * 10 + static_cast<std::size_t>(script[token.offset + i] - '0');
                step = Step::Assignee;
            }
            break;
        case Step::Assignee:
            if (token.kind == ScriptToken::Kind::Name && is(token, "tabsContents"))
                step = Step::Assignment;
            break;
        case Step::Assignment:
            step = Step::Block;
            if (token.kind == ScriptToken::Kind::Punctuator && is(token, "=")) {
                std::size_t offset = token.offset + token.length;
                while (offset < script.size() && isSpace(script[offset]))
                    ++offset;
                open.push_back({tab, offset, depth, found.size(), std::nullopt, false});
            }
            break;
        }
    }
    for (const Open &never : open)
        if (!m_fault)
            m_fault = Fault{Fault::Kind::NoEnd, never.tab, never.offset, never.offset, '\''};
    for (const Found &each : found)
        m_contents.emplace(each.tab, each.expression);
}

bool ClassicScript::lineBreakBetween(std::size_t from, std::size_t to) const
{
    for (std::size_t i = from; i < to; ++i)
        if (m_script[i] == '\n' || m_script[i] == '\r' || m_script.substr(i, 3) == "\xe2\x80\xa8"
            || m_script.substr(i, 3) == "\xe2\x80\xa9")
            return true;
    return false;
}

// A quoted string that a line break (not escaped) ends too early, or that
// runs to the end of the script, is broken: the quote that should close it
// was taken by something else.
bool ClassicScript::isOpenString(const ScriptToken &token) const
{
    const std::string_view text = m_script.substr(token.offset, token.length);
    if (text.size() < 2 || text.back() != text.front())
        return true;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\\')
            i += text.substr(i + 1, 2) == "\r\n" ? 2 : 1;
        else if (text[i] == '\n' || text[i] == '\r')
            return true;
    }
    return false;
}

void ClassicScript::check(std::size_t tab, std::size_t expression, std::optional<ScriptToken> &last,
                          bool &lastOwnDepth, bool ownDepth, const ScriptToken &token)
{
    using Kind = ScriptToken::Kind;
    const std::string_view text = m_script.substr(token.offset, token.length);
    const auto record = [&](Fault::Kind kind, std::size_t offset, char quote) {
        if (!m_fault)
            m_fault = Fault{kind, tab, offset, expression, quote};
    };
    // Names after which an operand starts, not an operator.
    const auto isKeyword = [](std::string_view name) {
        for (const std::string_view keyword : {"typeof", "void", "delete", "new", "in", "instanceof", "of", "await",
                                               "yield", "return", "throw", "case", "else", "do", "function",
                                               "async", "class", "extends"})
            if (name == keyword)
                return true;
        return false;
    };
    if (token.kind == Kind::String && isOpenString(token))
        record(Fault::Kind::OpenString, token.offset, text.front());
    // Side by side at the expression's own depth (inside its brackets a
    // function body's statements may stand so).
    if (last && lastOwnDepth && ownDepth) {
        const std::string_view before = m_script.substr(last->offset, last->length);
        const bool endsOperand = last->kind == Kind::String || last->kind == Kind::Number
                                 || (last->kind == Kind::Name && !isKeyword(before))
                                 || (last->kind == Kind::Template && (before.ends_with('`') && before.size() > 1));
        const bool startsOperand = token.kind == Kind::String || token.kind == Kind::Number
                                   || (token.kind == Kind::Name && text != "in" && text != "instanceof");
        if (endsOperand && startsOperand && !lineBreakBetween(last->offset + last->length, token.offset)) {
            if (last->kind == Kind::String)
                record(Fault::Kind::QuoteEndsEarly, last->offset + last->length - 1, before.front());
            else
                record(Fault::Kind::Unparsed, token.offset, '\'');
        }
    }
    // A slash where an operand starts opens a regular expression literal.
    if (token.kind == Kind::Punctuator && (text == "/" || text == "/=")) {
        const std::string_view before = last ? m_script.substr(last->offset, last->length) : std::string_view();
        if (!last || (last->kind == Kind::Punctuator && before != ")" && before != "]" && before != "}")
            || (last->kind == Kind::Name && isKeyword(before)))
            record(Fault::Kind::RegularExpression, token.offset, '\'');
    }
    last = token;
    lastOwnDepth = ownDepth;
}

}  // namespace velliton::detail
