// A panel's HTML through both markups: written, read back, written again and
// saved into its document, switched from one markup to the other and back;
// the classic page's literal checked by a JavaScript engine.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "document/FragmentEdit.h"
#include "document/SpliceFragment.h"
#include "page/PageMarkup.h"
#include "page/ScriptLiteral.h"
#include "reader/PageReader.h"
#include "tests/page/PageFixtures.h"
#include "tests/support/PanelContentPrinter.h"

namespace velliton {
namespace {

using test::startNonSelected;
using test::startSelected;

const std::vector<std::string> kTitles = {"Home", "News"};

struct Content {
    const char *name;
    std::string html;
    // The accessible page can hold it (the structure check refuses what it cannot).
    bool accessible = true;
};

std::vector<Content> hostileContents()
{
    std::string megabyte;
    while (megabyte.size() < (1u << 20))
        megabyte += "<p>Line " + std::to_string(megabyte.size()) + " of it's \"text\" \\ here</p>\n";
    return {
        {"plain markup", "<h2>News</h2>\r\n<p>Our <b>news</b>, <a href=\"x.html\">here</a>.</p>"},
        {"quotes", R"(<p title='a "b"'>It's "quoted" `too`</p>)"},
        {"backslashes", R"(a\b\\c\n\x41\u0041\)"},
        {"a script end", "<p>x</p></script><script>alert(1)</script>"},
        {"a comment", "<!-- note --><p>after</p>"},
        {"an unclosed comment and script", "<!-- <script>", false},
        {"a CDATA end", "]]><p>]]></p>"},
        {"line and paragraph separators", "a\xe2\x80\xa8" "b\xe2\x80\xa9" "c"},
        {"line breaks of every kind", "one\r\ntwo\rthree\nfour\r\n\r\n"},
        {"framing line breaks", "\r\n\nstart and end\n\r"},
        {"control characters", std::string("\x01\x1f\x7f\t\0nul", 8)},
        {"bytes that are not UTF-8", "\xff\xfe \xc3 \xe2\x80 end \xe2\x80"},
        {"a megabyte of text", megabyte},
    };
}

std::string build(PageMarkup markup, const PanelContents &contents)
{
    return BuildPageInMarkup(markup, startNonSelected(), startSelected(), kTitles, {}, contents);
}

ReadPage readBack(const std::string &page)
{
    PageReadResult read = ReadPageText(page);
    EXPECT_TRUE(read.page) << read.error;
    return read.page ? std::move(*read.page) : ReadPage{};
}

PageValues valuesOf(const ReadPage &read)
{
    return {read.markup, read.nonSelected.style, read.selected.style, read.titles, read.options, read.contents};
}

std::string saved(const std::string &document, const ReadPage &read, const PageValues &values)
{
    return ReplaceFragment(document, read.place, EditFragment(document, read, values).fragment);
}

// Written, read, written again: the same bytes and the same HTML in each
// panel, in either markup, and a save of the unchanged page keeps every
// byte; a save into the other markup and back gives the page as this
// version writes it, each panel's HTML kept.
TEST(PanelContent, EachPanelsHtmlThroughBothMarkups)
{
    for (const Content &c : hostileContents()) {
        SCOPED_TRACE(c.name);
        const PanelContents contents = {c.html, "<p>Second</p>"};
        for (const PageMarkup markup : {PageMarkup::Classic, PageMarkup::Accessible}) {
            if (markup == PageMarkup::Accessible && !c.accessible)
                continue;
            SCOPED_TRACE(markup == PageMarkup::Classic ? "classic" : "accessible");
            const std::string page = build(markup, contents);
            const ReadPage read = readBack(page);
            EXPECT_EQ(read.contents, contents);
            EXPECT_EQ(build(markup, read.contents), page);
            EXPECT_EQ(saved(page, read, valuesOf(read)), page);

            const PageMarkup other = markup == PageMarkup::Classic ? PageMarkup::Accessible : PageMarkup::Classic;
            if (!c.accessible)
                continue;
            PageValues switched = valuesOf(read);
            switched.markup = other;
            const std::string there = saved(page, read, switched);
            EXPECT_EQ(there, build(other, contents));
            const ReadPage readThere = readBack(there);
            EXPECT_EQ(readThere.contents, contents);
            PageValues back = valuesOf(readThere);
            back.markup = markup;
            EXPECT_EQ(saved(there, readThere, back), page);
        }
    }
}

// The classic literal holds no byte that could end or change the script
// element or its line, whatever the content.
TEST(PanelContent, TheClassicLiteralHoldsNothingTheScriptElementReads)
{
    for (const Content &c : hostileContents()) {
        SCOPED_TRACE(c.name);
        const std::string literal = ScriptLiteral(c.html);
        EXPECT_EQ(literal.find('<'), std::string::npos);
        EXPECT_EQ(literal.find_first_of(std::string("\r\n\0", 3)), std::string::npos);
        EXPECT_EQ(literal.find("\xe2\x80\xa8"), std::string::npos);
        EXPECT_EQ(ScriptLiteralSize(c.html), literal.size());
        EXPECT_NE(build(PageMarkup::Classic, {c.html}).find("    tabsContents = " + literal + ";\r\n"), std::string::npos);
    }
    EXPECT_EQ(ScriptLiteral(std::string("<a href='x'>\\</a>\r\n\xe2\x80\xa9\x01\x7f\0", 25)),
              R"('\x3Ca href=\'x\'>\\\x3C/a>\r\n\u2029\x01\x7F\x00')");
}

std::string hex(const std::string &bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += digits[static_cast<unsigned char>(c) >> 4];
        out += digits[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

// Node evaluates each literal the classic page writes, and the string it
// gets is the content's HTML, compared as UTF-8 bytes. (Node reads its
// source as UTF-8, so bytes that are not UTF-8 are left to the round trip.)
TEST(PanelContent, NodeReadsEachLiteralAsTheHtml)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string script = dir.filePath("literals.js").toStdString();
    std::vector<std::string> expected;
    std::string source = "const literals = [\n";
    for (const Content &c : hostileContents()) {
        if (std::string(c.name) == "bytes that are not UTF-8")
            continue;
        source += ScriptLiteral(c.html) + ",\n";
        expected.push_back(hex(c.html));
    }
    source += "];\nfor (const text of literals) process.stdout.write(Buffer.from(text, 'utf8').toString('hex') + '\\n');\n";
    test::writeFile(script, source);

    FILE *node = ::popen((std::string(VELLITON_NODE_PROGRAM) + " '" + script + "'").c_str(), "r");
    ASSERT_TRUE(node);
    std::string output;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, node)) > 0;)
        output.append(buffer, n);
    ASSERT_EQ(::pclose(node), 0);
    std::vector<std::string> got;
    for (std::size_t from = 0, end; (end = output.find('\n', from)) != std::string::npos; from = end + 1)
        got.push_back(output.substr(from, end - from));
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << i;
}

// A content changed in a page whose lines end in LF is written byte for
// byte, its own CR LF kept; the panels left alone keep their bytes.
TEST(PanelContent, ContentStandsOutsideTheFragmentsLineEnds)
{
    for (const PageMarkup markup : {PageMarkup::Classic, PageMarkup::Accessible}) {
        std::string page = build(markup, {"<p>one</p>", "<p>two</p>"});
        for (std::size_t at; (at = page.find("\r\n")) != std::string::npos;)
            page.replace(at, 2, "\n");
        const ReadPage read = readBack(page);
        PageValues values = valuesOf(read);
        values.contents[0] = "\r<p>first</p>\r";
        values.contents[1] = "<p>a\r\nb</p>";
        const std::string edited = saved(page, read, values);
        EXPECT_EQ(readBack(edited).contents, values.contents);
        values.titles.push_back("More");
        const std::string rewritten = saved(edited, readBack(edited), values);
        PanelContents expected = values.contents;
        expected.push_back(std::nullopt);
        EXPECT_EQ(readBack(rewritten).contents, expected);
        // The only CRs are the contents' own (the classic literal has none).
        if (markup == PageMarkup::Accessible) {
            EXPECT_NE(rewritten.find("tabindex=\"0\">\n\r<p>first</p>\r\n</div>"), std::string::npos);
            EXPECT_EQ(std::count(rewritten.begin(), rewritten.end(), '\r'), 3);
        } else {
            EXPECT_EQ(rewritten.find('\r'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace velliton
