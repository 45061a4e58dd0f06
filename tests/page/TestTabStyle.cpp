/*
 * Checks how ColorToHtml turns a TColor into "#RRGGBB", how GetSysColor reads the system colour
 * table and how FontAttributesCss writes font flags as CSS lines. A TColor holds red in its low
 * byte, then green, then blue. A value with the top byte 0xFF is a system colour, and its low byte
 * indexes the table that SetSysColorTable installs. That table is shared state, so a test that
 * changes it puts the classic scheme back before it ends.
 */
#include <gtest/gtest.h>

#include "page/TabStyle.h"

namespace velliton {
namespace {

struct ColorCase {
    TColor color;
    const char *html;
};

TEST(ColorToHtml, WritesRedGreenBlueInUpperCaseHex)
{
    // The bytes come out in reverse order: 0x00010203 has red 03, green 02 and blue 01, which
    // gives "#030201".
    const ColorCase cases[] = {
        {0x00F0CAA6, "#A6CAF0"},
        {0x00FFFFFF, "#FFFFFF"},
        {0x00808000, "#008080"},
        {0x00000000, "#000000"},
        {0x000000FF, "#FF0000"},
        {0x00010203, "#030201"},
        {0x00ABCDEF, "#EFCDAB"},
        // The top byte only counts when it makes the value negative.
        {0x1FFFFFFF, "#FFFFFF"},
        {0x20000000, "#000000"},
    };
    // On failure the input is printed in hex so it can be matched against the table.
    for (const auto &c : cases)
        EXPECT_EQ(ColorToHtml(c.color), c.html) << std::hex << c.color;
}

TEST(ColorToHtml, ResolvesSystemColoursThroughTheCurrentScheme)
{
    // Starting from the classic scheme keeps every entry that is not overwritten at its usual
    // value.
    SysColorTable scheme = ClassicSysColors();
    scheme[15] = 0x00C8D0D4;  // button face: red 212, green 208, blue 200
    scheme[8] = 0x00112233;
    SetSysColorTable(scheme);
    // 0xFF00000F is system entry 15, which now holds 0x00C8D0D4; reading red D4, green D0 and blue
    // C8 gives "#D4D0C8".
    EXPECT_EQ(ColorToHtml(static_cast<TColor>(0xFF00000F)), "#D4D0C8");
    EXPECT_EQ(ColorToHtml(static_cast<TColor>(0xFF000008)), "#332211");

    // Changing the table after the earlier calls shows that the result is not kept from one call
    // to the next.
    scheme[15] = 0x000000FF;
    SetSysColorTable(scheme);
    EXPECT_EQ(ColorToHtml(static_cast<TColor>(0xFF00000F)), "#FF0000") << "read at the moment of the call";

    // Restores the shared scheme so later tests see the classic colours.
    SetSysColorTable(ClassicSysColors());
}

TEST(GetSysColor, GivesBlackOutsideTheTable)
{
    // Any index below zero, or at or past kSysColorCount, reads as black.
    EXPECT_EQ(GetSysColor(-1), 0);
    EXPECT_EQ(GetSysColor(kSysColorCount), 0);
    EXPECT_EQ(GetSysColor(255), 0);
    // 0xFF0000FF asks for system entry 255, which lies outside the table, so it resolves to black.
    EXPECT_EQ(ColorToHtml(static_cast<TColor>(0xFF0000FF)), "#000000");
}

TEST(FontAttributesCss, OneLinePerFlagInBoldUnderlineItalicOrder)
{
    struct Case {
        bool bold, underline, italic;
        const char *css;
    };
    const Case cases[] = {
        {false, false, false,
         "  font-weight     : normal;\r\n  text-decoration : none;\r\n  font-style      : normal;"},
        {true, true, true,
         "  font-weight     : bold;\r\n  text-decoration : underline;\r\n  font-style      : italic;"},
        {false, true, false,
         "  font-weight     : normal;\r\n  text-decoration : underline;\r\n  font-style      : normal;"},
        {true, false, false,
         "  font-weight     : bold;\r\n  text-decoration : none;\r\n  font-style      : normal;"},
        {false, false, true,
         "  font-weight     : normal;\r\n  text-decoration : none;\r\n  font-style      : italic;"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FontAttributesCss(c.bold, c.underline, c.italic), c.css);

    // The lines are joined by CRLF with none after the last one. All-false is 83 characters long.
    // "bold" is 2 shorter than "normal" and "underline" is 5 longer than "none", while "italic"
    // and "normal" are the same length, so all-true gives 83 - 2 + 5 = 86.
    EXPECT_EQ(FontAttributesCss(false, false, false).size(), 83u);
    EXPECT_EQ(FontAttributesCss(true, true, true).size(), 86u);
}

}  // namespace
}  // namespace velliton
