// The classic tab texts an author writes by hand: each literal form read as
// its HTML, other expressions kept as written, and the scripts that are
// refused, each with its message.

#include <gtest/gtest.h>

#include <string>

#include "page/PageText.h"
#include "page/ScriptLiteral.h"
#include "reader/PageReader.h"
#include "reader/ScriptLiterals.h"
#include "tests/page/PageFixtures.h"
#include "tests/support/PanelContentPrinter.h"

namespace velliton {
namespace {

// The page of tabs "Home" and "News" with the second tab's statement
// "tabsContents = ...;" given as statement (its text starts on line 60,
// column 20).
std::string withStatement(const std::string &statement)
{
    // Builds a two-tab page, so the second tab's default text is the one numbered 1; the first tab
    // keeps its placeholder throughout.
    std::string page = BuildPageText(test::startNonSelected(), test::startSelected(), {"Home", "News"});
    // The replaced span includes the ';', so each statement must bring its own ending; the cases
    // without one test what happens when the block ends first. If the placeholder is not found,
    // find returns npos and replace throws std::out_of_range.
    const std::string placeholder = "tabsContents = 'Enter your text to this Tab (1)';";
    page.replace(page.find(placeholder), placeholder.size(), "tabsContents = " + statement);
    return page;
}

// Each case puts one statement in the second tab and checks what the reader holds for it.
TEST(ScriptLiterals, HandWrittenFormsReadAsTheirHtml)
{
    const struct {
        const char *name;
        std::string statement;
        // Built from a plain string, the content is the HTML a literal reads as; built with true,
        // it is the expression text the reader keeps as written.
        PanelContent content;
    } cases[] = {
        {"double quotes", R"("<p>It's</p>";)", "<p>It's</p>"},
        {"single-character escapes", R"('a\nb\tc\\d\'e\"f\b\f\v\r';)", "a\nb\tc\\d'e\"f\b\f\v\r"},
        {"hexadecimal and Unicode escapes", R"('\x3C\x3c\u0042\u{43}\u{1F600}\u00e9';)", "<<BC\xf0\x9f\x98\x80\xc3\xa9"},
        {"a surrogate pair", R"('\uD83D\uDE00 \u{D83D}\u{DE00}';)", "\xf0\x9f\x98\x80 \xf0\x9f\x98\x80"},
        {"a surrogate pair across a +", R"('\uD83D' + '\uDE00';)", "\xf0\x9f\x98\x80"},
        {"legacy octal", R"('\101\0\7\08\8\9\377\400\1011';)", std::string("A\0\x07\0" "889\xc3\xbf 0A1", 13)},
        {"a backslash before a line break", "'a\\\r\nb\\\nc';", "abc"},
        {"unneeded backslashes", R"('\q\<\é';)", "q<\xc3\xa9"},
        {"a template literal", "`<p>\"a\" 'b'\r\nc</p>\\``;", "<p>\"a\" 'b'\nc</p>`"},
        {"literals joined with +", R"('a' + "b" + `c`;)", "abc"},
        {"comments and line breaks between them", "'a' /* one */ +\r\n    // two\r\n    'b' // three\r\n  ;",
         "ab"},
        {"separators as they stand", "'a\xe2\x80\xa8" "b\\\xe2\x80\xa9" "c';", "a\xe2\x80\xa8" "bc"},
        {"the written form", ScriptLiteral("<p>x</p>\r\n") + ";", "<p>x</p>\r\n"},
        {"no semicolon before the block ends", "'a'\r\n", "a"},
        {"a variable", "greeting;", PanelContent{"greeting", true}},
        {"a call and a template with a substitution", "f('a;') + `${x};`;", PanelContent{"f('a;') + `${x};`", true}},
        {"a literal and a name", "'a' + x;", PanelContent{"'a' + x", true}},
        {"a division", "total / 2;", PanelContent{"total / 2", true}},
        {"a function called at once", "(function () { var s = 'a' + \"b\"; return s; })();",
         PanelContent{"(function () { var s = 'a' + \"b\"; return s; })()", true}},
        {"a function expression", "async function name(x) { return x / 2 }(1);",
         PanelContent{"async function name(x) { return x / 2 }(1)", true}},
    };
    // Only the second tab is checked against the case; the first tab's placeholder must read as
    // nullopt.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The legacy octal case expects 13 bytes, and its length is given because of the NULs in
        // it. \08 is NUL then 8, \8 and \9 stand for themselves, \377 is the highest octal escape,
        // \400 stops after \40 and leaves a 0, and \1011 stops after three digits and leaves a 1.
        const PageReadResult read = ReadPageText(withStatement(c.statement));
        ASSERT_TRUE(read.page) << read.error;
        EXPECT_EQ(read.page->contents, (PanelContents{std::nullopt, c.content}));
    }
    // The placeholder in any form is the placeholder.
    const PageReadResult placeholder = ReadPageText(withStatement("\"Enter your text \\x74o this Tab (1)\";"));
    // The placeholder here is spelled with a hexadecimal escape in double quotes and must still be
    // recognized.
    ASSERT_TRUE(placeholder.page) << placeholder.error;
    // Recognized as the placeholder, the second tab reads as no content, like the first.
    EXPECT_EQ(placeholder.page->contents, (PanelContents{std::nullopt, std::nullopt}));
}

// Each message points at a column counted from column 20, where the statement starts. In "'<p>It's
// here</p>';" the apostrophe after "It" is the seventh character, giving column 26. For the bad
// \x, the column is that of the backslash, 22, not that of the bad digit.
TEST(ScriptLiterals, ScriptsThatAreRefused)
{
    const struct {
        const char *name;
        std::string statement;
        std::string error;
        // True only for the apostrophe case: a single-quoted text whose line still ends in "';"
        // can be taken as written. The double-quoted case and the unterminated one cannot.
        bool takenAsWritten;
    } cases[] = {
        {"an apostrophe", "'<p>It's here</p>';",
         "tab 2 (News): the quote at line 60, column 26 ends the text early; write a quote inside the text as \\'", true},
        {"a double quote", R"("say "hi"";)",
         "tab 2 (News): the quote at line 60, column 25 ends the text early; write a quote inside the text as \\\"",
         false},
        {"a string without its end", "'<p>a</p>;",
         "tab 2 (News): the text that starts at line 60, column 20 does not end on its line; end it with ', and "
         "write a line break inside it as \\n",
         false},
        {"a bad \\x", R"('a\x4G';)",
         "tab 2 (News): the escape at line 60, column 22 is not a \\x escape of two hexadecimal digits", false},
        {"a bad \\u", R"('\u12';)",
         "tab 2 (News): the escape at line 60, column 21 is not a \\u escape of four hexadecimal digits", false},
        {"an empty \\u{}", R"('\u{}';)",
         "tab 2 (News): the escape at line 60, column 21 is not a \\u{...} escape of hexadecimal digits", false},
        {"\\u{} over 10FFFF", R"('ab' + '\u{110000}';)",
         "tab 2 (News): the escape at line 60, column 28 is a code point over \\u{10FFFF}", false},
        {"a lone high surrogate", R"('\uD800x';)",
         "tab 2 (News): the escape at line 60, column 21 is half of a surrogate pair, without its other half", false},
        {"a lone high surrogate at the end", R"('a' + '\uDBFF';)",
         "tab 2 (News): the escape at line 60, column 27 is half of a surrogate pair, without its other half", false},
        {"a lone low surrogate", R"('\uDC00';)",
         "tab 2 (News): the escape at line 60, column 21 is half of a surrogate pair, without its other half", false},
        {"an octal escape in a template", R"(`\101`;)",
         "tab 2 (News): the escape at line 60, column 21 is an octal escape, which a template literal cannot hold",
         false},
        {"parentheses in a chain", R"('a' + ('b' + 'c');)",
         "tab 2 (News): the text at line 60, column 26 is in parentheses; join its string literals with + alone",
         false},
        {"a regular expression", R"(text.replace(/'/g, '&#39;');)",
         "tab 2 (News): the expression holds a regular expression literal at line 60, column 33, which is not read; "
         "write the text as a string literal",
         false},
        {"an expression without its semicolon", "greeting\r\n",
         "tab 2 (News): the expression at line 60, column 20 reaches the end of its block without a ';'; end it with "
         "';'",
         false},
    };
    // With the default reading every case is refused, even the one that could be taken as written.
    // The test checks the exact message and whether the text could be taken as written.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Kept in a variable, so the page outlives the read of it.
        const std::string page = withStatement(c.statement);
        const PageReadResult read = ReadPageText(page);
        EXPECT_FALSE(read.page);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.takenAsWritten, c.takenAsWritten);
    }
}

// Taken as written, each broken text is the bytes between its first quote
// and its line's last "';": the tabs after it read as they stand.
TEST(ScriptLiterals, BrokenTextsTakenAsWritten)
{
    // Three tabs here, with placeholders numbered 0 to 2, so the tab indexes below start at 0.
    std::string page = BuildPageText(test::startNonSelected(), test::startSelected(), {"A", "B", "C"});
    // Replaces only the quoted placeholder, leaving "tabsContents = " and the ';' in place.
    const auto put = [&page](int n, const std::string &text) {
        const std::string placeholder = "'Enter your text to this Tab (" + std::to_string(n) + ")'";
        page.replace(page.find(placeholder), placeholder.size(), text);
    };
    // The apostrophe in "It's" ends the literal early, so this text is broken.
    put(0, "'<p>It's one</p>'");
    // A well-formed literal, read the usual way even in this mode.
    put(1, "'<p>two</p>'");
    // This text holds three stray quotes. Taken as written, it keeps everything up to the line's
    // last "';", href quotes included.
    put(2, "'<a href='c.html'>it's three</a>'");
    // In this mode broken texts are kept instead of refusing the page.
    const PageReadResult read = ReadPageText(page, BrokenTexts::TakenAsWritten);
    ASSERT_TRUE(read.page) << read.error;
    EXPECT_EQ(read.page->contents,
              (PanelContents{"<p>It's one</p>", "<p>two</p>", "<a href='c.html'>it's three</a>"}));
    // Lists the 0-based indexes of the tabs taken as written; tab 1 was decoded normally, so it is
    // not among them.
    EXPECT_EQ(read.page->textsAsWritten, (std::vector<std::size_t>{0, 2}));
}

// What the writer writes the decoder reads back, for every byte and the
// separators.
TEST(ScriptLiterals, EveryByteReadsBack)
{
    // All 256 byte values, so bytes that are not valid UTF-8 on their own must survive the round
    // trip.
    std::string html;
    for (int c = 0; c < 256; ++c)
        html += static_cast<char>(c);
    // Adds both separators, then the first two of their three bytes with no third, an incomplete
    // sequence at the very end.
    html += "\xe2\x80\xa8\xe2\x80\xa9\xe2\x80";
    // ScriptLiteral writes the text as a script literal and readLiteralChain reads it back. It
    // must come out as a chain with no fault and the same bytes.
    const detail::LiteralChain chain = detail::readLiteralChain(ScriptLiteral(html));
    EXPECT_TRUE(chain.isChain);
    EXPECT_FALSE(chain.fault);
    EXPECT_EQ(chain.html, html);
}

}  // namespace
}  // namespace velliton
