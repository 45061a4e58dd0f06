/*
 * Tests ClassicScript, which maps each tabIndex == N block of a page script to the text of the
 * expression assigned to tabsContents. It also tests the ScriptTokenizer tokens it relies on,
 * including template pieces and their nesting. A last case reads a page with ReadPageText and
 * writes it back through EditFragment and ReplaceFragment unchanged.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "document/FragmentEdit.h"
#include "document/SpliceFragment.h"
#include "page/PageMarkup.h"
#include "page/PageText.h"
#include "reader/ClassicScript.h"
#include "reader/PageReader.h"
#include "tests/page/PageFixtures.h"
#include "tests/support/PanelContentPrinter.h"

namespace velliton {
namespace {

using detail::ClassicScript;
using detail::ScriptToken;
using detail::ScriptTokenizer;

// Turns each tab number's expression, given as an offset and length, into its text through
// script.text, so whole results compare as maps.
std::map<std::size_t, std::string> textsOf(const ClassicScript &script)
{
    std::map<std::size_t, std::string> texts;
    for (const auto &[n, expression] : script.contents())
        texts.emplace(n, std::string(script.text(expression)));
    return texts;
}

// Each tab's expression, through strings, templates, comments and
// brackets, by tab number; a block that is no code holds nothing.
TEST(ClassicScript, FindsEachTabsExpression)
{
    struct Row {
        const char *name;
        std::string script;
        std::map<std::size_t, std::string> texts;
    };
    // By these rows, only == with the whole name tabIndex and a plain = count, and the first block
    // of a tab number wins, so 01 and 1 both give tab 1 and keep 'a'. Digits past nine are
    // dropped, so 1234567890 reads as 123456789. An expression ends at a top-level semicolon or at
    // the block's closing brace. An unterminated string, template or comment yields no entry,
    // while an empty expression is kept.
    const Row rows[] = {
        {"the page's own blocks",
         "\r\nvar tabsContents;\r\nfunction activeTab(tabIndex) {\r\n  if ( tabIndex == 0 ) {\r\n    tdTabs0.className = "
         "'selected';\r\n    tabsContents = 'Enter your text to this Tab (0)';\r\n  }  // if\r\n\r\n  if ( tabIndex == 1 ) "
         "{\r\n    tabsContents = '<p>b</p>';\r\n  }  // if\r\n  activeTabIndex = tabIndex;\r\n}  // activeTab\r\n//-->\r\n",
         {{0, "'Enter your text to this Tab (0)'"}, {1, "'<p>b</p>'"}}},
        {"semicolons in strings of every quote", "if (tabIndex == 0) { tabsContents = 'a;b' + \"c;d\" + `e;f` ; }",
         {{0, "'a;b' + \"c;d\" + `e;f`"}}},
        {"escaped quotes and backslashes", R"(if (tabIndex == 0) { tabsContents = 'It\'s; \\' + "\";\\"; })",
         {{0, R"('It\'s; \\' + "\";\\")"}}},
        {"a string across lines", "if (tabIndex == 2) { tabsContents = '<p>a\r\nb;</p>'; }", {{2, "'<p>a\r\nb;</p>'"}}},
        {"template substitutions holding backticks, braces and semicolons",
         "if (tabIndex == 0) { tabsContents = `a${ {k: '`;}'}.k + `${`;`}` }b;`; }",
         {{0, "`a${ {k: '`;}'}.k + `${`;`}` }b;`"}}},
        {"comments inside the expression, with semicolons and quotes",
         "if (tabIndex == 0) { tabsContents = 'a' /* ; 'x */ + 'b' // it's; done\r\n  ; }",
         {{0, "'a' /* ; 'x */ + 'b' // it's; done"}}},
        {"semicolons inside brackets", "if (tabIndex == 0) { tabsContents = f(function () { return 'x'; })[0]; }",
         {{0, "f(function () { return 'x'; })[0]"}}},
        {"a block that ends without a semicolon",
         "if (tabIndex == 0) { tabsContents = 'a' }\nif (tabIndex == 1) { tabsContents = 'b'; }", {{0, "'a'"}, {1, "'b'"}}},
        {"blocks in comments", "// if (tabIndex == 2) { tabsContents = 'old'; }\n/* tabIndex == 3 tabsContents = 'x'; */",
         {}},
        {"HTML-like comment lines", "<!-- if (tabIndex == 2) { tabsContents = 'x'; }\n  --> tabIndex == 3 tabsContents = 'y';\n"
                                    "if (tabIndex == 0) { tabsContents = 'a' --> 'b'; }",
         {{0, "'a' --> 'b'"}}},
        {"a line comment ended by U+2028", "// note\xe2\x80\xa8if (tabIndex == 0) { tabsContents = 'a'; }", {{0, "'a'"}}},
        {"the names in a string or a comment between them",
         "if (tabIndex == 0) { x = 'tabIndex'; /* tabsContents */ tabsContents = 'a'; }", {{0, "'a'"}}},
        {"comments between the names", "if (tabIndex /* n */ == /* is */ 1) { tabsContents /* of 1 */ = 'a'; }",
         {{1, "'a'"}}},
        {"names only whole", "mytabIndex == 0; tabsContents = 'a'; tabIndex == 1; mytabsContents = 'b'; tabsContentsX = 'c';",
         {}},
        {"other comparisons and assignments",
         "if (tabIndex === 0) { tabsContents = 'a'; } if (tabIndex == 1) { tabsContents == 'b'; tabsContents = 'c'; } "
         "if (tabIndex == 2) { tabsContents += 'd'; } if (tabIndex == 3) { tabsContents => 'e'; }",
         {}},
        {"the first block of a number counts",
         "if (tabIndex == 01) { tabsContents = 'a'; } if (tabIndex == 1) { tabsContents = 'b'; }", {{1, "'a'"}}},
        {"nine digits at most", "if (tabIndex == 1234567890) { tabsContents = 'a'; }", {{123456789, "'a'"}}},
        {"another block before the assignment",
         "if (tabIndex == 0) { } if (tabIndex == 1) { tabsContents = 'b'; }", {{1, "'b'"}}},
        {"an empty expression", "if (tabIndex == 0) { tabsContents =  ; }", {{0, ""}}},
        {"an expression never closed, blocks inside it",
         "if (tabIndex == 0) { tabsContents = f( ;\nif (tabIndex == 1) { tabsContents = 'b'; }\n", {{1, "'b'"}}},
        {"an unterminated string", "if (tabIndex == 0) { tabsContents = 'a; }", {}},
        {"an unterminated template", "if (tabIndex == 0) { tabsContents = `a${'b'}; }", {}},
        {"an unterminated comment", "if (tabIndex == 0) { tabsContents = 'a' /* ; }", {}},
        {"1 MB of comparisons, then a block",
         [] {
             // 100 000 copies of the 11-byte comparison make about 1.1 MB with no block, and the
             // one block after them must still be found.
             std::string script;
             for (int i = 0; i < 100'000; ++i)
                 script += "tabIndex==1";
             return script + " if (tabIndex == 0) { tabsContents = 'a'; }";
         }(),
         {{0, "'a'"}}},
        {"1 MB of open brackets and blocks", [] {
             // 40 000 copies of this 26-byte text make about 1 MB in which each assignment opens a
             // bracket that never closes, so no expression ends and none is reported.
             std::string script;
             for (int i = 0; i < 40'000; ++i)
                 script += "tabIndex==1 tabsContents=(";
             return script;
         }(),
         {}},
    };
    for (const Row &row : rows) {
        const ClassicScript script(row.script);
        EXPECT_EQ(textsOf(script), row.texts) << row.name;
        // Each expression stands where its text first does in these scripts.
        for (const auto &[n, expression] : script.contents()) {
            // Empty expressions are passed over because find of an empty string returns 0 rather
            // than their offset.
            if (expression.length > 0) {
                EXPECT_EQ(expression.offset, row.script.find(script.text(expression))) << row.name << ", tab " << n;
            }
        }
    }
}

// A template's pieces are tokens of their own, nested as they open and
// close, the code between them tokens too; comments and blanks make none.
TEST(ClassicScript, TokensOfTemplatesAndComments)
{
    // The block comment, the line comment and the blanks must yield no tokens, while the template
    // holds another template inside its substitution.
    const std::string script = "x = /* a */ `a${b + `c${d}`}e` // f\n  + 'g';";
    struct Expected {
        std::string text;
        ScriptToken::Kind kind;
        int nesting;
    };
    using K = ScriptToken::Kind;
    // A template piece ending in ${ has nesting 1 and one starting with } has -1. Here }` closes
    // the inner substitution and }e` closes the outer one.
    const std::vector<Expected> expected = {
        {"x", K::Name, 0},   {"=", K::Punctuator, 0},   {"`a${", K::Template, 1},    {"b", K::Name, 0},
        {"+", K::Punctuator, 0}, {"`c${", K::Template, 1}, {"d", K::Name, 0},          {"}`", K::Template, -1},
        {"}e`", K::Template, -1}, {"+", K::Punctuator, 0}, {"'g'", K::String, 0},       {";", K::Punctuator, 0},
    };
    ScriptTokenizer tokens(script);
    for (const Expected &want : expected) {
        const ScriptToken token = tokens.next();
        EXPECT_EQ(script.substr(token.offset, token.length), want.text);
        EXPECT_EQ(token.kind, want.kind) << want.text;
        EXPECT_EQ(token.nesting, want.nesting) << want.text;
    }
    // After the last token the tokenizer gives End at the script's size, and it gives End again on
    // a further call.
    const ScriptToken end = tokens.next();
    EXPECT_EQ(end.kind, K::End);
    EXPECT_EQ(end.offset, script.size());
    EXPECT_EQ(tokens.next().kind, K::End);
}

// A page whose panel's literal was given a comment by hand reads its HTML,
// and a save that changes nothing writes back the same bytes.
TEST(ClassicScript, ACommentedExpressionReadsBackWhole)
{
    // Builds a two-tab page and replaces tab 1's placeholder with a literal followed by a block
    // comment that holds a quote and a semicolon.
    std::string page = BuildPageText(test::startNonSelected(), test::startSelected(), {"Home", "News"});
    const std::string placeholder = "'Enter your text to this Tab (1)'";
    const std::string content = "'<p>News</p>' /* was 'Old'; until May */";
    page.replace(page.find(placeholder), placeholder.size(), content);
    const PageReadResult result = ReadPageText(page);
    ASSERT_TRUE(result.page) << result.error;
    // The first panel reads as no content and the second as the literal's HTML, with the comment
    // left out.
    EXPECT_EQ(result.page->contents, (PanelContents{std::nullopt, "<p>News</p>"}));
    const ReadPage &read = *result.page;
    // The write passes back every value just read, so replacing the fragment at read.place must
    // reproduce the page byte for byte with nothing dropped.
    const FragmentWrite written = EditFragment(
        page, read, {read.markup, read.nonSelected.style, read.selected.style, read.titles, read.options, read.contents});
    EXPECT_EQ(ReplaceFragment(page, read.place, written.fragment), page);
    EXPECT_TRUE(written.dropped.empty());
}

}  // namespace
}  // namespace velliton
