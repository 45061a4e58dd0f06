#pragma once

// The WCAG contrast check of the two tab states' colours.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "page/TabStyle.h"

namespace velliton {

// The contrast ratio level AA asks of text, normal and large, and the ratio
// two tabs' backgrounds need to be told apart by colour alone.
inline constexpr double kAaNormalText = 4.5;
inline constexpr double kAaLargeText = 3.0;
inline constexpr double kDistinctBackgrounds = 3.0;

// WCAG 2.x relative luminance of a colour value, 0 (black) to 1 (white); a
// system colour is resolved through the current scheme first, as the page
// writes it.
double RelativeLuminance(TColor color);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black and white.
double ContrastRatio(TColor a, TColor b);

// Large text in CSS pixels: at least 24 px, or at least 18.66 px when bold.
bool IsLargeText(int sizePx, bool bold);

// The ratio to two decimals. Given the threshold that ratio is measured
// against, a ratio that misses it is never written as reaching it: 4.499
// against 4.5 gives "4.49", not "4.50".
std::string FormatRatio(double ratio, std::optional<double> threshold = std::nullopt);

// Whether browsers take the page's "font-size: <text>px" for a size: a whole
// number written in decimal digits, not below zero ("012" and "+12" are taken;
// "$C", "0x0C" and "-1" are dropped, and the tab keeps the page's own size).
bool BrowsersTakeFontSize(std::string_view sizeText);

// The contrast of one tab's text against its background.
struct TextContrast {
    double ratio = 1;
    std::optional<int> sizePx;    // the size the tab shows in, where browsers take the size text
    bool sizeIgnored = false;     // a whole number browsers drop: judged as normal text
    bool large = false;
    std::optional<bool> meetsAa;  // no verdict while the size is not a whole number
};
TextContrast CheckTextContrast(const TabStyle &style);

// When the two tabs differ only in colour (same bold, italic and underline)
// and their backgrounds are less than kDistinctBackgrounds apart: that ratio.
std::optional<double> TabsTooAlike(const TabStyle &nonSelected, const TabStyle &selected);

// One sentence on a tab's text contrast, e.g. "Text contrast 4.40:1 fails
// WCAG AA for 12 px text (needs 4.5:1)."
std::string TextContrastSentence(const TextContrast &contrast);
// The sentence on tabs told apart by colour alone, with its suggestion.
std::string TabsTooAlikeSentence(double backgroundRatio);

// A preview label's tooltip: its own tab's text contrast, then the sentence
// on the two tabs when they are too alike. style is one of the two.
std::string ContrastTooltip(const TabStyle &style, const TabStyle &nonSelected, const TabStyle &selected);

// The checks that fail for a page, one line each, naming the tab: a text
// contrast below AA or without a verdict, and tabs too alike. Each line is
// worded to follow a prefix such as "velliton: warning: ".
std::vector<std::string> ContrastWarnings(const TabStyle &nonSelected, const TabStyle &selected);

}  // namespace velliton
