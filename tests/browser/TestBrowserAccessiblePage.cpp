// The accessible page in a real browser: each case's fragments are written
// into a whole document, and accessible_probe.py runs the case's steps in
// headless Chromium (clicks, keys, axe-core, computed looks); this test
// checks what the probe reports after every step.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "page/AccessiblePage.h"
#include "tests/browser/PageDocument.h"

namespace velliton {
namespace {

const TabStyle kStartNonSelected{0x00F0CAA6, "MS Sans Serif", "12", 0x00FFFFFF, false, false, false};
const TabStyle kStartSelected{0x00808000, "MS Sans Serif", "12", 0x00000000, false, false, false};

// Style pairs whose text stands out from its background in both states.
struct StylePair {
    TabStyle nonSelected;
    TabStyle selected;
};
const StylePair kClearPairs[] = {
    {{0x00FFFFFF, "DejaVu Sans", "14", 0x00000000, false, false, false},
     {0x00800000, "DejaVu Sans", "14", 0x00FFFFFF, true, false, false}},
    {{0x00E0E0E0, "DejaVu Serif", "16", 0x00202020, false, true, false},
     {0x00006400, "DejaVu Serif", "16", 0x00FFFFFF, false, false, true}},
    {{0x0000FFFF, "Liberation Sans", "18", 0x00000000, true, false, false},
     {0x00000000, "Noto Sans", "20", 0x0000FFFF, false, true, true}},
};

const std::vector<std::string> kThree = {"Home", "News", "Contact"};
const std::vector<std::string> kTwelve = {"January", "February", "March", "April", "May", "June", "July",
                                          "August", "September", "October", "November", "December"};
const std::vector<std::string> kMarkup = {"<b>x</b>", "Grüße", "Ελλάδα", "Привет"};
// Too long for one line of a phone's width.
const std::vector<std::string> kLongTwelve = {
    "Frequently asked questions", "Opening hours and holidays", "Prices for members and guests",
    "How to find us by train",    "Accessibility information",  "Newsletter and announcements",
    "Privacy and cookie policy",  "Terms and conditions of sale", "Press releases and media kit",
    "Careers and open positions", "Volunteering opportunities", "Contact and feedback form"};

struct Fragment {
    StylePair styles;
    std::vector<std::string> titles;
    AccessibleOptions options = {};
    PanelContents contents = {};
};

// Panels with real content for kThree: headings, a list, an image with its
// text, links; the elements with an id stand far below their panel's top,
// so that being scrolled to tells them from the tab row.
const char kFarDown[] = "<div style=\"height: 1200px\"></div>\n";
const PanelContents kRealContents = {
    "<h2>Welcome</h2>\n<p>The shop is open <a href=\"#opening-hours\">six days a week</a>.</p>\n"
    "<img src=\"data:image/svg+xml,%3Csvg xmlns='http://www.w3.org/2000/svg' width='40' height='20'/%3E\" "
    "alt=\"The shop's sign\">",
    std::string("<h2>News</h2>\n") + kFarDown + "<h3 id=\"team\">Our team</h3>\n<ul><li>Anna joined us</li><li>New "
    "shelves</li></ul>",
    std::string("<h2>Contact</h2>\n") + kFarDown + "<h3 id=\"opening-hours\">Opening hours</h3>\n<ol><li>Monday to "
    "Friday, 9 to 18</li><li>Saturday, 9 to 13</li></ol>\n<p><a href=\"#team\">Who we are</a></p>",
};

// One document in the browser and what is done to it, step by step.
struct PageCase {
    std::string name;
    std::vector<Fragment> fragments;
    bool classic = false;  // the classic page of the first fragment's settings instead
    bool script = true;
    std::vector<QJsonObject> steps;
    // The host page's own markup around the fragments.
    std::string before = {};
    std::string after = {};
    std::string hash = {};          // added to the page's address
    QJsonArray viewport = {};       // [width, height] from the start
    bool untilFound = true;         // false: a browser without hidden="until-found"
    bool policy = false;            // served under default-src 'none' and the page's own policy line
};

QJsonObject state() { return {{"do", "state"}}; }
QJsonObject axe() { return {{"do", "axe"}}; }
QJsonObject key(const char *name) { return {{"do", "key"}, {"key", name}}; }
QJsonObject click(int fragment, int tab) { return {{"do", "click"}, {"fragment", fragment}, {"tab", tab}}; }
QJsonObject clickOn(const char *selector) { return {{"do", "click"}, {"selector", selector}}; }
QJsonObject looks(const char *selector) { return {{"do", "looks"}, {"selector", selector}}; }
QJsonObject scrollTo(int y) { return {{"do", "scroll"}, {"y", y}}; }
QJsonObject setHash(const char *hash) { return {{"do", "hash"}, {"hash", hash}}; }
QJsonObject back() { return {{"do", "back"}}; }
QJsonObject media(const char *kind) { return {{"do", "media"}, {"media", kind}}; }
QJsonObject viewport(int width, int height) { return {{"do", "viewport"}, {"width", width}, {"height", height}}; }
QJsonObject beforeMatch(int fragment, int panel) { return {{"do", "beforematch"}, {"fragment", fragment}, {"panel", panel}}; }
QJsonObject hashes() { return {{"do", "hashes"}}; }
QJsonObject exposed() { return {{"do", "exposed"}}; }

// Room above and below the fragment, so that the page can scroll.
const std::string kSpacer = "<div style=\"height: 2000px\"></div>\r\n";

AccessibleOptions withHistory(TabHistory history)
{
    AccessibleOptions options;
    options.history = history;
    return options;
}

std::vector<QJsonObject> clickEveryTab(int fragment, std::size_t count)
{
    std::vector<QJsonObject> steps{state()};
    for (std::size_t n = count; n-- > 0;)
        steps.push_back(click(fragment, static_cast<int>(n)));
    return steps;
}

// The keys and where each should leave the selection, on three tabs.
struct KeyMove {
    const char *key;
    int selected;
};
const KeyMove kKeyMoves[] = {
    {"ArrowRight", 1}, {"ArrowRight", 2}, {"ArrowRight", 0}, {"ArrowLeft", 2},
    {"ArrowLeft", 1},  {"Home", 0},       {"End", 2},        {"Home", 0},
};

std::vector<QJsonObject> keySteps()
{
    std::vector<QJsonObject> steps{click(0, 0)};
    for (const auto &move : kKeyMoves)
        steps.push_back(key(move.key));
    steps.push_back(key("Tab"));
    steps.push_back(key("Tab"));
    return steps;
}

const std::vector<PageCase> &pageCases()
{
    static const std::vector<PageCase> cases = [] {
        const StylePair start{kStartNonSelected, kStartSelected};
        std::vector<PageCase> c;
        c.push_back({"clear0", {{kClearPairs[0], kThree}}, false, true, {axe()}});
        c.push_back({"clear1", {{kClearPairs[1], kMarkup}}, false, true, {axe()}});
        c.push_back({"clear2", {{kClearPairs[2], kTwelve}}, false, true, {axe()}});
        c.push_back({"start", {{start, kThree}}, false, true, {axe()}});
        c.push_back({"keys", {{kClearPairs[0], kThree}}, false, true, keySteps()});
        c.push_back({"one", {{start, {"Home"}}}, false, true, clickEveryTab(0, 1)});
        c.push_back({"two", {{kClearPairs[1], {"Home", "News"}}}, false, true, clickEveryTab(0, 2)});
        c.push_back({"twelve", {{kClearPairs[2], kTwelve}}, false, true, clickEveryTab(0, 12)});
        c.push_back({"markup", {{start, kMarkup}}, false, true, clickEveryTab(0, 4)});
        // The third fragment has the first one's styles, the second others.
        c.push_back({"pair", {{kClearPairs[0], kThree}, {kClearPairs[2], {"One", "Two"}}, {kClearPairs[0], {"Alpha", "Beta"}}},
                     false, true,
                     {state(), click(1, 1), click(0, 2), key("ArrowRight"), click(2, 1), key("Home"), click(1, 0),
                      key("End"), axe()}});
        for (const auto &titles : {std::vector<std::string>{"Home"}, std::vector<std::string>{"Home", "News"}, kTwelve, kMarkup})
            c.push_back({"nojs" + std::to_string(titles.size()), {{kClearPairs[1], titles}}, false, false, {state()}});
        for (std::size_t p = 0; p < 2; ++p) {
            const StylePair &pair = p == 0 ? start : kClearPairs[2];
            c.push_back({"looks" + std::to_string(p), {{pair, kThree}}, false, true, {click(0, 1), looks("[role=\"tabpanel\"]")}});
            c.push_back({"classic" + std::to_string(p), {{pair, kThree}}, true, true,
                         {clickOn("#tdTabs1"), looks("#trTabs > td[id^=\"tdTabs\"]"), looks("#trTabs a"), looks("#tabsSpan")}});
        }

        // The accessible page's variants, each ending with axe-core's check.
        const auto variant = [&c](std::string name, std::vector<Fragment> fragments, std::vector<QJsonObject> steps) {
            steps.push_back(axe());
            c.push_back({std::move(name), std::move(fragments), false, true, std::move(steps)});
            return &c.back();
        };
        PageCase *page = variant("deeplink", {{kClearPairs[0], kThree}}, {state()});
        page->before = page->after = kSpacer;
        page->hash = "#contact";
        for (const auto &[name, history] : {std::pair{"replace", TabHistory::Replace}, std::pair{"push", TabHistory::Push},
                                            std::pair{"none", TabHistory::None}}) {
            std::vector<QJsonObject> steps = {scrollTo(1700), click(0, 1), key("ArrowRight"), click(0, 0)};
            if (history == TabHistory::Push)
                steps.insert(steps.end(), {back(), back()});
            else
                steps.push_back(setHash("#contact"));
            page = variant(name, {{kClearPairs[0], kThree, withHistory(history)}}, steps);
            page->before = page->after = kSpacer;
        }
        AccessibleOptions scroll;
        scroll.narrow = NarrowRow::Scroll;
        page = variant("wrap320", {{kClearPairs[2], kLongTwelve}}, {state(), click(0, 11), click(0, 4)});
        page->viewport = QJsonArray{320, 640};
        page = variant("scroll320", {{kClearPairs[2], kLongTwelve, scroll}},
                       {state(), click(0, 0), key("End"), key("ArrowLeft"), key("Home")});
        page->viewport = QJsonArray{320, 640};
        AccessibleOptions vertical;
        vertical.orientation = TabOrientation::Vertical;
        for (const auto &options : {AccessibleOptions{}, vertical})
            variant(options == vertical ? "printv" : "print", {{kClearPairs[1], kThree, options}},
                    {click(0, 1), media("print"), media("screen")});
        variant("until", {{kClearPairs[0], kThree}}, {state(), exposed(), beforeMatch(0, 2), exposed()});
        // An address that asks the browser to find a text, as find in page does.
        variant("findtext", {{kClearPairs[0], kThree}}, {state()})->hash = "#:~:text=Enter%20your%20text%20to%20this%20Tab%20(2)";
        page = variant("plain", {{kClearPairs[0], kThree}}, {state(), setHash("#contact"), exposed()});
        page->untilFound = false;
        page->before = page->after = kSpacer;
        page = variant("rtl", {{kClearPairs[0], kThree}},
                       {state(), click(0, 0), key("ArrowLeft"), key("ArrowLeft"), key("ArrowRight"), key("End"), key("Home")});
        page->before = "<div dir=\"rtl\">\r\n";
        page->after = "</div>\r\n";
        variant("vertical", {{kClearPairs[2], kThree, vertical}},
                {state(), click(0, 0), key("ArrowDown"), key("ArrowDown"), key("ArrowDown"), key("ArrowUp"),
                 key("ArrowRight"), key("ArrowLeft"), key("Home"), key("End"), viewport(400, 800)});
        AccessibleOptions a, b;
        a.idPrefix = "a-";
        b.idPrefix = "b-";
        variant("prefixes", {{kClearPairs[0], kThree, a}, {kClearPairs[1], kThree, b}}, {state()})->hash = "#b-news";
        variant("twice", {{kClearPairs[0], kThree}, {kClearPairs[0], kThree}}, {state(), click(1, 2)})->hash = "#news";
        // Links into a panel: at load, by a link on the page and by Back, in
        // each history mode; axe-core on each panel of real content.
        for (const auto &[name, history] : {std::pair{"into-replace", TabHistory::Replace},
                                            std::pair{"into-push", TabHistory::Push},
                                            std::pair{"into-none", TabHistory::None}}) {
            std::vector<QJsonObject> steps = {state(),   looks("#opening-hours"), click(0, 0),
                                              setHash("#team"), looks("#team"),        back(),
                                              looks("#opening-hours")};
            if (history == TabHistory::Push)
                steps.insert(steps.end(), {back(), looks("#opening-hours")});
            page = variant(name, {{kClearPairs[0], kThree, withHistory(history), kRealContents}}, steps);
            page->before = page->after = kSpacer;
            page->hash = "#opening-hours";
        }
        variant("contents", {{kClearPairs[1], kThree, {}, kRealContents}}, {axe(), click(0, 1), axe(), click(0, 2)});
        c.push_back({"policy", {{kClearPairs[0], kThree}}, false, true, {state(), click(0, 1), hashes()}});
        c.back().policy = true;
        // Families that would end the style element or its string, were
        // they not escaped.
        StylePair scripted = kClearPairs[0];
        scripted.nonSelected.FontName = "Ink</style><script>window.injected = 1</script>";
        StylePair quoted = kClearPairs[1];
        quoted.nonSelected.FontName = "Times \"New\" \\Roman\r\nBold;}";
        c.push_back({"families", {{scripted, kThree}, {quoted, kThree}}, false, true,
                     {state(), looks("style"), looks("script")}});
        // A list and generic keywords, as CSS reads them.
        StylePair listed = kClearPairs[0];
        listed.nonSelected.FontName = "system-ui, sans-serif";
        listed.selected.FontName = "\"Foo, Bar\", \"serif\", MONOSPACE";
        c.push_back({"family lists", {{listed, kThree}}, false, true, {state()}});
        return c;
    }();
    return cases;
}

std::string str(const QJsonValue &value) { return value.toString().toStdString(); }
double num(const QJsonValue &value) { return value.toDouble(); }

class BrowserAccessiblePage : public ::testing::Test {
protected:
    // Writes every case's document and plan, then runs the probe once.
    static void SetUpTestSuite()
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QJsonArray pages;
        for (const auto &c : pageCases()) {
            std::vector<std::string> fragments{c.before};
            for (const auto &f : c.fragments)
                fragments.push_back(c.classic ? BuildPageText(f.styles.nonSelected, f.styles.selected, f.titles)
                                              : BuildAccessiblePageText(f.styles.nonSelected, f.styles.selected,
                                                                        f.titles, f.options, f.contents));
            fragments.push_back(c.after);
            const QString file = dir.filePath(QString::fromStdString(c.name) + QStringLiteral(".html"));
            ASSERT_TRUE(test::WriteTextFile(file.toStdString(), test::CheckedDocument(fragments)));
            QJsonArray steps;
            for (const auto &step : c.steps)
                steps.append(step);
            QJsonObject page{{"file", file}, {"script", c.script}, {"steps", steps}, {"untilFound", c.untilFound},
                             {"hash", QString::fromStdString(c.hash)}};
            if (!c.viewport.isEmpty())
                page.insert("viewport", c.viewport);
            if (c.policy) {
                const Fragment &f = c.fragments[0];
                page.insert("csp", QString::fromStdString(
                                       "default-src 'none'; " +
                                       AccessiblePagePolicy(f.styles.nonSelected, f.styles.selected, f.options)));
            }
            pages.append(page);
        }
        const QString planFile = dir.filePath(QStringLiteral("plan.json"));
        ASSERT_TRUE(test::WriteTextFile(
            planFile.toStdString(),
            QJsonDocument(QJsonObject{{"axe", QStringLiteral(VELLITON_AXE)}, {"pages", pages}}).toJson().toStdString()));

        QProcess probe;
        probe.start(QStringLiteral(VELLITON_PYTHON), {QStringLiteral(VELLITON_ACCESSIBLE_PROBE), planFile});
        ASSERT_TRUE(probe.waitForFinished(8 * 60 * 1000)) << "the browser probe did not finish";
        ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        const QJsonArray reports = QJsonDocument::fromJson(probe.readAllStandardOutput()).object().value("pages").toArray();
        ASSERT_EQ(reports.size(), static_cast<qsizetype>(pageCases().size()));
        for (qsizetype i = 0; i < reports.size(); ++i)
            s_steps[pageCases()[static_cast<std::size_t>(i)].name] = reports[i].toObject().value("steps").toArray();
    }

    void SetUp() override
    {
        if (s_steps.size() != pageCases().size())
            GTEST_SKIP() << "no report from the browser probe (see the failure above)";
    }

    static const PageCase &pageCase(const std::string &name)
    {
        for (const auto &c : pageCases())
            if (c.name == name)
                return c;
        throw std::logic_error("no page case " + name);
    }

    // What the probe reported after step `step` of a case.
    static QJsonObject report(const std::string &name, int step) { return s_steps.at(name)[step].toObject(); }
    static QJsonObject stateAfter(const std::string &name, int step) { return report(name, step).value("state").toObject(); }

    static std::map<std::string, QJsonArray> s_steps;
};

std::map<std::string, QJsonArray> BrowserAccessiblePage::s_steps;

// The computed look a tab of one state must show: the style's values as a
// browser writes them back.
void expectLook(const QJsonObject &look, const TabStyle &style)
{
    const auto rgb = [](TColor color) {
        const auto value = static_cast<std::uint32_t>(ColorToRGB(color));
        return "rgb(" + std::to_string(value & 0xFF) + ", " + std::to_string((value >> 8) & 0xFF) + ", "
               + std::to_string((value >> 16) & 0xFF) + ")";
    };
    EXPECT_EQ(str(look.value("background")), rgb(style.BackgroundColor));
    EXPECT_EQ(str(look.value("color")), rgb(style.FontColor));
    EXPECT_EQ(str(look.value("fontFamily")), "\"" + style.FontName + "\"");
    EXPECT_EQ(str(look.value("fontSize")), style.FontSizeText + "px");
    EXPECT_EQ(str(look.value("fontWeight")), style.Bold ? "700" : "400");
    EXPECT_EQ(str(look.value("fontStyle")), style.Italic ? "italic" : "normal");
    EXPECT_EQ(str(look.value("decoration")), style.Underline ? "underline" : "none");
}

// One fragment with tab `selected` selected: its tab alone in the Tab order
// and marked selected, its panel alone shown, every tab and panel tied to
// the other by id, the tabs named by their titles and showing their looks.
void expectSelected(const Fragment &fragment, const QJsonObject &box, int selected)
{
    const QJsonArray tabs = box.value("tabs").toArray();
    const QJsonArray panels = box.value("panels").toArray();
    ASSERT_EQ(tabs.size(), static_cast<qsizetype>(fragment.titles.size()));
    ASSERT_EQ(panels.size(), tabs.size());
    EXPECT_TRUE(box.value("rowShown").toBool());
    EXPECT_EQ(str(box.value("rowName")), "Tabs");
    for (int n = 0; n < tabs.size(); ++n) {
        SCOPED_TRACE("tab " + std::to_string(n));
        const QJsonObject tab = tabs[n].toObject();
        const QJsonObject panel = panels[n].toObject();
        const bool on = n == selected;
        EXPECT_EQ(str(tab.value("selected")), on ? "true" : "false");
        EXPECT_EQ(tab.value("tabIndex").toInt(), on ? 0 : -1);
        EXPECT_TRUE(tab.value("controlsPanel").toBool());
        EXPECT_TRUE(panel.value("labelledByTab").toBool());
        EXPECT_EQ(panel.value("shown").toBool(), on);
        if (static_cast<std::size_t>(n) >= fragment.contents.size() || !fragment.contents[static_cast<std::size_t>(n)]) {
            EXPECT_EQ(str(panel.value("text")), "Enter your text to this Tab (" + std::to_string(n) + ")");
        }
        expectLook(tab.value("look").toObject(), on ? fragment.styles.selected : fragment.styles.nonSelected);
    }
}

void expectPage(const PageCase &c, const QJsonObject &state, const std::vector<int> &selected)
{
    const QJsonArray boxes = state.value("fragments").toArray();
    ASSERT_EQ(boxes.size(), static_cast<qsizetype>(c.fragments.size()));
    for (std::size_t f = 0; f < c.fragments.size(); ++f) {
        SCOPED_TRACE("fragment " + std::to_string(f));
        expectSelected(c.fragments[f], boxes[static_cast<qsizetype>(f)].toObject(), selected[f]);
    }
    EXPECT_TRUE(state.value("duplicateIds").toArray().isEmpty());
    EXPECT_TRUE(state.value("errors").toArray().isEmpty())
        << QJsonDocument(state.value("errors").toArray()).toJson().toStdString();
    EXPECT_TRUE(state.value("globals").toArray().isEmpty())
        << QJsonDocument(state.value("globals").toArray()).toJson().toStdString();
}

void expectFocus(const QJsonObject &state, int fragment, const char *kind, int index)
{
    const QJsonObject focus = state.value("focus").toObject();
    EXPECT_EQ(focus.value("fragment").toInt(), fragment);
    EXPECT_EQ(str(focus.value("kind")), kind);
    EXPECT_EQ(focus.value("index").toInt(), index);
}

std::set<std::string> violations(const QJsonObject &report)
{
    std::set<std::string> ids;
    for (const auto &v : report.value("violations").toArray())
        ids.insert(str(v.toObject().value("id")));
    return ids;
}

// Every page of clear style pairs ending with axe-core's check: every
// variant of the accessible page, after the steps before the check.
TEST_F(BrowserAccessiblePage, AxeFindsNothingWhenTheColoursStandOut)
{
    for (const auto &c : pageCases()) {
        if (c.name == "start" || c.steps.back().value("do").toString() != QLatin1String("axe"))
            continue;
        SCOPED_TRACE(c.name);
        const QJsonArray steps = s_steps.at(c.name);
        const QJsonObject result = steps[steps.size() - 1].toObject();
        EXPECT_EQ(violations(result), std::set<std::string>{})
            << QJsonDocument(result.value("violations").toArray()).toJson().toStdString();
    }
}

TEST_F(BrowserAccessiblePage, AxeFindsOnlyTheContrastOfTheStartStyles)
{
    EXPECT_EQ(violations(report("start", 0)), std::set<std::string>{"color-contrast"});
}

TEST_F(BrowserAccessiblePage, FirstTabIsSelectedAtLoadAndAClickSelectsItsTab)
{
    for (const char *name : {"one", "two", "twelve", "markup"}) {
        SCOPED_TRACE(name);
        const PageCase &c = pageCase(name);
        expectPage(c, stateAfter(name, 0), {0});
        expectFocus(stateAfter(name, 0), -1, "BODY", -1);
        // The steps click the tabs from the last to the first.
        const int count = static_cast<int>(c.fragments[0].titles.size());
        for (int n = count - 1; n >= 0; --n) {
            SCOPED_TRACE("click on tab " + std::to_string(n));
            const QJsonObject after = stateAfter(name, count - n);
            expectPage(c, after, {n});
            expectFocus(after, 0, "tab", n);
        }
    }
}

TEST_F(BrowserAccessiblePage, ArrowsWrapHomeAndEndJumpAndTabLeavesForThePanelAndThenTheFragment)
{
    const PageCase &c = pageCase("keys");
    int step = 1;
    for (const auto &move : kKeyMoves) {
        SCOPED_TRACE(std::string("step ") + std::to_string(step) + ": " + move.key);
        const QJsonObject after = stateAfter("keys", step++);
        expectPage(c, after, {move.selected});
        expectFocus(after, 0, "tab", move.selected);
        const QJsonArray tabs = after.value("fragments").toArray()[0].toObject().value("tabs").toArray();
        for (int n = 0; n < tabs.size(); ++n) {
            const QJsonObject look = tabs[n].toObject().value("look").toObject();
            EXPECT_EQ(str(look.value("outlineStyle")), n == move.selected ? "solid" : "none") << "tab " << n;
            if (n == move.selected) {
                EXPECT_EQ(str(look.value("outlineWidth")), "2px");
            }
        }
    }
    const QJsonObject afterTab = stateAfter("keys", step);
    expectPage(c, afterTab, {kKeyMoves[std::size(kKeyMoves) - 1].selected});
    expectFocus(afterTab, 0, "panel", kKeyMoves[std::size(kKeyMoves) - 1].selected);
    // A hidden panel is no stop on the way out.
    EXPECT_EQ(stateAfter("keys", step + 1).value("focus").toObject().value("fragment").toInt(), -1);
}

TEST_F(BrowserAccessiblePage, TitlesAreMarkupAndTheirLettersNameTheTabs)
{
    const QJsonArray tabs = stateAfter("markup", 0).value("fragments").toArray()[0].toObject().value("tabs").toArray();
    const std::vector<std::string> names = {"x", "Grüße", "Ελλάδα", "Привет"};
    ASSERT_EQ(tabs.size(), static_cast<qsizetype>(names.size()));
    for (std::size_t n = 0; n < names.size(); ++n)
        EXPECT_EQ(str(tabs[static_cast<qsizetype>(n)].toObject().value("text")), names[n]);
}

TEST_F(BrowserAccessiblePage, FragmentsOnOnePageKeepToThemselves)
{
    const PageCase &c = pageCase("pair");
    struct Expected {
        int step;
        std::vector<int> selected;
        int focusFragment;
        int focusTab;
    };
    const Expected expected[] = {
        {0, {0, 0, 0}, -1, -1}, {1, {0, 1, 0}, 1, 1}, {2, {2, 1, 0}, 0, 2}, {3, {0, 1, 0}, 0, 0},
        {4, {0, 1, 1}, 2, 1},   {5, {0, 1, 0}, 2, 0}, {6, {0, 0, 0}, 1, 0}, {7, {0, 1, 0}, 1, 1},
    };
    for (const auto &e : expected) {
        SCOPED_TRACE("step " + std::to_string(e.step));
        const QJsonObject after = stateAfter("pair", e.step);
        expectPage(c, after, e.selected);
        if (e.focusFragment >= 0)
            expectFocus(after, e.focusFragment, "tab", e.focusTab);
    }
}

TEST_F(BrowserAccessiblePage, WithoutScriptEveryPanelShowsUnderItsTitle)
{
    for (const auto &c : pageCases()) {
        if (c.script)
            continue;
        SCOPED_TRACE(c.name);
        const QJsonObject page = stateAfter(c.name, 0);
        const QJsonObject box = page.value("fragments").toArray()[0].toObject();
        EXPECT_FALSE(box.value("rowShown").toBool());
        const QJsonArray panels = box.value("panels").toArray();
        const std::vector<std::string> &titles = c.fragments[0].titles;
        ASSERT_EQ(panels.size(), static_cast<qsizetype>(titles.size()));
        double lastTop = -1;
        for (int n = 0; n < panels.size(); ++n) {
            SCOPED_TRACE("panel " + std::to_string(n));
            const QJsonObject panel = panels[n].toObject();
            EXPECT_TRUE(panel.value("shown").toBool());
            EXPECT_EQ(str(panel.value("text")), "Enter your text to this Tab (" + std::to_string(n) + ")");
            const QJsonObject title = panel.value("title").toObject();
            ASSERT_FALSE(title.isEmpty()) << "no title shown above the panel";
            EXPECT_EQ(str(title.value("text")), titles[static_cast<std::size_t>(n)] == "<b>x</b>" ? "x" : titles[static_cast<std::size_t>(n)]);
            const double top = title.value("panelTop").toDouble();
            EXPECT_LE(title.value("bottom").toDouble(), top + 0.5);
            EXPECT_GT(top, lastTop);
            lastTop = top;
        }
    }
}

// The accessible tabs against the classic page's cells and links, for the
// same settings, after a click on the second tab: the same top for every
// tab, the cell's colours, font and size, the
// link's weight, style and decoration, and the content area's border.
TEST_F(BrowserAccessiblePage, TabsLookLikeTheClassicPage)
{
    for (int p = 0; p < 2; ++p) {
        SCOPED_TRACE("style pair " + std::to_string(p));
        const std::string suffix = std::to_string(p);
        const QJsonArray tabs =
            stateAfter("looks" + suffix, 0).value("fragments").toArray()[0].toObject().value("tabs").toArray();
        const QJsonArray cells = report("classic" + suffix, 1).value("looks").toArray();
        const QJsonArray links = report("classic" + suffix, 2).value("looks").toArray();
        const QJsonArray area = report("classic" + suffix, 3).value("looks").toArray();
        ASSERT_EQ(tabs.size(), 3);
        ASSERT_EQ(cells.size(), 3);
        ASSERT_EQ(links.size(), 3);
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE("tab " + std::to_string(n));
            const QJsonObject tab = tabs[n].toObject().value("look").toObject();
            const QJsonObject cell = cells[n].toObject();
            const QJsonObject link = links[n].toObject();
            for (const char *property : {"background", "color", "fontFamily", "fontSize"})
                EXPECT_EQ(str(tab.value(property)), str(cell.value(property))) << property;
            for (const char *property : {"fontWeight", "fontStyle", "decoration"})
                EXPECT_EQ(str(tab.value(property)), str(link.value(property))) << property;
            // The same top; the widths are the tabs' own, which do not change
            // with the selection as the classic cells' do.
            EXPECT_NEAR(num(tab.value("rect").toArray()[1]), num(cell.value("rect").toArray()[1]), 0.5);
        }

        const QJsonArray panels = report("looks" + suffix, 1).value("looks").toArray();
        ASSERT_EQ(panels.size(), 3);
        ASSERT_EQ(area.size(), 1);
        for (const char *property : {"borderStyle", "borderWidth", "borderColor"})
            EXPECT_EQ(str(panels[1].toObject().value(property)), str(area[0].toObject().value(property))) << property;
    }
}

QJsonObject fragmentAt(const QJsonObject &state, int f) { return state.value("fragments").toArray()[f].toObject(); }
QJsonArray rectOf(const QJsonObject &item) { return item.value("rect").toArray(); }
QJsonArray tabRect(const QJsonObject &box, int n)
{
    return box.value("tabs").toArray()[n].toObject().value("look").toObject().value("rect").toArray();
}
QJsonObject panelAt(const QJsonObject &box, int n) { return box.value("panels").toArray()[n].toObject(); }

TEST_F(BrowserAccessiblePage, AnAddressNamingAPanelSelectsItsTabAndBringsTheRowIntoView)
{
    const QJsonObject linked = stateAfter("deeplink", 0);
    expectPage(pageCase("deeplink"), linked, {2});
    const QJsonArray row = fragmentAt(linked, 0).value("row").toArray();
    const double height = num(linked.value("viewport").toArray()[1]);
    EXPECT_GT(num(linked.value("scroll").toArray()[1]), 1000) << "the page did not scroll down to the fragment";
    EXPECT_GE(num(row[1]), -0.5);
    EXPECT_LE(num(row[1]) + num(row[3]), height);

    // Two fragments with their own prefixes; one fragment pasted twice, whose
    // second copy's ids move aside so that the address reaches the first.
    expectPage(pageCase("prefixes"), stateAfter("prefixes", 0), {0, 1});
    EXPECT_EQ(str(panelAt(fragmentAt(stateAfter("prefixes", 0), 0), 1).value("id")), "a-news");
    expectPage(pageCase("twice"), stateAfter("twice", 0), {1, 0});
    expectPage(pageCase("twice"), stateAfter("twice", 1), {1, 2});
    EXPECT_EQ(str(panelAt(fragmentAt(stateAfter("twice", 0), 0), 1).value("id")), "news");
}

// A link to an element inside a panel selects the panel's tab and scrolls
// that element to the top of the window, past the tab row: at load, by a link
// on the page, and by Back, which returns to the entry before as the history
// mode wrote it (a click on a tab replaced it, pushed one of its own, or left
// the address alone).
TEST_F(BrowserAccessiblePage, ALinkIntoAPanelSelectsItsTabAndScrollsToTheElement)
{
    struct Expected {
        int step;
        int selected;
        const char *hash;
        const char *inView;  // the element the step after shows at the window's top, or none
    };
    const std::map<std::string, std::vector<Expected>> expected = {
        // load, Home clicked, "#team" linked, Back (and Back):
        {"into-replace", {{0, 2, "#opening-hours", "#opening-hours"}, {2, 0, "#home", nullptr},
                          {3, 1, "#team", "#team"}, {5, 0, "#home", nullptr}}},
        {"into-none", {{0, 2, "#opening-hours", "#opening-hours"}, {2, 0, "#opening-hours", nullptr},
                       {3, 1, "#team", "#team"}, {5, 2, "#opening-hours", "#opening-hours"}}},
        {"into-push", {{0, 2, "#opening-hours", "#opening-hours"}, {2, 0, "#home", nullptr},
                       {3, 1, "#team", "#team"}, {5, 0, "#home", nullptr},
                       {7, 2, "#opening-hours", "#opening-hours"}}},
    };
    for (const auto &[name, steps] : expected) {
        SCOPED_TRACE(name);
        for (const Expected &e : steps) {
            SCOPED_TRACE("step " + std::to_string(e.step));
            const QJsonObject after = stateAfter(name, e.step);
            expectPage(pageCase(name), after, {e.selected});
            EXPECT_EQ(str(after.value("hash")), e.hash);
            if (!e.inView)
                continue;
            const QJsonArray element = report(name, e.step + 1).value("looks").toArray();
            ASSERT_EQ(element.size(), 1);
            EXPECT_NEAR(num(rectOf(element[0].toObject())[1]), 0, 1) << e.inView << " is not at the window's top";
            const QJsonArray row = fragmentAt(after, 0).value("row").toArray();
            EXPECT_LT(num(row[1]) + num(row[3]), 0) << "the window shows the tab row, not the element";
        }
    }
}

// Panels of real content (headings, lists, an image with its text, links)
// leave axe-core nothing to find in any of them.
TEST_F(BrowserAccessiblePage, AxeFindsNothingInPanelsOfRealContent)
{
    for (int step : {0, 2, 4}) {
        SCOPED_TRACE("step " + std::to_string(step));
        const QJsonObject result = report("contents", step);
        EXPECT_EQ(violations(result), std::set<std::string>{})
            << QJsonDocument(result.value("violations").toArray()).toJson().toStdString();
    }
}

// The address after each step of the three history modes, and the page's
// scroll position, which no choice of a tab may move.
TEST_F(BrowserAccessiblePage, ChoosingATabKeepsThePageStillAndWritesTheAddressAsAsked)
{
    struct Expected {
        int selected;
        const char *hash;
        int newEntries;  // history entries since the first step
    };
    const std::map<std::string, std::vector<Expected>> expected = {
        // scroll, click News, Right key, click Home, then:
        {"replace", {{0, "", 0}, {1, "#news", 0}, {2, "#contact", 0}, {0, "#home", 0}, {2, "#contact", 1}}},  // a link
        {"none", {{0, "", 0}, {1, "", 0}, {2, "", 0}, {0, "", 0}, {2, "#contact", 1}}},                       // a link
        {"push", {{0, "", 0}, {1, "#news", 1}, {2, "#contact", 1}, {0, "#home", 2}, {2, "#contact", 2}, {0, "", 2}}},  // Back, Back
    };
    for (const auto &[name, steps] : expected) {
        SCOPED_TRACE(name);
        const int entries = stateAfter(name, 0).value("historyLength").toInt();
        for (std::size_t step = 0; step < steps.size(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const QJsonObject after = stateAfter(name, static_cast<int>(step));
            expectPage(pageCase(name), after, {steps[step].selected});
            EXPECT_EQ(str(after.value("hash")), steps[step].hash);
            EXPECT_EQ(after.value("historyLength").toInt() - entries, steps[step].newEntries);
            if (step <= 3) {
                EXPECT_EQ(num(after.value("scroll").toArray()[1]), 1700);
            }
        }
    }
}

// At a phone's width every tab can be reached without the page scrolling
// sideways: on lines of their own, or in a row that scrolls inside itself and
// brings the focused tab into view, its scroll bar below the tabs' text.
TEST_F(BrowserAccessiblePage, EveryTabIsWithinReachOnANarrowScreen)
{
    for (const char *name : {"wrap320", "scroll320"}) {
        SCOPED_TRACE(name);
        const bool scrolls = std::string(name) == "scroll320";
        const std::vector<int> selected = scrolls ? std::vector<int>{0, 0, 11, 10, 0} : std::vector<int>{0, 11, 4};
        for (std::size_t step = 0; step < selected.size(); ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const QJsonObject after = stateAfter(name, static_cast<int>(step));
            expectPage(pageCase(name), after, {selected[step]});
            EXPECT_LE(num(after.value("pageWidth")), 320);
            const QJsonObject box = fragmentAt(after, 0);
            const QJsonArray row = box.value("row").toArray();
            EXPECT_GE(num(row[0]), 0);
            EXPECT_LE(num(row[0]) + num(row[2]), 320.5);
            EXPECT_EQ(num(box.value("rowScrollWidth")) > num(box.value("rowClientWidth")), scrolls);
            for (int n = 0; n < 12; ++n) {
                SCOPED_TRACE("tab " + std::to_string(n));
                const QJsonArray tab = tabRect(box, n);
                EXPECT_LE(num(tab[1]) + num(tab[3]), num(box.value("rowClientBottom")) + 0.5);
                const bool inView = num(tab[0]) >= num(row[0]) - 0.5 && num(tab[0]) + num(tab[2]) <= num(row[0]) + num(row[2]) + 0.5;
                if (!scrolls || n == selected[step]) {
                    EXPECT_TRUE(inView);
                }
                if (scrolls) {
                    EXPECT_NEAR(num(tab[1]), num(tabRect(box, 0)[1]), 0.5) << "not on one line";
                }
            }
        }
    }
}

// A tab in bold or a larger font when selected keeps the width it had, so no
// tab and no panel moves sideways when the selection does; the panel's text
// keeps off its border.
TEST_F(BrowserAccessiblePage, TheRowKeepsItsPlaceWhenTheSelectionMoves)
{
    for (const char *name : {"twelve", "wrap320", "scroll320", "vertical"}) {
        SCOPED_TRACE(name);
        const QJsonObject first = fragmentAt(stateAfter(name, 0), 0);
        const int tabCount = static_cast<int>(first.value("tabs").toArray().size());
        // The vertical case ends on a narrower screen.
        const int steps = std::string(name) == "vertical" ? 10 : static_cast<int>(pageCase(name).steps.size());
        for (int step = 1; step < steps; ++step) {
            if (!report(name, step).contains("state"))
                continue;
            SCOPED_TRACE("step " + std::to_string(step));
            const QJsonObject box = fragmentAt(stateAfter(name, step), 0);
            for (int n = 0; n < tabCount; ++n) {
                const QJsonObject look = box.value("tabs").toArray()[n].toObject().value("look").toObject();
                const QJsonObject firstLook = first.value("tabs").toArray()[n].toObject().value("look").toObject();
                EXPECT_NEAR(num(look.value("offsetLeft")), num(firstLook.value("offsetLeft")), 0.5) << "tab " << n;
                EXPECT_NEAR(num(rectOf(look)[2]), num(rectOf(firstLook)[2]), 0.5) << "tab " << n;
            }
            for (const auto &panel : box.value("panels").toArray()) {
                if (panel.toObject().value("shown").toBool()) {
                    EXPECT_GE(num(panel.toObject().value("inset")), 4);
                    EXPECT_NEAR(num(rectOf(panel.toObject())[0]), num(rectOf(panelAt(first, 0))[0]), 0.5);
                }
            }
        }
    }
}

TEST_F(BrowserAccessiblePage, PrintedEveryPanelShowsUnderItsTitle)
{
    for (const char *name : {"print", "printv"}) {
        SCOPED_TRACE(name);
        const QJsonObject printed = stateAfter(name, 1);
        const QJsonObject box = fragmentAt(printed, 0);
        EXPECT_FALSE(box.value("rowShown").toBool());
        double lastTop = -1;
        for (int n = 0; n < 3; ++n) {
            SCOPED_TRACE("panel " + std::to_string(n));
            const QJsonObject panel = panelAt(box, n);
            EXPECT_TRUE(panel.value("shown").toBool());
            EXPECT_GE(num(panel.value("inset")), 4);
            const QJsonObject title = panel.value("title").toObject();
            ASSERT_FALSE(title.isEmpty()) << "no title shown above the panel";
            EXPECT_EQ(str(title.value("text")), kThree[static_cast<std::size_t>(n)]);
            EXPECT_LE(num(title.value("bottom")), num(title.value("panelTop")) + 0.5);
            EXPECT_GT(num(title.value("panelTop")), lastTop);
            lastTop = num(title.value("panelTop"));
        }
        expectPage(pageCase(name), stateAfter(name, 2), {1});
    }
}

// Hidden panels keep their text for find in page where the browser can
// reveal it, and take no room and no place among the accessible panels
// either way.
TEST_F(BrowserAccessiblePage, HiddenPanelsTakeNoRoomAndFindInPageSelectsTheirTab)
{
    for (const auto &[name, hidden] : {std::pair{"until", "until-found"}, std::pair{"plain", ""}}) {
        SCOPED_TRACE(name);
        const QJsonObject box = fragmentAt(stateAfter(name, 0), 0);
        EXPECT_TRUE(panelAt(box, 0).value("hidden").isNull());
        for (int n : {1, 2}) {
            EXPECT_EQ(str(panelAt(box, n).value("hidden")), hidden);
            EXPECT_EQ(num(rectOf(panelAt(box, n))[3]), 0) << "panel " << n;
        }
    }
    EXPECT_EQ(report("until", 1).value("exposed").toArray(), QJsonArray{"Home"});
    expectPage(pageCase("until"), stateAfter("until", 2), {2});
    EXPECT_EQ(report("until", 3).value("exposed").toArray(), QJsonArray{"Contact"});
    EXPECT_EQ(report("plain", 2).value("exposed").toArray(), QJsonArray{"Contact"});
    expectPage(pageCase("findtext"), stateAfter("findtext", 0), {2});

    // Where the browser cannot scroll to a hidden panel, a link to it still
    // selects its tab and brings the row into view.
    const QJsonObject linked = stateAfter("plain", 1);
    expectPage(pageCase("plain"), linked, {2});
    const QJsonArray row = fragmentAt(linked, 0).value("row").toArray();
    EXPECT_GE(num(row[1]), -0.5);
    EXPECT_LE(num(row[1]) + num(row[3]), num(linked.value("viewport").toArray()[1]));
}

TEST_F(BrowserAccessiblePage, RightToLeftTheRowRunsFromTheRightAndLeftMovesOn)
{
    const QJsonObject box = fragmentAt(stateAfter("rtl", 0), 0);
    EXPECT_GT(num(tabRect(box, 0)[0]), num(tabRect(box, 1)[0]));
    EXPECT_GT(num(tabRect(box, 1)[0]), num(tabRect(box, 2)[0]));
    const int selected[] = {0, 0, 1, 2, 1, 2, 0};
    for (int step = 1; step < 7; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        expectPage(pageCase("rtl"), stateAfter("rtl", step), {selected[step]});
        expectFocus(stateAfter("rtl", step), 0, "tab", selected[step]);
    }
}

TEST_F(BrowserAccessiblePage, VerticalTabsStandBesideThePanelsAndAboveThemOnANarrowScreen)
{
    const QJsonObject box = fragmentAt(stateAfter("vertical", 0), 0);
    EXPECT_EQ(str(box.value("rowOrientation")), "vertical");
    EXPECT_NEAR(num(tabRect(box, 1)[0]), num(tabRect(box, 0)[0]), 0.5);
    EXPECT_GE(num(tabRect(box, 1)[1]), num(tabRect(box, 0)[1]) + num(tabRect(box, 0)[3]));
    const QJsonArray row = box.value("row").toArray();
    EXPECT_GE(num(rectOf(panelAt(box, 0))[0]), num(row[0]) + num(row[2]) - 0.5);

    // Down, Down, Down, Up, Right, Left, Home, End.
    const int selected[] = {0, 0, 1, 2, 0, 2, 0, 2, 0, 2};
    for (int step = 1; step < 10; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        expectPage(pageCase("vertical"), stateAfter("vertical", step), {selected[step]});
        expectFocus(stateAfter("vertical", step), 0, "tab", selected[step]);
    }

    const QJsonObject narrow = stateAfter("vertical", 10);
    const QJsonObject stacked = fragmentAt(narrow, 0);
    EXPECT_LE(num(narrow.value("pageWidth")), 400);
    const QJsonArray column = stacked.value("row").toArray();
    EXPECT_GE(num(rectOf(panelAt(stacked, 2))[1]), num(column[1]) + num(column[3]) - 0.5);
}

// Served under default-src 'none' and the page's own policy line: the script
// runs (the row shows and a click selects) and the style applies (the tabs'
// looks), and the line holds the hashes of the texts the browser has.
TEST_F(BrowserAccessiblePage, ThePolicyLineLetsExactlyThePagesScriptAndStyleRun)
{
    const PageCase &c = pageCase("policy");
    expectPage(c, stateAfter("policy", 0), {0});
    expectPage(c, stateAfter("policy", 1), {1});
    const QJsonObject seen = report("policy", 2).value("hashes").toArray()[0].toObject();
    const Fragment &f = c.fragments[0];
    EXPECT_EQ(AccessiblePagePolicy(f.styles.nonSelected, f.styles.selected, f.options),
              "script-src 'sha256-" + str(seen.value("script")) + "'; style-src 'sha256-" + str(seen.value("style")) + "'");
}

// A family is the tab's font whatever it holds: the page keeps one style
// element and one script for each fragment, and runs nothing else.
TEST_F(BrowserAccessiblePage, AFamilyHoldingMarkupOrQuotesIsOnlyTheFontsName)
{
    const QJsonObject after = stateAfter("families", 0);
    EXPECT_TRUE(after.value("errors").toArray().isEmpty());
    EXPECT_TRUE(after.value("globals").toArray().isEmpty());
    EXPECT_EQ(report("families", 1).value("looks").toArray().size(), 2);
    EXPECT_EQ(report("families", 2).value("looks").toArray().size(), 2);
    // As the browser writes a string back: '"' and '\\' escaped, a control
    // character as its code point.
    const std::string shown[] = {R"("Ink</style><script>window.injected = 1</script>")",
                                 R"("Times \"New\" \\Roman\d \a Bold;}")"};
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE("fragment " + std::to_string(f));
        const QJsonArray tabs = fragmentAt(after, f).value("tabs").toArray();
        ASSERT_EQ(tabs.size(), 3);
        EXPECT_EQ(str(tabs[1].toObject().value("look").toObject().value("fontFamily")), shown[f]);
        EXPECT_EQ(str(tabs[0].toObject().value("look").toObject().value("fontFamily")),
                  "\"" + pageCase("families").fragments[f].styles.selected.FontName + "\"");
    }
}

// A generic keyword is the browser's generic family (written back in lower
// case), a quoted one a family of that name, and a comma in quotes is part
// of the name.
TEST_F(BrowserAccessiblePage, FamilyListsAndGenericKeywordsAreReadAsCssReadsThem)
{
    const QJsonArray tabs = fragmentAt(stateAfter("family lists", 0), 0).value("tabs").toArray();
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(str(tabs[1].toObject().value("look").toObject().value("fontFamily")), "system-ui, sans-serif");
    EXPECT_EQ(str(tabs[0].toObject().value("look").toObject().value("fontFamily")),
              "\"Foo, Bar\", \"serif\", monospace");
}

}  // namespace
}  // namespace velliton
