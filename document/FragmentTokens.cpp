// Markup read as the parser reads its tags, and CSS as its tokenizer reads
// it, for comparing two fragments token by token.

#include "document/FragmentTokens.h"

#include <algorithm>

#include "platform/AsciiCase.h"
#include "reader/Blanks.h"

namespace velliton::detail {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The tag that starts at text[at] ("<" and a letter, or "</" and a letter),
// read as the parser reads tags: quoted values may hold ">".
std::size_t readTag(std::string_view text, std::size_t at, MarkupToken &token)
{
    const std::size_t n = text.size();
    token.type = text[at + 1] == '/' ? MarkupToken::Type::End : MarkupToken::Type::Start;
    // The caller has checked that text[at] is "<" followed by a letter or by "/" and a letter, so
    // text[at + 1] is in range and the name that follows is not empty.
    std::size_t p = at + (token.type == MarkupToken::Type::End ? 2 : 1);
    const std::size_t nameStart = p;
    while (p < n && !isSpace(text[p]) && text[p] != '/' && text[p] != '>')
        ++p;
    token.rawName = text.substr(nameStart, p - nameStart);
    token.name = LoweredAscii(token.rawName);
    // Each pass reads the blanks and slashes after the name or the last attribute, then either
    // ends the tag or reads one attribute; slashes count as blanks, so "<br/>" gives blankAtEnd
    // "/".
    for (;;) {
        const std::size_t blank = p;
        while (p < n && (isSpace(text[p]) || text[p] == '/'))
            ++p;
        const std::string_view blanks = text.substr(blank, p - blank);
        if (p >= n || text[p] == '>') {
            token.blankAtEnd = blanks;
            // A tag with no ">" takes the rest of the text, so the caller's next read starts at n.
            return p < n ? p + 1 : n;
        }
        WrittenAttribute attribute;
        attribute.blankBefore = blanks;
        // The first character is always taken into the name, even an "=", so "<a =x>" yields one
        // attribute named "=x" with no value.
        const std::size_t name = p++;
        while (p < n && !isSpace(text[p]) && text[p] != '/' && text[p] != '>' && text[p] != '=')
            ++p;
        attribute.rawName = text.substr(name, p - name);
        attribute.name = LoweredAscii(attribute.rawName);
        std::size_t q = p;
        while (q < n && isSpace(text[q]))
            ++q;
        if (q < n && text[q] == '=') {
            ++q;
            while (q < n && isSpace(text[q]))
                ++q;
            attribute.hasValue = true;
            // equals keeps the blanks around "=", e.g. " = " for "a = 'b'", so a rewrite can give
            // them back byte for byte.
            attribute.equals = text.substr(p, q - p);
            if (q < n && (text[q] == '"' || text[q] == '\'')) {
                attribute.quote = text[q];
                const std::size_t close = text.find(text[q], q + 1);
                const std::size_t end = close == std::string_view::npos ? n : close;
                attribute.value = text.substr(q + 1, end - q - 1);
                // An unclosed quote makes the value run to the end of the text; the next pass then
                // ends the tag at n with an empty blankAtEnd.
                p = close == std::string_view::npos ? n : close + 1;
            } else {
                // An unquoted value ends only at a blank or ">", so a slash belongs to it: "<a
                // href=x/>" gives the value "x/".
                std::size_t end = q;
                while (end < n && !isSpace(text[end]) && text[end] != '>')
                    ++end;
                attribute.value = text.substr(q, end - q);
                p = end;
            }
        }
        token.attributes.push_back(std::move(attribute));
    }
}

// Each of these characters is a token of its own, one character long.
bool isCssPunctuation(char c) { return std::string_view("{}:;,>+~()[]=!*/").find(c) != std::string_view::npos; }

}  // namespace

std::vector<MarkupToken> markupTokens(std::string_view text, std::string_view &trailing)
{
    std::vector<MarkupToken> tokens;
    const std::size_t n = text.size();
    std::size_t i = 0;
    for (;;) {
        const std::size_t blank = i;
        while (i < n && isSpace(text[i]))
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
        // A comment with no "-->" takes the rest of the text.
        if (text.substr(i, 4) == "<!--") {
            token.type = MarkupToken::Type::Comment;
            const std::size_t end = text.find("-->", i + 4);
            i = end == std::string_view::npos ? n : end + 3;
        } else if (text[i] == '<' && (isLetter(next) || (next == '/' && i + 2 < n && isLetter(text[i + 2])))) {
            i = readTag(text, i, token);
        } else if (text[i] == '<' && (next == '!' || next == '?' || next == '/')) {
            // The parser reads these as comments too.
            token.type = MarkupToken::Type::Comment;
            // Covers "<!DOCTYPE html>", "<?...>" and "</" not followed by a letter, each ending at
            // the first ">".
            const std::size_t end = text.find('>', i);
            i = end == std::string_view::npos ? n : end + 1;
        } else {
            // Other text is split at blanks and before "<", so "a<b>" gives the tokens "a" and
            // "<b>".
            ++i;
            while (i < n && !isSpace(text[i]) && text[i] != '<')
                ++i;
        }
        token.raw = text.substr(start, i - start);
        tokens.push_back(std::move(token));
    }
}

// Every result ends with one empty token at the end of the CSS, whose before holds the trailing
// blanks and comments: "a{b:c}" gives "a", "{", "b", ":", "c", "}" and "".
std::vector<CssToken> cssTokens(std::string_view css)
{
    std::vector<CssToken> tokens;
    const std::size_t n = css.size();
    std::size_t i = 0;
    for (;;) {
        CssToken token;
        const std::size_t blank = i;
        while (i < n) {
            if (isSpace(css[i])) {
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
                // Takes the closing quote; for an unclosed string i is already n and stays there.
                i = std::min(n, i + 1);
            } else if (!isCssPunctuation(c)) {
                while (i < n && !isSpace(css[i]) && !isCssPunctuation(css[i]) && css[i] != '"' && css[i] != '\'')
                    ++i;
            }
        }
        token.text = css.substr(start, i - start);
        tokens.push_back(token);
        // Every token but the last advances i by at least one, so the loop ends.
        if (start == n)
            return tokens;
    }
}

}  // namespace velliton::detail
