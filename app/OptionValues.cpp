// Reading the options' values into the page's settings, with a message for
// each value an option does not take.
#include "app/OptionValues.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/BadInput.h"
#include "page/FontFamilies.h"
#include "platform/AsciiCase.h"
#include "platform/ColorList.h"

namespace velliton::cli {
namespace {

// rgb(R G B) or rgb(R, G, B) with R, G and B whole numbers from 0 to 255,
// the name in any case; nothing where text is no rgb() or rgba() at all. One
// that is (percentages, alpha, other numbers) is bad input.
std::optional<TColor> rgbFunction(const std::string &option, const std::string &text)
{
    // A view lets substr take slices without copying the string.
    const std::string_view written = text;
    // "rgba(" is checked on its own because it does not begin with "rgb(". Without this check an
    // rgba() value would return nothing and be reported as an unknown colour, not as a bad rgb()
    // value.
    const bool alpha = written.size() >= 5 && EqualsIgnoringAsciiCase(written.substr(0, 5), "rgba(");
    // Nothing is returned here so that parseColor can throw its own "unknown colour" message.
    if (!alpha && !(written.size() >= 4 && EqualsIgnoringAsciiCase(written.substr(0, 4), "rgb(")))
        return std::nullopt;
    // One message is built once and thrown by every failed check below.
    const BadInput bad{"--" + option + ": bad colour " + quoted(text) +
                       " (rgb(R G B) or rgb(R, G, B) takes three whole numbers from 0 to 255, without "
                       "percentages or alpha)"};
    // back() can be read here because the prefix check guarantees at least four characters.
    if (alpha || written.back() != ')')
        throw bad;
    // This is the text between "rgb(" and the last ")". For "rgb(1, 2, 3)", of size 12, substr(4,
    // 7) gives "1, 2, 3".
    const std::string_view inside = written.substr(4, written.size() - 5);
    // A single comma anywhere switches every separator to the comma form. So "rgb(1, 2 3)" fails
    // at the second separator, and "rgb(1 2 3)" never looks for a comma.
    const bool commas = inside.find(',') != std::string_view::npos;
    // The blanks accepted are CSS's whitespace: space, tab, line feed, carriage return and form
    // feed.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
    std::size_t i = 0;
    const auto skipBlanks = [&] {
        while (i < inside.size() && isBlank(inside[i]))
            ++i;
    };
    std::uint32_t color = 0;
    // Channel 0 goes into the low byte, channel 1 is shifted by 8 and channel 2 by 16. So rgb(1 2
    // 3) packs as 0x030201.
    for (int channel = 0; channel < 3; ++channel) {
        skipBlanks();
        if (channel > 0 && commas) {
            if (i == inside.size() || inside[i] != ',')
                throw bad;
            ++i;
            skipBlanks();
        }
        const std::size_t start = i;
        std::uint32_t value = 0;
        for (; i < inside.size() && inside[i] >= '0' && inside[i] <= '9'; ++i)
            value = std::min<std::uint32_t>(value * 10 + static_cast<std::uint32_t>(inside[i] - '0'), 256);
        // This rejects no digits at all, as with "-5" or "(", and values over 255. Text such as
        // "50%" fails later, because "%" is neither a blank nor a separator.
        if (i == start || value > 255)
            throw bad;
        color |= value << (8 * channel);
    }
    skipBlanks();
    // Text left over, as in "rgb(1 2 3 4)", is refused.
    if (i != inside.size())
        throw bad;
    return static_cast<TColor>(color);
}

// A name from the colour list or of CSS, ignoring case, #RRGGBB, #RGB or
// rgb(): the colour list first, whose names CSS shares with the same values.
TColor parseColor(const std::string &option, const std::string &text)
{
    // The colour list is tried first, so a name found both there and among CSS's names takes the
    // list's value.
    if (const std::optional<TColor> named = NamedColorValue(text))
        return *named;
    if (const std::optional<TColor> css = CssColorValue(text))
        return *css;
    if (const std::optional<TColor> rgb = ColorFromHtml(text))
        return *rgb;
    // #RGB doubles each digit: "#f80" becomes "#ff8800", which is then parsed by the same
    // ColorFromHtml.
    if (text.size() == 4 && text[0] == '#') {
        if (const std::optional<TColor> rgb =
                ColorFromHtml(std::string{'#', text[1], text[1], text[2], text[2], text[3], text[3]}))
            return *rgb;
    }
    // rgbFunction throws for text that is rgb()-shaped but malformed, so only text that is no
    // rgb() at all reaches the final throw.
    if (const std::optional<TColor> rgb = rgbFunction(option, text))
        return *rgb;
    throw BadInput{"--" + option + ": unknown colour " + quoted(text) +
                   " (a name from the colour list, such as \"Sky Blue\", a CSS colour name, such as \"orange\", "
                   "#RRGGBB, #RGB or rgb(R G B))"};
}

// A whole number of 1 or more, kept as typed: it goes into the page as text.
std::string parseSize(const std::string &option, const std::string &text)
{
    // Only digits are allowed, which rules out empty text, signs, blanks and decimals such as
    // "+5", " 5" and "1.5".
    bool ok = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (ok) {
        // errno is reset before strtoull, because a value too large to fit is known only from
        // ERANGE.
        errno = 0;
        const unsigned long long number = std::strtoull(text.c_str(), nullptr, 10);
        // Both "0" and "00" are refused as under 1. The text is returned unchanged, so "007" goes
        // into the page as "007".
        ok = errno == 0 && number >= 1 && number <= INT_MAX;
    }
    if (!ok)
        throw BadInput{"--" + option + ": bad size " + quoted(text) + " (a whole number of 1 or more)"};
    return text;
}

// The value of a choice option, ignoring case, or fallback when it is not
// given; `names` lists the choices in the order of `values`, and an unknown
// one is named as `what` in the error.
template <typename Choice, std::size_t N>
Choice readChoice(const ParsedLine &line, const char *option, const char *const (&names)[N],
                  const Choice (&values)[N], Choice fallback, const char *what = "value")
{
    // When the option is not given, the fallback is returned without looking at the names.
    if (!line.isSet(option))
        return fallback;
    const std::string value = line.last(option, "");
    std::string known;
    for (std::size_t i = 0; i < N; ++i) {
        if (EqualsIgnoringAsciiCase(value, names[i]))
            return values[i];
        // The list of choices is built as the loop goes, and is used only when nothing matched.
        // Two names give "a or b", and three give "a, b or c".
        known += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i]);
    }
    throw BadInput{"--" + std::string(option) + ": unknown " + what + " " + quoted(value) + " (" + known + ")"};
}

// A style flag: on after --NAME, off after --no-NAME, the later of the two
// where both are given; else as it was.
bool readFlag(const ParsedLine &line, const std::string &name, bool current)
{
    // lastAt is looked up under both forms of the flag, and the form with the greater recorded
    // value is the later one.
    const auto on = line.lastAt.find(name);
    const auto off = line.lastAt.find("no-" + name);
    if (on == line.lastAt.end() && off == line.lastAt.end())
        return current;
    // Only --NAME was given.
    if (off == line.lastAt.end())
        return true;
    // When only --no-NAME was given, this is false. When both were given, --NAME wins only if it
    // was recorded later.
    return on != line.lastAt.end() && on->second > off->second;
}

}  // namespace

PageMarkup ReadMarkup(const ParsedLine &line, PageMarkup fallback)
{
    // The names and the values line up by position: "accessible" goes to Accessible and "classic"
    // to Classic.
    return readChoice(line, "markup", {"accessible", "classic"}, {PageMarkup::Accessible, PageMarkup::Classic},
                      fallback, "markup");
}

AccessibleOptions ReadAccessibleOptions(const ParsedLine &line, PageMarkup markup, AccessibleOptions options)
{
    // With the classic markup, any of the five accessible-only options is refused, even one whose
    // value would change nothing.
    if (markup == PageMarkup::Classic) {
        for (const char *option : {"history", "narrow", "orientation", "id-prefix", "csp"}) {
            if (line.isSet(option))
                throw BadInput{"--" + std::string(option) + " needs --markup accessible" +
                               (std::strcmp(option, "csp") == 0
                                    ? " (the classic page's inline handlers cannot be allowed by hashes)"
                                    : "")};
        }
    }
    if (line.isSet("csp") && line.isSet("write")) {
        const std::vector<std::string> &targets = line.values.find("write")->second;
        // Every value given to --write is checked, not only the last one, so "-" anywhere among
        // them clashes with --csp.
        if (std::find(targets.begin(), targets.end(), "-") != targets.end())
            throw BadInput{"--csp cannot go with --write - (the policy line is written to standard output)"};
    }
    // Each choice falls back to the value already in options, so a setting read from a --from page
    // stays when its option is not given.
    options.history = readChoice(line, "history", kTabHistoryWords,
                                 {TabHistory::Replace, TabHistory::Push, TabHistory::None}, options.history);
    options.narrow = readChoice(line, "narrow", kNarrowRowWords, {NarrowRow::Wrap, NarrowRow::Scroll}, options.narrow);
    options.orientation = readChoice(line, "orientation", kTabOrientationWords,
                                     {TabOrientation::Horizontal, TabOrientation::Vertical}, options.orientation);
    // The prefix is checked after the fallback, so a prefix kept from the options passed in is
    // checked as well, not only one from the line.
    options.idPrefix = line.last("id-prefix", options.idPrefix.c_str());
    if (!IsIdPrefix(options.idPrefix))
        throw BadInput{"--id-prefix: " + quoted(options.idPrefix) +
                       " has a character other than ASCII letters, digits, - and _"};
    return options;
}

TabStyle ReadStyle(const ParsedLine &line, const StateOptions &state, TabStyle style)
{
    // The names come from OptionName, as in ProgramOptions, so these lookups match the options
    // --help lists.
    const std::string background = OptionName(state, "background");
    const std::string color = OptionName(state, "color");
    const std::string font = OptionName(state, "font");
    const std::string size = OptionName(state, "size");
    // Only options that were given replace fields. parseColor and parseSize throw with the
    // option's own name.
    if (line.isSet(background))
        style.BackgroundColor = parseColor(background, line.last(background, ""));
    if (line.isSet(color))
        style.FontColor = parseColor(color, line.last(color, ""));
    if (line.isSet(font))
        style.FontName = line.last(font, "");
    if (line.isSet(size))
        style.FontSizeText = parseSize(size, line.last(size, ""));
    // When neither form of a flag was given, the flag keeps the value the style already had.
    style.Bold = readFlag(line, OptionName(state, "bold"), style.Bold);
    style.Italic = readFlag(line, OptionName(state, "italic"), style.Italic);
    style.Underline = readFlag(line, OptionName(state, "underline"), style.Underline);
    return style;
}

void RequireWholeStylesheet(const ParsedLine &line, PageMarkup markup, const StateOptions &state,
                            const TabStyle &style)
{
    // The check runs on the finished style, so values that came from --from are checked as well as
    // values from the line.
    const StyleEndingValue ending = ValueEndingStylesheet(markup, style);
    if (ending == StyleEndingValue::None)
        return;
    const bool font = ending == StyleEndingValue::FontName;
    const std::string option = OptionName(state, font ? "font" : "size");
    const std::string &value = font ? style.FontName : style.FontSizeText;
    const std::string why = std::string(" holds \"</style\", which would end the ") +
                            (markup == PageMarkup::Classic ? "classic" : "accessible") + " page's stylesheet";
    // The option is named when it was given on the line. Otherwise the value is put down to the
    // page read with --from.
    if (line.isSet(option))
        throw BadInput{"--" + option + ": " + quoted(value) + why};
    throw BadInput{std::string(font ? "the font name " : "the font size ") + quoted(value) + " of " + state.tabs +
                   " (read with --from)" + why};
}

std::string ClassicFamilyWarning(const ParsedLine &line, PageMarkup markup, const StateOptions &state,
                                 const TabStyle &style)
{
    if (markup != PageMarkup::Classic)
        return {};
    // The warning is given for one generic family, or for a list of two or more families, whether
    // or not they are generic. One named family, or nothing from WebFamilies, gives no warning.
    const std::optional<std::vector<FontFamily>> families = WebFamilies(style.FontName);
    const bool generic = families && families->size() == 1 && families->front().generic;
    if (!generic && !(families && families->size() > 1))
        return {};
    const std::string option = OptionName(state, "font");
    // The same rule as in RequireWholeStylesheet decides whether the option or the --from page is
    // named.
    const std::string name = line.isSet(option) ? "--" + option + ": " + quoted(style.FontName)
                                                : "the font name " + quoted(style.FontName) + " of " + state.tabs +
                                                      " (read with --from)";
    return name +
           (generic ? " is a generic family, which the classic page writes in quotes as a family's name: browsers "
                      "look for a family of that name (--markup accessible writes the generic)"
                    : " is a list of families, which the classic page writes in quotes as one family's name: "
                      "browsers look for a family of that name (--markup accessible writes the list)");
}

}  // namespace velliton::cli
