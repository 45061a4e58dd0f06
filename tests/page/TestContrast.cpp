/*
 * Checks the contrast helpers: ratios between two colours rounded to two decimals, rounding that
 * never shows a missed threshold as met, system colours read through the current scheme, the WCAG
 * AA verdict chosen by a tab style's size and weight, and the check on tabs told apart by colour
 * alone. Each test builds TabStyle values with the style helper below and compares whole sentences
 * word for word, so any change to the wording in Contrast has to be made here too. The
 * system-colour test swaps the shared scheme and puts the classic one back before it ends.
 */
#include <gtest/gtest.h>

#include "page/Contrast.h"

namespace velliton {
namespace {

// TColor keeps red in the low byte, so the page writes 0x808000 as #008080 and 0xF0CAA6 as
// #A6CAF0, as the style block in the page tests shows.
constexpr TColor kBlack = 0x000000;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kTeal = 0x808000;
constexpr TColor kSkyBlue = 0xF0CAA6;
constexpr TColor kBrown = 0x0068A9;  // #A96800: 4.4996 against white
// At 2.998, this ratio rounds to 3.00 in plain rounding but must show as 2.99 against the 3:1
// background threshold.
constexpr TColor kDarkGray = 0x595959;  // 2.998 against black

// Fills a TabStyle in field order: background, font family fixed to MS Sans Serif, size text, text
// colour and bold, with italic and underline off. The size stays a string so that tests can pass
// sizes that browsers drop.
TabStyle style(TColor background, TColor text, const char *size = "12", bool bold = false)
{
    return {background, "MS Sans Serif", size, text, bold, false, false};
}

// The start styles put black text on teal for the selected tab and white on sky blue for the
// others. They fail both checks in StartStylesFailBothChecks.
const TabStyle kStartSelected = style(kTeal, kBlack);
const TabStyle kStartNonSelected = style(kSkyBlue, kWhite);

// The ratio does not depend on argument order: black and white give 21.00 either way. Equal
// colours give 1.00, the lowest ratio.
TEST(Contrast, RatiosOfKnownPairsToTwoDecimals)
{
    const struct {
        TColor a, b;
        const char *ratio;
    } cases[] = {
        {kBlack, kWhite, "21.00"},
        {kWhite, kBlack, "21.00"},
        {kTeal, kTeal, "1.00"},
        {kBlack, kTeal, "4.40"},
        {kTeal, kSkyBlue, "2.80"},
        {kWhite, kSkyBlue, "1.70"},
        {0x0000FF, kWhite, "4.00"},  // red: the low byte is red
        {kBrown, kWhite, "4.50"},
    };
    // The failure message prints the pair in hex, since the ratio string alone does not show which
    // case failed.
    for (const auto &c : cases)
        EXPECT_EQ(FormatRatio(ContrastRatio(c.a, c.b)), c.ratio) << std::hex << c.a << " " << c.b;
}

// Given a threshold, FormatRatio rounds a value just under it down rather than up. So 4.4996 shows
// as 4.49 against the 4.5 AA threshold instead of 4.50, and 2.998 shows as 2.99 against the
// background threshold.
TEST(Contrast, NeverWritesAMissedThresholdAsReached)
{
    EXPECT_EQ(FormatRatio(ContrastRatio(kBrown, kWhite), kAaNormalText), "4.49");
    EXPECT_EQ(FormatRatio(ContrastRatio(kDarkGray, kBlack), kDistinctBackgrounds), "2.99");
    // A value clear of the threshold prints as plain rounding gives it: 4.40 against both the
    // normal-text and large-text thresholds.
    EXPECT_EQ(FormatRatio(ContrastRatio(kBlack, kTeal), kAaNormalText), "4.40");
    EXPECT_EQ(FormatRatio(ContrastRatio(kBlack, kTeal), kAaLargeText), "4.40");
}

// SystemColor(n) is looked up in the table that SetSysColorTable last installed. Changing entry 8
// alone moves the ratio from 21.00 to 1.00.
TEST(Contrast, SystemColoursAreMeasuredInTheCurrentScheme)
{
    SysColorTable scheme = ClassicSysColors();
    scheme[8] = kWhite;
    scheme[15] = kBlack;
    SetSysColorTable(scheme);
    EXPECT_EQ(FormatRatio(ContrastRatio(SystemColor(8), SystemColor(15))), "21.00");
    scheme[8] = kBlack;
    SetSysColorTable(scheme);
    EXPECT_EQ(FormatRatio(ContrastRatio(SystemColor(8), SystemColor(15))), "1.00");
    // The classic table goes back because the scheme is shared state that other tests read.
    SetSysColorTable(ClassicSysColors());
}

// A whole-number size of 24 px, or 19 px when bold, counts as large text and needs 3:1; every
// other whole size needs 4.5:1. So at 4.40 the 23 px regular and 18 px bold cases fail, while 24
// px regular and 19 px bold pass.
TEST(Contrast, AaVerdictForTheSizeAndWeight)
{
    // Sizes that the window reads as a whole number but browsers drop are judged as normal text,
    // and the sentence gives the reason.
    const char *const kIgnoredSizeFails =
        "Text contrast 4.40:1 fails WCAG AA for normal text (needs 4.5:1): browsers ignore the font size, so the tab "
        "shows in the page's own size.";
    const struct {
        TabStyle style;
        // nullopt means no verdict is given, as for "1.5" or an empty size.
        std::optional<bool> meetsAa;
        const char *sentence;
    } cases[] = {
        {style(kTeal, kBlack, "12"), false, "Text contrast 4.40:1 fails WCAG AA for 12 px text (needs 4.5:1)."},
        {style(kTeal, kBlack, "23"), false, "Text contrast 4.40:1 fails WCAG AA for 23 px text (needs 4.5:1)."},
        {style(kTeal, kBlack, "24"), true,
         "Text contrast 4.40:1 meets WCAG AA for 24 px text, which is large (needs 3:1)."},
        {style(kTeal, kBlack, "18", true), false,
         "Text contrast 4.40:1 fails WCAG AA for 18 px text (needs 4.5:1)."},
        {style(kTeal, kBlack, "19", true), true,
         "Text contrast 4.40:1 meets WCAG AA for 19 px text, which is large (needs 3:1)."},
        {style(kTeal, kBlack, "19"), false, "Text contrast 4.40:1 fails WCAG AA for 19 px text (needs 4.5:1)."},
        {style(kWhite, kBrown), false, "Text contrast 4.49:1 fails WCAG AA for 12 px text (needs 4.5:1)."},
        // Sizes browsers take as they are written, leading zeros and plus sign included.
        {style(kTeal, kBlack, "024"), true,
         "Text contrast 4.40:1 meets WCAG AA for 24 px text, which is large (needs 3:1)."},
        {style(kTeal, kBlack, " +24"), true,
         "Text contrast 4.40:1 meets WCAG AA for 24 px text, which is large (needs 3:1)."},
        // Whole numbers the window reads but browsers drop: the tab keeps the
        // page's own size, so the colours count as normal text.
        {style(kTeal, kBlack, "$18"), false, kIgnoredSizeFails},
        {style(kTeal, kBlack, "0x18", true), false, kIgnoredSizeFails},
        {style(kTeal, kBlack, "x18"), false, kIgnoredSizeFails},
        {style(kTeal, kBlack, "-24"), false, kIgnoredSizeFails},
        {style(kWhite, kBlack, "$C"), true,
         "Text contrast 21.00:1 meets WCAG AA for normal text (needs 4.5:1): browsers ignore the font size, so the "
         "tab shows in the page's own size."},
        {style(kSkyBlue, kSkyBlue, "0"), false, "Text contrast 1.00:1 fails WCAG AA for 0 px text (needs 4.5:1)."},
        {style(kTeal, kBlack, "1.5"), std::nullopt,
         "Text contrast 4.40:1 (no WCAG AA verdict: the font size is not a whole number)."},
        {style(kTeal, kBlack, ""), std::nullopt,
         "Text contrast 4.40:1 (no WCAG AA verdict: the font size is not a whole number)."},
    };
    // The failure message prints the size text, the field that sets most cases apart.
    for (const auto &c : cases) {
        const TextContrast contrast = CheckTextContrast(c.style);
        EXPECT_EQ(contrast.meetsAa, c.meetsAa) << c.style.FontSizeText;
        EXPECT_EQ(TextContrastSentence(contrast), c.sentence);
    }
}

// TabsTooAlike returns the background ratio only when neither bold nor underline sets the two tabs
// apart and the ratio is below 3:1. White against black, at 21:1, is not flagged; dark gray
// against black, at 2.99, is flagged.
TEST(Contrast, TabsToldApartByColourAloneNeedDistinctBackgrounds)
{
    TabStyle boldSelected = kStartSelected;
    boldSelected.Bold = true;
    TabStyle underlinedOther = kStartNonSelected;
    underlinedOther.Underline = true;
    // Italic on both tabs is no difference between them, so this pair is still flagged at 2.80.
    TabStyle bothItalic = kStartSelected, otherItalic = kStartNonSelected;
    bothItalic.Italic = otherItalic.Italic = true;
    const struct {
        TabStyle nonSelected, selected;
        std::optional<const char *> ratio;
    } cases[] = {
        {kStartNonSelected, kStartSelected, "2.80"},
        {kStartNonSelected, boldSelected, std::nullopt},
        {underlinedOther, kStartSelected, std::nullopt},
        {otherItalic, bothItalic, "2.80"},
        {style(kWhite, kBlack), style(kBlack, kWhite), std::nullopt},
        {style(kDarkGray, kWhite), style(kBlack, kWhite), "2.99"},
    };
    for (const auto &c : cases) {
        const std::optional<double> alike = TabsTooAlike(c.nonSelected, c.selected);
        // An ASSERT stops the loop here, since the sentence check below dereferences the expected
        // ratio.
        ASSERT_EQ(alike.has_value(), c.ratio.has_value());
        if (alike) {
            EXPECT_EQ(TabsTooAlikeSentence(*alike),
                      std::string("The tabs differ only in colour and their backgrounds are ") + *c.ratio +
                          ":1 apart, less than 3:1: make the selected tab bold or underlined.");
        }
    }
}

// ContrastTooltip takes the style being judged first, then the non-selected and selected pair. It
// puts each finding on its own line. ContrastWarnings lists the selected tab, then the
// non-selected tabs, then the background check, each prefixed and lowercased.
TEST(Contrast, StartStylesFailBothChecks)
{
    EXPECT_EQ(ContrastTooltip(kStartSelected, kStartNonSelected, kStartSelected),
              "Text contrast 4.40:1 fails WCAG AA for 12 px text (needs 4.5:1).\n"
              "The tabs differ only in colour and their backgrounds are 2.80:1 apart, less than 3:1: make the "
              "selected tab bold or underlined.");
    EXPECT_EQ(ContrastTooltip(kStartNonSelected, kStartNonSelected, kStartSelected),
              "Text contrast 1.70:1 fails WCAG AA for 12 px text (needs 4.5:1).\n"
              "The tabs differ only in colour and their backgrounds are 2.80:1 apart, less than 3:1: make the "
              "selected tab bold or underlined.");
    EXPECT_EQ(ContrastWarnings(kStartNonSelected, kStartSelected),
              (std::vector<std::string>{
                  "selected tab: text contrast 4.40:1 fails WCAG AA for 12 px text (needs 4.5:1).",
                  "non-selected tabs: text contrast 1.70:1 fails WCAG AA for 12 px text (needs 4.5:1).",
                  "the tabs differ only in colour and their backgrounds are 2.80:1 apart, less than 3:1: make "
                  "the selected tab bold or underlined.",
              }));

    // A page read back with a size browsers drop is warned about as the tooltip judges it.
    EXPECT_EQ(ContrastWarnings(style(kSkyBlue, kBlack), style(kTeal, kBlack, "$18", true)),
              (std::vector<std::string>{
                  "selected tab: text contrast 4.40:1 fails WCAG AA for normal text (needs 4.5:1): browsers ignore "
                  "the font size, so the tab shows in the page's own size.",
              }));

    // This bold style passes at 21.00 and sets the tabs apart, so the tooltip is one line and
    // there are no warnings.
    const TabStyle readable = style(kWhite, kBlack, "12", true);
    EXPECT_EQ(ContrastTooltip(readable, style(kSkyBlue, kBlack), readable),
              "Text contrast 21.00:1 meets WCAG AA for 12 px text (needs 4.5:1).");
    EXPECT_TRUE(ContrastWarnings(style(kSkyBlue, kBlack), readable).empty());
}

}  // namespace
}  // namespace velliton
