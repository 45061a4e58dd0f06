// A tab's look from one rule set: colours, family, size and text attributes.

#include "reader/RuleReader.h"

#include <algorithm>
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

}  // namespace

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
std::string RuleReader::fontFamily() const { return std::string(unquoted(trim(value("font-family")))); }

std::string RuleReader::fontSize() const
{
    const std::string &text = value("font-size");
    if (text.size() < 2 || !EqualsIgnoringAsciiCase(std::string_view(text).substr(text.size() - 2), "px"))
        unreadable("font-size");
    return text.substr(0, text.size() - 2);
}

void RuleReader::readLook(ReadTabStyle &look, bool withText) const
{
    look.style.BackgroundColor = color("background-color", look.backgroundText);
    look.style.FontName = fontFamily();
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
