// Saving the generated page to a file: the page's exact bytes, in either
// markup, through the careful writer; a cancelled dialog writes nothing, and a
// failure keeps the old file and gives the system's reason.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include "page/AccessiblePage.h"
#include "page/PageFile.h"
#include "page/PageText.h"
#include "tests/page/PageFixtures.h"
#include "tests/support/FaultShim.h"

namespace velliton {

// Failures show the outcome as words rather than bytes.
void PrintTo(const SaveOutcome &outcome, std::ostream *out)
{
    *out << "{status " << static_cast<int>(outcome.status) << ", file " << ::testing::PrintToString(outcome.fileName)
         << ", error " << ::testing::PrintToString(outcome.error) << ", damaged " << outcome.oldFileDamaged << "}";
}

namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::startNonSelected;
using test::startSelected;
using test::writeFile;

class PageFileTest : public ::testing::Test {
protected:
    fs::path path(const std::string &name) const { return fs::path(m_dir.path().toStdString()) / name; }

    SaveOutcome save(const std::vector<std::string> &titles, std::optional<std::string> answer)
    {
        m_asked = 0;
        return SavePageAs(startNonSelected(), startSelected(), titles, [&] {
            ++m_asked;
            return answer;
        });
    }

    QTemporaryDir m_dir;
    int m_asked = 0;
};

TEST_F(PageFileTest, CancelWritesNothing)
{
    EXPECT_EQ(save({"Home"}, std::nullopt), SaveOutcome{});
    EXPECT_EQ(m_asked, 1);
    EXPECT_TRUE(fs::is_empty(path("")));
}

TEST_F(PageFileTest, WritesExactlyThePageBytes)
{
    const std::string name = path("tabs.html");
    ASSERT_EQ(save({"Home", "News"}, name), (SaveOutcome{SaveOutcome::Status::Saved, name, "", false}));
    const std::string bytes = readFile(name);
    EXPECT_EQ(bytes.size(), 2165u);
    EXPECT_EQ(bytes, BuildPageText(startNonSelected(), startSelected(), {"Home", "News"}));
    EXPECT_EQ(bytes.substr(0, 25), "<STYLE TYPE=\"text/css\">\r\n") << "no byte-order mark";
    EXPECT_TRUE(bytes.ends_with("</SPAN>\r\n"));
}

TEST_F(PageFileTest, WritesNonAsciiTitlesAsTheirBytes)
{
    const std::string name = path("umlaut.htm");
    ASSERT_EQ(save({"Gr\xC3\xBC\xC3\x9F" "e", "\xE9t\xE9"}, name).status, SaveOutcome::Status::Saved);
    const std::string bytes = readFile(name);
    EXPECT_NE(bytes.find(">Gr\xC3\xBC\xC3\x9F" "e</A>\r\n"), std::string::npos);
    EXPECT_NE(bytes.find(">\xE9t\xE9</A>\r\n"), std::string::npos);
}

// The accessible page takes the same careful way to disk: a late failure
// leaves the old file as it was, and a save writes exactly that page's bytes.
TEST_F(PageFileTest, AccessibleMarkupIsWrittenTheSameCarefulWay)
{
    const std::string name = path("tabs.html");
    writeFile(name, "the old page");
    const auto saveAccessible = [&] {
        return SavePageAs(PageMarkup::Accessible, startNonSelected(), startSelected(), {"Home", "News"},
                          [&] { return std::optional<std::string>(name); });
    };
    test::FailCalls(test::Call::Fsync, m_dir.path().toStdString(), {EIO});
    const SaveOutcome failed = saveAccessible();
    EXPECT_EQ(failed.status, SaveOutcome::Status::Failed);
    EXPECT_EQ(readFile(name), "the old page");

    ASSERT_EQ(saveAccessible(), (SaveOutcome{SaveOutcome::Status::Saved, name, "", false}));
    EXPECT_EQ(readFile(name), BuildAccessiblePageText(startNonSelected(), startSelected(), {"Home", "News"}));
}

TEST_F(PageFileTest, FailuresAreReportedWithTheReason)
{
    writeFile(path("plain-file"), "not a folder");
    struct Case {
        const char *what;
        std::string name;
    };
    const Case cases[] = {
        {"missing folder", path("no-such-folder/tabs.html")},
        {"parent is a regular file", path("plain-file/tabs.html")},
        {"name too long", path(std::string(300, 'n') + ".html")},
    };
    for (const auto &c : cases) {
        const SaveOutcome outcome = save({"Home"}, c.name);
        EXPECT_EQ(outcome.status, SaveOutcome::Status::Failed) << c.what;
        EXPECT_EQ(outcome.fileName, c.name) << c.what;
        EXPECT_FALSE(outcome.error.empty()) << c.what;
        std::error_code ignored;
        EXPECT_FALSE(fs::exists(c.name, ignored)) << c.what;
    }
    EXPECT_EQ(readFile(path("plain-file")), "not a folder");
}

// A page that could not be opened again is refused before any file name is
// asked: one over 256 MB before it is even made.
TEST_F(PageFileTest, APageTheReaderWouldRefuseIsNotWritten)
{
    std::string nested;
    for (int i = 0; i < 600; ++i)
        nested += "<div>";
    const struct {
        const char *what;
        std::vector<std::string> titles;
        const char *error;
    } cases[] = {
        {"600 000 tabs", std::vector<std::string>(600'000, "T"),
         "It is not written, as it could not be opened again: the document is larger than 256 MB."},
        {"a title nested too deep", {"Home", nested},
         "It is not written, as it could not be opened again: the document nests elements more than 512 deep."},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(save(c.titles, path("tabs.html").string()),
                  (SaveOutcome{SaveOutcome::Status::Failed, "", c.error, false}))
            << c.what;
        EXPECT_EQ(m_asked, 0) << c.what;
        EXPECT_FALSE(fs::exists(path("tabs.html"))) << c.what;
    }
}

}  // namespace
}  // namespace velliton
