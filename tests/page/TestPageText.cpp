/*
 * Pins the generated page text byte for byte. It covers the stylesheet block built from the two
 * tab styles, the script and tab row built from the titles, the whole page that joins them with
 * CRLF line ends, and which style value would close the stylesheet early in each markup. Expected
 * text is written as lines and joined by crlfLines from the fixtures. The oracle's SplitLines and
 * NormalizeLines give a separate reading of line breaks to check the page writer against. Values
 * go into the classic page unescaped, so the tests feed quotes, angle brackets, breaks and NUL
 * bytes and check exactly where each lands.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "page/PageLayout.h"
#include "page/PageMarkup.h"
#include "page/PageText.h"
#include "tests/page/PageFixtures.h"
#include "tests/support/LineRulesOracle.h"

namespace velliton {
namespace {

using test::crlfLines;
using test::startNonSelected;
using test::startSelected;

// Counts LF bytes only, so a last line with no break is not counted. A page ending in CRLF
// therefore has as many lines as breaks.
std::size_t countLines(const std::string &text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The forty lines the start styles produce: the non-selected rules, a blank line, the selected
// rules, a blank line and the content-area rule. Colours appear as #RRGGBB, so the TColor's low
// byte comes first.
const std::vector<std::string_view> kStartStyleLines = {
    R"(<STYLE TYPE="text/css">)",
    R"(<!--)",
    R"(TD.nonSelected {)",
    R"(  background-color : #A6CAF0;)",
    R"(  font-family      : "MS Sans Serif";)",
    R"(  font-size        : 12px;)",
    R"(  cursor           : hand;)",
    R"(  text-align       : center;)",
    R"(  color            : #FFFFFF;)",
    R"(})",
    R"(A.nonSelected {)",
    R"(  font-weight     : normal;)",
    R"(  text-decoration : none;)",
    R"(  font-style      : normal;)",
    R"(  color           : #FFFFFF;)",
    R"(})",
    R"()",
    R"(TD.selected {)",
    R"(  background-color : #008080;)",
    R"(  font-family      : "MS Sans Serif";)",
    R"(  font-size        : 12px;)",
    R"(  cursor           : hand;)",
    R"(  text-align       : center;)",
    R"(  color            : #000000;)",
    R"(})",
    R"(A.selected {)",
    R"(  font-weight     : normal;)",
    R"(  text-decoration : none;)",
    R"(  font-style      : normal;)",
    R"(  color           : #000000;)",
    R"(})",
    R"()",
    R"(SPAN.tabs {)",
    R"(  border-style : solid;)",
    R"(  border-width : 1px;)",
    R"(  border-color : black;)",
    R"(  width        : 100%;)",
    R"(})",
    R"(-->)",
    R"(</STYLE>)",
};

// The block has no break after </STYLE>, so the expected text drops the last CRLF that crlfLines
// adds. The page writer supplies the break that joins the block to the script.
TEST(StyleBlock, StartStylesGiveFortyLinesWithoutFinalBreak)
{
    const std::string block = BuildStyleBlock(startNonSelected(), startSelected());
    std::string expected = crlfLines(kStartStyleLines);
    expected.resize(expected.size() - 2);
    EXPECT_EQ(block, expected);
    EXPECT_EQ(block.size(), 841u);
    // SplitLines counts the last line even without a break, which gives 40.
    EXPECT_EQ(oracle::SplitLines(block).size(), 40u);
}

// Values go in exactly as written. An empty family gives empty quotes, px is added after whatever
// the size text holds, and quotes, semicolons, braces and angle brackets are not escaped.
TEST(StyleBlock, InsertsValuesAsTheyStand)
{
    struct Case {
        TabStyle style;
        std::vector<std::string_view> expectedLines;
    };
    const Case cases[] = {
        {{0, "", "", 0, false, false, false},
         {R"(  font-family      : "";)", R"(  font-size        : px;)"}},
        {{0, "Arial", "abc", 0, false, false, false}, {R"(  font-size        : abcpx;)"}},
        {{0, "Arial", " 12", 0, false, false, false}, {R"(  font-size        :  12px;)"}},
        {{0, R"(a"b;{c}<d>)", "1;2", 0, false, false, false},
         {R"(  font-family      : "a"b;{c}<d>";)", R"(  font-size        : 1;2px;)"}},
        {{0, "Arial", "12", 0, true, false, true},  // bold and underline, not italic
         {R"(  font-weight     : bold;)", R"(  text-decoration : underline;)", R"(  font-style      : normal;)"}},
        // A break inside a value is left for the page writer to split.
        {{0, "A\nB", "1\r2", 0, false, false, false},
         {"  font-family      : \"A\nB\";", "  font-size        : 1\r2px;"}},
    };
    // Only the non-selected style varies. Each expected line must be followed by a CRLF in the
    // block.
    for (const auto &c : cases) {
        const std::string block = BuildStyleBlock(c.style, startSelected());
        for (auto line : c.expectedLines)
            EXPECT_NE(block.find(std::string(line) + "\r\n"), std::string::npos) << line;
    }
}

// Identical styles are not merged: both rule sets appear, with the non-selected one first.
TEST(StyleBlock, EqualStylesStillGiveTwoRuleSets)
{
    const std::string block = BuildStyleBlock(startSelected(), startSelected());
    EXPECT_NE(block.find("TD.nonSelected {\r\n  background-color : #008080;"), std::string::npos);
    EXPECT_NE(block.find("TD.selected {\r\n  background-color : #008080;"), std::string::npos);
    EXPECT_LT(block.find("TD.nonSelected"), block.find("TD.selected"));
}

// With no titles, the script keeps its frame and the two blank lines where the reset and selection
// code would go. The row holds no cells at all.
TEST(TabBlocks, NoTitlesGiveTheBareScriptAndRow)
{
    const TabBlocks blocks = BuildTabBlocks({});
    EXPECT_EQ(blocks.script, crlfLines({
                                 R"(<SCRIPT LANGUAGE="JavaScript" TYPE="text/javascript">)",
                                 R"(<!--)",
                                 R"(var activeTabIndex;)",
                                 R"(var tabsContents;)",
                                 R"()",
                                 R"(function activeTab(tabIndex) {)",
                                 R"()",
                                 R"()",
                                 R"(  activeTabIndex = tabIndex;)",
                                 R"(  tabsSpan.innerHTML = tabsContents;)",
                                 R"(}  // activeTab)",
                                 R"(//-->)",
                                 R"(</SCRIPT>)",
                             }));
    EXPECT_EQ(blocks.tabRow, crlfLines({
                                 R"(<TABLE BORDER="0" WIDTH="100%" CELLSPACING="0" CELLPADDING="8">)",
                                 R"(<TR ID="trTabs">)",
                                 R"(</TR>)",
                                 R"(</TABLE>)",
                             }));
    // The content area is a fixed line kept apart from the tab row; the page writer adds it after
    // the row.
    EXPECT_EQ(kContentAreaLine, R"(<SPAN ID="tabsSpan" NAME="tabsSpan" CLASS="tabs"></SPAN>)");
}

// Eleven titles test numbering past one digit. Each title adds seven script lines (two resets and
// a five-line if) and six row lines, on top of 13 and 4 frame lines: 13 + 77 = 90 and 4 + 66 = 70.
TEST(TabBlocks, NumbersTabsFromZeroAndInsertsTitlesVerbatim)
{
    // An empty title and one holding markup and quotes go through unescaped. tabsContents names
    // each tab by its index, never by its title.
    std::vector<std::string> titles(11, "t");
    titles[1] = "";
    titles[2] = " <b>a&amp;\"q\"</b> ";
    titles[10] = "Eleventh";
    const TabBlocks blocks = BuildTabBlocks(titles);
    EXPECT_EQ(countLines(blocks.script), 13u + 7u * 11u);
    EXPECT_EQ(countLines(blocks.tabRow), 4u + 6u * 11u);

    // These pieces fix the order. All resets come before the first if, a blank line separates the
    // resets from the ifs, and a blank line follows the last if before the activeTabIndex
    // assignment.
    const std::string_view inScript[] = {
        "  tdTabs0.className = 'nonSelected';\r\n  aTabs0.className  = 'nonSelected';\r\n  tdTabs1",
        "  if ( tabIndex == 0 ) {\r\n"
        "    tdTabs0.className = 'selected';\r\n"
        "    aTabs0.className  = 'selected';\r\n"
        "    tabsContents = 'Enter your text to this Tab (0)';\r\n"
        "  }  // if\r\n",
        "  aTabs10.className  = 'nonSelected';\r\n\r\n  if ( tabIndex == 0 ) {",
        "  if ( tabIndex == 10 ) {\r\n    tdTabs10.className = 'selected';\r\n    aTabs10.className  = 'selected';\r\n"
        "    tabsContents = 'Enter your text to this Tab (10)';\r\n  }  // if\r\n\r\n  activeTabIndex",
    };
    for (auto piece : inScript)
        EXPECT_NE(blocks.script.find(piece), std::string::npos) << piece;

    // Every cell is followed by a 15-pixel spacer cell, the last one included, before </TR>.
    const std::string_view inRow[] = {
        "<TR ID=\"trTabs\">\r\n<TD CLASS=\"nonSelected\" ID=\"tdTabs0\" NAME=\"tdTabs0\"\r\n",
        "     HREF=\"javascript:activeTab(1);\"></A>\r\n",
        "     HREF=\"javascript:activeTab(2);\"> <b>a&amp;\"q\"</b> </A>\r\n",
        "<TD CLASS=\"nonSelected\" ID=\"tdTabs10\" NAME=\"tdTabs10\"\r\n"
        "    ONCLICK=\"activeTab(10);\">\r\n"
        "  <A CLASS=\"nonSelected\" ID=\"aTabs10\" NAME=\"aTabs10\"\r\n"
        "     HREF=\"javascript:activeTab(10);\">Eleventh</A>\r\n"
        "</TD>\r\n"
        "<TD WIDTH=\"15\">&nbsp;</TD>\r\n"
        "</TR>\r\n",
    };
    for (auto piece : inRow)
        EXPECT_NE(blocks.tabRow.find(piece), std::string::npos) << piece;
}

// The page is the style block, the script, a blank line, the table and the content-area line, with
// every line ending in CRLF, the last one included.
TEST(PageText, HomeAndNewsGiveTheWholePage)
{
    std::vector<std::string_view> lines = kStartStyleLines;
    const std::vector<std::string_view> rest = {
        R"(<SCRIPT LANGUAGE="JavaScript" TYPE="text/javascript">)",
        R"(<!--)",
        R"(var activeTabIndex;)",
        R"(var tabsContents;)",
        R"()",
        R"(function activeTab(tabIndex) {)",
        R"(  tdTabs0.className = 'nonSelected';)",
        R"(  aTabs0.className  = 'nonSelected';)",
        R"(  tdTabs1.className = 'nonSelected';)",
        R"(  aTabs1.className  = 'nonSelected';)",
        R"()",
        R"(  if ( tabIndex == 0 ) {)",
        R"(    tdTabs0.className = 'selected';)",
        R"(    aTabs0.className  = 'selected';)",
        R"(    tabsContents = 'Enter your text to this Tab (0)';)",
        R"(  }  // if)",
        R"(  if ( tabIndex == 1 ) {)",
        R"(    tdTabs1.className = 'selected';)",
        R"(    aTabs1.className  = 'selected';)",
        R"(    tabsContents = 'Enter your text to this Tab (1)';)",
        R"(  }  // if)",
        R"()",
        R"(  activeTabIndex = tabIndex;)",
        R"(  tabsSpan.innerHTML = tabsContents;)",
        R"(}  // activeTab)",
        R"(//-->)",
        R"(</SCRIPT>)",
        R"()",
        R"(<TABLE BORDER="0" WIDTH="100%" CELLSPACING="0" CELLPADDING="8">)",
        R"(<TR ID="trTabs">)",
        R"(<TD CLASS="nonSelected" ID="tdTabs0" NAME="tdTabs0")",
        R"(    ONCLICK="activeTab(0);">)",
        R"(  <A CLASS="nonSelected" ID="aTabs0" NAME="aTabs0")",
        R"(     HREF="javascript:activeTab(0);">Home</A>)",
        R"(</TD>)",
        R"(<TD WIDTH="15">&nbsp;</TD>)",
        R"(<TD CLASS="nonSelected" ID="tdTabs1" NAME="tdTabs1")",
        R"(    ONCLICK="activeTab(1);">)",
        R"(  <A CLASS="nonSelected" ID="aTabs1" NAME="aTabs1")",
        R"(     HREF="javascript:activeTab(1);">News</A>)",
        R"(</TD>)",
        R"(<TD WIDTH="15">&nbsp;</TD>)",
        R"(</TR>)",
        R"(</TABLE>)",
        R"(<SPAN ID="tabsSpan" NAME="tabsSpan" CLASS="tabs"></SPAN>)",
    };
    lines.insert(lines.end(), rest.begin(), rest.end());

    const std::string page = BuildPageText(startNonSelected(), startSelected(), {"Home", "News"});
    EXPECT_EQ(page, crlfLines(lines));
    // 85 breaks: 40 style lines, 27 script lines (13 plus 7 for each of two titles), one blank, 16
    // table lines and the content line.
    EXPECT_EQ(countLines(page), 85u);
    EXPECT_EQ(page.size(), 2165u);
}

// With no titles: 40 + 13 + 1 + 4 + 1 gives 59 lines. The checks confirm the joins between blocks:
// no blank line after </STYLE>, one after </SCRIPT>, and the content line last.
TEST(PageText, NoTitlesGiveFiftyNineLines)
{
    const std::string page = BuildPageText(startNonSelected(), startSelected(), {});
    EXPECT_EQ(countLines(page), 59u);
    EXPECT_EQ(page.size(), 1245u);
    EXPECT_NE(page.find("</STYLE>\r\n<SCRIPT "), std::string::npos);
    EXPECT_NE(page.find("</SCRIPT>\r\n\r\n<TABLE "), std::string::npos);
    EXPECT_TRUE(page.ends_with("</TABLE>\r\n<SPAN ID=\"tabsSpan\" NAME=\"tabsSpan\" CLASS=\"tabs\"></SPAN>\r\n"));
}

// Values holding breaks and NULs: the page equals the literal assembly of the
// pieces (split and join the block, join, split and join the whole), with
// NULs taken out of the values beforehand so nothing after one is lost.
std::string stripNul(std::string text)
{
    std::erase(text, '\0');
    return text;
}

std::string assembleLiterally(TabStyle nonSelected, TabStyle selected, std::vector<std::string> titles)
{
    // The styles arrive by value, so stripping their NULs leaves the caller's copies untouched.
    for (TabStyle *style : {&nonSelected, &selected}) {
        style->FontName = stripNul(style->FontName);
        style->FontSizeText = stripNul(style->FontSizeText);
    }
    for (auto &title : titles)
        title = stripNul(title);
    const TabBlocks blocks = BuildTabBlocks(titles);
    const std::string joined = oracle::NormalizeLines(BuildStyleBlock(nonSelected, selected)) + blocks.script + "\r\n" +
                               blocks.tabRow + std::string(kContentAreaLine);
    return oracle::NormalizeLines(joined);
}

// The page writer counts LF, CR and CRLF each as one break, and LF followed by CR as two. NULs
// vanish first, so A, CR, NUL, LF, B gives one break. A break in the size text comes before px,
// since px is added after the raw value. A title holding </A> lands unescaped ahead of the real
// closing tag.
TEST(PageText, BreaksInValuesBecomeCrLfAndNulsAreDropped)
{
    using namespace std::string_literals;
    struct Case {
        std::string fontName, sizeText, title;
        std::string_view expectedPiece;
    };
    const Case cases[] = {
        {"A\nB", "12", "t", "  font-family      : \"A\r\nB\";\r\n"},
        {"A\rB", "12", "t", "  font-family      : \"A\r\nB\";\r\n"},
        {"A\r\nB", "12", "t", "  font-family      : \"A\r\nB\";\r\n"},
        {"A\n\rB", "12", "t", "  font-family      : \"A\r\n\r\nB\";\r\n"},
        {"Ari\0al"s, "1\0002"s, "t", "  font-family      : \"Arial\";\r\n  font-size        : 12px;\r\n"},
        {"A\r\0\nB"s, "12", "t", "  font-family      : \"A\r\nB\";\r\n"},
        {"Arial", "12\n", "t", "  font-size        : 12\r\npx;\r\n"},
        {"Arial", "12", "x\0y</A>"s, "\">xy</A></A>\r\n"},
        {"Arial", "12", "\n", "activeTab(0);\">\r\n</A>\r\n"},
        {"Arial", "12", "\r", "activeTab(0);\">\r\n</A>\r\n"},
        {"Arial", "12", "\0"s, "activeTab(0);\"></A>\r\n"},
        {"Arial", "12", "a\r\r\nb\n\nc", "activeTab(0);\">a\r\n\r\nb\r\n\r\nc</A>\r\n"},
    };
    // Each case changes only the non-selected style and the first title. The page must match the
    // literal assembly and still end with the content-area line.
    for (const auto &c : cases) {
        TabStyle style = startNonSelected();
        style.FontName = c.fontName;
        style.FontSizeText = c.sizeText;
        const std::vector<std::string> titles = {c.title, "next"};
        const std::string page = BuildPageText(style, startSelected(), titles);
        EXPECT_NE(page.find(c.expectedPiece), std::string::npos) << c.expectedPiece;
        EXPECT_EQ(page, assembleLiterally(style, startSelected(), titles)) << c.expectedPiece;
        EXPECT_TRUE(page.ends_with("</SPAN>\r\n"));
    }
}

// The value named is the one that puts a second "</style" (any case) into
// the page written in that markup, NULs dropped; the accessible page
// escapes the family, so only its size can.
TEST(PageMarkup, NamesTheValueThatWouldEndTheStylesheet)
{
    using namespace std::string_literals;
    using V = StyleEndingValue;
    struct Case {
        std::string fontName, sizeText;
        V classic, accessible;
    };
    // A match needs "</style" written without a gap. "</styl" in the family and "e" in the size do
    // not join across values, and a space inside the tag breaks the match. The accessible markup
    // only ever names the size, since it escapes the family.
    const Case cases[] = {
        {"MS Sans Serif", "12", V::None, V::None},
        {"</style><script>", "12", V::FontName, V::None},
        {"a</StYlE", "12", V::FontName, V::None},
        {"<</style", "12", V::FontName, V::None},
        {"</sty\0le"s, "12", V::FontName, V::None},
        {"</styl", "e", V::None, V::None},
        {"</ style", "< /style", V::None, V::None},
        {"Arial", "1</style>", V::FontSizeText, V::FontSizeText},
        {"Arial", "<\0/STYLE"s, V::FontSizeText, V::FontSizeText},
    };
    // Lowercases ASCII letters only, then counts each "</style" by searching again one byte after
    // each hit. The page's own closing tag gives one, so a value that closes the stylesheet early
    // makes two.
    const auto styleEnds = [](std::string page) {
        std::transform(page.begin(), page.end(), page.begin(), [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
        std::size_t count = 0;
        for (std::size_t at = page.find("</style"); at != std::string::npos; at = page.find("</style", at + 1))
            ++count;
        return count;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fontName + " / " + c.sizeText);
        TabStyle style = startNonSelected();
        style.FontName = c.fontName;
        style.FontSizeText = c.sizeText;
        // Each case is judged in both markups, each against its own expected value.
        for (const auto &[markup, expected] : {std::pair{PageMarkup::Classic, c.classic}, {PageMarkup::Accessible, c.accessible}}) {
            EXPECT_EQ(ValueEndingStylesheet(markup, style), expected);
            EXPECT_EQ(styleEnds(BuildPageInMarkup(markup, style, startSelected(), {"Home"})), expected == V::None ? 1u : 2u);
        }
    }
}

}  // namespace
}  // namespace velliton
