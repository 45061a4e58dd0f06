// The serializer's rules as rows: HTML read into a document, the exact HTML
// written, and the same HTML again from what was written.

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "content/ContentFormats.h"
#include "content/ContentReader.h"
#include "content/ContentWriter.h"
#include "tests/content/GuiApplication.h"

namespace velliton {
namespace {

// Reads the HTML into a fresh document and writes it back. A read error is reported, but the
// written text is still returned so the caller's comparison can fail as well.
std::string roundTrip(const std::string &html)
{
    QTextDocument document;
    const ContentRead read = ReadContent(html, document);
    EXPECT_EQ(read.error, "") << html;
    return WriteContent(document);
}

// in is what gets read and out is the exact HTML that must be written, with blocks separated by
// CRLF and no trailing line break.
struct Row {
    const char *name;
    std::string in;
    std::string out;
};

// Rules the rows pin down: space between blocks is dropped, and runs of white space collapse to
// one space. Bare text is wrapped in a paragraph, and strong inside a heading is dropped. b, i and
// tt become strong, em and code. A refused link keeps its text, and an underline inside a link
// goes. An inline element's id moves to an empty anchor before it, and empty ids vanish. Refused
// images are removed entirely.
const Row kRows[] = {
    {"blanks between blocks dropped", "<p>One</p>\n  <p>Two</p>\n", "<p>One</p>\r\n<p>Two</p>"},
    {"white space collapsed", "<p>  a \n\t b  </p>", "<p>a b</p>"},
    {"collapsed across inline elements", "<p>a <em> b</em> c</p>", "<p>a <em>b</em> c</p>"},
    {"text outside any block", "just text", "<p>just text</p>"},
    {"nothing", " \r\n ", ""},
    {"bold implied in headings", "<h2>Title <strong>bold</strong></h2><h3 id=\"x\">Sub</h3><h4>Four</h4>",
     "<h2>Title bold</h2>\r\n<h3 id=\"x\">Sub</h3>\r\n<h4>Four</h4>"},
    {"inline formats", "<p><strong>b</strong><em>i</em><u>u</u><s>s</s><code>c</code>H<sub>2</sub>O x<sup>2</sup></p>",
     "<p><strong>b</strong><em>i</em><u>u</u><s>s</s><code>c</code>H<sub>2</sub>O x<sup>2</sup></p>"},
    {"inline nesting", "<p><strong>a<em>b</em></strong><em>c</em></p>", "<p><strong>a<em>b</em></strong><em>c</em></p>"},
    {"b i tt", "<p><b>b</b> <i>i</i> <tt>t</tt></p>", "<p><strong>b</strong> <em>i</em> <code>t</code></p>"},
    {"links, a dropped one as plain text",
     "<p><a href=\"https://example.com/?a=1&amp;b=2\">site</a> <a href=\"javascript:alert(1)\">bad</a> "
     "<a href=\"#top\"><u>top</u></a></p>",
     "<p><a href=\"https://example.com/?a=1&amp;b=2\">site</a> bad <a href=\"#top\">top</a></p>"},
    {"no-break spaces", "<p>a&nbsp;b&nbsp;&nbsp;c&nbsp;</p>", "<p>a&nbsp;b&nbsp;&nbsp;c&nbsp;</p>"},
    {"line breaks", "<p>one<br>two <br> three</p>", "<p>one<br>two<br>three</p>"},
    {"escaped", "<p>a &lt; b &gt; c &amp; \"q\" 'x'</p>", "<p>a &lt; b &gt; c &amp; &quot;q&quot; 'x'</p>"},
    {"lists nested by indent",
     "<ul><li>a<ul><li>b</li><li>c</li></ul></li><li>d</li></ul><ol start=\"3\"><li>x</li></ol>",
     "<ul>\r\n<li>a\r\n<ul>\r\n<li>b</li>\r\n<li>c</li>\r\n</ul>\r\n</li>\r\n<li>d</li>\r\n</ul>\r\n"
     "<ol start=\"3\">\r\n<li>x</li>\r\n</ol>"},
    {"a list nested in an empty item", "<ol><li><ul><li>x</li></ul></li></ol>",
     "<ol>\r\n<li>\r\n<ul>\r\n<li>x</li>\r\n</ul>\r\n</li>\r\n</ol>"},
    {"quotes", "<blockquote><p>q1</p>q2<blockquote>inner</blockquote></blockquote><p>after</p>",
     "<blockquote>\r\n<p>q1</p>\r\n<p>q2</p>\r\n<blockquote>\r\n<p>inner</p>\r\n</blockquote>\r\n</blockquote>\r\n"
     "<p>after</p>"},
    {"pre as one element", "<pre>line 1\n  indented &amp; <b>bold</b>\n\nlast</pre><p>x</p>",
     "<pre>line 1\r\n  indented &amp; <strong>bold</strong>\r\n\r\nlast</pre>\r\n<p>x</p>"},
    {"pre starting with an empty line", "<pre>\n\nx</pre>", "<pre>\r\n\r\nx</pre>"},
    {"pre starting with a line of form feeds", "<pre>\n\f\f\nx</pre>", "<pre>\r\n\r\nx</pre>"},
    {"bold form feeds in a pre open no tags", "<pre>\n<b>\f</b>\nx</pre>", "<pre>\r\n\r\nx</pre>"},
    {"a pre of only form feeds", "<p>a</p><pre>\f\f</pre>", "<p>a</p>"},
    {"pre in a list item", "<ul><li><pre>a\nb</pre></li></ul>", "<ul>\r\n<li><pre>a<br>b</pre></li>\r\n</ul>"},
    {"rule", "<p>a</p><hr><p>b</p>", "<p>a</p>\r\n<hr>\r\n<p>b</p>"},
    {"header rows in thead, th in a body row kept",
     "<table><thead><tr><th>H1</th><th>H2</th></tr></thead><tbody><tr><th>Row</th><td><strong>x</strong> y</td>"
     "</tr><tr><td colspan=\"2\">wide</td></tr></tbody></table>",
     "<table>\r\n<thead>\r\n<tr><th>H1</th><th>H2</th></tr>\r\n</thead>\r\n<tbody>\r\n<tr><th>Row</th>"
     "<td><strong>x</strong> y</td></tr>\r\n<tr><td colspan=\"2\">wide</td></tr>\r\n</tbody>\r\n</table>"},
    {"rowspan", "<table><tr><td rowspan=\"2\">a</td><td>b</td></tr><tr><td>c</td></tr></table>",
     "<table>\r\n<tr><td rowspan=\"2\">a</td><td>b</td></tr>\r\n<tr><td>c</td></tr>\r\n</table>"},
    {"blocks around a table", "<p>before</p><table><tr><td>x</td></tr></table><p>after</p>",
     "<p>before</p>\r\n<table>\r\n<tr><td>x</td></tr>\r\n</table>\r\n<p>after</p>"},
    {"a cell of paragraphs", "<table><tr><td><p>a</p><p>b</p></td></tr></table>",
     "<table>\r\n<tr><td><p>a</p>\r\n<p>b</p></td></tr>\r\n</table>"},
    {"ids on blocks and inline elements",
     "<p id=\"p1\">a <em id=\"e1\">b</em></p><ul id=\"l\"><li id=\"i\">c</li></ul>",
     "<p id=\"p1\">a <a id=\"e1\"></a><em>b</em></p>\r\n<ul id=\"l\">\r\n<li id=\"i\">c</li>\r\n</ul>"},
    {"an empty id", "<p>a <span id=\"\"></span></p><p id=\"\"></p>", "<p>a</p>"},
    {"dir and lang", "<p dir=\"rtl\" lang=\"ar\">x</p><ol dir=\"rtl\"><li lang=\"he\">y</li></ol>",
     "<p dir=\"rtl\" lang=\"ar\">x</p>\r\n<ol dir=\"rtl\">\r\n<li lang=\"he\">y</li>\r\n</ol>"},
    {"images", "<p><img src=\"a.png\" alt=\"An &quot;A&quot;\"> <img src=\"deco.png\" alt=\"\"><img src=\"javascript:x\" alt=\"no\"></p>",
     "<p><img src=\"a.png\" alt=\"An &quot;A&quot;\"> <img src=\"deco.png\" alt=\"\"></p>"},
    {"unknown elements keep their text",
     "<div class=\"box\"><span style=\"color:red\">kept</span> text</div><script>alert(1)</script><p>end</p>",
     "<p>kept text</p>\r\n<p>end</p>"},
};

TEST(ContentWriter, WritesEachRowAndAgainTheSame)
{
    for (const Row &row : kRows) {
        SCOPED_TRACE(row.name);
        // The first write must match out exactly.
        const std::string first = roundTrip(row.in);
        EXPECT_EQ(first, row.out);
        // Writing what was written must give the same bytes, so out is a fixed point of reading
        // then writing.
        EXPECT_EQ(roundTrip(first), first);
    }
}

// Markup of every kind, nested as no author would, misnested as pages are:
// what the writer makes of it is within the subset and reads back to the
// same bytes. Each case that
// once failed here is a rule of the writer's now (empty blocks, a pre's
// lines, a list nested in an item, a cell of one block).
TEST(ContentWriter, WritesWhatItReadsBackTheSameForAnyNesting)
{
    // The list includes div, span, b and i, which lie outside the subset, and table parts that
    // will be placed anywhere, so the markup is misnested.
    static const char *const kTags[] = {"p", "h2", "h3", "h4", "ul", "ol", "li", "blockquote", "pre", "strong",
                                        "em", "u", "s", "code", "sub", "sup", "a", "table", "thead", "tbody",
                                        "tr", "th", "td", "div", "span", "b", "i"};
    // The leaves cover void elements, an empty anchor with an id, an entity, a no-break space and
    // each kind of white space.
    static const char *const kLeaves[] = {"<br>", "<hr>", "<img src=\"a.png\" alt=\"x\">", "<a id=\"q\"></a>",
                                          "&nbsp;", " ", "  ", "\n", "x", "word", "&amp;", "<img src=\"b.png\">"};
    // The generator is reseeded at every iteration, so each seed reproduces its markup exactly and
    // a failing seed can be replayed.
    std::mt19937 random;
    // pick(n) returns a value from 0 to n - 1.
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    // The lambda passes itself in as self so that it can recurse. Each call emits 0 to 3 items.
    const auto markup = [&](const auto &self, int depth) -> std::string {
        std::string html;
        for (std::size_t n = pick(4); n > 0; --n) {
            // Beyond depth 5 every item is a leaf, which caps nesting at six element levels. Above
            // that, one item in three is a leaf.
            if (depth > 5 || pick(3) == 0) {
                html += kLeaves[pick(std::size(kLeaves))];
                continue;
            }
            const std::string tag = kTags[pick(std::size(kTags))];
            std::string attributes;
            // About one element in five gets an id from i0 to i999, so repeated ids can occur.
            if (pick(5) == 0)
                attributes += " id=\"i" + std::to_string(pick(1000)) + '"';
            if (tag == "a")
                attributes += " href=\"#x\"";
            // A cell gets colspan with chance 1/3, a td gets rowspan with chance 1/4, and an ol
            // gets start with chance 1/2.
            if ((tag == "td" || tag == "th") && pick(3) == 0)
                attributes += " colspan=\"2\"";
            if (tag == "td" && pick(4) == 0)
                attributes += " rowspan=\"2\"";
            if (tag == "ol" && pick(2) == 0)
                attributes += " start=\"3\"";
            if (pick(6) == 0)
                attributes += " dir=\"rtl\"";
            // Every element gets an explicit closing tag, even where HTML would close it
            // implicitly.
            html += '<' + tag + attributes + '>' + self(self, depth + 1) + "</" + tag + '>';
        }
        return html;
    };
    // The 3000 fixed seeds make the run the same every time.
    for (unsigned seed = 0; seed < 3000; ++seed) {
        random.seed(seed);
        const std::string html = markup(markup, 0);
        const std::string first = roundTrip(html);
        // The ASSERT stops at the first failing seed and prints the seed together with the
        // generated input.
        ASSERT_EQ(roundTrip(first), first) << "seed " << seed << ": " << html;
        QTextDocument document;
        // The written HTML must lie within the subset: reading it again reports no losses.
        ASSERT_TRUE(ReadContent(first, document).losses.empty()) << "seed " << seed << ": " << first;
    }
}

// Spaces come from typing, which the reader never makes.
TEST(ContentWriter, WritesTypedSpacesAsABrowserKeepsThem)
{
    const struct {
        QString typed;
        std::string out;
    } rows[] = {
        {QStringLiteral("  a  b  "), "<p>&nbsp;&nbsp;a &nbsp;b &nbsp;</p>"},
        {QStringLiteral("a "), "<p>a&nbsp;</p>"},
        {QStringLiteral(" "), "<p>&nbsp;</p>"},
        {QStringLiteral("a \u2028 b"), "<p>a&nbsp;<br>&nbsp;b</p>"},
        {QStringLiteral("a\tb"), "<p>a b</p>"},
        {QStringLiteral("x\u00a0 y"), "<p>x&nbsp; y</p>"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        QTextDocument document;
        // Typing into an empty document gives a single block.
        QTextCursor(&document).insertText(row.typed);
        const std::string first = WriteContent(document);
        EXPECT_EQ(first, row.out);
        // The typed output must also survive a read and a second write unchanged.
        EXPECT_EQ(roundTrip(first), first);
    }
}

// What the editor or a paste of our own format may put in the document: an
// address the page must not hold goes, its text stays.
TEST(ContentWriter, DropsAddressesOfSchemesNotAllowed)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat link;
    link.setAnchor(true);
    // The tab inside the scheme does not save it: the link is dropped, and "text" is written
    // without an anchor.
    link.setAnchorHref(QStringLiteral("java\tscript:alert(1)"));
    // An underline on a link is not written, as the expected output shows.
    link.setFontUnderline(true);
    cursor.insertText(QStringLiteral("text"), link);
    // A tel link is kept, so " call" is written inside an anchor.
    link.setAnchorHref(QStringLiteral("tel:+1"));
    cursor.insertText(QStringLiteral(" call"), link);
    QTextImageFormat image;
    // An image with a data address is dropped entirely, leaving no text behind.
    image.setName(QStringLiteral("data:image/png;base64,AAAA"));
    cursor.insertImage(image);
    image.setName(QStringLiteral("https://example.com/a.png"));
    // An empty alt property is written as alt="".
    image.setProperty(kContentAlt, QString());
    cursor.insertImage(image);
    // A space is the block's last when what follows it is not written.
    cursor.insertText(QStringLiteral(" "), QTextCharFormat());
    image.setName(QStringLiteral("javascript:x"));
    cursor.insertImage(image);
    EXPECT_EQ(WriteContent(document),
              "<p>text<a href=\"tel:+1\"> call</a><img src=\"https://example.com/a.png\" alt=\"\">&nbsp;</p>");
}

TEST(ContentReader, NamesWhatTheSubsetCannotKeep)
{
    QTextDocument document;
    const ContentRead read = ReadContent(
        "<div class=\"x\" onclick=\"y()\"><b>b</b><!-- c --><a href=\" JAVA&#x09;SCRIPT:z\">l</a>"
        "<em lang=\"fr\">e</em><img src=\"i.png\"></div><p style=\"color:red\">p</p>",
        document);
    EXPECT_EQ(read.error, "");
    // div is named as unknown. b is named because it is written as strong, not as b.
    EXPECT_EQ(read.losses.elements, (std::vector<std::string>{"div", "b"}));
    // Attributes are listed in order of first appearance. lang on em is lost, while lang on th in
    // the second document is kept.
    EXPECT_EQ(read.losses.attributes, (std::vector<std::string>{"class", "onclick", "lang", "style"}));
    // The address is reported after entity decoding, with &#x09; shown as a tab and the leading
    // space and upper case kept.
    EXPECT_EQ(read.losses.addresses, (std::vector<std::string>{" JAVA\tSCRIPT:z"}));
    EXPECT_TRUE(read.losses.comments);
    // Only i.png lacks alt, so the count is one.
    EXPECT_EQ(read.imagesWithoutAlt, 1u);

    const ContentRead clean = ReadContent(
        "<h2 id=\"a\">t</h2><ol start=\"2\" dir=\"rtl\"><li>x</li></ol><table><tr><th lang=\"de\">h</th>"
        "<td colspan=\"2\">d</td></tr></table><p><a href=\"tel:+1\">t</a><img src=\"x.png\" alt=\"\"></p>",
        document);
    // Every construct in this second document is kept. An empty alt counts as given, so no image
    // is reported without alt.
    EXPECT_TRUE(clean.losses.empty());
    EXPECT_EQ(clean.imagesWithoutAlt, 0u);
}

TEST(ContentReader, RefusesWhatWouldExhaustItAndLeavesTheDocumentEmpty)
{
    const struct {
        const char *name;
        std::string html;
        ContentReadOptions options;
        std::string error;
    } rows[] = {
        {"too many bytes", std::string(2000, 'a'), {.maxBytes = 1000}, "the content is larger than 0 MB"},
        {"nesting", std::string(600, '\0'), {}, "the document nests elements more than 512 deep"},
        {"table cells", "<table><tr><td colspan=\"1000\"></td></tr>" + [] {
             // Each of the 300 rows has one cell, but the first row spans 1000 columns. The grid
             // of 301 × 1000 = 301000 cells is over the 200000 limit.
             std::string rows;
             for (int i = 0; i < 300; ++i)
                 rows += "<tr><td></td></tr>";
             return rows;
         }() + "</table>",
         {}, "a table has more than 200000 cells"},
        {"tree budget", "<p>" + std::string(100000, 'x') + "</p>", {.treeBudget = 10000},
         "the content's tree would take more than 0 MB"},
    };
    // row is copied so that its html can be rewritten for the nesting case.
    for (auto row : rows) {
        SCOPED_TRACE(row.name);
        if (row.html.front() == '\0') {
            row.html.clear();
            for (int i = 0; i < 600; ++i)
                row.html += "<div>";
        }
        QTextDocument document;
        // Text is inserted first, so isEmpty() proves that a refused read also clears what the
        // document held.
        QTextCursor(&document).insertText("before");
        const ContentRead read = ReadContent(row.html, document, row.options);
        EXPECT_EQ(read.error, row.error);
        EXPECT_TRUE(document.isEmpty());
    }
}

}  // namespace
}  // namespace velliton
