#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "page/AccessiblePage.h"
#include "page/PageText.h"
#include "tests/page/PageFixtures.h"

namespace velliton {
namespace {

using test::crlfLines;
using test::startNonSelected;
using test::startSelected;

const std::vector<std::string_view> kHomeNewsLines = {
    R"(<style>)",
    R"(.tabs-8914ab16 > .tabs-row {)",
    R"(  display         : none;)",
    R"(  width           : 100%;)",
    R"(  border-spacing  : 0;)",
    R"(})",
    R"(.tabs-8914ab16.tabs-on > .tabs-row {)",
    R"(  display         : table;)",
    R"(})",
    R"(.tabs-8914ab16 > .tabs-row > .tabs-tab {)",
    R"(  display         : table-cell;)",
    R"(  padding         : 8px;)",
    R"(  vertical-align  : middle;)",
    R"(  text-align      : center;)",
    R"(  cursor          : pointer;)",
    R"(  background-color: #A6CAF0;)",
    R"(  font-family     : "MS Sans Serif";)",
    R"(  font-size       : 12px;)",
    R"(  color           : #FFFFFF;)",
    R"(  font-weight     : normal;)",
    R"(  text-decoration : none;)",
    R"(  font-style      : normal;)",
    R"(})",
    R"(.tabs-8914ab16 > .tabs-row > .tabs-tab[aria-selected="true"],)",
    R"(.tabs-8914ab16 > .tabs-title {)",
    R"(  background-color: #008080;)",
    R"(  font-family     : "MS Sans Serif";)",
    R"(  font-size       : 12px;)",
    R"(  color           : #000000;)",
    R"(  font-weight     : normal;)",
    R"(  text-decoration : none;)",
    R"(  font-style      : normal;)",
    R"(})",
    R"(.tabs-8914ab16 > .tabs-row > .tabs-tab:focus-visible {)",
    R"(  outline         : 2px solid currentColor;)",
    R"(  outline-offset  : -5px;)",
    R"(})",
    R"(.tabs-8914ab16 > .tabs-row > .tabs-gap {)",
    R"(  display         : table-cell;)",
    R"(  width           : 15px;)",
    R"(  padding         : 8px;)",
    R"(})",
    R"(.tabs-8914ab16 > .tabs-title {)",
    R"(  display         : inline-block;)",
    R"(  padding         : 8px;)",
    R"(})",
    R"(.tabs-8914ab16.tabs-on > .tabs-title {)",
    R"(  display         : none;)",
    R"(})",
    R"(.tabs-8914ab16 > .tabs-panel {)",
    R"(  border          : 1px solid black;)",
    R"(})",
    R"(</style>)",
    R"(<div class="tabs-8914ab16">)",
    R"(<div class="tabs-row" role="tablist" aria-label="Tabs">)",
    R"(<div class="tabs-tab" role="tab" aria-selected="true" tabindex="0">Home</div>)",
    R"(<div class="tabs-gap" aria-hidden="true">&nbsp;</div>)",
    R"(<div class="tabs-tab" role="tab" aria-selected="false" tabindex="-1">News</div>)",
    R"(<div class="tabs-gap" aria-hidden="true">&nbsp;</div>)",
    R"(</div>)",
    R"(<div class="tabs-title">Home</div>)",
    R"(<div class="tabs-panel" role="tabpanel" tabindex="0">)",
    R"(Enter your text to this Tab (0))",
    R"(</div>)",
    R"(<div class="tabs-title">News</div>)",
    R"(<div class="tabs-panel" role="tabpanel" tabindex="0">)",
    R"(Enter your text to this Tab (1))",
    R"(</div>)",
    R"(<script>)",
    R"((function () {)",
    R"(  'use strict';)",
    R"(  var script = document.currentScript;)",
    R"(  var box = script && script.parentNode;)",
    R"(  if (!box || !box.firstElementChild) return;)",
    R"(  var row = box.firstElementChild;)",
    R"(  var tabs = [], panels = [], i;)",
    R"(  for (i = 0; i < row.children.length; i++))",
    R"(    if (row.children[i].getAttribute('role') === 'tab') tabs.push(row.children[i]);)",
    R"(  for (i = 1; i < box.children.length; i++))",
    R"(    if (box.children[i].getAttribute('role') === 'tabpanel') panels.push(box.children[i]);)",
    R"(  if (!tabs.length || tabs.length !== panels.length) return;)",
    R"()",
    R"(  var base = box.className, k = 1;)",
    R"(  while (document.getElementById(base + '-' + k)) k++;)",
    R"(  base += '-' + k;)",
    R"(  box.id = base;)",
    R"(  for (i = 0; i < tabs.length; i++) {)",
    R"(    tabs[i].id = base + '-tab-' + i;)",
    R"(    panels[i].id = base + '-panel-' + i;)",
    R"(    tabs[i].setAttribute('aria-controls', panels[i].id);)",
    R"(    panels[i].setAttribute('aria-labelledby', tabs[i].id);)",
    R"(  })",
    R"()",
    R"(  function tabOf(node) {)",
    R"(    for (var j = 0; j < tabs.length; j++))",
    R"(      if (tabs[j].contains(node)) return j;)",
    R"(    return -1;)",
    R"(  })",
    R"(  function select(n, focus) {)",
    R"(    for (var j = 0; j < tabs.length; j++) {)",
    R"(      tabs[j].setAttribute('aria-selected', j === n ? 'true' : 'false');)",
    R"(      tabs[j].tabIndex = j === n ? 0 : -1;)",
    R"(      panels[j].hidden = j !== n;)",
    R"(    })",
    R"(    if (focus) tabs[n].focus();)",
    R"(  })",
    R"()",
    R"(  row.addEventListener('click', function (event) {)",
    R"(    var n = tabOf(event.target);)",
    R"(    if (n >= 0) select(n, true);)",
    R"(  });)",
    R"(  row.addEventListener('keydown', function (event) {)",
    R"(    var n = tabOf(event.target), last = tabs.length - 1;)",
    R"(    if (n < 0 || event.altKey || event.ctrlKey || event.metaKey) return;)",
    R"(    if (event.key === 'ArrowLeft') n = n === 0 ? last : n - 1;)",
    R"(    else if (event.key === 'ArrowRight') n = n === last ? 0 : n + 1;)",
    R"(    else if (event.key === 'Home') n = 0;)",
    R"(    else if (event.key === 'End') n = last;)",
    R"(    else return;)",
    R"(    event.preventDefault();)",
    R"(    select(n, true);)",
    R"(  });)",
    R"(  box.className += ' tabs-on';)",
    R"(  select(0, false);)",
    R"(})();)",
    R"(</script>)",
    R"(</div>)",
};

TEST(AccessiblePage, StartStylesWithTwoTitles)
{
    EXPECT_EQ(BuildAccessiblePageText(startNonSelected(), startSelected(), {"Home", "News"}), crlfLines(kHomeNewsLines));
}

// The fragment's class name, taken from its opening tag.
std::string fragmentClass(const std::string &page)
{
    const std::string open = "<div class=\"tabs-";
    const auto at = page.find(open);
    if (at == std::string::npos)
        return {};
    return page.substr(at + 12, page.find('"', at + 12) - (at + 12));
}

TEST(AccessiblePage, ClassNameFollowsEveryLookValueAndNothingElse)
{
    const std::string start = fragmentClass(BuildAccessiblePageText(startNonSelected(), startSelected(), {"Home"}));
    ASSERT_EQ(start, "tabs-8914ab16");
    EXPECT_EQ(fragmentClass(BuildAccessiblePageText(startNonSelected(), startSelected(), {"Other", "Titles", ""})), start);
    EXPECT_EQ(fragmentClass(BuildAccessiblePageText(startNonSelected(), startSelected(), {})), start);

    struct Change {
        const char *name;
        void (*apply)(TabStyle &);
    };
    const Change changes[] = {
        {"background", [](TabStyle &s) { s.BackgroundColor = 0x00F0CAA7; }},
        {"font", [](TabStyle &s) { s.FontName = "MS Sans Serif "; }},
        {"size", [](TabStyle &s) { s.FontSizeText = "13"; }},
        {"colour", [](TabStyle &s) { s.FontColor = 0x00FFFFFE; }},
        {"bold", [](TabStyle &s) { s.Bold = true; }},
        {"italic", [](TabStyle &s) { s.Italic = true; }},
        {"underline", [](TabStyle &s) { s.Underline = true; }},
    };
    std::vector<std::string> seen = {start};
    for (const auto &change : changes) {
        SCOPED_TRACE(change.name);
        TabStyle nonSelected = startNonSelected();
        change.apply(nonSelected);
        TabStyle selected = startSelected();
        change.apply(selected);
        for (const auto &name : {fragmentClass(BuildAccessiblePageText(nonSelected, startSelected(), {"Home"})),
                                 fragmentClass(BuildAccessiblePageText(startNonSelected(), selected, {"Home"}))}) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << name;
            seen.push_back(name);
        }
    }
    // The two states are told apart: swapping them is another look.
    EXPECT_NE(fragmentClass(BuildAccessiblePageText(startSelected(), startNonSelected(), {"Home"})), start);
}

// Values go in as the classic page puts them: markup stays markup, and only
// the page file's line rules touch them.
TEST(AccessiblePage, ValuesAreInsertedUnderTheLineRules)
{
    struct Case {
        const char *name;
        std::string font;
        std::string size;
        std::string title;
        std::vector<std::string> expectedPieces;
    };
    const Case cases[] = {
        {"markup title", "Arial", "12", "<b>A&amp;B</b> \"q\"",
         {"tabindex=\"0\"><b>A&amp;B</b> \"q\"</div>\r\n", "<div class=\"tabs-title\"><b>A&amp;B</b> \"q\"</div>\r\n"}},
        {"non-ASCII title", "Arial", "12", "Grüße", {"tabindex=\"0\">Grüße</div>\r\n"}},
        {"breaks in a title", "Arial", "12", "a\rb\nc\r\nd\n\re",
         {"tabindex=\"0\">a\r\nb\r\nc\r\nd\r\n\r\ne</div>\r\n", "<div class=\"tabs-title\">a\r\nb\r\nc\r\nd\r\n\r\ne</div>\r\n"}},
        {"NULs dropped", std::string("Ar\0ial", 6), std::string("1\0" "2", 3), std::string("H\0o\r\0\nme", 8),
         {"  font-family     : \"Arial\";\r\n", "  font-size       : 12px;\r\n", "tabindex=\"0\">Ho\r\nme</div>\r\n"}},
        {"break in the font", "A\nB", "1\r2", "Home", {"  font-family     : \"A\r\nB\";\r\n", "  font-size       : 1\r\n2px;\r\n"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TabStyle style = startNonSelected();
        style.FontName = c.font;
        style.FontSizeText = c.size;
        const std::string page = BuildAccessiblePageText(style, style, {c.title});
        for (const auto &piece : c.expectedPieces)
            EXPECT_NE(page.find(piece), std::string::npos) << piece;
        EXPECT_EQ(page.find('\0'), std::string::npos);
        for (std::size_t i = 0; i < page.size(); ++i) {
            if (page[i] == '\r') {
                ASSERT_EQ(page[i + 1], '\n') << "at " << i;
            }
            if (page[i] == '\n') {
                ASSERT_EQ(page[i - 1], '\r') << "at " << i;
            }
        }
        EXPECT_TRUE(page.ends_with("</script>\r\n</div>\r\n"));
    }
}

TEST(AccessiblePage, OneTabAndPanelPerTitleNumberedFromZero)
{
    const std::vector<std::string> titles(12, "T");
    const std::string page = BuildAccessiblePageText(startNonSelected(), startSelected(), titles);
    auto count = [&](const std::string &piece) {
        std::size_t n = 0;
        for (auto at = page.find(piece); at != std::string::npos; at = page.find(piece, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("role=\"tab\" aria-selected=\"true\" tabindex=\"0\">T</div>"), 1u);
    EXPECT_EQ(count("role=\"tab\" aria-selected=\"false\" tabindex=\"-1\">T</div>"), 11u);
    EXPECT_EQ(count("role=\"tabpanel\" tabindex=\"0\">"), 12u);
    EXPECT_NE(page.find("Enter your text to this Tab (0)\r\n"), std::string::npos);
    EXPECT_NE(page.find("Enter your text to this Tab (11)\r\n"), std::string::npos);
    EXPECT_EQ(page.find("Enter your text to this Tab (12)"), std::string::npos);

    const std::string none = BuildAccessiblePageText(startNonSelected(), startSelected(), {});
    EXPECT_NE(none.find("<div class=\"tabs-row\" role=\"tablist\" aria-label=\"Tabs\">\r\n</div>\r\n<script>"), std::string::npos);
    EXPECT_EQ(none.find("role=\"tabpanel\""), std::string::npos);
}

TEST(AccessiblePage, LeavesTheClassicPageAlone)
{
    const std::string page = BuildAccessiblePageText(startNonSelected(), startSelected(), {"Home"});
    for (const char *classic : {"javascript:", "activeTab", "tabsSpan", "ID=", " id=", "var activeTabIndex"})
        EXPECT_EQ(page.find(classic), std::string::npos) << classic;
    EXPECT_EQ(BuildPageText(startNonSelected(), startSelected(), {"Home", "News"}).size(), 2165u);
}

}  // namespace
}  // namespace velliton
