/*
 * Checks the accessible tab page that BuildAccessiblePageText builds from a non-selected TabStyle,
 * a selected TabStyle, a list of titles and AccessibleOptions. It also checks the content-security
 * policy that AccessiblePagePolicy returns for that page, and the prefix check IsIdPrefix. One
 * test compares a whole page with a fixed text, line by line. The others cut pieces out of built
 * pages with the small helpers fragmentClass and panelIds, or search for expected substrings.
 * Together they pin down which inputs change the fragment's class name and the policy's hashes,
 * how titles become panel ids, how values are escaped and line breaks normalised, and that
 * BuildPageText's classic page keeps its size.
 */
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

// The whole page expected for the start styles and the titles Home and News, one entry per line
// without its line end; crlfLines puts CR LF after every entry, the last one included. Each style
// rule is scoped under the fragment's class. Colours are written with the TabStyle value's bytes
// reversed, so 0x00F0CAA6 becomes #A6CAF0 and 0x00808000 becomes #008080.
const std::vector<std::string_view> kHomeNewsLines = {
    R"(<style>)",
    R"(.tabs-802e1f711e36f34b948d75ee51add51e > .tabs-row {)",
    R"(  display         : none;)",
    R"(  flex-wrap       : wrap;)",
    R"(  gap             : 4px 31px;)",
    R"(})",
    R"(.tabs-802e1f711e36f34b948d75ee51add51e.tabs-on > .tabs-row {)",
    R"(  display         : flex;)",
    R"(})",
    R"(.tabs-802e1f711e36f34b948d75ee51add51e > .tabs-row > .tabs-tab {)",
    R"(  flex            : 1 1 var(--tabs-width, auto);)",
    R"(  overflow-wrap   : anywhere;)",
    R"(  box-sizing      : border-box;)",
    R"(  min-height      : var(--tabs-height, 0);)",
    R"(  padding         : 8px;)",
    R"(  align-content   : center;)",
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
    R"(.tabs-802e1f711e36f34b948d75ee51add51e > .tabs-row > .tabs-tab[aria-selected="true"],)",
    R"(.tabs-802e1f711e36f34b948d75ee51add51e > .tabs-title {)",
    R"(  background-color: #008080;)",
    R"(  font-family     : "MS Sans Serif";)",
    R"(  font-size       : 12px;)",
    R"(  color           : #000000;)",
    R"(  font-weight     : normal;)",
    R"(  text-decoration : none;)",
    R"(  font-style      : normal;)",
    R"(})",
    R"(.tabs-802e1f711e36f34b948d75ee51add51e > .tabs-row > .tabs-tab:focus-visible {)",
    R"(  outline         : 2px solid currentColor;)",
    R"(  outline-offset  : -5px;)",
    R"(})",
    R"(.tabs-802e1f711e36f34b948d75ee51add51e > .tabs-title {)",
    R"(  display         : inline-block;)",
    R"(  padding         : 8px;)",
    R"(})",
    R"(.tabs-802e1f711e36f34b948d75ee51add51e.tabs-on > .tabs-title {)",
    R"(  display         : none;)",
    R"(})",
    R"(.tabs-802e1f711e36f34b948d75ee51add51e > .tabs-panel {)",
    R"(  border          : 1px solid black;)",
    R"(  padding         : 8px;)",
    R"(})",
    R"(.tabs-802e1f711e36f34b948d75ee51add51e > .tabs-panel[hidden] {)",
    R"(  border          : none;)",
    R"(  padding         : 0;)",
    R"(})",
    R"(@media print {)",
    R"(  .tabs-802e1f711e36f34b948d75ee51add51e.tabs-on {)",
    R"(    display         : block;)",
    R"(  })",
    R"(  .tabs-802e1f711e36f34b948d75ee51add51e.tabs-on > .tabs-row {)",
    R"(    display         : none;)",
    R"(  })",
    R"(  .tabs-802e1f711e36f34b948d75ee51add51e.tabs-on > .tabs-title {)",
    R"(    display         : inline-block;)",
    R"(  })",
    R"(  .tabs-802e1f711e36f34b948d75ee51add51e > .tabs-panel[hidden] {)",
    R"(    display         : block;)",
    R"(    content-visibility: visible;)",
    R"(    border          : 1px solid black;)",
    R"(    padding         : 8px;)",
    R"(  })",
    R"(})",
    R"(</style>)",
    R"(<div class="tabs-802e1f711e36f34b948d75ee51add51e">)",
    R"(<div class="tabs-row" role="tablist" aria-label="Tabs">)",
    R"(<div class="tabs-tab" role="tab" aria-selected="true" tabindex="0">Home</div>)",
    R"(<div class="tabs-tab" role="tab" aria-selected="false" tabindex="-1">News</div>)",
    R"(</div>)",
    R"(<div class="tabs-title">Home</div>)",
    R"(<div class="tabs-panel" id="home" role="tabpanel" tabindex="0">)",
    R"(Enter your text to this Tab (0))",
    R"(</div>)",
    R"(<div class="tabs-title">News</div>)",
    R"(<div class="tabs-panel" id="news" role="tabpanel" tabindex="0">)",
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
    R"(  var mode = box.getAttribute('data-history') || 'replace';)",
    R"(  var vertical = row.getAttribute('aria-orientation') === 'vertical';)",
    R"(  var untilFound = 'onbeforematch' in box;)",
    R"()",
    R"(  // An id an earlier element already has (the fragment pasted twice) takes)",
    R"(  // the first free -2, -3, so a link reaches the first copy.)",
    R"(  function freeId(id, element) {)",
    R"(    var name = id, k = 1, other;)",
    R"(    while ((other = document.getElementById(name)) && other !== element) name = id + '-' + ++k;)",
    R"(    return name;)",
    R"(  })",
    R"(  for (i = 0; i < tabs.length; i++) {)",
    R"(    panels[i].id = freeId(panels[i].id || 'tab', panels[i]);)",
    R"(    tabs[i].id = freeId(panels[i].id + '--tab', tabs[i]);)",
    R"(    tabs[i].setAttribute('aria-controls', panels[i].id);)",
    R"(    panels[i].setAttribute('aria-labelledby', tabs[i].id);)",
    R"(  })",
    R"()",
    R"(  function indexOf(list, node) {)",
    R"(    for (var j = 0; j < list.length; j++))",
    R"(      if (list[j].contains(node)) return j;)",
    R"(    return -1;)",
    R"(  })",
    R"(  // The element the address names: a panel, or an element inside one.)",
    R"(  function named() {)",
    R"(    var id;)",
    R"(    try {)",
    R"(      id = decodeURIComponent(location.hash.slice(1));)",
    R"(    } catch (error) {)",
    R"(      return null;)",
    R"(    })",
    R"(    return id ? document.getElementById(id) : null;)",
    R"(  })",
    R"(  function linked() {)",
    R"(    var target = named();)",
    R"(    return target ? indexOf(panels, target) : -1;)",
    R"(  })",
    R"(  // A link to a panel brings the tab row above it into view; a link to an)",
    R"(  // element inside a panel, that element.)",
    R"(  function bringIntoView(n, rowPlace) {)",
    R"(    var target = named();)",
    R"(    if (target && target !== panels[n]) target.scrollIntoView();)",
    R"(    else row.scrollIntoView(rowPlace);)",
    R"(  })",
    R"(  function select(n) {)",
    R"(    for (var j = 0; j < tabs.length; j++) {)",
    R"(      tabs[j].setAttribute('aria-selected', j === n ? 'true' : 'false');)",
    R"(      tabs[j].tabIndex = j === n ? 0 : -1;)",
    R"(      // An "until-found" panel keeps its box, and with it a place in the Tab)",
    R"(      // order and in the accessibility tree.)",
    R"(      panels[j].tabIndex = j === n ? 0 : -1;)",
    R"(      if (j === n) {)",
    R"(        panels[j].removeAttribute('hidden');)",
    R"(        panels[j].removeAttribute('aria-hidden');)",
    R"(      } else if (untilFound) {)",
    R"(        panels[j].setAttribute('hidden', 'until-found');)",
    R"(        panels[j].setAttribute('aria-hidden', 'true');)",
    R"(      } else {)",
    R"(        panels[j].hidden = true;)",
    R"(      })",
    R"(    })",
    R"(  })",
    R"(  // Chosen by the user: the page stays where it is, a row that scrolls)",
    R"(  // sideways brings the tab into its view, and the address names the panel.)",
    R"(  function choose(n, push) {)",
    R"(    select(n);)",
    R"(    tabs[n].focus({preventScroll: true});)",
    R"(    var tab = tabs[n].getBoundingClientRect(), view = row.getBoundingClientRect();)",
    R"(    if (tab.left < view.left) row.scrollLeft -= view.left - tab.left;)",
    R"(    else if (tab.right > view.right) row.scrollLeft += tab.right - view.right;)",
    R"(    var url = '#' + panels[n].id;)",
    R"(    if (mode === 'none' || location.hash === url) return;)",
    R"(    if (push && mode === 'push') history.pushState(null, '', url);)",
    R"(    else history.replaceState(history.state, '', url);)",
    R"(  })",
    R"(  // Each tab gets the room of its larger state, so that choosing one in)",
    R"(  // bold or in a larger font moves no other.)",
    R"(  function fit() {)",
    R"(    var was = [], sizes = [], j, k, r;)",
    R"(    for (j = 0; j < tabs.length; j++) {)",
    R"(      was.push(tabs[j].getAttribute('aria-selected'));)",
    R"(      tabs[j].style.removeProperty('--tabs-width');)",
    R"(      tabs[j].style.removeProperty('--tabs-height');)",
    R"(      tabs[j].style.flex = 'none';)",
    R"(      tabs[j].style.alignSelf = 'flex-start';)",
    R"(      sizes.push([0, 0]);)",
    R"(    })",
    R"(    for (k = 0; k < 2; k++) {)",
    R"(      for (j = 0; j < tabs.length; j++) tabs[j].setAttribute('aria-selected', k ? 'true' : 'false');)",
    R"(      for (j = 0; j < tabs.length; j++) {)",
    R"(        r = tabs[j].getBoundingClientRect();)",
    R"(        sizes[j] = [Math.max(sizes[j][0], Math.ceil(r.width)), Math.max(sizes[j][1], Math.ceil(r.height))];)",
    R"(      })",
    R"(    })",
    R"(    for (j = 0; j < tabs.length; j++) {)",
    R"(      tabs[j].setAttribute('aria-selected', was[j]);)",
    R"(      tabs[j].style.flex = tabs[j].style.alignSelf = '';)",
    R"(      if (!sizes[j][0]) continue;)",
    R"(      tabs[j].style.setProperty('--tabs-width', sizes[j][0] + 'px');)",
    R"(      tabs[j].style.setProperty('--tabs-height', sizes[j][1] + 'px');)",
    R"(    })",
    R"(  })",
    R"()",
    R"(  row.addEventListener('click', function (event) {)",
    R"(    var n = indexOf(tabs, event.target);)",
    R"(    if (n >= 0) choose(n, true);)",
    R"(  });)",
    R"(  row.addEventListener('keydown', function (event) {)",
    R"(    var n = indexOf(tabs, event.target), last = tabs.length - 1, key = event.key;)",
    R"(    if (n < 0 || event.altKey || event.ctrlKey || event.metaKey) return;)",
    R"(    // A right-to-left row runs from the right: Left moves on.)",
    R"(    if (getComputedStyle(row).direction === 'rtl'))",
    R"(      key = key === 'ArrowLeft' ? 'ArrowRight' : key === 'ArrowRight' ? 'ArrowLeft' : key;)",
    R"(    if (key === 'ArrowLeft' || (vertical && key === 'ArrowUp')) n = n === 0 ? last : n - 1;)",
    R"(    else if (key === 'ArrowRight' || (vertical && key === 'ArrowDown')) n = n === last ? 0 : n + 1;)",
    R"(    else if (key === 'Home') n = 0;)",
    R"(    else if (key === 'End') n = last;)",
    R"(    else return;)",
    R"(    event.preventDefault();)",
    R"(    choose(n, false);)",
    R"(  });)",
    R"(  // Find in page is about to show text of a hidden panel: select its tab.)",
    R"(  box.addEventListener('beforematch', function (event) {)",
    R"(    var n = indexOf(panels, event.target);)",
    R"(    if (n >= 0) select(n);)",
    R"(  });)",
    R"(  // Back, Forward or a link into a panel; back to no fragment at all is back)",
    R"(  // to the tab shown at load.)",
    R"(  window.addEventListener('hashchange', function () {)",
    R"(    var n = linked();)",
    R"(    if (n >= 0) {)",
    R"(      select(n);)",
    R"(      bringIntoView(n, {block: 'nearest'});)",
    R"(    } else if (!location.hash && mode !== 'none') {)",
    R"(      select(start);)",
    R"(    })",
    R"(  });)",
    R"()",
    R"(  var start = linked();)",
    R"(  box.className += ' tabs-on';)",
    R"(  select(Math.max(start, 0));)",
    R"(  fit();)",
    R"(  if (document.fonts) document.fonts.ready.then(fit);)",
    R"(  // The browser scrolls to a linked panel itself; the margin keeps the tab)",
    R"(  // row above the panel in view as it does.)",
    R"(  var lift = Math.max(0, panels[Math.max(start, 0)].getBoundingClientRect().top - row.getBoundingClientRect().top);)",
    R"(  for (i = 0; i < panels.length; i++) panels[i].style.scrollMarginTop = lift + 'px';)",
    R"(  if (start >= 0) bringIntoView(start, {block: 'start'});)",
    R"(  start = Math.max(start, 0);)",
    R"(})();)",
    R"(</script>)",
    R"(</div>)",
};

TEST(AccessiblePage, StartStylesWithTwoTitles)
{
    // An exact comparison, so a change of even one blank in the rules, the markup or the script
    // fails here.
    EXPECT_EQ(BuildAccessiblePageText(startNonSelected(), startSelected(), {"Home", "News"}), crlfLines(kHomeNewsLines));
}

// The fragment's class name, taken from its opening tag.
std::string fragmentClass(const std::string &page)
{
    // The search text also matches the start of tabs-row and the other inner divs, but find
    // returns the first match, and the fragment's own div opens before them; no div appears inside
    // the style element.
    const std::string open = "<div class=\"tabs-";
    const auto at = page.find(open);
    // A page without the fragment gives an empty name, which never equals a real class.
    if (at == std::string::npos)
        return {};
    // 12 is the length of `<div class="`, so the cut starts at "tabs-" and runs up to the closing
    // quote; the prefix stays in the name, as the next test's expected value shows.
    return page.substr(at + 12, page.find('"', at + 12) - (at + 12));
}

TEST(AccessiblePage, ClassNameFollowsEveryLookValueAndNothingElse)
{
    // The start styles with one title give the reference name that every other build is measured
    // against.
    const std::string start = fragmentClass(BuildAccessiblePageText(startNonSelected(), startSelected(), {"Home"}));
    ASSERT_EQ(start, "tabs-802e1f711e36f34b948d75ee51add51e");
    // Titles never reach the class name: other titles, an empty title and no titles at all all
    // give the same name.
    EXPECT_EQ(fragmentClass(BuildAccessiblePageText(startNonSelected(), startSelected(), {"Other", "Titles", ""})), start);
    EXPECT_EQ(fragmentClass(BuildAccessiblePageText(startNonSelected(), startSelected(), {})), start);

    struct Change {
        const char *name;
        void (*apply)(TabStyle &);
    };
    // Each entry changes one look value by the smallest step, such as one unit of colour, one
    // trailing blank in the family, or one point of size.
    const Change changes[] = {
        {"background", [](TabStyle &s) { s.BackgroundColor = 0x00F0CAA7; }},
        {"font", [](TabStyle &s) { s.FontName = "MS Sans Serif "; }},
        {"size", [](TabStyle &s) { s.FontSizeText = "13"; }},
        {"colour", [](TabStyle &s) { s.FontColor = 0x00FFFFFE; }},
        {"bold", [](TabStyle &s) { s.Bold = true; }},
        {"italic", [](TabStyle &s) { s.Italic = true; }},
        {"underline", [](TabStyle &s) { s.Underline = true; }},
    };
    // Starts with the reference name, so no change may fall back to it; 1 + 7 × 2 = 15 names must
    // all differ.
    std::vector<std::string> seen = {start};
    for (const auto &change : changes) {
        SCOPED_TRACE(change.name);
        TabStyle nonSelected = startNonSelected();
        change.apply(nonSelected);
        TabStyle selected = startSelected();
        change.apply(selected);
        // The change goes into one state at a time while the other keeps its start style, so each
        // state's every value is shown to reach the name on its own.
        for (const auto &name : {fragmentClass(BuildAccessiblePageText(nonSelected, startSelected(), {"Home"})),
                                 fragmentClass(BuildAccessiblePageText(startNonSelected(), selected, {"Home"}))}) {
            // A name already seen means two different looks would share one set of rules.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << name;
            seen.push_back(name);
        }
    }
    // The two states are told apart: swapping them is another look.
    EXPECT_NE(fragmentClass(BuildAccessiblePageText(startSelected(), startNonSelected(), {"Home"})), start);

    // Backgrounds #029D47 and #02E300, which a 32-bit hash gave one class.
    TabStyle green = startNonSelected();
    // The TabStyle value keeps red in the low byte, so 0x00479D02 is #029D47 and 0x0000E302 is
    // #02E300.
    green.BackgroundColor = 0x00479D02;
    TabStyle brighter = startNonSelected();
    brighter.BackgroundColor = 0x0000E302;
    EXPECT_NE(fragmentClass(BuildAccessiblePageText(green, startSelected(), {"Home"})),
              fragmentClass(BuildAccessiblePageText(brighter, startSelected(), {"Home"})));

    // A layout is part of the rules; the address and the ids are not.
    AccessibleOptions vertical, scroll, push, prefix;
    vertical.orientation = TabOrientation::Vertical;
    scroll.narrow = NarrowRow::Scroll;
    push.history = TabHistory::Push;
    prefix.idPrefix = "faq-";
    const auto withOptions = [](const AccessibleOptions &options) {
        return fragmentClass(BuildAccessiblePageText(startNonSelected(), startSelected(), {"Home"}, options));
    };
    // Orientation and narrow-row handling change the style rules, so each gives its own name, and
    // the two differ from each other as well.
    EXPECT_NE(withOptions(vertical), start);
    EXPECT_NE(withOptions(scroll), start);
    EXPECT_NE(withOptions(scroll), withOptions(vertical));
    // History mode and id prefix only touch attributes and ids, so the name stays the reference
    // one.
    EXPECT_EQ(withOptions(push), start);
    EXPECT_EQ(withOptions(prefix), start);
}

// The ids of a page's panels, in order.
std::vector<std::string> panelIds(const std::string &page)
{
    std::vector<std::string> ids;
    // In the built markup only panel divs carry an id attribute (the tab divs have none), so each
    // match is one panel. 5 is the length of ` id="`, and the value runs to the next quote.
    for (auto at = page.find(" id=\""); at != std::string::npos; at = page.find(" id=\"", at + 1))
        ids.push_back(page.substr(at + 5, page.find('"', at + 5) - (at + 5)));
    return ids;
}

TEST(AccessiblePage, PanelIdsAreTheTitlesSlugsAfterThePrefix)
{
    struct Case {
        const char *name;
        std::vector<std::string> titles;
        std::string prefix;
        std::vector<std::string> ids;
    };
    // Worked from the expected ids: letters are lowercased, tags and character references are
    // dropped, and every other run of characters becomes one hyphen, trimmed at both ends. "Grüße"
    // gives "gr-e" because its non-ASCII letters count as separators. A title with nothing left
    // gets "tab". A repeated id takes the first free -2, -3: in "repeats", "News 2" slugs to the
    // "news-2" already given to "news", so it becomes "news-2-2", and "NEWS" then gets "news-3".
    const Case cases[] = {
        {"plain words", {"Home", "Latest News"}, "", {"home", "latest-news"}},
        {"markup and references", {"<b>Our</b> Team &amp; <i>Friends</i>", "FAQ's", "  --Hello, World!--  ", "a < b"},
         "", {"our-team-friends", "faq-s", "hello-world", "a-b"}},
        {"nothing left", {"Grüße", "Привет", "", "<img src=x>", "Intro <b", "2024 Results"},
         "", {"gr-e", "tab", "tab-2", "tab-3", "intro", "2024-results"}},
        {"repeats", {"News", "news", "News 2", "NEWS"}, "", {"news", "news-2", "news-2-2", "news-3"}},
        {"a repeat's id taken again by a title", {"News", "News", "News-2", "News", "Привет", "Tab 2", "Мир"},
         "", {"news", "news-2", "news-2-2", "news-3", "tab", "tab-2", "tab-3"}},
        {"line rules", {std::string("Ho\0me", 6), "a\r\nb"}, "", {"home", "a-b"}},
        {"prefix", {"Home", "Home"}, "faq_2-", {"faq_2-home", "faq_2-home-2"}},
        {"prefix outside its characters", {"Home"}, "x\" onclick=\"y", {"xonclickyhome"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AccessibleOptions options;
        options.idPrefix = c.prefix;
        // With the default options the page holds one id per title, in title order, so the list
        // lines up with c.ids.
        EXPECT_EQ(panelIds(BuildAccessiblePageText(startNonSelected(), startSelected(), c.titles, options)), c.ids);
    }
    // The empty prefix is accepted; a blank, a quote, a non-ASCII letter, '#' and '.' are each
    // refused. The "prefix outside its characters" case shows that the builder drops such
    // characters rather than failing.
    EXPECT_TRUE(IsIdPrefix("faq_2-"));
    EXPECT_TRUE(IsIdPrefix(""));
    for (const char *bad : {"a b", "a\"", "é", "a#b", "a.b"})
        EXPECT_FALSE(IsIdPrefix(bad)) << bad;
}

// Each option writes its own pieces before the script, which is one text for
// every page (so its hash is too) and reads the options from the markup.
TEST(AccessiblePage, OptionsWriteTheirOwnMarkupAndRules)
{
    struct Case {
        const char *name;
        AccessibleOptions options;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    AccessibleOptions push, none, scroll, vertical, verticalScroll;
    push.history = TabHistory::Push;
    none.history = TabHistory::None;
    scroll.narrow = NarrowRow::Scroll;
    vertical.orientation = TabOrientation::Vertical;
    verticalScroll = vertical;
    verticalScroll.narrow = NarrowRow::Scroll;
    // Each case lists pieces that must appear before the script and pieces that must not. The
    // default writes no data-history attribute and no orientation, scroll, grid or width rules.
    const Case cases[] = {
        {"default", {}, {"\"tabs-802e1f711e36f34b948d75ee51add51e\">\r\n", "  flex-wrap       : wrap;\r\n"},
         {"data-history", "aria-orientation", "overflow-x", "flex-direction", "grid", "max-width"}},
        {"push", push, {"\" data-history=\"push\">\r\n<div class=\"tabs-row\""}, {"data-history=\"none"}},
        {"none", none, {"\" data-history=\"none\">\r\n<div class=\"tabs-row\""}, {"data-history=\"push"}},
        {"scroll", scroll, {"  overflow-x      : auto;\r\n", "  white-space     : nowrap;\r\n"},
         {"flex-wrap", "data-history", "aria-orientation", "grid"}},
        {"vertical", vertical,
         {"aria-label=\"Tabs\" aria-orientation=\"vertical\">\r\n", "  flex-direction  : column;\r\n",
          "  grid-template-columns: auto minmax(0, 1fr);\r\n", "@media (max-width: 479.98px) {\r\n"},
         {"flex-wrap", "overflow-x", "data-history"}},
        {"vertical ignores narrow", verticalScroll, {"  flex-direction  : column;\r\n"}, {"overflow-x", "nowrap"}},
    };
    // The policy starts with its script-src entry, so this leading slice of the default policy
    // holds the script's hash, to be compared with every option's policy.
    const std::string scriptHash = AccessiblePagePolicy(startNonSelected(), startSelected()).substr(0, 58);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string built = BuildAccessiblePageText(startNonSelected(), startSelected(), {"Home"}, c.options);
        // Only the text before "<script>" is searched, because the script itself names
        // data-history and aria-orientation and would satisfy or spoil those checks.
        const std::string page = built.substr(0, built.find("<script>"));
        for (const auto &piece : c.present)
            EXPECT_NE(page.find(piece), std::string::npos) << piece;
        for (const auto &piece : c.absent)
            EXPECT_EQ(page.find(piece), std::string::npos) << piece;
        // Options change markup and rules but never the script text, so the script part of the
        // policy stays the same.
        EXPECT_EQ(AccessiblePagePolicy(startNonSelected(), startSelected(), c.options).substr(0, 58), scriptHash);
    }
    // For a vertical row the narrow setting is ignored entirely, so the two builds are byte for
    // byte equal.
    EXPECT_EQ(BuildAccessiblePageText(startNonSelected(), startSelected(), {"Home"}, verticalScroll),
              BuildAccessiblePageText(startNonSelected(), startSelected(), {"Home"}, vertical));
}

// The expected lines hash the page's own text as a browser sees it (CR LF
// read as LF, UTF-8), worked out apart from this code.
TEST(AccessiblePage, PolicyHoldsTheHashesOfTheScriptAndStyleText)
{
    // The default styles and options. The second call changes the font with non-ASCII letters and
    // CR LF, the size with a bare LF, and the selected state's boldness and the orientation. Its
    // script-src stays the same while its style-src changes.
    EXPECT_EQ(AccessiblePagePolicy(startNonSelected(), startSelected()),
              "script-src 'sha256-G7fkiizzw021S/KBZhn2DV0NwTbzd7OHdesyPTZVYOo='; "
              "style-src 'sha256-868nHV8WYM6bdTj/SeeXGQJ30z0xzKo7yeOViyAZ3Z4='");
    TabStyle nonSelected = startNonSelected();
    nonSelected.FontName = "Grüße\r\nX";
    TabStyle selected = startSelected();
    selected.FontSizeText = "1\n4";
    selected.Bold = true;
    AccessibleOptions vertical;
    vertical.orientation = TabOrientation::Vertical;
    EXPECT_EQ(AccessiblePagePolicy(nonSelected, selected, vertical),
              "script-src 'sha256-G7fkiizzw021S/KBZhn2DV0NwTbzd7OHdesyPTZVYOo='; "
              "style-src 'sha256-ChYE2pEcdABvMWLLaOb+qcaf+D8d8bso+l98kuztY0Q='");
}

// Values go in as the classic page puts them, the family aside: markup
// stays markup, and only the page file's line rules touch them.
TEST(AccessiblePage, ValuesAreInsertedUnderTheLineRules)
{
    struct Case {
        const char *name;
        std::string font;
        std::string size;
        std::string title;
        std::vector<std::string> expectedPieces;
    };
    // Titles go in unescaped, so markup and references survive. Every lone CR, lone LF and CR LF
    // becomes one CR LF, so "\n\r" counts as two breaks. In the NUL case, "H\0o\r\0\nme" loses its
    // NULs first, and the CR and LF then meet as one break, giving "Ho\r\nme". A break inside the
    // family is escaped, but one inside the size is only normalised.
    const Case cases[] = {
        {"markup title", "Arial", "12", "<b>A&amp;B</b> \"q\"",
         {"tabindex=\"0\"><b>A&amp;B</b> \"q\"</div>\r\n", "<div class=\"tabs-title\"><b>A&amp;B</b> \"q\"</div>\r\n"}},
        {"non-ASCII title", "Arial", "12", "Grüße", {"tabindex=\"0\">Grüße</div>\r\n"}},
        {"breaks in a title", "Arial", "12", "a\rb\nc\r\nd\n\re",
         {"tabindex=\"0\">a\r\nb\r\nc\r\nd\r\n\r\ne</div>\r\n", "<div class=\"tabs-title\">a\r\nb\r\nc\r\nd\r\n\r\ne</div>\r\n"}},
        {"NULs dropped", std::string("Ar\0ial", 6), std::string("1\0" "2", 3), std::string("H\0o\r\0\nme", 8),
         {"  font-family     : \"Arial\";\r\n", "  font-size       : 12px;\r\n", "tabindex=\"0\">Ho\r\nme</div>\r\n"}},
        {"break in the font", "A\nB", "1\r2", "Home", {"  font-family     : \"A\\A B\";\r\n", "  font-size       : 1\r\n2px;\r\n"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TabStyle style = startNonSelected();
        style.FontName = c.font;
        style.FontSizeText = c.size;
        // Both states get the same style, so every expected piece may come from either state's
        // rule.
        const std::string page = BuildAccessiblePageText(style, style, {c.title});
        for (const auto &piece : c.expectedPieces)
            EXPECT_NE(page.find(piece), std::string::npos) << piece;
        // No NUL from any value survives anywhere in the page.
        EXPECT_EQ(page.find('\0'), std::string::npos);
        // Every CR is followed by LF and every LF follows a CR, so the whole page keeps the CR LF
        // line rule whatever the values hold.
        for (std::size_t i = 0; i < page.size(); ++i) {
            if (page[i] == '\r') {
                ASSERT_EQ(page[i + 1], '\n') << "at " << i;
            }
            if (page[i] == '\n') {
                ASSERT_EQ(page[i - 1], '\r') << "at " << i;
            }
        }
        // Long values must not cut the page short: it still ends with the script and the
        // fragment's closing div.
        EXPECT_TRUE(page.ends_with("</script>\r\n</div>\r\n"));
    }
}

// The family is a CSS string that no name can close or break: '\', '"',
// '<', CR and LF are hex escapes, each closed by one blank, so that the
// style element, the declaration and the line hold whatever the name is.
TEST(AccessiblePage, FamiliesAreWrittenAsEscapedCssStrings)
{
    struct Case {
        std::string family;
        std::string written;
    };
    // Each escape ends in one blank, so the escaped character can't run into what follows. In "x\"
    // 2", the escape's blank and the name's own blank give two blanks. "\5C Bad" keeps B, a hex
    // digit, as a letter of the name. NULs are dropped before escaping. Semicolons, braces,
    // comment marks and single quotes stay as they are, since the family is a quoted string.
    const Case cases[] = {
        {"MS Sans Serif", R"("MS Sans Serif")"},
        {"Times \"New\" Roman", R"("Times \22 New\22  Roman")"},
        {"\"", R"("\22 ")"},
        {"C:\\Fonts\\", R"("C:\5C Fonts\5C ")"},
        {"</style><script>alert(1)</script>", R"("\3C /style>\3C script>alert(1)\3C /script>")"},
        {"A\r\nB", R"("A\D \A B")"},
        {"A\rB\n", R"("A\D B\A ")"},
        // A hex digit or a blank after an escape stays the name's own.
        {"\\Bad Cafe", R"("\5C Bad Cafe")"},
        {"x\" 2", R"("x\22  2")"},
        {std::string("A\r\0\nB<\0/style", 13), R"("A\D \A B\3C /style")"},
        {"a;b}{c} /* d */ 'e'", R"("a;b}{c} /* d */ 'e'")"},
        {"Grüße 日本", R"("Grüße 日本")"},
        {"", R"("")"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written);
        TabStyle nonSelected = startNonSelected();
        nonSelected.FontName = c.family;
        const std::string page = BuildAccessiblePageText(nonSelected, startSelected(), {"Home"});
        // The whole declaration, from the line end before it to the size line after it, must be
        // intact, so the family cannot close the declaration or the line.
        EXPECT_NE(page.find("\r\n  font-family     : " + c.written + ";\r\n  font-size       : 12px;\r\n"),
                  std::string::npos);
        // Only the non-selected family changed, so the selected rule still holds the start family
        // unescaped.
        EXPECT_NE(page.find("\r\n  font-family     : \"MS Sans Serif\";\r\n"), std::string::npos);
        // find and rfind meet only when there is a single occurrence, so no family can add a
        // second closing style tag or a script tag.
        EXPECT_EQ(page.find("</style"), page.rfind("</style"));
        EXPECT_EQ(page.find("<script"), page.rfind("<script"));
    }
}

TEST(AccessiblePage, OneTabAndPanelPerTitleNumberedFromZero)
{
    // Twelve titles, so tab and panel numbering goes past one digit.
    const std::vector<std::string> titles(12, "T");
    const std::string page = BuildAccessiblePageText(startNonSelected(), startSelected(), titles);
    auto count = [&](const std::string &piece) {
        std::size_t n = 0;
        for (auto at = page.find(piece); at != std::string::npos; at = page.find(piece, at + 1))
            ++n;
        return n;
    };
    // Only the first tab starts selected and in the Tab order; the other eleven are unselected
    // with tabindex -1.
    EXPECT_EQ(count("role=\"tab\" aria-selected=\"true\" tabindex=\"0\">T</div>"), 1u);
    EXPECT_EQ(count("role=\"tab\" aria-selected=\"false\" tabindex=\"-1\">T</div>"), 11u);
    EXPECT_EQ(count("role=\"tabpanel\" tabindex=\"0\">"), 12u);
    // Placeholder panel text counts from 0, so the twelfth panel is "(11)" and no "(12)" exists.
    EXPECT_NE(page.find("Enter your text to this Tab (0)\r\n"), std::string::npos);
    EXPECT_NE(page.find("Enter your text to this Tab (11)\r\n"), std::string::npos);
    EXPECT_EQ(page.find("Enter your text to this Tab (12)"), std::string::npos);

    const std::string none = BuildAccessiblePageText(startNonSelected(), startSelected(), {});
    // With no titles the tab row is empty, closes at once, and is followed directly by the script,
    // with no titles or panels between them.
    EXPECT_NE(none.find("<div class=\"tabs-row\" role=\"tablist\" aria-label=\"Tabs\">\r\n</div>\r\n<script>"), std::string::npos);
    EXPECT_EQ(none.find("role=\"tabpanel\""), std::string::npos);
}

TEST(AccessiblePage, LeavesTheClassicPageAlone)
{
    const std::string page = BuildAccessiblePageText(startNonSelected(), startSelected(), {"Home"});
    // None of the classic page's markers may leak into the accessible page.
    for (const char *classic : {"javascript:", "activeTab", "tabsSpan", "ID=", "NAME=", "var activeTabIndex"})
        EXPECT_EQ(page.find(classic), std::string::npos) << classic;
    // The classic builder is held to a fixed length, so a change made for the accessible page that
    // spills into it fails here.
    EXPECT_EQ(BuildPageText(startNonSelected(), startSelected(), {"Home", "News"}).size(), 2165u);
}

}  // namespace
}  // namespace velliton
