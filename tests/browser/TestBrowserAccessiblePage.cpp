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

struct Fragment {
    StylePair styles;
    std::vector<std::string> titles;
};

// One document in the browser and what is done to it, step by step.
struct PageCase {
    std::string name;
    std::vector<Fragment> fragments;
    bool classic = false;  // the classic page of the first fragment's settings instead
    bool script = true;
    std::vector<QJsonObject> steps;
};

QJsonObject state() { return {{"do", "state"}}; }
QJsonObject axe() { return {{"do", "axe"}}; }
QJsonObject key(const char *name) { return {{"do", "key"}, {"key", name}}; }
QJsonObject click(int fragment, int tab) { return {{"do", "click"}, {"fragment", fragment}, {"tab", tab}}; }
QJsonObject clickOn(const char *selector) { return {{"do", "click"}, {"selector", selector}}; }
QJsonObject looks(const char *selector) { return {{"do", "looks"}, {"selector", selector}}; }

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
        return c;
    }();
    return cases;
}

std::string str(const QJsonValue &value) { return value.toString().toStdString(); }

class BrowserAccessiblePage : public ::testing::Test {
protected:
    // Writes every case's document and plan, then runs the probe once.
    static void SetUpTestSuite()
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QJsonArray pages;
        for (const auto &c : pageCases()) {
            std::vector<std::string> fragments;
            for (const auto &f : c.fragments)
                fragments.push_back(c.classic ? BuildPageText(f.styles.nonSelected, f.styles.selected, f.titles)
                                              : BuildAccessiblePageText(f.styles.nonSelected, f.styles.selected, f.titles));
            const QString file = dir.filePath(QString::fromStdString(c.name) + QStringLiteral(".html"));
            ASSERT_TRUE(test::WriteTextFile(file.toStdString(), test::CheckedDocument(fragments)));
            QJsonArray steps;
            for (const auto &step : c.steps)
                steps.append(step);
            pages.append(QJsonObject{{"file", file}, {"script", c.script}, {"steps", steps}});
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
        EXPECT_EQ(str(panel.value("text")), "Enter your text to this Tab (" + std::to_string(n) + ")");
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

TEST_F(BrowserAccessiblePage, AxeFindsNothingWhenTheColoursStandOut)
{
    for (const char *name : {"clear0", "clear1", "clear2", "pair"}) {
        SCOPED_TRACE(name);
        const QJsonArray steps = s_steps.at(name);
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

TEST_F(BrowserAccessiblePage, ArrowsWrapHomeAndEndJumpAndTabLeavesForThePanel)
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
// same settings, after a click on the second tab: the same box for every tab
// (so the same padding and gaps), the cell's colours, font and size, the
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
            const QJsonArray tabRect = tab.value("rect").toArray();
            const QJsonArray cellRect = cell.value("rect").toArray();
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(tabRect[i].toDouble(), cellRect[i].toDouble(), 0.5) << "rect " << i;
        }

        const QJsonArray panels = report("looks" + suffix, 1).value("looks").toArray();
        ASSERT_EQ(panels.size(), 3);
        ASSERT_EQ(area.size(), 1);
        for (const char *property : {"borderStyle", "borderWidth", "borderColor"})
            EXPECT_EQ(str(panels[1].toObject().value(property)), str(area[0].toObject().value(property))) << property;
    }
}

}  // namespace
}  // namespace velliton
