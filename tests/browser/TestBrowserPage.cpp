// The generated page in a real browser: each case's page is written into a
// whole HTML document, loaded from a file in headless Chromium by probe.py,
// whose tabs it clicks; this test checks what the browser reports.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/browser/PageDocument.h"

namespace velliton {
namespace {

// What getComputedStyle reports for a tab of one state. The background is
// the cell's; weight, style and decoration are the link's, the only element
// the page gives them to; colour, size and family hold for both.
struct Look {
    // Each field holds the exact string the browser's computed style returns, such as "rgb(166,
    // 202, 240)" or "12px", so every check is plain string equality.
    std::string background;
    std::string color;
    std::string fontSize;
    std::string fontFamily;
    // The weight is numeric as computed: "400" where the style's bold flag is false and "700"
    // where it is true.
    std::string fontWeight;
    std::string fontStyle;
    // Holds "underline" when the style's underline flag is set and "none" otherwise.
    std::string decoration;
};

// One page to generate. The two TabStyles go to WritePageDocument, and the two Looks are what the
// browser must then report. The title count sets how many tabs the page has, and it may be zero.
struct PageCase {
    std::string name;
    TabStyle nonSelected;
    TabStyle selected;
    Look nonSelectedLook;
    Look selectedLook;
    std::vector<std::string> titles;
};

// Colours hold red in the low byte: 0x00F0CAA6 is expected as rgb(166, 202, 240), since A6 = 166,
// CA = 202 and F0 = 240. The cases "two" and "twelve" show that the three flags are bold, italic
// and underline, in that order.
const TabStyle kStartNonSelected{0x00F0CAA6, "MS Sans Serif", "12", 0x00FFFFFF, false, false, false};
const TabStyle kStartSelected{0x00808000, "MS Sans Serif", "12", 0x00000000, false, false, false};
// The family is compared with the quotes the browser puts around it. The size "12" comes back as
// "12px".
const Look kStartNonSelectedLook{"rgb(166, 202, 240)", "rgb(255, 255, 255)", "12px", "\"MS Sans Serif\"", "400", "normal", "none"};
const Look kStartSelectedLook{"rgb(0, 128, 128)", "rgb(0, 0, 0)", "12px", "\"MS Sans Serif\"", "400", "normal", "none"};

// The vector is a function-local static, so it is built once. The suite setup and every test index
// the same vector, and case i pairs with report i.
const std::vector<PageCase> &pageCases()
{
    // The "none" and "one" cases cover zero tabs and a single tab. The "twelve" case gives its
    // selected tab SystemColor values and expects the rgb its Look states. The "titles" case feeds
    // the markup and letters that TitlesRenderAsMarkupAndAsTheirLetters checks.
    static const std::vector<PageCase> cases = {
        {"none", kStartNonSelected, kStartSelected, kStartNonSelectedLook, kStartSelectedLook, {}},
        {"one", kStartNonSelected, kStartSelected, kStartNonSelectedLook, kStartSelectedLook, {"Home"}},
        {"two",
         {0x0000FFFF, "DejaVu Serif", "16", 0x00800000, false, true, true},
         {0x00204080, "DejaVu Sans Mono", "9", 0x0000FF00, true, false, false},
         {"rgb(255, 255, 0)", "rgb(0, 0, 128)", "16px", "\"DejaVu Serif\"", "400", "italic", "underline"},
         {"rgb(128, 64, 32)", "rgb(0, 255, 0)", "9px", "\"DejaVu Sans Mono\"", "700", "normal", "none"},
         {"Home", "News"}},
        {"twelve",
         {0x00C0C0C0, "Liberation Sans", "14", 0x00000080, true, false, false},
         {SystemColor(13), "Noto Sans", "20", SystemColor(14), false, true, true},
         {"rgb(192, 192, 192)", "rgb(128, 0, 0)", "14px", "\"Liberation Sans\"", "700", "normal", "none"},
         {"rgb(10, 36, 106)", "rgb(255, 255, 255)", "20px", "\"Noto Sans\"", "400", "italic", "underline"},
         {"January", "February", "March", "April", "May", "June", "July", "August", "September",
          "October", "November", "December"}},
        // A size the window reads as a whole number but CSS does not ("$C")
        // is dropped: the tabs show in the document's own 16 px. Leading
        // zeros and a plus sign are taken.
        {"sizes",
         {0x00F0CAA6, "MS Sans Serif", "$C", 0x00FFFFFF, false, false, false},
         {0x00808000, "MS Sans Serif", "+012", 0x00000000, false, false, false},
         {"rgb(166, 202, 240)", "rgb(255, 255, 255)", "16px", "\"MS Sans Serif\"", "400", "normal", "none"},
         kStartSelectedLook,
         {"Home", "News"}},
        {"titles", kStartNonSelected, kStartSelected, kStartNonSelectedLook, kStartSelectedLook,
         {"<b>x</b>", "Grüße", "Ελλάδα", "Привет"}},
    };
    return cases;
}

// QJsonValue::toString gives an empty string for a missing or non-string value, so an absent key
// fails the comparison instead of throwing.
std::string str(const QJsonValue &value) { return value.toString().toStdString(); }

// Runs the probe once over every case's page and keeps its report.
class BrowserPage : public ::testing::Test {
protected:
    // One probe run covers every page. The probe's "pages" array must keep the order of the files
    // passed, because tests pair report i with pageCases()[i]. A failed ASSERT here only returns
    // from this function and leaves s_reports short.
    static void SetUpTestSuite()
    {
        // The directory and its files are removed when dir goes out of scope at the end of this
        // function, after the probe has exited.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // The interpreter is given the probe script first, then one HTML path per case.
        QStringList arguments{QStringLiteral(VELLITON_BROWSER_PROBE)};
        for (const auto &c : pageCases()) {
            const QString file = dir.filePath(QString::fromStdString(c.name) + QStringLiteral(".html"));
            // Each case's page is written under the case's name, e.g. "sizes.html".
            ASSERT_TRUE(test::WritePageDocument(file.toStdString(), c.nonSelected, c.selected, c.titles));
            arguments << file;
        }
        QProcess probe;
        probe.start(QStringLiteral(VELLITON_PYTHON), arguments);
        // The wait lasts up to 5 * 60 * 1000 ms, which is five minutes. On a timeout the function
        // returns, and the QProcess destructor kills the still-running probe.
        ASSERT_TRUE(probe.waitForFinished(5 * 60 * 1000)) << "the browser probe did not finish";
        ASSERT_EQ(probe.exitStatus(), QProcess::NormalExit);
        // On a non-zero exit, the probe's stderr becomes the failure message.
        ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
        // Unparsable output gives a null document and therefore an empty array, which the size
        // check then rejects.
        const QJsonArray pages = QJsonDocument::fromJson(probe.readAllStandardOutput()).object().value("pages").toArray();
        ASSERT_EQ(pages.size(), static_cast<qsizetype>(pageCases().size()));
        for (const auto &page : pages)
            s_reports.push_back(page.toObject());
    }

    // If the suite setup stopped early, there are fewer reports than cases. Each test is then
    // skipped instead of indexing past the end of s_reports.
    void SetUp() override
    {
        if (s_reports.size() != pageCases().size())
            GTEST_SKIP() << "no report from the browser probe (see the failure above)";
    }

    // Filled once by SetUpTestSuite with one JSON object per case, in pageCases() order. It is
    // static so the whole suite shares the single probe run.
    static std::vector<QJsonObject> s_reports;
};

std::vector<QJsonObject> BrowserPage::s_reports;

// A state of the page: tab `selected` (or none, with -1) selected, all others
// not, the content area holding that tab's placeholder, no script error.
void expectState(const PageCase &c, const QJsonObject &state, int selected)
{
    // Cells and links come back as parallel arrays indexed by tab number. A case with no titles
    // therefore expects both arrays to be empty.
    const QJsonArray cells = state.value("cells").toArray();
    const QJsonArray links = state.value("links").toArray();
    ASSERT_EQ(cells.size(), static_cast<qsizetype>(c.titles.size()));
    ASSERT_EQ(links.size(), cells.size());
    for (int n = 0; n < cells.size(); ++n) {
        SCOPED_TRACE("tab " + std::to_string(n));
        const QJsonObject cell = cells[n].toObject();
        const QJsonObject link = links[n].toObject();
        // Ids are a prefix plus the zero-based index, e.g. tab 2 is tdTabs2 with link aTabs2.
        EXPECT_EQ(str(cell.value("id")), "tdTabs" + std::to_string(n));
        EXPECT_EQ(str(link.value("id")), "aTabs" + std::to_string(n));
        // With selected set to -1 no index matches, so every tab must carry the nonSelected class
        // and look.
        const bool isSelected = n == selected;
        const std::string cls = isSelected ? "selected" : "nonSelected";
        EXPECT_EQ(str(cell.value("cls")), cls);
        EXPECT_EQ(str(link.value("cls")), cls);

        const Look &look = isSelected ? c.selectedLook : c.nonSelectedLook;
        EXPECT_EQ(str(cell.value("background")), look.background);
        EXPECT_EQ(str(cell.value("color")), look.color);
        EXPECT_EQ(str(cell.value("fontSize")), look.fontSize);
        EXPECT_EQ(str(cell.value("fontFamily")), look.fontFamily);
        // Colour, size and family are checked on the link as well as the cell, so a rule that
        // reached only one of the two fails.
        EXPECT_EQ(str(link.value("color")), look.color);
        EXPECT_EQ(str(link.value("fontSize")), look.fontSize);
        EXPECT_EQ(str(link.value("fontFamily")), look.fontFamily);
        EXPECT_EQ(str(link.value("fontWeight")), look.fontWeight);
        EXPECT_EQ(str(link.value("fontStyle")), look.fontStyle);
        EXPECT_EQ(str(link.value("decoration")), look.decoration);
    }
    // A selected tab shows its numbered placeholder, e.g. "Enter your text to this Tab (3)" after
    // tab 3 is clicked. With no selection the content must be empty.
    const std::string content = selected < 0 ? "" : "Enter your text to this Tab (" + std::to_string(selected) + ")";
    EXPECT_EQ(str(state.value("content")), content);
    // On failure the collected script errors are printed as JSON.
    EXPECT_TRUE(state.value("errors").toArray().isEmpty())
        << QJsonDocument(state.value("errors").toArray()).toJson().toStdString();
}

// Clicks as the probe reports them: each tab once, each hitting the element
// meant, each followed by the state it left.
void expectClicks(const PageCase &c, const QJsonArray &clicks, const char *target)
{
    // There is one click per tab, so a page with no tabs expects an empty click list.
    ASSERT_EQ(clicks.size(), static_cast<qsizetype>(c.titles.size()));
    for (const auto &value : clicks) {
        const QJsonObject click = value.toObject();
        // Each click is judged by the tab number it reports, not by its position in the array.
        const int tab = click.value("tab").toInt();
        SCOPED_TRACE(std::string("click on ") + target + std::to_string(tab));
        // The hit element's id must match the target, e.g. a link click on tab 1 must land on
        // "aTabs1" and not on its cell "tdTabs1".
        EXPECT_EQ(str(click.value("hit")), target + std::to_string(tab));
        // The state after the click must show exactly that tab selected.
        expectState(c, click.value("state").toObject(), tab);
    }
}

TEST_F(BrowserPage, NothingIsSelectedBeforeTheFirstClick)
{
    for (std::size_t i = 0; i < pageCases().size(); ++i) {
        SCOPED_TRACE(pageCases()[i].name);
        // The "initial" state is read before any click.
        expectState(pageCases()[i], s_reports[i].value("initial").toObject(), -1);
    }
}

TEST_F(BrowserPage, ClickingACellSelectsExactlyThatTab)
{
    for (std::size_t i = 0; i < pageCases().size(); ++i) {
        SCOPED_TRACE(pageCases()[i].name);
        // Cell clicks must hit the td ids.
        expectClicks(pageCases()[i], s_reports[i].value("cellClicks").toArray(), "tdTabs");
    }
}

TEST_F(BrowserPage, ClickingALinkSelectsExactlyThatTab)
{
    for (std::size_t i = 0; i < pageCases().size(); ++i) {
        SCOPED_TRACE(pageCases()[i].name);
        // Link clicks must hit the anchor ids.
        expectClicks(pageCases()[i], s_reports[i].value("linkClicks").toArray(), "aTabs");
    }
}

TEST_F(BrowserPage, TitlesRenderAsMarkupAndAsTheirLetters)
{
    // The case is found by name, so the report index follows wherever "titles" sits in
    // pageCases().
    const auto found = std::find_if(pageCases().begin(), pageCases().end(),
                                    [](const PageCase &c) { return c.name == "titles"; });
    ASSERT_NE(found, pageCases().end());
    // The distance found - begin() is the case's index, and therefore also its report's index.
    const QJsonArray titles = s_reports[static_cast<std::size_t>(found - pageCases().begin())].value("titles").toArray();
    ASSERT_EQ(titles.size(), 4);

    // "<b>x</b>" must render as markup, not literal text: its text is "x", and it has one B child
    // whose computed weight is 700.
    const QJsonObject markup = titles[0].toObject();
    EXPECT_EQ(str(markup.value("text")), "x");
    const QJsonArray children = markup.value("children").toArray();
    ASSERT_EQ(children.size(), 1);
    EXPECT_EQ(str(children[0].toObject().value("tag")), "B");
    EXPECT_EQ(str(children[0].toObject().value("text")), "x");
    EXPECT_EQ(str(children[0].toObject().value("fontWeight")), "700");

    // The other titles must arrive as the same letters, with no child elements.
    const std::vector<std::string> letters = {"Grüße", "Ελλάδα", "Привет"};
    for (std::size_t n = 0; n < letters.size(); ++n) {
        const QJsonObject title = titles[static_cast<qsizetype>(n + 1)].toObject();
        EXPECT_EQ(str(title.value("text")), letters[n]);
        EXPECT_TRUE(title.value("children").toArray().isEmpty());
    }
}

// Each click puts exactly its panel's HTML into the content area, however
// hostile, and nothing of it lands outside the script.
TEST(BrowserPanelContent, EachClickPutsExactlyThePanelsHtml)
{
    // The strings cover quotes, a backslash and CRLF; a closing script tag followed by new markup;
    // a comment opener with "<script>" and "]]>"; and raw multi-byte and control bytes.
    const std::vector<std::string> html = {
        "<p title='a \"b\"'>It's \\ here</p>\r\n<p>Two</p>",
        "<p>x</p></script><b>after</b><script>document.title = 'broken'</script>",
        "<!-- <script> ]]>",
        "a\xe2\x80\xa8" "b\xe2\x80\xa9" "c\x01",
    };
    // There is one title per panel, so the page has four tabs and the probe clicks each one.
    const std::vector<std::string> titles = {"A", "B", "C", "D"};
    // The panels are taken in order, so tab n's panel is html[n], which the check on "script"
    // relies on.
    PanelContents contents(html.begin(), html.end());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("contents.html"));
    ASSERT_TRUE(test::WritePageDocument(file.toStdString(), kStartNonSelected, kStartSelected, titles, contents));
    QProcess probe;
    probe.start(QStringLiteral(VELLITON_PYTHON), {QStringLiteral(VELLITON_BROWSER_PROBE), file});
    ASSERT_TRUE(probe.waitForFinished(5 * 60 * 1000)) << "the browser probe did not finish";
    ASSERT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    // Only one file was passed, so the report is element 0 of "pages".
    const QJsonObject report =
        QJsonDocument::fromJson(probe.readAllStandardOutput()).object().value("pages").toArray().at(0).toObject();
    // The body's element list before any click must be exactly STYLE, SCRIPT, TABLE and SPAN.
    // Anything a panel's text managed to add outside the script would lengthen it.
    const QJsonArray body = report.value("initial").toObject().value("body").toArray();
    EXPECT_EQ(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString(),
              R"(["STYLE","SCRIPT","TABLE","SPAN"])");
    // Cell clicks and link clicks must give the same results.
    for (const char *kind : {"cellClicks", "linkClicks"}) {
        const QJsonArray clicks = report.value(kind).toArray();
        ASSERT_EQ(clicks.size(), static_cast<qsizetype>(html.size()));
        for (const auto &value : clicks) {
            const QJsonObject click = value.toObject();
            const auto tab = static_cast<std::size_t>(click.value("tab").toInt());
            SCOPED_TRACE(std::string(kind) + " " + std::to_string(tab));
            const QJsonObject state = click.value("state").toObject();
            // The content must equal html[tab] byte for byte, so any escaping the page applies to
            // the panel text is undone when the text is put in place.
            EXPECT_EQ(state.value("script").toString().toStdString(), html.at(tab));
            // The body must keep the same element list after every click.
            EXPECT_EQ(state.value("body").toArray(), body);
            EXPECT_TRUE(state.value("errors").toArray().isEmpty());
        }
    }
}

}  // namespace
}  // namespace velliton
