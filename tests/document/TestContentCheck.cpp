#include <gtest/gtest.h>

#include "document/ContentCheck.h"
#include "tests/page/PageFixtures.h"

namespace velliton {
namespace {

const std::vector<std::string> kTitles = {"Home", "News", "Contact"};

PageValues accessibleWith(std::optional<std::string> news, PageMarkup markup = PageMarkup::Accessible)
{
    return {markup, test::startNonSelected(), test::startSelected(), kTitles, {}, {std::nullopt, std::move(news)}};
}

const std::string kMend =
    "; close every element it opens (a DIV, a comment, a SCRIPT, a TEXTAREA, a TEMPLATE) and end none it did not "
    "open, or write its \"<\" as \"&lt;\" where it is text";

std::string refusedRead(const std::string &tab, const std::string &reason)
{
    return tab + ": its content would break the accessible page's structure (read back, the page is refused: " +
           reason + ")" + kMend;
}

// Content that would end its panel or reach past it into the panels after
// it is refused, with the tab named; the classic page holds it as it is.
TEST(AccessibleContentError, ContentThatBreaksThePanelIsRefusedNamingItsTab)
{
    const std::string missingBox =
        "the tab box (DIV class=\"tabs-802e1f711e36f34b948d75ee51add51e\") is missing after the stylesheet";
    const std::string missingScript = "the tabs' script is missing at the end of the tab box";
    const struct {
        const char *content;
        std::string reason;
    } rows[] = {
        {"</div>", missingScript},
        {"<p>Closed early</p></div><p>past it</p>", missingScript},
        {"<div>", missingBox},
        {"<div><p>never closed</p>", missingBox},
        {"<!-- an open comment", missingBox},
        {"<script>", missingBox},
        {"<textarea>", missingBox},
        {"<template>", missingBox},
        {"<style>", missingBox},
        {"<table><tr><td>a cell", missingBox},
        {"<b>bold ever after", missingScript},
        {"<a href=\"#x\">a link left open", missingScript},
        {"<a href='unquoted", "a tag has more than 256 attributes"},
        {"</div><div class=\"tabs-panel\">", "the titles and panels of the tab box are out of order at tab 3"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.content);
        EXPECT_EQ(AccessibleContentError(accessibleWith(row.content)), refusedRead("tab 2 (News)", row.reason));
        EXPECT_EQ(AccessibleContentError(accessibleWith(row.content, PageMarkup::Classic)), "");
    }

    // The tab named is the one whose content breaks, after good ones.
    PageValues values = accessibleWith("<p>Fine</p>");
    values.contents.push_back("<textarea>");
    EXPECT_EQ(AccessibleContentError(values), refusedRead("tab 3 (Contact)", missingBox));

    // A title that breaks the page is not blamed on a content that does not.
    values.contents.back() = "<p>Fine too</p>";
    values.titles.back() = "<textarea>";
    EXPECT_EQ(AccessibleContentError(values), "");
}

// HTML that closes what it opens, or that the parser closes at the panel's
// end, reads back as written; and so do the tags that the parser ignores
// inside the body.
TEST(AccessibleContentError, ContentThatKeepsToItsPanelIsTaken)
{
    const char *rows[] = {
        "<h2>Opening hours</h2>\n<ul><li>Monday<li>Tuesday</ul>\n<p>It's <a href=\"#x\">here</a>.</p>",
        "<p>A paragraph the panel closes",
        "<h3>A heading the panel closes",
        "<img src=\"map.png\" alt=\"The way to us\"><br>",
        "<table><tr><td>a</td></tr></table>",
        "<!-- a comment -->",
        "<script>document.title = 'x';</script>",
        "<template><div>kept for a script</div></template>",
        "<svg><circle r=\"1\"/></svg>",
        "</p>",
        "</body>",
        "x\r\ny\nz\r",
        "a \"quoted\" 'text' \\ with </script> in it",
        "Enter your text to this Tab (1)",
        "",
    };
    for (const char *content : rows) {
        SCOPED_TRACE(content);
        EXPECT_EQ(AccessibleContentError(accessibleWith(content)), "");
    }
    EXPECT_EQ(AccessibleContentError(accessibleWith(std::nullopt)), "");
}

// An element in a content may not take the id of a panel, or the one the
// script gives a tab: a link to it would reach the other.
TEST(AccessibleContentError, AnIdOfAPanelOrATabIsRefused)
{
    const auto taken = [](const std::string &owner) {
        return "tab 2 (News): an element in its content has the id " + owner + "; give the element an id of its own";
    };
    const struct {
        const char *content;
        std::string error;
        std::string prefix = {};
    } rows[] = {
        {"<p id=\"contact\">x</p>", taken("\"contact\", which is the id of the panel of tab 3 (Contact)")},
        {"<h2 id=\"home--tab\">x</h2>", taken("\"home--tab\", which is the id the page's script gives the tab of tab 1 (Home)")},
        {"<div><span id=\"news\">x</span></div>", taken("\"news\", which is the id of the panel of this tab")},
        {"<p id=\"n&#101;ws--tab\">a reference</p>",
         taken("\"news--tab\", which is the id the page's script gives the tab of this tab")},
        {"<p id=\"p-home\">x</p>", taken("\"p-home\", which is the id of the panel of tab 1 (Home)"), "p-"},
        {"<p id=\"home\">x</p>", "", "p-"},
        {"<p id=\"opening-hours\">x</p>", ""},
        {"<template><p id=\"home\">not in the page</p></template>", ""},
        {"<p title=\"id=home\">home</p>", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.content);
        PageValues values = accessibleWith(row.content);
        values.options.idPrefix = row.prefix;
        EXPECT_EQ(AccessibleContentError(values), row.error);
        values.markup = PageMarkup::Classic;
        EXPECT_EQ(AccessibleContentError(values), "");
    }
}

// A title is written as it stands, markup and references included; one that
// would break the page, so that it could not be opened again, is refused with
// its tab named, in either markup; markup that keeps to its tab is taken.
TEST(PageWriteError, TitlesThatDoNotReadBackAsWrittenAreRefused)
{
    const std::string missingBox =
        "the tab box (DIV class=\"tabs-802e1f711e36f34b948d75ee51add51e\") is missing after the stylesheet";
    const std::string missingScript = "the tabs' script is missing at the end of the tab box";
    const std::string unreadable = "the title of tab 2 is unreadable";
    const std::string missingArea = "the content area (SPAN ID=\"tabsSpan\") is missing after the tab row";
    const std::string rowHoldsMore = "the tab row holds more than its tabs";
    const auto refused = [](const std::string &markup, const std::string &tab, const std::string &reason) {
        return tab + ": its title would break the " + markup + " page's structure (read back, the page is refused: " +
               reason + "); write its \"<\" as \"&lt;\"";
    };
    // Each title as tab 2's, with the reader's reason in each markup; none
    // where the page reads back with the title as written.
    const struct {
        std::string title;
        std::string classic;
        std::string accessible;
    } rows[] = {
        {"<div>", unreadable, missingBox},
        {"</div>", "", missingScript},
        {"<textarea>", missingArea, missingBox},
        {"<!-- News", missingArea, missingBox},
        {"<TD>", rowHoldsMore, ""},
        {"</TD>", rowHoldsMore, ""},
        {"<b>", "", missingScript},
        {"<a href=\"#news\">News</a>", unreadable, ""},
        // The classic reader takes the link's content through its last "</A".
        {"</A>", "", ""},
        {"<b>News</b>", "", ""},
        {"&amp;", "", ""},
        {"Q&A", "", ""},
        {"a < b", "", ""},
        {"&lt;div&gt;", "", ""},
        // An opened page's own line ends: the page writes CR LF, and reads so.
        {"News\nto<b>day</b>", "", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.title);
        PageValues values{PageMarkup::Classic, test::startNonSelected(), test::startSelected(),
                          {"Home", row.title, "Contact"}, {}, {}};
        for (const auto &[markup, reason] : {std::pair{PageMarkup::Classic, row.classic},
                                             std::pair{PageMarkup::Accessible, row.accessible}}) {
            values.markup = markup;
            const std::optional<PageWriteRefusal> refusal = PageWriteError(values);
            if (reason.empty()) {
                EXPECT_FALSE(refusal) << refusal->message;
                continue;
            }
            ASSERT_TRUE(refusal);
            EXPECT_EQ(refusal->part, PageWriteRefusal::Part::Title);
            EXPECT_EQ(refusal->message,
                      refused(markup == PageMarkup::Classic ? "classic" : "accessible", "tab 2 (" + row.title + ")",
                              reason));
            EXPECT_EQ(AccessibleContentError(values), "");
        }
    }

    // The first tab that breaks the page is named, its control characters
    // shown; before a panel's content that breaks it too.
    PageValues values = accessibleWith("<div>");
    values.titles = {"Home", "Ne\x1bws<b>", "<div>"};
    const std::optional<PageWriteRefusal> refusal = PageWriteError(values);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->part, PageWriteRefusal::Part::Title);
    EXPECT_EQ(refusal->message, refused("accessible", "tab 2 (Ne\\x1bws<b>)", missingBox));
    values.titles = kTitles;
    EXPECT_EQ(PageWriteError(values)->part, PageWriteRefusal::Part::Content);
}

}  // namespace
}  // namespace velliton
