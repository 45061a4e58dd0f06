// Ids made for headings, unique against the page's, and kept once made.

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "content/ContentReader.h"
#include "content/ContentWriter.h"
#include "content/HeadingIds.h"
#include "tests/content/GuiApplication.h"

namespace velliton {
namespace {

using Ids = std::vector<std::string>;

TEST(HeadingIds, GivesEachHeadingWithoutOneAFreeIdFromItsText)
{
    QTextDocument document;
    // Ids are made from the text: ASCII letters and digits lowercased, blanks as hyphens, other
    // characters dropped, with the prefix in front. Text that leaves nothing gives section.
    ASSERT_EQ(ReadContent("<h2>Getting Started</h2><h3>Getting started!</h3><h2 id=\"mine\">Own</h2>"
                          "<h4>\xc2\xbfQu\xc3\xa9?</h4><h4>!!!</h4><h4>&amp;&lt;</h4><p id=\"x-intro\">x</p>"
                          "<ul><li><h3>Intro</h3></li></ul><table><tr><td><h2>In a cell</h2></td></tr></table>",
                          document)
                  .error,
              "");
    std::unordered_set<std::string> taken{"x-getting-started", "x-section"};
    // Only ids made here come back, in document order. A taken id gets the first free -2, -3
    // suffix: Getting started! takes -3 after Getting Started took -2, and Intro becomes x-intro-2
    // because the paragraph already holds x-intro.
    EXPECT_EQ(AssignHeadingIds(document, taken, "x-"),
              (Ids{"x-getting-started-2", "x-getting-started-3", "x-qu", "x-section-2", "x-section-3", "x-intro-2",
                   "x-in-a-cell"}));
    // The set gains both the ids the content already held and the new ones.
    EXPECT_TRUE(taken.count("mine") && taken.count("x-intro") && taken.count("x-in-a-cell"));
    // The id for the heading inside a list item is written on its li.
    EXPECT_EQ(WriteContent(document),
              "<h2 id=\"x-getting-started-2\">Getting Started</h2>\r\n<h3 id=\"x-getting-started-3\">Getting started!"
              "</h3>\r\n<h2 id=\"mine\">Own</h2>\r\n<h4 id=\"x-qu\">\xc2\xbfQu\xc3\xa9?</h4>\r\n"
              "<h4 id=\"x-section-2\">!!!</h4>\r\n<h4 id=\"x-section-3\">&amp;&lt;</h4>\r\n<p id=\"x-intro\">x</p>\r\n"
              "<ul>\r\n<li id=\"x-intro-2\"><h3>Intro</h3></li>\r\n</ul>\r\n<table>\r\n"
              "<tr><td><h2 id=\"x-in-a-cell\">In a cell</h2></td></tr>\r\n</table>");

    // Kept from then on, even when the heading's text changes.
    QTextCursor cursor(document.firstBlock());
    cursor.insertText("Now ");
    // The heading already has an id, so a second pass makes none and keeps x-getting-started-2
    // although the text has changed.
    EXPECT_EQ(AssignHeadingIds(document, taken, "x-"), Ids{});
    EXPECT_EQ(document.firstBlock().text().toStdString(), "Now Getting Started");
    EXPECT_EQ(WriteContent(document).substr(0, 34), "<h2 id=\"x-getting-started-2\">Now G");
}

TEST(HeadingIds, KeepsThePrefixsAllowedCharactersAndNumbersSections)
{
    QTextDocument document;
    ASSERT_EQ(ReadContent("<h2>?</h2><h3>\xe2\x80\x94</h3><h2>A b</h2>", document).error, "");
    std::unordered_set<std::string> taken;
    // With no prefix, the second empty slug becomes section-2.
    EXPECT_EQ(AssignHeadingIds(document, taken, ""), (Ids{"section", "section-2", "a-b"}));

    // Reading again replaces the document's content, so only this heading remains.
    ASSERT_EQ(ReadContent("<h2>A b</h2>", document).error, "");
    std::unordered_set<std::string> none;
    // Characters an id cannot hold are dropped from the prefix too, leaving pq.
    EXPECT_EQ(AssignHeadingIds(document, none, "p <\"q"), (Ids{"pqa-b"}));
}

TEST(HeadingIds, FindsEveryIdTheContentHolds)
{
    QTextDocument document;
    ASSERT_EQ(ReadContent("<p id=\"p\">a<span id=\"s\"></span></p><ol id=\"o\"><li id=\"l\">x</li><li>y</li></ol>"
                          "<table id=\"t\"><tr><td id=\"c\">z</td></tr></table>",
                          document)
                  .error,
              "");
    // Ids come from paragraphs, spans, lists, list items, tables and cells, in document order.
    EXPECT_EQ(ContentIds(document), (Ids{"p", "s", "o", "l", "t", "c"}));
    // HtmlIds reads raw HTML, so any element's id counts, a div and a form included.
    EXPECT_EQ(HtmlIds("<div id=\"a\" class=\"box\"><p id=\"b\">x</p></div><form id=\"c\"></form>"), (Ids{"a", "b", "c"}));
}

}  // namespace
}  // namespace velliton
