// A tab's look from one rule set: colours, family, size and text attributes.

#include "reader/RuleReader.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/AsciiCase.h"
#include "reader/Blanks.h"
#include "reader/ReadError.h"

namespace velliton::detail {
namespace {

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

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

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

}  // namespace

// '\' and one to six hex digits is that code point (NUL, a surrogate or one
// past U+10FFFF reads as U+FFFD), one blank after them closing it; '\'
// before a line break joins the lines; '\' and any other character is that
// character. Text without a '\' reads as it stands.
std::string cssStringText(std::string_view text)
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
        for (; digits < 6 && i + digits < text.size() && hexDigit(text[i + digits]) >= 0; ++digits)
            code = code * 16 + static_cast<std::uint32_t>(hexDigit(text[i + digits]));
        if (digits == 0) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            else if (text[i] != '\n' && text[i] != '\r' && text[i] != '\f')
                out += text[i];
            continue;
        }
        i += digits;
        if (i < text.size() && isSpace(text[i])) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            --i;
        }
        appendUtf8(out, code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ? 0xFFFD : code);
    }
    return out;
}

RuleReader::RuleReader(const RuleSets &rules, std::string selector, std::string shownAs)
    : m_shownAs(std::move(shownAs))
{
    const auto found = rules.find(selector);
    if (found == rules.end())
        fail("the stylesheet has no rule set " + m_shownAs);
    if (!found->second.unreadable.empty())
        fail("the rule set " + m_shownAs + " holds " + found->second.unreadable);
    m_declarations = &found->second.values;
}

void RuleReader::holdsOnly(std::initializer_list<std::string_view> names) const
{
    for (const auto &[name, value] : *m_declarations)
        if (std::find(names.begin(), names.end(), name) == names.end())
            fail("the rule set " + m_shownAs + " holds a declaration this version does not write: \"" + name + "\"");
}

const std::string &RuleReader::value(const std::string &name) const
{
    const auto found = m_declarations->find(name);
    if (found == m_declarations->end())
        fail("the rule set " + m_shownAs + " has no " + name);
    return found->second;
}

void RuleReader::unreadable(const std::string &name) const
{
    fail("the " + name + " of " + m_shownAs + " is unreadable: \"" + value(name) + "\"");
}

TColor RuleReader::color(const std::string &name, std::string &written) const
{
    written = value(name);
    TColor color = 0;
    if (!parseHexColor(written, color))
        unreadable(name);
    return color;
}

bool RuleReader::flag(const std::string &name, std::string_view off, std::string_view on) const
{
    const std::string &text = value(name);
    if (EqualsIgnoringAsciiCase(text, on))
        return true;
    if (!EqualsIgnoringAsciiCase(text, off))
        unreadable(name);
    return false;
}

// The page quotes the family, so blanks outside the quotes are not its own.
std::string RuleReader::fontFamily(FamilyForm form) const
{
    const std::string_view written = unquoted(trim(value("font-family")));
    return form == FamilyForm::CssString ? cssStringText(written) : std::string(written);
}

std::string RuleReader::fontSize() const
{
    const std::string &text = value("font-size");
    if (text.size() < 2 || !EqualsIgnoringAsciiCase(std::string_view(text).substr(text.size() - 2), "px"))
        unreadable("font-size");
    return text.substr(0, text.size() - 2);
}

void RuleReader::readLook(ReadTabStyle &look, bool withText, FamilyForm family) const
{
    look.style.BackgroundColor = color("background-color", look.backgroundText);
    look.style.FontName = fontFamily(family);
    look.style.FontSizeText = fontSize();
    look.style.FontColor = color("color", look.fontColorText);
    if (withText)
        readText(look);
}

void RuleReader::readText(ReadTabStyle &look) const
{
    look.style.Bold = flag("font-weight", "normal", "bold");
    look.style.Underline = flag("text-decoration", "none", "underline");
    look.style.Italic = flag("font-style", "normal", "italic");
}

}  // namespace velliton::detail
