#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QTemporaryDir>

#include "document/OpenedPage.h"
#include "page/PageText.h"
#include "tests/page/PageFixtures.h"

namespace velliton {
namespace {

namespace fs = std::filesystem;
using test::startNonSelected;
using test::startSelected;

using test::readFile;
using test::writeFile;

struct MatchRow {
    const char *name;
    std::vector<std::string> oldTitles;
    PanelContents oldContents;
    std::vector<std::string> newTitles;
    PanelContents contents;
    std::vector<std::string> dropped;
};

TEST(MatchPanelContents, ContentStaysWithItsTitle)
{
    const auto none = std::nullopt;
    const MatchRow rows[] = {
        {"unchanged", {"A", "B"}, {"'a'", "'b'"}, {"A", "B"}, {"'a'", "'b'"}, {}},
        {"reordered", {"A", "B"}, {"'a'", "'b'"}, {"B", "A"}, {"'b'", "'a'"}, {}},
        {"renamed in place", {"A", "B"}, {"'a'", "'b'"}, {"A", "X"}, {"'a'", "'b'"}, {}},
        {"added at the end", {"A"}, {"'a'"}, {"A", "N"}, {"'a'", none}, {}},
        {"added in front", {"A", "B"}, {"'a'", "'b'"}, {"N", "A", "B"}, {none, "'a'", "'b'"}, {}},
        {"removed with content", {"A", "B", "C"}, {"'a'", "'b'", "'c'"}, {"A", "C"}, {"'a'", "'c'"}, {"B"}},
        {"removed placeholder", {"A", "B", "C"}, {"'a'", none, "'c'"}, {"A", "C"}, {"'a'", "'c'"}, {}},
        {"renamed and moved", {"A", "B"}, {"'a'", "'b'"}, {"X", "A"}, {none, "'a'"}, {"B"}},
        {"equal titles taken in order", {"A", "A"}, {"'1'", "'2'"}, {"A"}, {"'1'"}, {"A"}},
        {"all removed", {"A", "B"}, {"'a'", none}, {}, {}, {"A"}},
        {"contents shorter than titles", {"A", "B"}, {"'a'"}, {"B", "A"}, {none, "'a'"}, {}},
        {"repeated titles taken first to last", {"A", "B", "A", "A"}, {"'1'", "'b'", "'2'", "'3'"}, {"A", "A", "B", "A"},
         {"'1'", "'2'", "'b'", "'3'"}, {}},
        {"more repeats than before", {"A", "A"}, {"'1'", "'2'"}, {"A", "A", "A"}, {"'1'", "'2'", none}, {}},
        {"a repeat renamed in place", {"A", "A", "B"}, {"'1'", "'2'", "'b'"}, {"A", "X", "B"}, {"'1'", "'2'", "'b'"}, {}},
        {"a place already taken by its title", {"A", "B"}, {"'a'", "'b'"}, {"B", "X"}, {"'b'", none}, {"A"}},
        {"renamed where the old title moved", {"A", "B", "C"}, {"'a'", "'b'", "'c'"}, {"X", "A", "Y"},
         {none, "'a'", "'c'"}, {"B"}},
        {"reversed", {"A", "B", "C", "D"}, {"'a'", "'b'", none, "'d'"}, {"D", "C", "B", "A"}, {"'d'", none, "'b'", "'a'"},
         {}},
        {"all new", {"A", "B"}, {"'a'", "'b'"}, {"X", "Y", "Z"}, {"'a'", "'b'", none}, {}},
        {"from no titles", {}, {}, {"A", "B"}, {none, none}, {}},
        {"empty titles like any other", {"", "A", ""}, {"'1'", "'a'", "'2'"}, {"A", "", ""}, {"'a'", "'1'", "'2'"}, {}},
    };
    for (const MatchRow &row : rows) {
        const ContentMatch match = MatchPanelContents(row.oldTitles, row.oldContents, row.newTitles);
        EXPECT_EQ(match.contents, row.contents) << row.name;
        EXPECT_EQ(match.dropped, row.dropped) << row.name;
    }
}

// Many titles, each found by its own in one look, the matches as for a few.
TEST(MatchPanelContents, ManyTitles)
{
    constexpr std::size_t kCount = 200'000;
    std::vector<std::string> titles;
    PanelContents contents;
    for (std::size_t i = 0; i < kCount; ++i) {
        titles.push_back("Tab " + std::to_string(i));
        contents.push_back("'" + std::to_string(i) + "'");
    }

    const std::vector<std::string> reversed(titles.rbegin(), titles.rend());
    ContentMatch match = MatchPanelContents(titles, contents, reversed);
    EXPECT_EQ(match.contents, PanelContents(contents.rbegin(), contents.rend()));
    EXPECT_TRUE(match.dropped.empty());

    // Every title renamed but the first and the last, which swap places:
    // those two follow their titles, the others keep their places' contents.
    std::vector<std::string> renamed;
    for (std::size_t i = 0; i < kCount; ++i)
        renamed.push_back("New " + std::to_string(i));
    renamed[0] = titles[kCount - 1];
    renamed[kCount - 1] = titles[0];
    PanelContents expected = contents;
    std::swap(expected[0], expected[kCount - 1]);
    match = MatchPanelContents(titles, contents, renamed);
    EXPECT_EQ(match.contents, expected);
    EXPECT_TRUE(match.dropped.empty());

    // Every other title removed and a new one put first: the new one takes
    // the first old content by its place, the rest theirs by title, and the
    // other removed ones' contents are dropped in the old order.
    std::vector<std::string> halved = {"Front"};
    PanelContents halvedContents = {contents[0]};
    std::vector<std::string> removed;
    for (std::size_t i = 1; i < kCount; ++i) {
        if (i % 2) {
            halved.push_back(titles[i]);
            halvedContents.push_back(contents[i]);
        } else {
            removed.push_back(titles[i]);
        }
    }
    match = MatchPanelContents(titles, contents, halved);
    EXPECT_EQ(match.contents, halvedContents);
    EXPECT_EQ(match.dropped, removed);
}

class OpenedPageTest : public testing::Test {
protected:
    fs::path path(const std::string &name) const { return fs::path(m_dir.path().toStdString()) / name; }

    static std::string page(const std::vector<std::string> &titles)
    {
        return BuildPageText(startNonSelected(), startSelected(), titles);
    }

    // A site page with the tabs pasted in the middle, its own lines LF.
    void writeHost(const fs::path &name, const std::string &fragment)
    {
        writeFile(name, kBefore + fragment + kAfter);
    }

    OpenedPage open(const fs::path &name)
    {
        OpenResult result = OpenPageFile(name);
        EXPECT_TRUE(result.opened) << result.error;
        return result.opened ? std::move(*result.opened) : OpenedPage{};
    }

    static AskFileName answer(const fs::path &name)
    {
        return [name] { return std::optional<std::string>(name.string()); };
    }

    static constexpr char kBefore[] = "<html><head><title>Site</title></head>\n<body>\n<p>Before</p>\n";
    static constexpr char kAfter[] = "<p>After</p>\n</body></html>\n";
    QTemporaryDir m_dir;
};

// The page's final line break belongs to the host, which has its own LF.
std::string withoutLastBreak(std::string page) { return page.substr(0, page.size() - 2); }

TEST_F(OpenedPageTest, SavingReplacesOnlyTheFragmentAgainAndAgain)
{
    const fs::path name = path("site.html");
    writeHost(name, withoutLastBreak(page({"Home"})));
    OpenedPage opened = open(name);
    ASSERT_EQ(opened.page.titles, std::vector<std::string>{"Home"});

    ASSERT_EQ(SavePageInto(opened, page({"Home", "News"}), answer(name)).status, SaveOutcome::Status::Saved);
    EXPECT_EQ(readFile(name), kBefore + withoutLastBreak(page({"Home", "News"})) + kAfter);
    EXPECT_EQ(opened.document, readFile(name));

    // The second save finds the fragment where the first one left it.
    ASSERT_EQ(SavePageInto(opened, page({"X"}), answer(name)).status, SaveOutcome::Status::Saved);
    EXPECT_EQ(readFile(name), kBefore + withoutLastBreak(page({"X"})) + kAfter);
}

// A fragment saved as EditFragment wrote it leaves the opened page read
// again: the next save finds each value in its new place.
TEST_F(OpenedPageTest, ValueSavesFindTheirPlacesAgainAndAgain)
{
    const fs::path name = path("site.html");
    std::string fragment = withoutLastBreak(page({"Home", "News"}));
    fragment.replace(fragment.find("  cursor           : hand;"), 25, "  cursor: pointer; /* was hand */");
    writeHost(name, fragment);
    OpenedPage opened = open(name);
    const auto save = [&](const std::string &title, TColor background) {
        const ReadPage &read = opened.page;
        TabStyle selected = read.selected.style;
        selected.BackgroundColor = background;
        const FragmentWrite write = EditFragment(opened.document, read,
                                                 {read.markup, read.nonSelected.style, selected, {title, "News"}, read.options, read.contents});
        EXPECT_FALSE(write.rewritten);
        const SaveOutcome::Status status = SavePageInto(opened, write, answer(name)).status;
        // The places moved by the save are those a new read finds.
        const PageReadResult again = ReadPageText(opened.document);
        EXPECT_TRUE(again.page && opened.page == *again.page);
        return status;
    };
    ASSERT_EQ(save("Start", 0x00FF0000), SaveOutcome::Status::Saved);
    std::string expected = fragment;
    expected.replace(expected.find("#008080"), 7, "#0000FF");
    expected.replace(expected.find(">Home</A>"), 9, ">Start</A>");
    EXPECT_EQ(readFile(name), kBefore + expected + kAfter);

    ASSERT_EQ(save("Welcome", 0x0000FF00), SaveOutcome::Status::Saved);
    expected.replace(expected.find("#0000FF"), 7, "#00FF00");
    expected.replace(expected.find(">Start</A>"), 10, ">Welcome</A>");
    EXPECT_EQ(readFile(name), kBefore + expected + kAfter);
    EXPECT_EQ(opened.page.titles, (std::vector<std::string>{"Welcome", "News"}));
}

TEST_F(OpenedPageTest, ADocumentChangedSinceItWasOpenedIsLeftAsItIs)
{
    const fs::path name = path("site.html");
    writeHost(name, withoutLastBreak(page({"Home"})));
    OpenedPage opened = open(name);
    const std::string edited = readFile(name) + "<p>added elsewhere</p>\n";
    writeFile(name, edited);

    const SaveOutcome outcome = SavePageInto(opened, page({"Home", "News"}), answer(name));
    EXPECT_EQ(outcome, (SaveOutcome{SaveOutcome::Status::Failed, name.string(), kDocumentChanged, false}));
    EXPECT_EQ(readFile(name), edited);
    EXPECT_EQ(opened.fileName, name.string());

    // Saved to another name, the window's work is not lost: that file gets the
    // document as opened, and the changed one stays as it is.
    const fs::path other = path("copy.html");
    ASSERT_EQ(SavePageInto(opened, page({"Home", "News"}), answer(other)).status, SaveOutcome::Status::Saved);
    EXPECT_EQ(readFile(other), kBefore + withoutLastBreak(page({"Home", "News"})) + kAfter);
    EXPECT_EQ(readFile(name), edited);
    EXPECT_EQ(opened.fileName, other.string());

    // A name that is another link to the changed file is the same file.
    OpenedPage linked = open(name);
    writeFile(name, edited + "<p>and again</p>\n");
    const fs::path link = path("link.html");
    fs::create_hard_link(name, link);
    EXPECT_EQ(SavePageInto(linked, page({"Home"}), answer(link)).error, kDocumentChanged);
    EXPECT_EQ(readFile(name), edited + "<p>and again</p>\n");
}

// A document that could not be opened again is not written: the file keeps
// its bytes, and the opened page stays as it was.
TEST_F(OpenedPageTest, ADocumentTheReaderWouldRefuseIsNotWritten)
{
    const fs::path name = path("site.html");
    writeHost(name, withoutLastBreak(page({"Home"})));
    OpenedPage opened = open(name);
    const std::string before = readFile(name);
    std::string nested;
    for (int i = 0; i < 600; ++i)
        nested += "<div>";

    const SaveOutcome outcome = SavePageInto(opened, page({"Home", nested}), answer(name));
    EXPECT_EQ(outcome, (SaveOutcome{SaveOutcome::Status::Failed, name.string(),
                                    "It is not written, as it could not be opened again: the document nests elements "
                                    "more than 512 deep.",
                                    false}));
    EXPECT_EQ(readFile(name), before);
    EXPECT_EQ(opened.document, before);
}

TEST_F(OpenedPageTest, SavedToAnotherNameTheWholeDocumentGoesThere)
{
    const fs::path name = path("site.html");
    writeHost(name, withoutLastBreak(page({"Home"})));
    OpenedPage opened = open(name);
    const std::string original = readFile(name);
    const fs::path other = path("copy.html");
    ASSERT_EQ(SavePageInto(opened, page({"News"}), answer(other)).status, SaveOutcome::Status::Saved);
    EXPECT_EQ(readFile(other), kBefore + withoutLastBreak(page({"News"})) + kAfter);
    EXPECT_EQ(readFile(name), original);
    EXPECT_EQ(opened.fileName, other.string());

    // A document removed since it was opened has nothing left to keep: the
    // one held is written.
    OpenedPage again = open(name);
    fs::remove(name);
    ASSERT_EQ(SavePageInto(again, page({"Home"}), answer(name)).status, SaveOutcome::Status::Saved);
    EXPECT_EQ(readFile(name), original);
}

TEST_F(OpenedPageTest, CancelWritesNothing)
{
    const fs::path name = path("tabs.html");
    writeFile(name, page({"Home"}));
    OpenedPage opened = open(name);
    EXPECT_EQ(SavePageInto(opened, page({"News"}), [] { return std::optional<std::string>(); }), SaveOutcome{});
    EXPECT_EQ(readFile(name), page({"Home"}));
}

TEST_F(OpenedPageTest, FilesWithoutAPageAreRefusedWithTheReason)
{
    writeFile(path("plain.html"), "<p>No tabs here</p>\n");
    fs::create_directory(path("folder.html"));
    ASSERT_EQ(::mkfifo(path("pipe.html").c_str(), 0600), 0);
    // Sparse: no disk space, and never read into memory.
    fs::resize_file((writeFile(path("huge.html"), ""), path("huge.html")), kMaxDocumentBytes + 1);
    const struct {
        const char *name;
        std::string error;
    } rows[] = {
        {"missing.html", "No such file or directory"},
        {"folder.html", "It is a folder, not a file."},
        {"pipe.html", "It is not a regular file."},
        {"huge.html", "It is larger than the 256 MB a page is read from."},
    };
    for (const auto &row : rows) {
        const OpenResult result = OpenPageFile(path(row.name));
        EXPECT_FALSE(result.opened) << row.name;
        EXPECT_EQ(result.error, row.error) << row.name;
    }
    const OpenResult plain = OpenPageFile(path("plain.html"));
    EXPECT_FALSE(plain.opened);
    EXPECT_EQ(plain.error, ReadPageText("<p>No tabs here</p>\n").error);
    EXPECT_FALSE(plain.error.empty());
}

}  // namespace
}  // namespace velliton
