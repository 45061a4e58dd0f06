// The WCAG contrast check of the two tab states' colours.

#include "page/Contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/StrToInt.h"

namespace velliton {
namespace {

// Turns one sRGB byte into linear light: byte / 255, then a straight segment below 0.04045 and the
// 2.4 power curve above it; 0 gives 0 and 255 gives 1.
double linearChannel(unsigned byte)
{
    const double c = byte / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Hundredths written with a point whatever the locale says.
std::string hundredths(long long value)
{
    // Integer part, a point, then the tens and units of the remainder, so 449 gives "4.49" and 300
    // gives "3.00", whatever the locale.
    std::string text = std::to_string(value / 100) + ".";
    text += static_cast<char>('0' + value % 100 / 10);
    text += static_cast<char>('0' + value % 10);
    return text;
}

// Large text counts from 18.66 px when bold; sizes are whole pixels here.
constexpr int kLargeTextPx = 24;
// sizePx is an int, so against 18.66 a bold size counts as large from 19 px on: 18 bold is normal
// text, 19 bold is large.
constexpr double kLargeBoldTextPx = 18.66;

}  // namespace

double RelativeLuminance(TColor color)
{
    // The lowest byte takes red's weight, the next green's, the third blue's; any higher bits are
    // masked off.
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color));
    return 0.2126 * linearChannel(rgb & 0xFF) + 0.7152 * linearChannel((rgb >> 8) & 0xFF) +
           0.0722 * linearChannel((rgb >> 16) & 0xFF);
}

double ContrastRatio(TColor a, TColor b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Order of the arguments does not matter; white against black gives (1 + 0.05) / (0 + 0.05) =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsLargeText(int sizePx, bool bold) { return sizePx >= kLargeTextPx || (bold && sizePx >= kLargeBoldTextPx); }

std::string FormatRatio(double ratio, std::optional<double> threshold)
{
    // Rounded to hundredths; only when the ratio misses the threshold but rounding would reach it
    // is it floored instead: 4.499 against 4.5 rounds to 450, so it becomes 449.
    long long value = std::llround(ratio * 100);
    if (threshold && ratio < *threshold && value >= std::llround(*threshold * 100))
        value = static_cast<long long>(std::floor(ratio * 100));
    return hundredths(value);
}

bool BrowsersTakeFontSize(std::string_view sizeText)
{
    // A negative number or text TryStrToInt cannot read is never taken.
    const std::optional<std::int32_t> size = TryStrToInt(sizeText);
    if (!size || *size < 0)
        return false;
    // TryStrToInt has read a number, so there is a character after the spaces.
    std::size_t start = sizeText.find_first_not_of(' ');
    // One sign is skipped, so "+12" leaves "12", which is all digits; "0x0C" leaves an 'x' and is
    // refused.
    if (sizeText[start] == '+' || sizeText[start] == '-')
        ++start;
    return sizeText.substr(start).find_first_not_of("0123456789") == std::string_view::npos;
}

TextContrast CheckTextContrast(const TabStyle &style)
{
    TextContrast contrast;
    contrast.ratio = ContrastRatio(style.FontColor, style.BackgroundColor);
    // Text TryStrToInt cannot read leaves meetsAa empty, which is the no-verdict case; a number
    // browsers drop keeps large false, so it is judged against 4.5.
    if (const std::optional<std::int32_t> size = TryStrToInt(style.FontSizeText)) {
        if (BrowsersTakeFontSize(style.FontSizeText)) {
            contrast.sizePx = *size;
            contrast.large = IsLargeText(*size, style.Bold);
        } else {
            contrast.sizeIgnored = true;
        }
        contrast.meetsAa = contrast.ratio >= (contrast.large ? kAaLargeText : kAaNormalText);
    }
    return contrast;
}

std::optional<double> TabsTooAlike(const TabStyle &nonSelected, const TabStyle &selected)
{
    // Tabs that differ in bold, italic or underline are told apart by more than colour, so their
    // backgrounds are not compared.
    if (nonSelected.Bold != selected.Bold || nonSelected.Italic != selected.Italic ||
        nonSelected.Underline != selected.Underline)
        return std::nullopt;
    const double ratio = ContrastRatio(nonSelected.BackgroundColor, selected.BackgroundColor);
    if (ratio >= kDistinctBackgrounds)
        return std::nullopt;
    return ratio;
}

std::string TextContrastSentence(const TextContrast &contrast)
{
    // An empty meetsAa means no number was read; a set one means sizePx is set or sizeIgnored is
    // true, so the dereference below holds.
    if (!contrast.meetsAa)
        return "Text contrast " + FormatRatio(contrast.ratio) +
               ":1 (no WCAG AA verdict: the font size is not a whole number).";
    const double needed = contrast.large ? kAaLargeText : kAaNormalText;
    // The threshold goes to FormatRatio so that a failing 4.499 is never printed as "4.50".
    std::string sentence = "Text contrast " + FormatRatio(contrast.ratio, needed) + ":1 " +
                           (*contrast.meetsAa ? "meets" : "fails") + " WCAG AA for ";
    if (contrast.sizeIgnored)
        return sentence + "normal text (needs 4.5:1): browsers ignore the font size, so the tab shows in the page's "
                          "own size.";
    sentence += std::to_string(*contrast.sizePx) + " px text";
    sentence += contrast.large ? ", which is large (needs 3:1)." : " (needs 4.5:1).";
    return sentence;
}

std::string TabsTooAlikeSentence(double backgroundRatio)
{
    return "The tabs differ only in colour and their backgrounds are " +
           FormatRatio(backgroundRatio, kDistinctBackgrounds) +
           ":1 apart, less than 3:1: make the selected tab bold or underlined.";
}

std::string ContrastTooltip(const TabStyle &style, const TabStyle &nonSelected, const TabStyle &selected)
{
    std::string tooltip = TextContrastSentence(CheckTextContrast(style));
    // Two appends: "\n" + a temporary string inserts at its front, where GCC 12
    // at -O3 sees a copy that could overlap and warns (-Wrestrict) on no fault.
    if (const std::optional<double> alike = TabsTooAlike(nonSelected, selected)) {
        tooltip += '\n';
        tooltip += TabsTooAlikeSentence(*alike);
    }
    return tooltip;
}

namespace {

// A sentence continued after a prefix such as "velliton: warning: ".
std::string asContinuation(std::string sentence)
{
    // Only an initial ASCII capital is lowered: "Text contrast" becomes "text contrast".
    if (!sentence.empty() && sentence[0] >= 'A' && sentence[0] <= 'Z')
        sentence[0] = static_cast<char>(sentence[0] - 'A' + 'a');
    return sentence;
}

}  // namespace

std::vector<std::string> ContrastWarnings(const TabStyle &nonSelected, const TabStyle &selected)
{
    std::vector<std::string> warnings;
    // The selected tab comes first, so its line leads the warnings.
    const struct {
        const char *tab;
        const TabStyle &style;
    } tabs[] = {{"selected tab", selected}, {"non-selected tabs", nonSelected}};
    for (const auto &tab : tabs) {
        const TextContrast contrast = CheckTextContrast(tab.style);
        // != true catches both a failed check and one with no verdict.
        if (contrast.meetsAa != true)
            warnings.push_back(std::string(tab.tab) + ": " + asContinuation(TextContrastSentence(contrast)));
    }
    if (const std::optional<double> alike = TabsTooAlike(nonSelected, selected))
        warnings.push_back(asContinuation(TabsTooAlikeSentence(*alike)));
    return warnings;
}

}  // namespace velliton
