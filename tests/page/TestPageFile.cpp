#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <QTemporaryDir>

#include "page/PageFile.h"
#include "page/PageText.h"
#include "tests/page/PageFixtures.h"

namespace velliton {
namespace {

namespace fs = std::filesystem;
using test::startNonSelected;
using test::startSelected;

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

class PageFileTest : public testing::Test {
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
    const SaveOutcome outcome = save({"Home"}, std::nullopt);
    EXPECT_EQ(outcome.status, SaveOutcome::Status::Cancelled);
    EXPECT_EQ(m_asked, 1);
    EXPECT_TRUE(fs::is_empty(path("")));
}

TEST_F(PageFileTest, WritesExactlyThePageBytes)
{
    const std::string name = path("tabs.html");
    const SaveOutcome outcome = save({"Home", "News"}, name);
    ASSERT_EQ(outcome.status, SaveOutcome::Status::Saved) << outcome.error;
    EXPECT_EQ(outcome.fileName, name);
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

TEST_F(PageFileTest, OverwriteWithShorterPageLeavesNoTraceAndKeepsPermissions)
{
    const fs::path name = path("old.html");
    writeFile(name, std::string(100000, 'x') + "OLD-CONTENT");
    ASSERT_EQ(::chmod(name.c_str(), 0640), 0);

    ASSERT_EQ(save({}, name.string()).status, SaveOutcome::Status::Saved);
    const std::string bytes = readFile(name);
    EXPECT_EQ(bytes.size(), 1245u);
    EXPECT_EQ(bytes.find("OLD-CONTENT"), std::string::npos);
    EXPECT_EQ(fs::status(name).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(std::distance(fs::directory_iterator(path("")), fs::directory_iterator()), 1)
        << "no temporary file left behind";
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

// Restores the file size limit and SIGXFSZ however the test ends.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_saved{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(PageFileTest, ShortWriteKeepsTheOldFile)
{
    const fs::path name = path("kept.html");
    writeFile(name, "old page");
    SaveOutcome outcome;
    {
        FileSizeLimit limit(512);
        outcome = save({"Home", "News"}, name.string());
    }
    EXPECT_EQ(outcome.status, SaveOutcome::Status::Failed);
    EXPECT_FALSE(outcome.error.empty());
    EXPECT_EQ(readFile(name), "old page");
    EXPECT_EQ(std::distance(fs::directory_iterator(path("")), fs::directory_iterator()), 1)
        << "no temporary file left behind";
}

}  // namespace
}  // namespace velliton
