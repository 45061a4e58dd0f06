// A tab's look from one rule set: colours, family, size and text attributes.

#include "reader/RuleReader.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "page/FontFamilies.h"
#include "platform/AsciiCase.h"
#include "reader/Blanks.h"
#include "reader/ReadError.h"

namespace velliton::detail {
namespace {

// "#RRGGBB", or the short "#RGB" that an editor may have made of it.
bool parseHexColor(std::string_view text, TColor &color)
{
    // longForm is declared outside the branch because text is made to view it, and it must stay
    // alive until ColorFromHtml has read it.
    std::string longForm;
    if (text.size() == 4 && text[0] == '#') {
        // Each digit is doubled, so "#1a2" is read as "#11aa22".
        longForm = {'#', text[1], text[1], text[2], text[2], text[3], text[3]};
        text = longForm;
    }
    const std::optional<TColor> rgb = ColorFromHtml(text);
    // On failure color keeps the value it came in with, and the caller treats the false answer as
    // unreadable.
    if (rgb)
        color = *rgb;
    return rgb.has_value();
}

ValuePlace placeOf(const DeclaredValue &value) { return {value.offset, value.length}; }

}  // namespace

RuleReader::RuleReader(const RuleSets &rules, std::string selector, std::string shownAs)
    : m_shownAs(std::move(shownAs))
{
    // The selector is looked up as given, and readRuleSets keys rule sets lower-cased with their
    // blanks normalized.
    const auto found = rules.find(selector);
    if (found == rules.end())
        fail("the stylesheet has no rule set " + m_shownAs);
    // An unreadable declaration in any body of the rule set refuses the whole rule set, even when
    // every value the tab needs reads well.
    const std::string unreadable = found->second.unreadable();
    if (!unreadable.empty())
        fail("the rule set " + m_shownAs + " holds " + unreadable);
    // m_rule points into rules, so rules must outlive this reader.
    m_rule = &found->second;
}

const DeclaredValue &RuleReader::value(const std::string &name) const
{
    // RuleSet::find searches the bodies from last to first, so a later rule set with the same
    // selector wins.
    const DeclaredValue *found = find(name);
    if (!found)
        fail("the rule set " + m_shownAs + " has no " + name);
    return *found;
}

void RuleReader::unreadable(const std::string &name) const
{
    // value(name) is looked up again only to quote its text in the message, and fail throws
    // ReadError.
    fail("the " + name + " of " + m_shownAs + " is unreadable: \"" + value(name).text + "\"");
}

TColor RuleReader::color(const std::string &name, std::string &written, std::vector<ValuePlace> &places) const
{
    const DeclaredValue &declared = value(name);
    written = declared.text;
    TColor color = 0;
    if (!parseHexColor(written, color))
        unreadable(name);
    // The place is recorded only once the colour has parsed.
    places.push_back(placeOf(declared));
    return color;
}

bool RuleReader::flag(const std::string &name, std::string_view off, std::string_view on,
                      std::vector<ValuePlace> &places) const
{
    const DeclaredValue &declared = value(name);
    places.push_back(placeOf(declared));
    // Both words are compared ignoring ASCII case, so "BOLD" reads as true, while "700" is neither
    // word and fails.
    if (EqualsIgnoringAsciiCase(declared.text, on))
        return true;
    if (!EqualsIgnoringAsciiCase(declared.text, off))
        unreadable(name);
    return false;
}

// The page quotes the family, so blanks outside the quotes are not its own.
// The accessible page writes a list or a generic keyword family by family;
// a value that is no list CSS reads is taken as one name, as it stands.
std::string RuleReader::fontFamily(FamilyForm form) const
{
    const std::string &text = value("font-family").text;
    if (form == FamilyForm::CssString) {
        // A text that ReadFamilyList reads as no family falls through to being taken as one name.
        const std::vector<FontFamily> families = ReadFamilyList(text);
        if (!families.empty())
            return FontNameOf(families);
    }
    const std::string_view written = unquoted(trim(text));
    return form == FamilyForm::CssString ? CssStringText(written) : std::string(written);
}

std::string RuleReader::fontSize() const
{
    const std::string &text = value("font-size").text;
    // "14PX" gives "14". The size check keeps substr in range, and a bare "px" passes with an
    // empty size.
    if (text.size() < 2 || !EqualsIgnoringAsciiCase(std::string_view(text).substr(text.size() - 2), "px"))
        unreadable("font-size");
    return text.substr(0, text.size() - 2);
}

void RuleReader::readLook(ReadTabStyle &look, StylePlaces &places, bool withText, FamilyForm family) const
{
    // Values are read in this order, so the first missing or unreadable one is the error reported.
    look.style.BackgroundColor = color("background-color", look.backgroundText, places.background);
    look.style.FontName = fontFamily(family);
    places.fontName.push_back(placeOf(value("font-family")));
    look.style.FontSizeText = fontSize();
    places.fontSize.push_back(placeOf(value("font-size")));
    look.style.FontColor = color("color", look.fontColorText, places.fontColor);
    // Without withText, Bold, Underline and Italic keep their prior values and their place lists
    // stay empty.
    if (withText)
        readText(look, places);
}

void RuleReader::readText(ReadTabStyle &look, StylePlaces &places) const
{
    look.style.Bold = flag("font-weight", "normal", "bold", places.bold);
    look.style.Underline = flag("text-decoration", "none", "underline", places.underline);
    look.style.Italic = flag("font-style", "normal", "italic", places.italic);
}

}  // namespace velliton::detail
