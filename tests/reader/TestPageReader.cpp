/*
 * Tests that read a generated tabs page back out of an HTML document and write it out again. Pages
 * are built in classic or accessible markup, either from a PageInput or directly with
 * BuildPageInMarkup, and then read with ReadPageText. The tests check the ReadPage fields (markup,
 * place, styles, titles, contents, options). They then rebuild the page with SpliceFragment, or
 * save it through EditFragment, and compare bytes. The detail:: tests check the memory estimate,
 * the budget and the nesting limits that stop a read before or during parsing. The HandEdit and
 * Reworked tables describe edits made to a built page, together with the names a structural save
 * must report for the bytes it drops.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "document/FragmentEdit.h"
#include "document/SpliceFragment.h"
#include "page/AccessiblePage.h"
#include "page/PageMarkup.h"
#include "tests/support/PanelContentPrinter.h"
#include "page/PageText.h"
#include "page/Sha256.h"
#include "reader/NestingScan.h"
#include "reader/PageReader.h"
#include "reader/TreeMemory.h"
#include "tests/page/PageFixtures.h"

namespace velliton {
namespace {

using test::startNonSelected;
using test::startSelected;

// The defaults are classic markup, the start styles, the two titles "Home" and "News", default
// options and no panel contents. The helpers below each change one field of these defaults.
struct PageInput {
    PageMarkup markup = PageMarkup::Classic;
    TabStyle nonSelected = startNonSelected();
    TabStyle selected = startSelected();
    std::vector<std::string> titles = {"Home", "News"};
    AccessibleOptions options;
    PanelContents contents;

    // The built page ends in CR LF outside the fragment. The round-trip test expects the read
    // place to span the page minus its last two bytes, so many tests cut those two bytes off
    // before embedding or comparing.
    std::string build() const { return BuildPageInMarkup(markup, nonSelected, selected, titles, options, contents); }
};

// The page built again from what was read, put in the document's place.
std::string writeBack(std::string_view document, const ReadPage &read)
{
    // For a page read on its own, the result equals the page only if the reader recovered every
    // value the writer used. This makes it the round-trip check used throughout.
    return SpliceFragment(document, read.place,
                          BuildPageInMarkup(read.markup, read.nonSelected.style, read.selected.style, read.titles, read.options, read.contents));
}

// Only the first occurrence is replaced. When `from` is absent, a non-fatal gtest failure names it
// and the text comes back unchanged, so an edit table that no longer matches the built page fails
// visibly instead of testing an unedited page.
std::string replaced(std::string text, std::string_view from, std::string_view to)
{
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

// Every CR is dropped, not only those before an LF. For example, "a\r\nb\rc" becomes "a\nbc". The
// tests use it to turn a CR LF page into the same page with LF line ends.
std::string withLf(std::string text)
{
    std::string out;
    for (const char c : text)
        if (c != '\r')
            out += c;
    return out;
}

// Memory is reserved up front because some tests build megabytes this way. For example, 1,000,000
// copies of "<div>" give 5,000,000 bytes.
std::string repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// styled, titled and filled each start from a default PageInput and change one field. accessible
// and accessibleWith take an input and switch its markup, so calls nest, as in
// accessible(styled(a, b)).
PageInput styled(const TabStyle &nonSelected, const TabStyle &selected)
{
    PageInput input;
    input.nonSelected = nonSelected;
    input.selected = selected;
    return input;
}

PageInput titled(std::vector<std::string> titles)
{
    PageInput input;
    input.titles = std::move(titles);
    return input;
}

PageInput filled(PanelContents contents)
{
    PageInput input;
    input.contents = std::move(contents);
    return input;
}

PageInput accessible(PageInput input)
{
    input.markup = PageMarkup::Accessible;
    return input;
}

// With the input left at its default, this gives the default page in accessible markup with the
// given options.
PageInput accessibleWith(AccessibleOptions options, PageInput input = {})
{
    input.markup = PageMarkup::Accessible;
    input.options = std::move(options);
    return input;
}

// Every page this version writes reads back to its own values, and writing
// those again gives the same bytes.
TEST(PageReader, EveryPageReadsBackAndWritesTheSameBytes)
{
    // The case names give the flag order. "bold only" sets only the first flag and "italic only"
    // sets only the third, so the middle flag is neither of these.
    const TabStyle custom{0x00123456, "Arial", "14", 0x00FEDCBA, true, true, true};
    // Written as the scheme's colour of the element at the time of writing.
    const TabStyle system{SystemColor(15), "Arial", "12", SystemColor(8), false, false, false};
    // The size is kept as text. The reader has to give back "$C", "012", an empty size and " 12 "
    // exactly as written, not as a number.
    const TabStyle missingFont{0x00F0CAA6, "Nowhere Sans Ж", "$C", 0x00FFFFFF, false, true, false};
    const TabStyle oddSizes{0x00F0CAA6, "MS Sans Serif", "012", 0x00FFFFFF, true, false, false};
    const TabStyle blankSize{0x00F0CAA6, "MS Sans Serif", "", 0x00FFFFFF, false, false, true};
    const TabStyle spacedSize{0x00F0CAA6, " Spaced ", " 12 ", 0x00FFFFFF, false, false, false};
    const TabStyle quotedFont{0x00F0CAA6, "Font \"Q\" Name", "1.5", 0x00FFFFFF, false, false, false};
    // This builds the titles "Tab 0" to "Tab 11".
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back("Tab " + std::to_string(i));

    struct Case {
        const char *name;
        PageInput input;
    };
    // Each row is built and read in classic markup first. Most rows are then copied below in
    // accessible markup.
    std::vector<Case> cases = {
        {"start styles", {}},
        {"custom colours and every flag", styled(custom, custom)},
        {"system colours", styled(system, startSelected())},
        {"a family this machine lacks, size $C", styled(missingFont, startSelected())},
        {"size 012 and bold only", styled(startNonSelected(), oddSizes)},
        {"empty size and italic only", styled(blankSize, startSelected())},
        {"blanks around font and size", styled(startNonSelected(), spacedSize)},
        {"quotes in the font name", styled(quotedFont, startSelected())},
        {"no titles", titled({})},
        {"one title", titled({"Only"})},
        {"twelve titles", titled(twelve)},
        {"non-ASCII and invalid UTF-8 titles", titled({"Grüße", "日本\xe6\x97", "\xff\xfe bytes"})},
        {"titles with balanced markup and references", titled({"<b>A&amp;B</b>", "<span class=\"x\">&lt;i&gt;</span>", ""})},
        {"a title with a line break", titled({"two\r\nlines"})},
        {"user content in the script", filled({"'<p>It\\'s <b>mine</b>; all of it</p>'", std::nullopt})},
        {"a content held by a later tab", filled({std::nullopt, "\"<i>second</i>\" + ' tab'"})},
    };
    // The row count is taken before the loop, so the accessible copies pushed inside it are not
    // copied again.
    const std::size_t classicRows = cases.size();
    for (std::size_t i = 0; i < classicRows; ++i) {
        // These two rows give their contents as script string literals, which is how the classic
        // page holds panel contents. The accessible page holds contents as markup, so its own
        // content rows are added separately.
        if (std::string(cases[i].name).starts_with("user content") || std::string(cases[i].name).starts_with("a content"))
            continue;
        cases.push_back({cases[i].name, accessible(cases[i].input)});
    }
    // The accessible panel keeps the content's CR LF line breaks and markup as they stand.
    cases.push_back({"accessible panel markup",
                     accessible(filled({"<p>Mine</p>\r\n<ul>\r\n<li>one</li>\r\n</ul>", std::nullopt}))});
    cases.push_back({"accessible, content only in the second panel", accessible(filled({std::nullopt, "Plain text"}))});
    // Every family the accessible page escapes reads back as the name.
    const struct {
        const char *name;
        const char *family;
    } families[] = {
        {"a family of quotes and backslashes", "Times \"New\" \\Roman\\"},
        {"a family that would end the stylesheet", "</style><script>alert(1)</script>"},
        {"a family with line breaks", "A\r\nB\rC\n"},
        {"a family whose escapes stand before hex digits and blanks", "\\Bad\" 2<Cafe"},
        {"a family of CSS punctuation", "a;b}{c} /* d */ 'e'"},
    };
    // The non-selected style takes the family and the selected style takes the family followed by
    // " 2". Both rule sets then carry a distinct escaped value, and both must read back.
    for (const auto &f : families) {
        TabStyle named = startNonSelected();
        named.FontName = f.family;
        TabStyle selected = startSelected();
        selected.FontName = std::string(f.family) + " 2";
        cases.push_back({f.name, accessible(styled(named, selected))});
    }
    // Unlike "a</A></TD>b", which the bad-document test refuses, this title leaves its cell closed
    // and is expected to read back.
    cases.push_back({"a classic title holding </A>", titled({"x</A>y", "News"})});
    using H = TabHistory;
    using N = NarrowRow;
    using O = TabOrientation;
    // Case and markup differences, an empty title, a reference and a repeat all test titles whose
    // ids repeat or come out empty. The reader must still read every title back as written.
    const std::vector<std::string> sameSlugs = {"News", "news", "<b>NEWS</b>", "", "&amp;", "News 2"};
    // The options are given in the order history, narrow row, orientation, id prefix.
    cases.push_back({"history push", accessibleWith({H::Push, N::Wrap, O::Horizontal, ""})});
    cases.push_back({"history none", accessibleWith({H::None, N::Wrap, O::Horizontal, ""})});
    cases.push_back({"a row that scrolls", accessibleWith({H::Replace, N::Scroll, O::Horizontal, ""})});
    cases.push_back({"vertical tabs", accessibleWith({H::Replace, N::Wrap, O::Vertical, ""})});
    cases.push_back({"an id prefix", accessibleWith({H::Replace, N::Wrap, O::Horizontal, "site-"})});
    cases.push_back({"every option at once", accessibleWith({H::Push, N::Scroll, O::Horizontal, "A_1-"}, filled({"<p>x</p>", std::nullopt}))});
    cases.push_back({"vertical, none, a prefix and twelve titles", accessibleWith({H::None, N::Wrap, O::Vertical, "t"}, titled(twelve))});
    cases.push_back({"titles whose ids repeat or are empty", accessibleWith({}, titled(sameSlugs))});
    cases.push_back({"repeating ids behind a prefix", accessibleWith({H::Replace, N::Wrap, O::Horizontal, "news-"}, titled(sameSlugs))});
    cases.push_back({"a prefix and no titles", accessibleWith({H::Push, N::Wrap, O::Horizontal, "p-"}, titled({}))});

    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.input.markup == PageMarkup::Accessible ? " (accessible)" : " (classic)"));
        const std::string page = c.input.build();
        const PageReadResult result = ReadPageText(page);
        ASSERT_TRUE(result.page) << result.error;
        const ReadPage &read = *result.page;
        EXPECT_EQ(read.markup, c.input.markup);
        EXPECT_EQ(read.fragmentCount, 1u);
        // The fragment starts at offset 0 and covers all but the final CR LF, and that CR LF is
        // recorded as the page's line end.
        EXPECT_EQ(read.place, (FragmentPlace{0, page.size() - 2, "\r\n"}));

        // The expected style holds colours after ColorToRGB, so system colours compare as the RGB
        // the page was written with. The text fields are checked against ColorToHtml of the colour
        // as given.
        TabStyle nonSelected = c.input.nonSelected;
        nonSelected.BackgroundColor = ColorToRGB(nonSelected.BackgroundColor);
        nonSelected.FontColor = ColorToRGB(nonSelected.FontColor);
        TabStyle selected = c.input.selected;
        selected.BackgroundColor = ColorToRGB(selected.BackgroundColor);
        selected.FontColor = ColorToRGB(selected.FontColor);
        EXPECT_EQ(read.nonSelected.style, nonSelected);
        EXPECT_EQ(read.selected.style, selected);
        EXPECT_EQ(read.nonSelected.backgroundText, ColorToHtml(c.input.nonSelected.BackgroundColor));
        EXPECT_EQ(read.selected.fontColorText, ColorToHtml(c.input.selected.FontColor));
        EXPECT_EQ(read.titles, c.input.titles);
        PanelContents contents = c.input.contents;
        // Titles without given content read back as nullopt. For example, the default input has no
        // contents, so two titles expect {nullopt, nullopt}, and "no titles" expects an empty
        // list.
        contents.resize(c.input.titles.size());
        EXPECT_EQ(read.contents, contents);
        // A vertical page has no narrow row, and a page without panels shows
        // no prefix; neither changes a byte.
        AccessibleOptions options = c.input.markup == PageMarkup::Accessible ? c.input.options : AccessibleOptions{};
        if (options.orientation == TabOrientation::Vertical)
            options.narrow = NarrowRow::Wrap;
        if (c.input.titles.empty())
            options.idPrefix.clear();
        EXPECT_EQ(read.options, options);

        // The last check rebuilds the page from what was read and requires every byte of the page
        // back.
        EXPECT_EQ(writeBack(page, read), page);
    }
}

// A family escaped by hand, or written by an earlier version as it stood,
// reads as a browser reads the CSS string; writing it again gives the form
// this version writes, which reads back the same.
TEST(PageReader, AccessibleFamiliesReadAsBrowsersReadThem)
{
    // Only the non-selected rule set's family declaration is rewritten. The first match of the
    // start family is that rule set's, as the check that the selected style stays at the start
    // style shows.
    const std::string access = accessible({}).build();
    struct Case {
        const char *written;
        std::string family;
    };
    // The rows follow CSS string rules. A hex escape ends at one blank, which it consumes ("\4D
    // S"), or after six digits ("\00004D"). CR LF counts as that one blank. In "Caf\E9  Noir" the
    // first blank is consumed and the second stays. "\0", a surrogate and a code point above the
    // maximum each become the replacement character. A backslash before a line break joins the
    // lines. The last two rows are the unescaped forms earlier versions wrote.
    const Case cases[] = {
        {R"("MS\ Sans\ Serif")", "MS Sans Serif"},
        {R"("\4D S Sans Serif")", "MS Sans Serif"},
        {R"("\00004DS Sans Serif")", "MS Sans Serif"},
        {"\"\\4d\r\nS Sans Serif\"", "MS Sans Serif"},
        {R"('MS Sans Serif')", "MS Sans Serif"},
        {R"("Caf\E9  Noir")", "Caf\xc3\xa9 Noir"},
        {R"("\1F600 \7FF\800 ")", "\xf0\x9f\x98\x80\xdf\xbf\xe0\xa0\x80"},
        {R"("\"Q\" \'s\\")", "\"Q\" 's\\"},
        {R"("\0 \D800 \110000 x")", "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdx"},
        {"\"a\\\r\nb\"", "ab"},
        {R"("\3c /style")", "</style"},
        // As earlier versions wrote them, with no escapes.
        {R"("Times "New" Roman")", "Times \"New\" Roman"},
        {"\"A\r\nB\"", "A\r\nB"},
    };
    // Reading is checked twice over. The first write-back gives this version's escaped form,
    // reading that gives the same family, and writing it again changes no byte.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        const std::string page =
            replaced(access, "  font-family     : \"MS Sans Serif\";", std::string("  font-family     : ") + c.written + ";");
        const PageReadResult result = ReadPageText(page);
        ASSERT_TRUE(result.page) << result.error;
        EXPECT_EQ(result.page->nonSelected.style.FontName, c.family);
        EXPECT_EQ(result.page->selected.style, startSelected());

        const std::string again = writeBack(page, *result.page);
        const PageReadResult reread = ReadPageText(again);
        ASSERT_TRUE(reread.page) << reread.error;
        EXPECT_EQ(reread.page->nonSelected.style.FontName, c.family);
        EXPECT_EQ(writeBack(again, *reread.page), again);
    }
}

// A font name is read as CSS reads a font-family value: the accessible page
// writes a list or a generic keyword family by family, keywords as given and
// without quotes, names quoted; a single name as before, whole. The classic
// page writes every font name whole, in quotes. Both read back the same.
TEST(PageReader, FamilyListsAndGenericsAreWrittenAsCssReadsThem)
{
    // accessibleValue is what the accessible page must write. readBack is the font name it reads,
    // which can differ from the input once a list is normalised.
    struct Case {
        const char *fontName;
        const char *accessibleValue;  // between "font-family     : " and ";"
        const char *readBack;         // the accessible page's font name read
    };
    // The rows show the normalisation. "system-ui,sans-serif" gains a blank after the comma, and
    // runs of blanks or tabs inside a name become one blank. Quotes turn a keyword into a family
    // name. Text that is no list CSS reads, such as "Arial," or ", serif", is written whole as one
    // quoted name, with its own quotes escaped as \22.
    const Case cases[] = {
        {"MS Sans Serif", R"("MS Sans Serif")", "MS Sans Serif"},
        {"sans-serif", "sans-serif", "sans-serif"},
        {"SANS-Serif", "SANS-Serif", "SANS-Serif"},
        {"system-ui, sans-serif", "system-ui, sans-serif", "system-ui, sans-serif"},
        {"system-ui,sans-serif", "system-ui, sans-serif", "system-ui, sans-serif"},
        {"Arial, Helvetica, sans-serif", R"("Arial", "Helvetica", sans-serif)", "Arial, Helvetica, sans-serif"},
        {"Times  New\tRoman ,  monospace", R"("Times New Roman", monospace)", "Times New Roman, monospace"},
        {"serif, \"ui-serif\", math", R"(serif, "ui-serif", math)", "serif, \"ui-serif\", math"},
        {"cursive, fantasy, ui-sans-serif, ui-monospace, ui-rounded",
         "cursive, fantasy, ui-sans-serif, ui-monospace, ui-rounded",
         "cursive, fantasy, ui-sans-serif, ui-monospace, ui-rounded"},
        // A comma inside quotes belongs to the name.
        {"\"Foo, Bar\", serif", R"("Foo, Bar", serif)", "\"Foo, Bar\", serif"},
        {"'Foo, Bar'", R"("Foo, Bar")", "\"Foo, Bar\""},
        // Quotes make a keyword a family of that name.
        {"\"serif\"", R"("serif")", "\"serif\""},
        {"'Odd \\\"Q\\\" \\\\', cursive", R"("Odd \22 Q\22  \5C ", cursive)", "\"Odd \\\"Q\\\" \\\\\", cursive"},
        {"Caf\\E9, serif", "\"Caf\xc3\xa9\", serif", "Caf\xc3\xa9, serif"},
        {"A</style>, fantasy", R"("A\3C /style>", fantasy)", "A</style>, fantasy"},
        // Names that are no generic keyword, and no list CSS reads, are one
        // family written whole, as before: their quotes are their own.
        {"serifs", R"("serifs")", "serifs"},
        {"sans serif", R"("sans serif")", "sans serif"},
        {"\"Arial\"", R"("\22 Arial\22 ")", "\"Arial\""},
        {"\"\\\"serif\\\"\"", R"("\22 serif\22 ")", "\"\\\"serif\\\"\""},
        {"Arial,", R"("Arial,")", "Arial,"},
        {"Arial, , serif", R"("Arial, , serif")", "Arial, , serif"},
        {", serif", R"(", serif")", ", serif"},
        {"\"Foo\" Bar, serif", R"("\22 Foo\22  Bar, serif")", "\"Foo\" Bar, serif"},
        {"'unclosed, serif", R"("'unclosed, serif")", "'unclosed, serif"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fontName);
        TabStyle nonSelected = startNonSelected();
        nonSelected.FontName = c.fontName;
        const PageInput input = accessible(styled(nonSelected, startSelected()));
        const std::string page = input.build();
        // The search includes the CR LF on both sides, so the value must be the whole declaration
        // line, not a prefix of it. The accessible page aligns the colon with five blanks after
        // "font-family".
        EXPECT_NE(page.find(std::string("\r\n  font-family     : ") + c.accessibleValue + ";\r\n"), std::string::npos);
        const PageReadResult result = ReadPageText(page);
        ASSERT_TRUE(result.page) << result.error;
        EXPECT_EQ(result.page->nonSelected.style.FontName, c.readBack);
        EXPECT_EQ(result.page->selected.style, startSelected());
        EXPECT_EQ(writeBack(page, *result.page), page);

        // The classic page writes a name's own quotes as they stand, which
        // CSS cannot read as one string.
        PageInput classic = styled(nonSelected, startSelected());
        // The classic page writes the name inside quotes as it stands. A name holding a quote, or
        // one that ValueEndingStylesheet says would end the stylesheet (such as "A</style>,
        // fantasy"), cannot be checked that way and is skipped.
        if (ValueEndingStylesheet(PageMarkup::Classic, classic.nonSelected) != StyleEndingValue::None ||
            std::string_view(c.fontName).find('"') != std::string_view::npos)
            continue;
        const std::string classicPage = classic.build();
        // The classic page aligns the colon with six blanks, one more than the accessible page.
        EXPECT_NE(classicPage.find(std::string("\r\n  font-family      : \"") + c.fontName + "\";\r\n"),
                  std::string::npos);
        const PageReadResult classicRead = ReadPageText(classicPage);
        ASSERT_TRUE(classicRead.page) << classicRead.error;
        EXPECT_EQ(classicRead.page->nonSelected.style.FontName, c.fontName);
        EXPECT_EQ(writeBack(classicPage, *classicRead.page), classicPage);
    }

    // The start styles' family is written as it always was, and a family
    // written by hand as a list of names without quotes reads as that list.
    EXPECT_NE(accessible({}).build().find("\r\n  font-family     : \"MS Sans Serif\";\r\n"), std::string::npos);
    // The hand-written list mixes an unquoted name, a single-quoted name, irregular blanks and a
    // keyword in capitals. It reads as "Georgia, Times New Roman, SERIF", and writing it back
    // quotes the names and leaves the keyword bare, in the case it was given.
    const std::string handWritten = replaced(accessible({}).build(), "  font-family     : \"MS Sans Serif\";",
                                             "  font-family     : Georgia,'Times New Roman' , SERIF;");
    const PageReadResult read = ReadPageText(handWritten);
    ASSERT_TRUE(read.page) << read.error;
    EXPECT_EQ(read.page->nonSelected.style.FontName, "Georgia, Times New Roman, SERIF");
    EXPECT_NE(writeBack(handWritten, *read.page).find("\r\n  font-family     : \"Georgia\", \"Times New Roman\", SERIF;\r\n"),
              std::string::npos);
}

// Content given for a panel stands where its placeholder stood, byte for
// byte (outside the page's line rules), as a string literal in the classic
// page; the other panels keep theirs.
TEST(PanelContents, TakeThePlaceholdersPlace)
{
    // placeholder is the text to replace in the plain page, and written is what the content must
    // become there.
    struct Case {
        PageMarkup markup;
        std::string placeholder;
        std::string content;
        std::string written;
    };
    // In the classic row the content becomes a script literal, with "<" written as \x3C and the
    // newline as \n. In the accessible row the bytes stand unchanged, CR and NUL included, which
    // is why the explicit length of 12 is needed to keep the NUL.
    const Case cases[] = {
        {PageMarkup::Classic, "'Enter your text to this Tab (0)'", "<p>a\nb</p>", "'\\x3Cp>a\\nb\\x3C/p>'"},
        {PageMarkup::Accessible, "Enter your text to this Tab (0)", std::string("<p>a\rb\0</p>", 12),
         std::string("<p>a\rb\0</p>", 12)},
    };
    for (const auto &c : cases) {
        const std::vector<std::string> titles = {"A", "B"};
        const std::string plain = BuildPageInMarkup(c.markup, startNonSelected(), startSelected(), titles);
        EXPECT_EQ(BuildPageInMarkup(c.markup, startNonSelected(), startSelected(), titles, {}, {c.content}),
                  replaced(plain, c.placeholder, c.written));
        // A content for a third panel of a two-title page leaves no trace, and nullopt entries
        // keep their placeholders, so the page equals the plain one.
        EXPECT_EQ(BuildPageInMarkup(c.markup, startNonSelected(), startSelected(), titles, {}, {std::nullopt, std::nullopt, "x"}),
                  plain);
    }
}

// A placeholder is the page's, not the user's: a tab that moves gets the
// placeholder of its new place.
TEST(PageReader, PlaceholdersAreNotContent)
{
    // In both markups, a page read straight from the writer gives no content for either panel,
    // because the placeholders count as the page's own text.
    for (const auto markup : {PageMarkup::Classic, PageMarkup::Accessible}) {
        const std::string page = BuildPageInMarkup(markup, startNonSelected(), startSelected(), {"A", "B"});
        const PageReadResult result = ReadPageText(page);
        ASSERT_TRUE(result.page) << result.error;
        EXPECT_EQ(result.page->contents, (PanelContents{std::nullopt, std::nullopt}));
    }
}

// A page inside the user's own document, edited the way authors and HTML
// editors do: every byte outside the fragment is kept, the new fragment
// takes the old one's line ends, and what the user wrote stays.
TEST(PageReader, EditedAndEmbeddedPagesKeepEveryByteAroundTheFragment)
{
    // fragmentOf, accessOf and optionedOf are built pages without their final CR LF. These are the
    // fragments embedded in each host below.
    const std::string classic = PageInput{}.build();
    const std::string access = accessible({}).build();
    const std::string fragmentOf = classic.substr(0, classic.size() - 2);
    const AccessibleOptions pushed{TabHistory::Push, NarrowRow::Scroll, TabOrientation::Horizontal, "site-"};
    const std::string optioned = accessibleWith(pushed).build();
    const std::string accessOf = access.substr(0, access.size() - 2);
    const std::string optionedOf = optioned.substr(0, optioned.size() - 2);
    // reprefixed is what the hand-renamed ids in the last row must read as: the pushed options
    // with the id prefix "web_".
    AccessibleOptions reprefixed = pushed;
    reprefixed.idPrefix = "web_";

    struct Case {
        const char *name;
        std::string before;
        std::string fragment;
        std::string after;
        std::string expectedLineEnd;
        PanelContents expectedContents;
        AccessibleOptions expectedOptions;
    };
    // A nesting depth of 100 from the host stays well below the 512-deep limit the bad-document
    // test checks.
    const std::string nested = repeated("<div>", 100);
    // In "two fragments" a classic page comes first and an accessible one after it. The expected
    // place is the first page's, and fragmentCount reports 2. In the last row both ids are renamed
    // consistently, so the reader takes "web_" as the prefix. The bad-document test refuses a page
    // where only one id is changed.
    const Case cases[] = {
        {"alone, text after it", "", fragmentOf, "\r\n<p>after</p>\r\n", "\r\n", {std::nullopt, std::nullopt}, {}},
        {"CR LF host", "<!DOCTYPE html>\r\n<html><head><title>Site</title></head>\r\n<body>\r\n<h1>Hi</h1>\r\n", fragmentOf,
         "\r\n<p>Bye</p>\r\n</body></html>\r\n", "\r\n", {std::nullopt, std::nullopt}, {}},
        {"LF host", "<html>\n<body>\n", withLf(fragmentOf), "\n</body>\n</html>\n", "\n", {std::nullopt, std::nullopt}, {}},
        {"deep in the host's own nesting", "<html><body>" + nested, fragmentOf, repeated("</div>", 100) + "</body></html>",
         "\r\n", {std::nullopt, std::nullopt}, {}},
        {"user content in the script", "<body>\r\n",
         replaced(fragmentOf, "'Enter your text to this Tab (1)'", "'<p>News <b>today</b></p>'"), "\r\n</body>", "\r\n",
         {std::nullopt, "<p>News <b>today</b></p>"}, {}},
        {"re-quoted and re-ordered attributes", "<body>",
         replaced(replaced(replaced(fragmentOf, "<TD CLASS=\"nonSelected\" ID=\"tdTabs1\" NAME=\"tdTabs1\"",
                                    "<td name='tdTabs1' id=tdTabs1 class=nonSelected"),
                           "<SPAN ID=\"tabsSpan\" NAME=\"tabsSpan\" CLASS=\"tabs\">", "<span class='tabs' id='tabsSpan'>"),
                  "</SPAN>", "</span>"),
         "</body>", "\r\n", {std::nullopt, std::nullopt}, {}},
        {"blank lines and indentation changed", "<div>\r\n",
         replaced(replaced(replaced(fragmentOf, "</SCRIPT>\r\n\r\n<TABLE", "</SCRIPT>\r\n\r\n\r\n    <TABLE"),
                           "\r\n  <A CLASS", "\r\n\t\t<A CLASS"),
                  "  font-size        : 12px;", "      font-size:12px;"),
         "\r\n</div>\r\n", "\r\n", {std::nullopt, std::nullopt}, {}},
        {"accessible, LF host", "<main>\n", withLf(access.substr(0, access.size() - 2)), "\n</main>\n", "\n",
         {std::nullopt, std::nullopt}, {}},
        {"accessible, user markup in a panel", "<section>\r\n",
         replaced(access.substr(0, access.size() - 2), "Enter your text to this Tab (0)",
                  "<h2>Home</h2>\r\n<p>Welcome, <a href=\"/x\">friend</a>.</p>"),
         "\r\n</section>", "\r\n", {"<h2>Home</h2>\r\n<p>Welcome, <a href=\"/x\">friend</a>.</p>", std::nullopt}, {}},
        {"accessible, re-quoted and re-ordered attributes", "",
         replaced(access.substr(0, access.size() - 2),
                  "<div class=\"tabs-tab\" role=\"tab\" aria-selected=\"false\" tabindex=\"-1\">",
                  "<div tabindex='-1' role=tab aria-selected='false' class='tabs-tab'>"),
         "\r\n", "\r\n", {std::nullopt, std::nullopt}, {}},
        {"two fragments", "<body>\r\n", fragmentOf, "\r\n<hr>\r\n" + access + "</body>\r\n", "\r\n",
         {std::nullopt, std::nullopt}, {}},
        {"comments in the rule sets", "",
         replaced(replaced(fragmentOf, "  font-family      : \"MS Sans Serif\";",
                           "  font-family      : /* the site's; */ \"MS Sans Serif\" /* was \"Arial\"; } */;"),
                  "  cursor           : hand;", "  /* } */ cursor /* : */ : hand;"),
         "\r\n", "\r\n", {std::nullopt, std::nullopt}, {}},
        {"accessible, comments in the rule sets", "",
         replaced(replaced(accessOf, "  font-size       : 12px;", "  font-size       : 12px /* or 14px; */;"),
                  "  padding         : 8px;", "  /* room */ padding: /* { */ 8px;"),
         "\r\n", "\r\n", {std::nullopt, std::nullopt}, {}},
        {"accessible with every option, LF host", "<main>\n", withLf(optionedOf), "\n</main>\n", "\n",
         {std::nullopt, std::nullopt}, pushed},
        {"accessible, ids given another prefix by hand", "",
         replaced(replaced(optionedOf, "id=\"site-home\"", "id='web_home'"), "id=\"site-news\"", "id=web_news"), "\r\n",
         "\r\n", {std::nullopt, std::nullopt}, reprefixed},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The host's bytes before and after the fragment must come through the save unchanged.
        const std::string document = c.before + c.fragment + c.after;
        const PageReadResult result = ReadPageText(document);
        ASSERT_TRUE(result.page) << result.error;
        const ReadPage &read = *result.page;
        EXPECT_EQ(read.place, (FragmentPlace{c.before.size(), c.fragment.size(), c.expectedLineEnd}));
        EXPECT_EQ(read.titles, (std::vector<std::string>{"Home", "News"}));
        EXPECT_EQ(read.nonSelected.style, startNonSelected());
        EXPECT_EQ(read.contents, c.expectedContents);
        EXPECT_EQ(read.options, c.expectedOptions);
        EXPECT_EQ(read.fragmentCount, std::string(c.name) == "two fragments" ? 2u : 1u);

        // Only the selected background changes before the page is rebuilt from the read values and
        // spliced in at the read place.
        TabStyle navy = read.selected.style;
        navy.BackgroundColor = 0x00800000;
        std::string page = BuildPageInMarkup(read.markup, read.nonSelected.style, navy, read.titles, read.options, read.contents);
        const std::string saved = SpliceFragment(document, read.place, page);
        ASSERT_TRUE(saved.starts_with(c.before));
        ASSERT_TRUE(saved.ends_with(c.after));
        // The built page's own CR LF end is dropped. In an LF host the splice is expected to give
        // the fragment with LF line ends, as withLf makes it.
        page.resize(page.size() - 2);
        const std::string expectedFragment = c.expectedLineEnd == "\n" ? withLf(page) : page;
        EXPECT_EQ(saved.substr(c.before.size(), saved.size() - c.before.size() - c.after.size()), expectedFragment);

        const PageReadResult again = ReadPageText(saved);
        ASSERT_TRUE(again.page) << again.error;
        // The colour value 0x00800000 must read back as the text "#000080".
        EXPECT_EQ(again.page->selected.backgroundText, "#000080");
        EXPECT_EQ(again.page->contents, c.expectedContents);
        EXPECT_EQ(again.page->place.lineEnd, c.expectedLineEnd);
    }
}

// What cannot be read is refused with what is missing, whatever the bytes;
// the author's own rule sets, declarations and values (an empty error) are
// read over and kept.
TEST(PageReader, BadDocumentsNameWhatIsMissing)
{
    const std::string classic = PageInput{}.build();
    const std::string access = accessible({}).build();
    // 4096 bytes of varied values, none of which form a tabs page.
    std::string binary;
    for (int i = 0; i < 4096; ++i)
        binary += static_cast<char>((i * 7919) % 256);

    struct Case {
        const char *name;
        std::string document;
        std::string error;
    };
    // A non-empty error only needs to appear somewhere in the reader's message. An empty error
    // means the document must read successfully.
    const Case cases[] = {
        {"empty", "", "no tabs page is in the document"},
        {"a page of someone else's", "<html><style>p { color: red; }</style><p>Hi</p></html>",
         "no tabs page is in the document"},
        {"binary bytes", binary, "no tabs page is in the document"},
        {"missing rule set",
         replaced(classic, "A.selected {\r\n  font-weight     : normal;\r\n  text-decoration : none;\r\n"
                           "  font-style      : normal;\r\n  color           : #000000;\r\n}\r\n",
                  ""),
         "the stylesheet has no rule set A.selected"},
        {"missing value", replaced(classic, "  font-size        : 12px;\r\n  cursor           : hand;\r\n  text-align       : center;\r\n  color            : #000000;",
                                   "  cursor           : hand;\r\n  text-align       : center;\r\n  color            : #000000;"),
         "the rule set TD.selected has no font-size"},
        {"colour by name", replaced(classic, "#A6CAF0", "red"),
         "the background-color of TD.nonSelected is unreadable: \"red\""},
        {"weight by number", replaced(classic, "font-weight     : normal", "font-weight     : 700"),
         "the font-weight of A.nonSelected is unreadable: \"700\""},
        {"size in points", replaced(classic, "12px", "12pt"), "the font-size of TD.nonSelected is unreadable: \"12pt\""},
        {"a size holding a semicolon", PageInput(styled(TabStyle{0, "Arial", "px;x", 0, false, false, false}, startSelected())).build(),
         "the rule set TD.nonSelected holds an unreadable declaration: \"xpx\""},
        {"a declaration added by hand", replaced(classic, "  cursor           : hand;", "  cursor: hand; border: 1px solid"),
         ""},
        {"an accessible look given twice", replaced(access, "  font-size       : 12px;", "  font-size: 12px; font-size: 13px;"),
         "holds an unreadable declaration: \"font-size: 13px\""},
        {"a title that closes its cell", PageInput(titled({"a</A></TD>b", "News"})).build(),
         "the tab row holds more than its tabs"},
        {"a title whose markup hides the tabs after it", PageInput(titled({"a<style>", "b", "</style>c"})).build(),
         "the script holds the text of tab 3 but the tab row has 1 tabs"},
        {"a title that opens a cell of its own", PageInput(titled({"a</A>\r\n</TD>\r\n<TD WIDT", "News"})).build(),
         "the cell after tab 1 is not the spacer this version writes"},
        {"a tab cell numbered out of step", replaced(classic, "ID=\"tdTabs1\"", "ID=\"tdTabs7\""),
         "the cell of tab 2 is not numbered 1 (ID=\"tdTabs1\" and ID=\"aTabs1\")"},
        {"a title whose markup takes the spacer's place", PageInput(titled({"Home", "</A>\r\n</TD>\r\n<TD WIDTH=\""})).build(),
         "the cell after tab 2 is not the spacer this version writes"},
        {"no script", replaced(classic, "<SCRIPT", "<NOSCRIPT"), "the tabs' script (SCRIPT) is missing"},
        {"no content area", replaced(classic, "<SPAN ID=\"tabsSpan\" NAME=\"tabsSpan\" CLASS=\"tabs\"></SPAN>", "<P></P>"),
         "the content area (SPAN ID=\"tabsSpan\") is missing"},
        {"cut off in the tab row", classic.substr(0, classic.find("aTabs1\"")), "the content area (SPAN ID=\"tabsSpan\") is missing"},
        {"cut off in the stylesheet", classic.substr(0, 300), "the tabs' stylesheet (STYLE) has no end tag"},
        {"accessible title that closes its tab", BuildAccessiblePageText(startNonSelected(), startSelected(), {"</div>"}),
         "the tabs' script is missing at the end of the tab box"},
        {"accessible, cut off in a panel", access.substr(0, access.find("Tab (1)")), "the tab box (DIV class=\"tabs-802e1f711e36f34b948d75ee51add51e\") is missing"},
        {"a comment inside a value", replaced(classic, "12px;", "12/* or 14 */px;"),
         "the rule set TD.nonSelected holds a comment inside the declaration: \"font-size        : 12/* or 14 */px\""},
        {"an accessible comment inside a value", replaced(access, "#A6CAF0", "#A6/**/CAF0"), "holds a comment inside the declaration"},
        {"an earlier form of the accessible page", "<style>.tabs-8914ab16 > .tabs-row > .tabs-tab { display: table-cell; }</style>",
         "the tabs page is in an earlier form of the accessible markup, which this version does not read"},
        {"a panel id edited by hand", replaced(access, "id=\"news\"", "id=\"latest\""),
         "the panel of tab 2 has the id \"latest\", not the \"news\" its title gives"},
        {"one prefixed id edited by hand", replaced(accessibleWith({TabHistory::Replace, NarrowRow::Wrap, TabOrientation::Horizontal, "site-"}).build(),
                                            "id=\"site-news\"", "id=\"web-news\""),
         "the panel of tab 2 has the id \"web-news\", not the \"site-news\" its title gives"},
        {"a panel without its id", replaced(access, " id=\"home\"", ""), "the panel of tab 1 has no id"},
        {"a history mode the script does not know", replaced(access, "51e\">\r\n<div class=\"tabs-row\"", "51e\" data-history=\"back\">\r\n<div class=\"tabs-row\""),
         "the tab box's data-history is unreadable: \"back\""},
        {"vertical tabs whose row lost its orientation",
         replaced(accessibleWith({TabHistory::Replace, NarrowRow::Wrap, TabOrientation::Vertical, ""}).build(), " aria-orientation=\"vertical\"", ""),
         "the tab row's aria-orientation says horizontal but the stylesheet lays the tabs in a column"},
        {"a fixed value changed by hand", replaced(access, "  border          : 1px solid black;", "  border          : 2px dashed red;"),
         ""},
        {"titles above the panels given a colour of their own",
         replaced(access, "  display         : inline-block;\r\n", "  display         : inline-block;\r\n  color           : red;\r\n"),
         ""},
        {"a rule set added by hand", replaced(access, "@media print {", ".tabs-panel p { margin: 0; }\r\n@media print {"),
         ""},
        {"a rule set taken out of the print block", replaced(access, "  .tabs-802e1f711e36f34b948d75ee51add51e.tabs-on > .tabs-row {\r\n    display         : none;\r\n  }\r\n", ""),
         ""},
        {"a declaration the reader needs deleted", replaced(access, "  font-style      : normal;\r\n", ""),
         "the rule set .tabs-802e1f711e36f34b948d75ee51add51e>.tabs-row>.tabs-tab has no font-style"},
        {"a classic declaration the reader needs deleted", replaced(classic, "  font-style      : normal;\r\n", ""),
         "the rule set A.nonSelected has no font-style"},
        {"a title above a panel edited apart from its tab", replaced(access, "<div class=\"tabs-title\">News</div>", "<div class=\"tabs-title\">Latest</div>"),
         "the title above the panel of tab 2 is not the tab's own title \"News\""},
        {"an element put between the tabs", replaced(access, "tabindex=\"-1\">News</div>", "tabindex=\"-1\">News</div><div class=\"gap\"></div>"),
         "the tab row holds more than its tabs"},
        {"a panel taken out", replaced(access, "<div class=\"tabs-panel\" id=\"news\" role=\"tabpanel\" tabindex=\"0\">\r\nEnter your text to this Tab (1)\r\n</div>\r\n", ""),
         "the tab box has 2 tabs but 1 panels"},
        {"5 MB of nested elements", repeated("<div>", 1'000'000) + classic, "the document nests elements more than 512 deep"},
        {"nesting behind stray end tags", repeated("<div></span>", 600) + classic, "nests elements more than 512 deep"},
        {"nesting the adoption agency keeps", repeated("<b><div></b>", 300) + classic, "nests elements more than 512 deep"},
        {"nesting reopened formatting", repeated("<p><i>x</p>", 3) + repeated("<p><b id=1>x</p>", 1) + "<table><td>"
                                            + repeated("<p><em class=x>y</p><p><u>z</p>", 10) + "</td></table>" + classic,
         ""},
        {"a host stylesheet of unclosed quotes and comments, 1 MB",
         "<style>p { a: " + repeated("\"x/**/x'", 130'000) + "}</style>" + classic, ""},
        // Each rule's body is read once, whatever the number of its selectors.
        {"a host stylesheet of one rule with 20,000 selectors and a 100 KB body",
         "<style>" + repeated("p.x, ", 20'000) + "p {" + repeated(" margin: 0;", 9'000) + "}</style>" + classic, ""},
        {"a tag with many attributes", "<p " + repeated("a ", 300) + ">" + classic, "a tag has more than 256 attributes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PageReadResult result = ReadPageText(c.document);
        if (c.error.empty()) {
            EXPECT_TRUE(result.page) << result.error;
            continue;
        }
        // A refused document must carry no page and an error containing the expected text.
        EXPECT_FALSE(result.page);
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }

    // Cut anywhere, a page gives a result or an error, never both or neither.
    for (const std::string &page : {classic, access}) {
        // Cuts are taken every 61 bytes through both markups. Each cut must give exactly one of a
        // page or an error, including the empty cut at 0.
        for (std::size_t cut = 0; cut < page.size(); cut += 61) {
            const PageReadResult result = ReadPageText(page.substr(0, cut));
            EXPECT_NE(result.page.has_value(), !result.error.empty()) << cut;
        }
    }
}

// A large site page is read in full, its tabs at the end (the parser's time
// grows with the bytes alone: 100 MB of this takes it most of a minute).
TEST(PageReader, ReadsALargeDocument)
{
    const std::string page = PageInput{}.build();
    // 4,000,000 / 52 gives 76,923 copies of a 51-byte line, about 3.9 MB of host text before the
    // page.
    const std::string text = repeated("<p>Some text of the site, &amp; a <b>word</b>.</p>\n", 4'000'000 / 52);
    const std::string document = text + page;
    const PageReadResult result = ReadPageText(document);
    ASSERT_TRUE(result.page) << result.error;
    // The page is found at the very end, so its offset equals the length of the host text.
    EXPECT_EQ(result.page->place.offset, text.size());
    EXPECT_EQ(writeBack(document, *result.page), document);
}

// A tree that would outgrow its memory budget is given up whole, and what
// the parser had built is freed.
TEST(PageReader, RefusesATreeOverItsMemoryBudget)
{
    // 20,000 copies of a 17-byte paragraph give 340,000 bytes before the page. With a 64 MB budget
    // this reads, and with 1 MB it is refused.
    const std::string document = repeated("<p>a <b>b</b></p>", 20'000) + PageInput{}.build();
    EXPECT_TRUE(detail::readPageText(document, std::size_t{64} << 20).page);
    const PageReadResult refused = detail::readPageText(document, std::size_t{1} << 20);
    EXPECT_FALSE(refused.page);
    EXPECT_TRUE(refused.error.starts_with("the document needs more memory to read than is allowed")) << refused.error;

    // Past the quick pass, the parse itself still stops where the budget ends.
    detail::TreeMemory memory(std::size_t{1} << 20);
    // The tree memory itself, with a 1 MB limit, returns no tree. So the limit also holds during
    // the parse, not only in the estimate made before it.
    EXPECT_EQ(memory.parse(document), nullptr);
}

// The quick pass's estimate of the tree's memory is never below what the
// parse takes, and not far above it, for every kind of thing a tree holds.
TEST(PageReader, EstimatesTheTreesMemoryFromAbove)
{
    // There are 2,000 titles, "Tab 0" to "Tab 1999", for the two large-page rows.
    PageInput many = titled({});
    for (int i = 0; i < 2'000; ++i)
        many.titles.push_back("Tab " + std::to_string(i));
    // Where the parser may copy formatting elements, each is counted at every
    // place it could be copied to, so there the estimate may be well above.
    const struct {
        const char *name;
        std::string document;
        // When close is false, the row may be estimated well above its peak, and only the lower
        // bound is checked.
        bool close = true;
    } cases[] = {
        {"nothing", ""},
        {"elements in one parent", repeated("<p>", 20'000)},
        {"elements and their end tags", repeated("<div></div>", 20'000)},
        {"void elements", repeated("<br>", 20'000)},
        {"attributes", repeated("<img a b c d e f g h i j>", 5'000)},
        {"attribute values", repeated("<a href=\"/a/long/address/of/the/site\" class=\"x\">", 5'000)},
        {"runs of text", repeated("<br>x", 20'000)},
        {"comments", repeated("<!---->", 20'000)},
        {"one long text", std::string(2'000'000, 'x')},
        {"a long script", "<script>" + std::string(2'000'000, 'x') + "</script>"},
        {"NULs in a script", "<script>" + std::string(500'000, '\0') + "</script>"},
        {"bytes that are no UTF-8, in an attribute", "<p a=\"" + std::string(500'000, '\x80') + "\">"},
        {"UTF-8 text", repeated("<p>Gr\xC3\xBC\xC3\x9F" "e \xE2\x80\x94 \xE4\xB8\xAD", 20'000)},
        {"a table the parser completes", "<table>" + repeated("<td>x", 20'000) + "</table>"},
        {"text moved out of a table", "<table>" + repeated("x<br>", 20'000) + "</table>"},
        {"stray paragraph ends", "<body>" + repeated("</p>", 20'000)},
        {"formatting the parser reopens", "<div><b id=1><i id=2></div>" + repeated("<div>x</div>", 5'000), false},
        {"formatting closed out of turn", repeated("<b>1<p>2</b>3</p>", 100), false},
        {"a site page", repeated("<div class=\"post\"><h2>Post</h2><p>Some text, &amp; a <a href=\"/p/1\">link</a> "
                                 "and <b>bold</b> words.</p></div>\n", 20'000) + PageInput{}.build()},
        {"a classic page of 2000 tabs", many.build()},
        {"an accessible page of 2000 tabs", accessible(many).build()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The scan must pass its nesting and attribute limits. The parse gets 1 GB so that it
        // completes and its peak can be measured.
        const detail::DocumentScan scan = detail::scanDocument(c.document, kMaxNesting, kMaxAttributes);
        ASSERT_EQ(scan.error, "");
        detail::TreeMemory memory(std::size_t{1} << 30);
        ASSERT_NE(memory.parse(c.document), nullptr);
        const std::size_t estimate = detail::treeBytesEstimate(scan.counts);
        EXPECT_GE(estimate, memory.peak());
        // The upper bound is checked only for rows over 1000 bytes, where fixed costs matter less.
        // It allows half again as much, so a peak of 2,000,000 bytes allows an estimate of up to
        // 3,000,000.
        if (c.close && c.document.size() > 1000) {
            EXPECT_LE(estimate, memory.peak() * 3 / 2);
        }
    }
}

// A document whose tree would outgrow the budget is refused at once, the
// estimate and the budget named; one within it is not.
TEST(PageReader, RefusesATreeOverBudgetBeforeParsing)
{
    // The same 10,000 paragraphs fail with 1 MB and pass with 3 MB, so their estimate lies above 1
    // MB and within 3 MB.
    const struct {
        const char *name;
        std::string document;
        std::size_t budget;
        const char *error;
    } cases[] = {
        {"10 000 elements", repeated("<p>", 10'000), std::size_t{1} << 20,
         "the document needs more memory to read than is allowed: its tree would take up to 3 MB, and 1 MB is "
         "allowed"},
        {"the same, within a larger budget", repeated("<p>", 10'000), std::size_t{3} << 20, ""},
        {"a page of 10 000 tabs", accessible(titled(std::vector<std::string>(10'000, "Tab"))).build(),
         std::size_t{16} << 20,
         "the document needs more memory to read than is allowed: its tree would take up to 43 MB, and 16 MB is "
         "allowed"},
        {"the largest budget", repeated("<p>", 10'000), kMaxTreeBytes, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(detail::documentLimitError(c.document, c.budget), c.error);
        const PageReadResult read = detail::readPageText(c.document, c.budget);
        // Within the budget, the document is parsed, and holds no page.
        const std::string expected = *c.error ? c.error : "no tabs page is in the document (no stylesheet with the tabs' rule sets)";
        EXPECT_EQ(read.error, expected);
    }
    // A document of exactly the maximum size passes the size check, and one byte more is refused.
    EXPECT_EQ(DocumentSizeError(kMaxDocumentBytes), "");
    EXPECT_EQ(DocumentSizeError(kMaxDocumentBytes + 1), "the document is larger than 256 MB");
}

// The budget takes a page of 200 000 tabs, which reads back whole.
TEST(PageReader, ReadsAPageOf200000Tabs)
{
    // This stays within the default budget: the limit check returns no error, and all 200,000
    // titles read back and write back byte for byte.
    PageInput input = accessible(titled({}));
    for (int i = 0; i < 200'000; ++i)
        input.titles.push_back("Tab " + std::to_string(i));
    const std::string page = input.build();
    EXPECT_EQ(DocumentLimitError(page), "");
    const PageReadResult result = ReadPageText(page);
    ASSERT_TRUE(result.page) << result.error;
    EXPECT_EQ(result.page->titles.size(), 200'000u);
    EXPECT_EQ(writeBack(page, *result.page), page);
}

// The values a page was read with, to save again.
PageValues valuesOf(const ReadPage &read)
{
    // The values follow the page-building order: markup, the two styles, titles, options,
    // contents.
    return {read.markup, read.nonSelected.style, read.selected.style, read.titles, read.options, read.contents};
}

// Each search resumes after the inserted text, so a replacement that contains `from` is not
// replaced again. For example, replacing "a" by "aa" in "aa" gives "aaaa".
std::string replacedAll(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

std::string pageIn(PageMarkup markup)
{
    PageInput input;
    input.markup = markup;
    return input.build();
}

// The class the default accessible page gives its tab box. The tests compare a box's class against
// it to see whether a changed look renamed the box.
constexpr char kBox[] = "tabs-802e1f711e36f34b948d75ee51add51e";

// from and to are replaced once in a freshly built page of the given markup. An empty dropped list
// means a structural save carries the edit into the rewritten page.
struct HandEdit {
    const char *name;
    PageMarkup markup;
    std::string from;
    std::string to;
    // What a save that adds a title says it drops.
    std::vector<std::string> dropped;
};

std::vector<HandEdit> handEdits()
{
    using enum PageMarkup;
    // The accessible "#abc" edit names two rule sets because the replaced colour appears in a rule
    // set with two selectors. The three "text after" rows and "text after </style>" expect nothing
    // dropped, because text between the parts is kept.
    return {
        {"an extra declaration", Classic, "  background-color : #008080;", "  background-color : #008080;\r\n  border-radius    : 4px;",
         {"an extra declaration in TD.selected"}},
        {"an extra rule set", Classic, "-->\r\n</STYLE>", "TD.selected:hover { color: red; }\r\n-->\r\n</STYLE>",
         {"an extra rule set"}},
        {"SPAN.tabs values", Classic, "  width        : 100%;", "  width        : 90%;", {"a changed declaration in SPAN.tabs"}},
        {"a statement added to the script", Classic, "var tabsContents;", "var tabsContents;\r\nvar visits = 0;",
         {"a statement in the script"}},
        {"TABLE BORDER", Classic, "<TABLE BORDER=\"0\"", "<TABLE BORDER=\"1\"", {"an attribute on the table"}},
        {"a STYLE attribute on a cell", Classic, "ID=\"tdTabs0\" NAME=\"tdTabs0\"",
         "ID=\"tdTabs0\" NAME=\"tdTabs0\" STYLE=\"padding: 2px\"", {"an attribute on a tab"}},
        {"a link's HREF", Classic, "HREF=\"javascript:activeTab(1);\"", "HREF=\"#news\"", {"an attribute on a tab's link"}},
        {"a missing </TR>", Classic, "</TR>\r\n</TABLE>", "</TABLE>", {"an omitted end tag of the tab row"}},
        {"#abc for #AABBCC", Classic, "#008080", "#088", {"a value spelt another way in TD.selected"}},
        {"NORMAL for normal", Classic, "font-weight     : normal", "font-weight     : NORMAL",
         {"a value spelt another way in A.nonSelected"}},
        {"lower-case hex", Classic, "#FFFFFF", "#ffffff", {"a value spelt another way in TD.nonSelected"}},
        {"a comment in a declaration", Classic, "  cursor           : hand;", "  cursor /* IE */ : hand;",
         {"a comment in the stylesheet"}},
        {"the blanks inside a declaration", Classic, "  font-size        : 12px;", "  font-size:12px;",
         {"a change of blanks or line breaks in the stylesheet"}},
        {"text after </STYLE>", Classic, "</STYLE>\r\n<SCRIPT", "</STYLE>\r\n<!-- tabs -->\r\nSee the tabs:\r\n<SCRIPT", {}},
        {"text after </SCRIPT>", Classic, "</SCRIPT>\r\n\r\n<TABLE", "</SCRIPT>\r\n<!-- row -->\r\n<TABLE", {}},
        {"text after </TABLE>", Classic, "</TABLE>\r\n<SPAN", "</TABLE>\r\nPick one:\r\n<SPAN", {}},
        {"the tab list's aria-label", Accessible, "aria-label=\"Tabs\"", "aria-label=\"Sections\"",
         {"an attribute on the tab row"}},
        {"a class on the box", Accessible, std::string("<div class=\"") + kBox + "\">",
         std::string("<div class=\"") + kBox + " wide\">", {"an attribute on the tab box"}},
        {"a data- attribute on a tab", Accessible, "tabindex=\"-1\">News</div>", "tabindex=\"-1\" data-n=\"2\">News</div>",
         {"an attribute on a tab"}},
        {"hidden on a panel", Accessible, "id=\"news\" role=\"tabpanel\" tabindex=\"0\"",
         "id=\"news\" role=\"tabpanel\" tabindex=\"0\" hidden", {"an attribute on a panel"}},
        {"the row's role", Accessible, "role=\"tablist\"", "role=\"tablist\" data-role=\"nav\"", {"an attribute on the tab row"}},
        {"<style media=...>", Accessible, "<style>", "<style media=\"screen\">", {"an attribute on the stylesheet"}},
        {"an extra accessible rule set", Accessible, "@media print {", ".tabs-panel p { margin: 0; }\r\n@media print {",
         {"an extra rule set"}},
        {"an extra accessible declaration", Accessible, "  cursor          : pointer;",
         "  cursor          : pointer;\r\n  border-radius   : 4px;",
         {std::string("an extra declaration in .") + kBox + ">.tabs-row>.tabs-tab"}},
        {"a fixed value changed", Accessible, "  border          : 1px solid black;", "  border          : 2px dashed red;",
         {std::string("a changed declaration in .") + kBox + ">.tabs-panel"}},
        {"accessible #abc, in the rule set of two selectors", Accessible, "#008080", "#088",
         {std::string("a value spelt another way in .") + kBox + ">.tabs-row>.tabs-tab[aria-selected=\"true\"]",
          std::string("a value spelt another way in .") + kBox + ">.tabs-title"}},
        {"a comment in the accessible stylesheet", Accessible, "  padding         : 8px;", "  padding         : /* room */ 8px;",
         {"a comment in the stylesheet"}},
        {"text after </style>", Accessible, "</style>\r\n<div", "</style>\r\n<!-- the tabs -->\r\n<div", {}},
        {"a statement in the accessible script", Accessible, "  'use strict';", "  'use strict';\r\n  var seen = 1;",
         {"a statement in the script"}},
    };
}

// Each hand edit is read and kept: a save with no change gives the same
// bytes, and one that changes a colour changes only its bytes (and in the
// accessible page the box's class, wherever it stands).
TEST(FragmentEdit, HandEditsAreKeptAndOnlyChangedValuesRewritten)
{
    // These are the renamed box classes of the accessible edits so far. The extra-rule-set edit
    // must get a class none of the earlier edits got.
    std::vector<std::string> boxes;
    for (const HandEdit &edit : handEdits()) {
        SCOPED_TRACE(edit.name);
        const std::string page = pageIn(edit.markup);
        const std::string fragment = replaced(page.substr(0, page.size() - 2), edit.from, edit.to);
        const std::string document = "<body>\r\n" + fragment + "\r\n</body>\r\n";
        const PageReadResult result = ReadPageText(document);
        ASSERT_TRUE(result.page) << result.error;
        const ReadPage &read = *result.page;

        // Saving the values that were read must neither rewrite the fragment nor change a byte of
        // it.
        const FragmentWrite same = EditFragment(document, read, valuesOf(read));
        EXPECT_FALSE(same.rewritten);
        EXPECT_EQ(same.fragment, fragment);

        PageValues navy = valuesOf(read);
        navy.nonSelected.BackgroundColor = 0x00800000;
        // A colour change is written in place, not as a rewrite. Apart from the colour text, only
        // the accessible box's class changes, and it changes at every place it appears.
        const FragmentWrite changed = EditFragment(document, read, navy);
        EXPECT_FALSE(changed.rewritten);
        std::string expected = replaced(fragment, "#A6CAF0", "#000080");
        if (edit.markup == PageMarkup::Accessible) {
            const PageReadResult again = ReadPageText(changed.fragment);
            ASSERT_TRUE(again.page) << again.error;
            const std::string &box = again.page->places.box;
            EXPECT_NE(box, kBox);
            expected = replacedAll(expected, kBox, box);
            // The class follows the style as it stands, hand edits
            // included: two styles with one look do not share it.
            if (std::string(edit.name) == "an extra accessible rule set") {
                EXPECT_EQ(std::count(boxes.begin(), boxes.end(), box), 0);
                // The policy hashes the style as it stands, LF for CR LF.
                const std::size_t start = changed.fragment.find("<style>") + 7;
                const std::string style = replacedAll(
                    changed.fragment.substr(start, changed.fragment.find("</style>") - start), "\r\n", "\n");
                const std::string policy = DocumentPolicy(changed.fragment);
                EXPECT_NE(policy.find("style-src 'sha256-" + ToBase64(Sha256(style)) + "'"), std::string::npos) << policy;
            }
            boxes.push_back(box);
        }
        EXPECT_EQ(changed.fragment, expected);
    }
}

// A save on a page without hand edits that changes values gives this
// version's page for them, whichever value changed.
TEST(FragmentEdit, ValuesChangedOnAnUneditedPageGiveThisVersionsPage)
{
    for (const PageMarkup markup : {PageMarkup::Classic, PageMarkup::Accessible}) {
        SCOPED_TRACE(markup == PageMarkup::Accessible ? "accessible" : "classic");
        const std::string page = pageIn(markup);
        // The page is embedded in an LF host, so the expected fragment is this version's page with
        // LF line ends.
        const std::string document = withLf("<main>\n" + page + "</main>\n");
        const PageReadResult result = ReadPageText(document);
        ASSERT_TRUE(result.page) << result.error;
        PageValues values = valuesOf(*result.page);
        values.nonSelected.FontName = "DejaVu Sans";
        values.selected.Bold = true;
        values.selected.FontSizeText = "14";
        values.nonSelected.FontColor = 0x000000FF;
        values.titles = {"Start", "News"};
        values.contents = {"<p>Hello</p>", std::nullopt};
        if (markup == PageMarkup::Accessible) {
            values.options.history = TabHistory::Push;
            values.options.idPrefix = "site-";
        } else {
            // The classic page takes the content as a script literal, so the same paragraph is
            // given in quotes there.
            values.contents[0] = "'<p>Hello</p>'";
        }
        const FragmentWrite write = EditFragment(document, *result.page, values);
        EXPECT_FALSE(write.rewritten);
        const std::string built = BuildPageInMarkup(markup, values.nonSelected, values.selected, values.titles,
                                                    values.options, values.contents);
        // The save matches the built page without its final CR LF, converted to the host's LF.
        EXPECT_EQ(write.fragment, withLf(built.substr(0, built.size() - 2)));
        // The policy is the style's and the script's as they stand.
        if (markup == PageMarkup::Accessible)
            EXPECT_EQ(DocumentPolicy(write.fragment), AccessiblePagePolicy(values.nonSelected, values.selected, values.options));
        else
            EXPECT_EQ(DocumentPolicy(write.fragment), "");
    }
}

// A change of structure writes the fragment as this version does, names the
// kinds of the author's bytes it drops, and keeps the text between the parts.
TEST(FragmentEdit, AChangeOfStructureNamesWhatItDrops)
{
    for (const HandEdit &edit : handEdits()) {
        SCOPED_TRACE(edit.name);
        const std::string page = pageIn(edit.markup);
        const std::string fragment = replaced(page.substr(0, page.size() - 2), edit.from, edit.to);
        const PageReadResult result = ReadPageText(fragment);
        ASSERT_TRUE(result.page) << result.error;
        // Each change here alters the page's structure: a title added, two titles swapped, and,
        // for the accessible page, vertical orientation.
        std::vector<std::pair<const char *, PageValues>> changes;
        PageValues more = valuesOf(*result.page);
        more.titles.push_back("More");
        changes.emplace_back("a title added", more);
        PageValues moved = valuesOf(*result.page);
        moved.titles = {"News", "Home"};
        changes.emplace_back("titles moved", moved);
        if (edit.markup == PageMarkup::Accessible) {
            PageValues vertical = valuesOf(*result.page);
            vertical.options.orientation = TabOrientation::Vertical;
            changes.emplace_back("vertical tabs", vertical);
        }
        for (const auto &[change, values] : changes) {
            SCOPED_TRACE(change);
            const FragmentWrite write = EditFragment(fragment, *result.page, values);
            EXPECT_TRUE(write.rewritten);
            EXPECT_EQ(write.dropped, edit.dropped);
            std::string built = BuildPageInMarkup(edit.markup, values.nonSelected, values.selected, values.titles,
                                                  values.options);
            built.resize(built.size() - 2);
            // Only the "text after" edits survive a rewrite, as text between the parts. Every
            // other edit is dropped, so the save equals the plain built page.
            if (std::string(edit.name).starts_with("text after"))
                EXPECT_EQ(write.fragment, replaced(built, edit.from, edit.to));
            else
                EXPECT_EQ(write.fragment, built);
        }
    }

    // The other markup keeps the text after the stylesheet, and says which
    // text it cannot carry.
    const std::string classic = PageInput{}.build();
    // "See:" follows the stylesheet, and "Pick:" sits between the table and the content area.
    const std::string document = replaced(replaced(classic, "</STYLE>\r\n", "</STYLE>\r\nSee:\r\n"), "</TABLE>\r\n",
                                          "</TABLE>\r\nPick:\r\n");
    const PageReadResult result = ReadPageText(document);
    ASSERT_TRUE(result.page) << result.error;
    PageValues other = valuesOf(*result.page);
    other.markup = PageMarkup::Accessible;
    // Switching to accessible markup keeps the text after the stylesheet. The accessible page has
    // no place for the second text, which is reported as text between the page's parts.
    const FragmentWrite write = EditFragment(document, *result.page, other);
    EXPECT_TRUE(write.rewritten);
    EXPECT_EQ(write.dropped, std::vector<std::string>{"text between the page's parts"});
    const std::string access = accessible({}).build();
    EXPECT_EQ(write.fragment, replaced(access.substr(0, access.size() - 2), "</style>\r\n", "</style>\r\nSee:\r\n"));
}

// A page as an HTML formatter or an author leaves it: each pair of bytes
// replaced wherever it stands.
struct Reworked {
    const char *name;
    PageMarkup markup;
    std::vector<std::pair<std::string, std::string>> edits;
    // What a save that adds a title says it drops.
    std::vector<std::string> dropped;
    // Replaced wherever they stand, or only where they first do.
    bool everywhere = true;
    // In a page with LF line ends.
    bool lf = false;
};

std::vector<Reworked> reworkedPages()
{
    using enum PageMarkup;
    // The LF row is the only one expecting nothing dropped: a line break inside a value belongs to
    // the value, so it survives the rewrite.
    return {
        {"tags in lower case", Classic, {{"<TD ", "<td "}, {"</TD>", "</td>"}},
         {"a tag name in other letter case on a tab", "a tag name in other letter case on a spacer cell"}},
        {"attribute names in lower case", Classic, {{" CLASS=", " class="}},
         {"an attribute name in other letter case on a tab", "an attribute name in other letter case on a tab's link",
          "an attribute name in other letter case on the content area"}},
        {"unquoted attributes", Classic, {{"CLASS=\"nonSelected\"", "CLASS=nonSelected"}},
         {"an attribute written in other quotes on a tab", "an attribute written in other quotes on a tab's link"}},
        {"single quotes", Accessible, {{"role=\"tab\"", "role='tab'"}}, {"an attribute written in other quotes on a tab"}},
        {"a link indented further", Classic, {{"\r\n  <A ", "\r\n    <A "}}, {"a change of blanks or line breaks in a tab"}},
        {"each tag on one line", Classic, {{"\r\n    ONCLICK", " ONCLICK"}, {"\r\n     HREF", " HREF"}},
         {"a change of blanks or line breaks in a tab", "a change of blanks or line breaks in a tab's link"}},
        {"no line breaks between the cells", Classic, {{"</TD>\r\n<TD", "</TD><TD"}},
         {"a change of blanks or line breaks in the tab row"}},
        {"an LF in a CR LF page", Classic, {{"<TR ID=\"trTabs\">\r\n", "<TR ID=\"trTabs\">\n"}},
         {"a change of blanks or line breaks in the tab row"}},
        {"a blank before a tag's end", Classic, {{"CELLPADDING=\"8\">", "CELLPADDING=\"8\" >"}},
         {"a change of blanks or line breaks in the table"}},
        {"a line break inside an end tag", Classic, {{"</TABLE>", "</TABLE\r\n>"}},
         {"a change of blanks or line breaks in the table"}},
        {"the stylesheet indented another way", Classic, {{"  background-color : ", "    background-color: "}},
         {"a change of blanks or line breaks in the stylesheet"}},
        {"the script indented another way", Classic, {{"  activeTabIndex = tabIndex;", "    activeTabIndex = tabIndex;"}},
         {"a change of blanks or line breaks in the script"}},
        {"a formatter's indentation", Accessible,
         {{"\r\n<div class=\"tabs-tab\"", "\r\n  <div class=\"tabs-tab\""},
          {"\r\n<div class=\"tabs-title\"", "\r\n  <div class=\"tabs-title\""},
          {"\r\n<div class=\"tabs-panel\"", "\r\n  <div class=\"tabs-panel\""}},
         {"a change of blanks or line breaks in the tab row", "a change of blanks or line breaks in the tab box"}},
        {"a panel without its line breaks", Accessible, {{"tabindex=\"0\">\r\nEnter your text to this Tab (0)\r\n</div>",
                                                           "tabindex=\"0\">Enter your text to this Tab (0)</div>"}},
         {"a change of blanks or line breaks in a panel"}},
        {"a character reference in an attribute", Accessible, {{"aria-label=\"Tabs\"", "aria-label=\"T&#97;bs\""}},
         {"an attribute value spelt another way on the tab row"}},
        {"an unquoted box class", Accessible, {{std::string("class=\"") + kBox + "\"", std::string("class=") + kBox}},
         {"an attribute written in other quotes on the tab box"}},
        {"attributes in another order", Classic, {{"BORDER=\"0\" WIDTH=\"100%\"", "WIDTH=\"100%\" BORDER=\"0\""}},
         {"attributes in another order on the table"}},
        {"an attribute taken out", Classic, {{" NAME=\"tabsSpan\"", ""}}, {"an attribute on the content area"}},
        {"TBODY written", Classic, {{"<TR ID=\"trTabs\">", "<TBODY>\r\n<TR ID=\"trTabs\">"}},
         {"an extra element in the table"}},
        {"a comment in the table", Classic, {{"\r\n<TR ID", "\r\n<!-- tabs -->\r\n<TR ID"}}, {"a comment in the table"}},
        {"text in the content area", Classic, {{"CLASS=\"tabs\"></SPAN>", "CLASS=\"tabs\">Pick a tab.</SPAN>"}},
         {"extra text in the content area"}},
        {"a spacer written &#160;", Classic, {{"&nbsp;", "&#160;"}}, {"text written another way in a spacer cell"}},
        {"a declaration taken out", Classic, {{"  cursor           : hand;\r\n  text-align       : center;\r\n  color            : #FFFFFF;",
                                               "  text-align       : center;\r\n  color            : #FFFFFF;"}},
         {"a declaration left out of TD.nonSelected"}},
        {"a selector in other letter case", Classic, {{"SPAN.tabs {", "span.TABS {"}}, {"another change in the stylesheet"}},
        // A value's own line break is the value's, whatever the page's line ends.
        {"a family over two lines in an LF page", Classic, {{"\"MS Sans Serif\"", "\"MS Sans\nSerif\""}}, {}, true, true},
        {"a page through an HTML formatter", Classic,
         {{"<TD ", "<td "}, {"</TD>", "</td>"}, {"<A ", "<a "}, {"</A>", "</a>"}, {" CLASS=", " class="},
          {"\r\n  <a ", "\r\n    <a "}},
         {"a tag name in other letter case on a tab", "an attribute name in other letter case on a tab",
          "a change of blanks or line breaks in a tab", "a tag name in other letter case on a tab's link",
          "an attribute name in other letter case on a tab's link", "a tag name in other letter case on a spacer cell",
          "an attribute name in other letter case on the content area"}},
    };
}

std::string reworked(std::string page, const Reworked &row)
{
    // A failure is recorded when an edit's `from` is absent, so a row that no longer matches the
    // built page cannot pass unedited.
    for (const auto &[from, to] : row.edits) {
        EXPECT_NE(page.find(from), std::string::npos) << from;
        page = row.everywhere ? replacedAll(std::move(page), from, to) : replaced(std::move(page), from, to);
    }
    return page;
}

// A change of structure names every kind of byte it drops: a page an HTML
// formatter rewrote, re-indented, re-quoted, with end tags left out, loses
// those bytes only after saying so. Whatever the page, the titles moved and
// moved back give the page's own bytes again exactly when nothing was named.
TEST(FragmentEdit, EveryByteAStructuralChangeDropsIsNamed)
{
    std::vector<Reworked> rows = reworkedPages();
    // Hand edits join the rows with everywhere false, so they are applied once, as the hand-edit
    // tests apply them.
    for (const HandEdit &edit : handEdits())
        rows.push_back({edit.name, edit.markup, {{edit.from, edit.to}}, edit.dropped, false});
    for (const Reworked &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string page = pageIn(row.markup);
        const std::string fragment = reworked(row.lf ? withLf(page.substr(0, page.size() - 2)) : page.substr(0, page.size() - 2), row);
        const PageReadResult result = ReadPageText(fragment);
        ASSERT_TRUE(result.page) << result.error;
        const ReadPage &read = *result.page;
        ASSERT_EQ(read.titles, (std::vector<std::string>{"Home", "News"}));
        // An unchanged save must give back the reworked fragment exactly.
        EXPECT_EQ(EditFragment(fragment, read, valuesOf(read)).fragment, fragment);

        PageValues more = valuesOf(read);
        more.titles.push_back("More");
        EXPECT_EQ(EditFragment(fragment, read, more).dropped, row.dropped);

        // Titles and contents are swapped together, so each panel moves with its tab.
        PageValues moved = valuesOf(read);
        std::swap(moved.titles[0], moved.titles[1]);
        std::swap(moved.contents[0], moved.contents[1]);
        const FragmentWrite there = EditFragment(fragment, read, moved);
        ASSERT_TRUE(there.rewritten);
        const PageReadResult again = ReadPageText(there.fragment);
        ASSERT_TRUE(again.page) << again.error;
        PageValues back = valuesOf(*again.page);
        std::swap(back.titles[0], back.titles[1]);
        std::swap(back.contents[0], back.contents[1]);
        const FragmentWrite returned = EditFragment(there.fragment, *again.page, back);
        EXPECT_TRUE(returned.dropped.empty());
        // After the rewrite, the page is this version's own, so swapping back drops nothing. It
        // returns the reworked bytes exactly when the first rewrite named no drop, and differs
        // from them whenever it named one.
        EXPECT_EQ(returned.fragment == fragment, there.dropped.empty());
    }
}

// A title that breaks the page's markup leaves a page that cannot be read
// back, yet the text between the parts stays where it stood.
TEST(FragmentEdit, TheTextBetweenThePartsStaysWhenANewTitleBreaksThePage)
{
    const struct {
        PageMarkup markup;
        std::string breaking;
        // gaps are edits that put text between the page's parts. A rewrite must carry them into
        // the new page unchanged.
        std::vector<std::pair<std::string, std::string>> gaps;
    } rows[] = {
        {PageMarkup::Classic, "A</TD><TD>B",
         {{"</STYLE>\r\n<SCRIPT", "</STYLE>\r\n<!-- tabs -->\r\n<SCRIPT"},
          {"</SCRIPT>\r\n\r\n<TABLE", "</SCRIPT>\r\nSee the tabs:\r\n<TABLE"},
          {"</TABLE>\r\n<SPAN", "</TABLE>\r\nPick one:\r\n<SPAN"}}},
        {PageMarkup::Accessible, "A</div><div>B", {{"</style>\r\n<div", "</style>\r\n<!-- the tabs -->\r\n<div"}}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.breaking);
        PageInput input;
        input.markup = row.markup;
        std::string document = input.build();
        for (const auto &[from, to] : row.gaps)
            document = replaced(document, from, to);
        const PageReadResult result = ReadPageText(document);
        ASSERT_TRUE(result.page) << result.error;
        PageValues values = valuesOf(*result.page);
        values.titles.push_back(row.breaking);
        std::string built = BuildPageInMarkup(row.markup, values.nonSelected, values.selected, values.titles,
                                              values.options, values.contents);
        // The title added here closes its cell or div early, so the built page cannot be read
        // back.
        ASSERT_FALSE(ReadPageText(built).page);
        const FragmentWrite write = EditFragment(document, *result.page, values);
        EXPECT_TRUE(write.rewritten);
        // Even though the new page breaks, nothing is reported dropped and the gap texts stand
        // where they stood.
        EXPECT_EQ(write.dropped, std::vector<std::string>{});
        built.resize(built.size() - 2);
        for (const auto &[from, to] : row.gaps)
            built = replaced(built, from, to);
        EXPECT_EQ(write.fragment, built);
    }
}

// A changed look renames the box's class wherever it stands as a whole word
// outside the values: in the author's own rule sets, in a class attribute
// of another element, in the script and in the text between the parts; never
// inside another word, nor in a title or an id.
TEST(FragmentEdit, AChangedLookRenamesTheBoxWhereverItStands)
{
    // "@B@" marks where the box's class is to follow the look.
    std::string page = replacedAll(accessible(titled({"Home", kBox})).build(), kBox, "@B@");
    // The tab text and the title above the panel get the real class back, because text inside a
    // title must not be renamed.
    page = replacedAll(page, ">@B@</div>", std::string(">") + kBox + "</div>");
    // The panel id, which comes from that title, is restored too, because ids are also left alone.
    page = replaced(page, "id=\"@B@\"", std::string("id=\"") + kBox + "\"");
    const std::string box = kBox;
    // The edits put the marked class in an author's rule set, a panel's class attribute, a script
    // string and a comment between the parts. Near misses that must stay are placed beside them:
    // ".my-" + box, box + "x", box + "-own" and "tabs" + box.
    const std::pair<const char *, std::string> edits[] = {
        {"@media print {", ".@B@ .note, .my-" + box + ", ." + box + "x { color: red; }\r\n@media print {"},
        {"<div class=\"tabs-panel\" id=\"home\"", "<div class=\"tabs-panel @B@ " + box + "-own\" id=\"home\""},
        {"  'use strict';", "  'use strict';\r\n  var box = document.querySelector('.@B@'), not = 'tabs" + box + "';"},
        {"</style>\r\n<div", "</style>\r\n<!-- @B@ -->\r\n<div"},
    };
    for (const auto &[from, to] : edits)
        page = replaced(page, from, to);
    const std::string fragment = page.substr(0, page.size() - 2);
    // In the document the marker is the current class. After the save it must equal the fragment
    // with the colour changed and every marker replaced by the new class.
    const std::string document = replacedAll(fragment, "@B@", kBox);
    const PageReadResult result = ReadPageText(document);
    ASSERT_TRUE(result.page) << result.error;
    ASSERT_EQ(result.page->places.box, kBox);
    ASSERT_EQ(result.page->titles, (std::vector<std::string>{"Home", kBox}));

    PageValues navy = valuesOf(*result.page);
    navy.nonSelected.BackgroundColor = 0x00800000;
    const FragmentWrite changed = EditFragment(document, *result.page, navy);
    EXPECT_FALSE(changed.rewritten);
    const PageReadResult again = ReadPageText(changed.fragment);
    ASSERT_TRUE(again.page) << again.error;
    const std::string renamed = again.page->places.box;
    EXPECT_NE(renamed, kBox);
    EXPECT_EQ(changed.fragment, replacedAll(replaced(fragment, "#A6CAF0", "#000080"), "@B@", renamed));
    EXPECT_EQ(again.page->titles, result.page->titles);

    // Written anew, the text kept between the parts names the new class.
    PageValues more = navy;
    more.titles.push_back("More");
    const FragmentWrite rewrite = EditFragment(document, *result.page, more);
    EXPECT_TRUE(rewrite.rewritten);
    const PageReadResult written = ReadPageText(rewrite.fragment);
    ASSERT_TRUE(written.page) << written.error;
    EXPECT_NE(rewrite.fragment.find("</style>\r\n<!-- " + written.page->places.box + " -->\r\n<div class=\""
                                    + written.page->places.box + "\">"),
              std::string::npos);
}

// Titles and panels read from a page keep their own bytes through a
// rewrite; a title typed anew follows the page's line rule.
TEST(FragmentEdit, ReadTitlesAndPanelsKeepTheirBytes)
{
    const std::string page = accessible({}).build();
    // The second title has an LF in both its tab and the title above its panel. The panel id
    // "ne-ws" is the one the reader accepts for that title, and the first panel holds 5 bytes
    // including a NUL.
    const std::string document =
        replaced(replaced(replaced(replaced(page, ">News</div>\r\n</div>", ">Ne\nws</div>\r\n</div>"),
                                   "\"tabs-title\">News<", "\"tabs-title\">Ne\nws<"),
                          "id=\"news\"", "id=\"ne-ws\""),
                 "Enter your text to this Tab (0)", std::string("a\0b\nc", 5));
    const PageReadResult result = ReadPageText(document);
    ASSERT_TRUE(result.page) << result.error;
    ASSERT_EQ(result.page->titles, (std::vector<std::string>{"Home", "Ne\nws"}));
    PageValues more = valuesOf(*result.page);
    more.titles.push_back("Mo\nre");
    const FragmentWrite write = EditFragment(document, *result.page, more);
    EXPECT_TRUE(write.rewritten);
    // The 16-byte search, needed because of the NUL, finds the panel's bytes kept within the
    // page's CR LF lines.
    EXPECT_NE(write.fragment.find(std::string(">\r\na\0b\nc\r\n</div>", 16)), std::string::npos);
    EXPECT_NE(write.fragment.find(">Ne\nws</div>\r\n<div class=\"tabs-tab\""), std::string::npos);
    // A title read from the page keeps its LF, while the newly typed "Mo\nre" gets the page's CR
    // LF.
    EXPECT_NE(write.fragment.find(">Mo\r\nre</div>"), std::string::npos);
}

// A script an earlier version wrote is this program's: a save gives the page
// this version's script without a word; the author's own script stays.
TEST(FragmentEdit, AnEarlierVersionsScriptIsReplaced)
{
    for (const char *file : {"/script-0889eb6.js", "/script-f4471cb.js"}) {
        SCOPED_TRACE(file);
        // The script files are read as bytes and given CR LF line ends, so they match the
        // accessible page's line ends.
        std::ifstream in(VELLITON_READER_DATA + std::string(file), std::ios::binary);
        const std::string earlier = replacedAll({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, "\n", "\r\n");
        ASSERT_FALSE(earlier.empty());
        const std::string page = accessible({}).build();
        // The offset of 10 skips "<script>\r\n". The body up to "</script>" is replaced by the
        // earlier script.
        const std::size_t start = page.find("<script>\r\n") + 10;
        const std::size_t end = page.find("</script>");
        std::string document = page;
        document.replace(start, end - start, earlier);
        const PageReadResult result = ReadPageText(document);
        ASSERT_TRUE(result.page) << result.error;
        const FragmentWrite write = EditFragment(document, *result.page, valuesOf(*result.page));
        // An unchanged save swaps the earlier script for this version's without a rewrite, and a
        // title added afterwards reports nothing dropped.
        EXPECT_FALSE(write.rewritten);
        EXPECT_EQ(write.fragment, page.substr(0, page.size() - 2));
        PageValues more = valuesOf(*result.page);
        more.titles.push_back("More");
        EXPECT_EQ(EditFragment(document, *result.page, more).dropped, std::vector<std::string>{});

        std::string edited = earlier;
        // A single comment line makes the script the author's own. An unchanged save then keeps it
        // byte for byte.
        edited.insert(0, "// mine\r\n");
        document = page;
        document.replace(start, end - start, edited);
        const PageReadResult own = ReadPageText(document);
        ASSERT_TRUE(own.page) << own.error;
        EXPECT_EQ(EditFragment(document, *own.page, valuesOf(*own.page)).fragment, document.substr(0, document.size() - 2));
    }
}

// In a host of LF line ends a save with no change gives every byte back, but
// for an earlier version's script, which becomes this version's in LF.
TEST(FragmentEdit, AnUnchangedSaveInAnLfHostKeepsEveryByteButAnEarlierScript)
{
    std::ifstream in(VELLITON_READER_DATA + std::string("/script-f4471cb.js"), std::ios::binary);
    const std::string earlier{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(earlier.empty());
    const std::string page = replacedAll(accessible({}).build(), "\r\n", "\n");
    // The page is converted to LF, so only the final "\n" is dropped, and the script body starts 9
    // bytes after "<script>\n".
    const std::string fragment = page.substr(0, page.size() - 1);
    const std::size_t start = fragment.find("<script>\n") + 9;
    std::string old = fragment;
    old.replace(start, fragment.find("</script>") - start, earlier);
    const auto host = [](const std::string &inside) { return "<html>\n<body>\n<p>Site</p>\n" + inside + "\n<p>More</p>\n</body>\n</html>\n"; };
    for (const std::string &inside : {fragment, old}) {
        SCOPED_TRACE(inside == old ? "an earlier script" : "this version's script");
        const std::string document = host(inside);
        const PageReadResult result = ReadPageText(document);
        ASSERT_TRUE(result.page) << result.error;
        const FragmentWrite write = EditFragment(document, *result.page, valuesOf(*result.page));
        EXPECT_FALSE(write.rewritten);
        // In both rows, splicing the save back gives the host with this version's script in LF.
        // The earlier script's bytes are the only ones that change.
        EXPECT_EQ(ReplaceFragment(document, result.page->place, write.fragment), host(fragment));
    }
}

}  // namespace
}  // namespace velliton
