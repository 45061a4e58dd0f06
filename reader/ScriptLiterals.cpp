// String literals' values, escapes decoded as a script that is not strict
// decodes them.

#include "reader/ScriptLiterals.h"

#include <cstdint>
#include <vector>

#include "platform/HexDigits.h"
#include "reader/ClassicScript.h"

namespace velliton::detail {
namespace {

bool isOctal(char c) { return c >= '0' && c <= '7'; }

// Writes cp as one to four UTF-8 bytes, e.g. 0xE9 gives 0xC3 0xA9. Callers keep cp at most
// 0x10FFFF and never pass a lone surrogate.
void appendUtf8(std::string &out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xc0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xe0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (cp & 0x3f));
    }
}

// The values of literal tokens one after another, as "+" joins them: a high
// surrogate at the end of one pairs with a low one at the start of the next.
class Decoder {
public:
    // The decoded value is appended to out, which the caller owns and which must outlive the
    // decoder.
    explicit Decoder(std::string &out) : m_out(out) {}

    // The token at base in the expression: its quotes, then its text.
    std::optional<LiteralFault> literal(std::string_view token, std::size_t base);
    // A high surrogate still waiting after the last token has no partner, and the fault points at
    // its escape.
    std::optional<LiteralFault> finish() const
    {
        if (m_high)
            return LiteralFault{m_highAt, kLoneSurrogate};
        return std::nullopt;
    }

private:
    static constexpr const char *kLoneSurrogate = "is half of a surrogate pair, without its other half";

    // Any character other than a low surrogate breaks a pending pair, so the fault points at the
    // high surrogate's escape, not at this character.
    std::optional<LiteralFault> codePoint(std::uint32_t cp)
    {
        if (m_high)
            return LiteralFault{m_highAt, kLoneSurrogate};
        appendUtf8(m_out, cp);
        return std::nullopt;
    }
    // A UTF-16 code unit from \u: surrogates pair up.
    std::optional<LiteralFault> codeUnit(std::uint32_t unit, std::size_t at)
    {
        if (unit >= 0xdc00 && unit <= 0xdfff) {
            if (!m_high)
                return LiteralFault{at, kLoneSurrogate};
            appendUtf8(m_out, 0x10000 + ((m_high - 0xd800) << 10) + (unit - 0xdc00));
            m_high = 0;
            return std::nullopt;
        }
        if (m_high)
            return LiteralFault{m_highAt, kLoneSurrogate};
        // A high surrogate is held back, not written, until the next code unit shows whether it
        // pairs.
        if (unit >= 0xd800 && unit <= 0xdbff) {
            m_high = unit;
            m_highAt = at;
            return std::nullopt;
        }
        appendUtf8(m_out, unit);
        return std::nullopt;
    }

    std::string &m_out;
    // Zero means no high surrogate is pending; a real high surrogate is never zero.
    std::uint32_t m_high = 0;
    // The expression offset of the pending high surrogate's backslash.
    std::size_t m_highAt = 0;
};

std::optional<LiteralFault> Decoder::literal(std::string_view token, std::size_t base)
{
    // The token still holds its quotes; the caller checks that it has at least two bytes and that
    // the last matches the first. The loop reads from just after the opening quote up to the
    // closing one at end.
    const bool isTemplate = token.front() == '`';
    const std::size_t end = token.size() - 1;
    std::size_t i = 1;
    while (i < end) {
        const char c = token[i];
        if (c != '\\') {
            // A template's CR LF and lone CR are each one LF.
            std::size_t run = i;
            // Copies bytes up to the next backslash, or in a template up to a CR, so bytes that
            // are not UTF-8 pass through unchanged.
            while (run < end && token[run] != '\\' && !(isTemplate && token[run] == '\r'))
                ++run;
            if (run > i) {
                if (m_high)
                    return LiteralFault{m_highAt, kLoneSurrogate};
                m_out.append(token.substr(i, run - i));
                i = run;
                continue;
            }
            // Only a template's CR reaches here, and it becomes LF, with a following LF consumed
            // along with it.
            if (m_high)
                return LiteralFault{m_highAt, kLoneSurrogate};
            m_out += '\n';
            i += token[i + 1] == '\n' && i + 1 < end ? 2 : 1;
            continue;
        }
        // Every escape's fault points at its backslash, counted from the expression's start.
        const std::size_t at = base + i;
        const char e = token[i + 1];
        std::optional<LiteralFault> fault;
        switch (e) {
        case '\n':
        case '\r':
            // A line continued: no character.
            i += e == '\r' && token[i + 2] == '\n' && i + 2 < end ? 3 : 2;
            continue;
        case 'n':
            fault = codePoint('\n');
            break;
        case 't':
            fault = codePoint('\t');
            break;
        case 'r':
            fault = codePoint('\r');
            break;
        case 'b':
            fault = codePoint('\b');
            break;
        case 'f':
            fault = codePoint('\f');
            break;
        case 'v':
            fault = codePoint('\v');
            break;
        // Two hex digits name a code point from 0 to 255, e.g. \x41 gives 'A' and \xE9 gives two
        // UTF-8 bytes. Skipping four bytes passes the backslash, the x and both digits.
        case 'x': {
            const int high = i + 2 < end ? HexDigitValue(token[i + 2]) : -1;
            const int low = i + 3 < end ? HexDigitValue(token[i + 3]) : -1;
            if (high < 0 || low < 0)
                return LiteralFault{at, "is not a \\x escape of two hexadecimal digits"};
            fault = codePoint(static_cast<std::uint32_t>(high * 16 + low));
            i += 4;
            if (fault)
                return fault;
            continue;
        }
        case 'u': {
            std::uint32_t value = 0;
            std::size_t next = i + 2;
            if (next < end && token[next] == '{') {
                ++next;
                const std::size_t first = next;
                while (next < end && HexDigitValue(token[next]) >= 0) {
                    value = value * 16 + static_cast<std::uint32_t>(HexDigitValue(token[next]));
                    if (value > 0x10ffff)
                        return LiteralFault{at, "is a code point over \\u{10FFFF}"};
                    ++next;
                }
                if (next == first || next >= end || token[next] != '}')
                    return LiteralFault{at, "is not a \\u{...} escape of hexadecimal digits"};
                ++next;
            } else {
                for (int k = 0; k < 4; ++k, ++next) {
                    const int digit = next < end ? HexDigitValue(token[next]) : -1;
                    if (digit < 0)
                        return LiteralFault{at, "is not a \\u escape of four hexadecimal digits"};
                    value = value * 16 + static_cast<std::uint32_t>(digit);
                }
            }
            fault = codeUnit(value, at);
            if (fault)
                return fault;
            i = next;
            continue;
        }
        default:
            // A backslash before either of these three-byte sequences is dropped with them and
            // gives no character, as a backslash before a line break does.
            if (token.substr(i + 1, 3) == "\xe2\x80\xa8" || token.substr(i + 1, 3) == "\xe2\x80\xa9") {
                i += 4;
                continue;
            }
            if (isOctal(e) || e == '8' || e == '9') {
                // \0 not followed by a decimal digit is a NUL, which a template may hold; any
                // other digit escape is legacy and refused in a template.
                const bool nul = e == '0' && !(i + 2 < end && token[i + 2] >= '0' && token[i + 2] <= '9');
                if (isTemplate && !nul)
                    return LiteralFault{at, "is an octal escape, which a template literal cannot hold"};
                // \8 and \9 stand for the digits themselves.
                if (e == '8' || e == '9') {
                    fault = codePoint(static_cast<std::uint32_t>(e));
                    i += 2;
                } else {
                    // Up to three digits from 0-3, two from 4-7.
                    std::uint32_t value = static_cast<std::uint32_t>(e - '0');
                    std::size_t next = i + 2;
                    // With at most three digits from 0-3, the value tops out at \377 = 255. For
                    // example, \101 is 1*8+0 = 8, then 8*8+1 = 65, which gives 'A'. \400 reads as
                    // \40, a space, followed by the text '0'.
                    const std::size_t most = e <= '3' ? 3 : 2;
                    for (std::size_t digits = 1; digits < most && next < end && isOctal(token[next]); ++digits, ++next)
                        value = value * 8 + static_cast<std::uint32_t>(token[next] - '0');
                    fault = codePoint(value);
                    i = next;
                }
                if (fault)
                    return fault;
                continue;
            }
            // Any other character stands for itself, the backslash dropped.
            if (m_high)
                return LiteralFault{m_highAt, kLoneSurrogate};
            // Only the byte after the backslash is taken here; the rest of a multibyte character
            // follows in the next text run.
            m_out += e;
            break;
        }
        if (fault)
            return fault;
        // The single-letter escapes share this step past the backslash and the letter.
        i += 2;
    }
    return std::nullopt;
}

}  // namespace

// Returns a chain that is not a chain, with no fault, as soon as any token is neither a literal, a
// "+" nor a parenthesis.
LiteralChain readLiteralChain(std::string_view expression)
{
    LiteralChain chain;
    std::vector<ScriptToken> literals;
    std::optional<std::size_t> parenthesis;
    // Literals and "+" must alternate, beginning and ending with a literal. A leading "+" or two
    // adjacent literals clear alternates, and a trailing "+" leaves operandNext set.
    bool operandNext = true;
    bool alternates = true;
    ScriptTokenizer tokens(expression);
    for (ScriptToken token = tokens.next(); token.kind != ScriptToken::Kind::End; token = tokens.next()) {
        const std::string_view text = expression.substr(token.offset, token.length);
        const bool literal = token.kind == ScriptToken::Kind::String
                             || (token.kind == ScriptToken::Kind::Template && token.nesting == 0 && text.size() > 1
                                 && text.front() == '`' && text.back() == '`');
        if (literal) {
            alternates = alternates && operandNext;
            operandNext = false;
            literals.push_back(token);
        } else if (text == "+" && token.kind == ScriptToken::Kind::Punctuator) {
            alternates = alternates && !operandNext;
            operandNext = true;
        } else if (text == "(" || text == ")") {
            if (!parenthesis)
                parenthesis = token.offset;
        } else {
            return chain;
        }
    }
    if (literals.empty())
        return chain;
    // Parentheses are refused before the shape is checked, so "('a')" and an unbalanced "('a'"
    // both report the first parenthesis.
    if (parenthesis) {
        chain.parenthesized = true;
        chain.fault = LiteralFault{*parenthesis, "puts the tab's literals in parentheses"};
        return chain;
    }
    if (!alternates || operandNext)
        return chain;
    chain.isChain = true;
    Decoder decoder(chain.html);
    for (const ScriptToken &token : literals) {
        const std::string_view text = expression.substr(token.offset, token.length);
        // A literal whose last byte differs from its first is unclosed. This check is made only
        // once the whole expression has the shape of a chain.
        if (text.size() < 2 || text.back() != text.front()) {
            chain.fault = LiteralFault{token.offset, "is not closed"};
            return chain;
        }
        // On a fault, html keeps whatever was decoded before it.
        if ((chain.fault = decoder.literal(text, token.offset)))
            return chain;
    }
    chain.fault = decoder.finish();
    return chain;
}

}  // namespace velliton::detail
