// Font names read as CSS reads a font-family value, and written back.
#include "page/FontFamilies.h"

#include <algorithm>
#include <cstdint>

#include "platform/AsciiCase.h"
#include "platform/HexDigits.h"

namespace velliton {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

void appendUtf8(std::string &out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Unquoted words as a name: blanks at either end dropped, each run between
// words one space, escapes read.
std::string wordsName(std::string_view words)
{
    std::string joined;
    bool gap = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const char c = words[i];
        if (isBlank(c)) {
            gap = true;
            continue;
        }
        if (gap && !joined.empty())
            joined += ' ';
        gap = false;
        joined += c;
        // An escaped character, a blank among them, belongs to its word.
        if (c == '\\' && i + 1 < words.size())
            joined += words[++i];
    }
    return CssStringText(joined);
}

// A name that an unquoted entry of a list reads back as it is.
bool standsUnquoted(std::string_view name)
{
    if (name.empty() || name.front() == ' ' || name.back() == ' ' || IsGenericFamily(name))
        return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (c == ',' || c == '"' || c == '\'' || c == '\\' || (isBlank(c) && c != ' ') ||
            (c == ' ' && name[i + 1] == ' '))
            return false;
    }
    return true;
}

// name as a CSS string that CssStringText reads back as name.
std::string quotedName(std::string_view name)
{
    std::string quoted = "\"";
    for (const char c : name) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\A ";
            break;
        case '\r':
            quoted += "\\D ";
            break;
        case '\f':
            quoted += "\\C ";
            break;
        default:
            quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace

bool IsGenericFamily(std::string_view text)
{
    static constexpr std::string_view kGenerics[] = {"serif",    "sans-serif", "monospace",     "cursive",
                                                     "fantasy",  "system-ui",  "ui-serif",      "ui-sans-serif",
                                                     "ui-monospace", "ui-rounded", "math"};
    for (const std::string_view generic : kGenerics)
        if (EqualsIgnoringAsciiCase(text, generic))
            return true;
    return false;
}

// '\' and one to six hex digits is that code point (NUL, a surrogate or one
// past U+10FFFF reads as U+FFFD), one blank after them closing it; '\'
// before a line break joins the lines; '\' and any other character is that
// character. Text without a '\' reads as it stands.
std::string CssStringText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            break;
        std::uint32_t code = 0;
        std::size_t digits = 0;
        for (; digits < 6 && i + digits < text.size() && HexDigitValue(text[i + digits]) >= 0; ++digits)
            code = code * 16 + static_cast<std::uint32_t>(HexDigitValue(text[i + digits]));
        if (digits == 0) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            else if (text[i] != '\n' && text[i] != '\r' && text[i] != '\f')
                out += text[i];
            continue;
        }
        i += digits;
        if (i < text.size() && isBlank(text[i])) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            --i;
        }
        appendUtf8(out, code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ? 0xFFFD : code);
    }
    return out;
}

std::vector<FontFamily> ReadFamilyList(std::string_view text)
{
    std::vector<FontFamily> families;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        if (i == text.size())
            return {};
        const char quote = text[i];
        if (quote == '"' || quote == '\'') {
            const std::size_t start = ++i;
            while (i < text.size() && text[i] != quote) {
                // A line break ends a CSS string unclosed, unless escaped.
                if (text[i] == '\n' || text[i] == '\r' || text[i] == '\f')
                    return {};
                if (text[i] != '\\')
                    ++i;
                else
                    i += text.substr(i + 1, 2) == "\r\n" ? 3 : 2;
            }
            if (i >= text.size())
                return {};
            families.push_back({CssStringText(text.substr(start, i - start)), false});
            ++i;
            while (i < text.size() && isBlank(text[i]))
                ++i;
        } else {
            const std::size_t start = i;
            while (i < text.size() && text[i] != ',') {
                if (text[i] == '"' || text[i] == '\'')
                    return {};
                i += text[i] == '\\' ? 2 : 1;
            }
            i = std::min(i, text.size());
            const std::string_view words = text.substr(start, i - start);
            std::string name = wordsName(words);
            if (name.empty())
                return {};
            const bool generic = words.find('\\') == std::string_view::npos && IsGenericFamily(name);
            families.push_back({std::move(name), generic});
        }
        if (i == text.size())
            return families;
        if (text[i] != ',')
            return {};
        ++i;
    }
}

std::optional<std::vector<FontFamily>> WebFamilies(std::string_view fontName)
{
    std::vector<FontFamily> families = ReadFamilyList(fontName);
    if (families.size() >= 2 || (families.size() == 1 && families.front().generic))
        return families;
    if (families.empty())
        return std::nullopt;
    // One quoted name counts as that name only where the name alone would be
    // read as families, so a name with quotes of its own stays as written.
    std::size_t first = 0;
    while (isBlank(fontName[first]))
        ++first;
    if ((fontName[first] == '"' || fontName[first] == '\'') && WebFamilies(families.front().name))
        return families;
    return std::nullopt;
}

std::string FontNameOf(const std::vector<FontFamily> &families)
{
    if (families.size() == 1 && !families.front().generic) {
        const std::string &name = families.front().name;
        return WebFamilies(name) ? quotedName(name) : name;
    }
    std::string fontName;
    for (const FontFamily &family : families) {
        if (!fontName.empty())
            fontName += ", ";
        fontName += family.generic || standsUnquoted(family.name) ? family.name : quotedName(family.name);
    }
    return fontName;
}

}  // namespace velliton
