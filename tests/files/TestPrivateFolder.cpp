#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>

#include "files/PrivateFolder.h"

namespace velliton {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder()
    {
        std::string name = (fs::temp_directory_path() / "velliton-private-XXXXXX").string();
        m_path = ::mkdtemp(name.data()) ? name : "";
    }
    ~TempFolder()
    {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path &path() const { return m_path; }

private:
    fs::path m_path;
};

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeFile(const fs::path &path, const std::string &bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::set<std::string> filesIn(const fs::path &folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

PrivateFolder::Names previewNames() { return {"velliton-XXXXXX", "tabs-", ".html"}; }

// The folder swapped for a link to another folder while the files are
// made: nothing is written there, and nothing of it removed.
TEST(PrivateFolder, ASwappedFolderIsNeverFollowed)
{
    TempFolder base;
    TempFolder other;
    std::optional<PrivateFolder> folder(std::in_place, previewNames(), 3,
                                        [&base] { return PrivateFolder::Place{base.path().string()}; });
    const PrivateFolder::Made first = folder->makeFile({"first"});
    ASSERT_EQ(first.error, 0);
    const fs::path held = fs::path(first.fileName).parent_path();
    EXPECT_EQ(held.parent_path(), base.path());

    const fs::path theirs = other.path() / "tabs-theirs.html";
    writeFile(theirs, "their page");
    fs::rename(held, held.string() + ".moved");
    fs::create_directory_symlink(other.path(), held);

    const PrivateFolder::Made second = folder->makeFile({"sec", "ond"});
    ASSERT_EQ(second.error, 0);
    const fs::path secondFolder = fs::path(second.fileName).parent_path();
    EXPECT_NE(secondFolder, held);
    EXPECT_EQ(fs::canonical(secondFolder), secondFolder);
    EXPECT_EQ(readFile(second.fileName), "second");
    // The files this object made in the held folder are gone, under whatever name.
    EXPECT_TRUE(filesIn(held.string() + ".moved").empty());

    folder.reset();
    EXPECT_EQ(filesIn(other.path()), std::set<std::string>{"tabs-theirs.html"});
    EXPECT_EQ(readFile(theirs), "their page");
    EXPECT_TRUE(fs::exists(second.fileName));
}

// A file put under the name of one this object made is someone else's: it
// stays when the newest few are kept, and when the object ends.
TEST(PrivateFolder, AFileInTheSteadOfOneMadeIsLeftAlone)
{
    TempFolder base;
    std::optional<PrivateFolder> folder(std::in_place, previewNames(), 2,
                                        [&base] { return PrivateFolder::Place{base.path().string()}; });
    const PrivateFolder::Made replaced = folder->makeFile({"made"});
    const PrivateFolder::Made older = folder->makeFile({"older"});
    ASSERT_EQ(replaced.error, 0);
    ASSERT_EQ(older.error, 0);
    // Moved aside rather than removed, so that the new file cannot be given
    // its inode number again.
    const fs::path aside = base.path() / "aside";
    fs::rename(replaced.fileName, aside);
    writeFile(replaced.fileName, "their page");

    const PrivateFolder::Made newer = folder->makeFile({"newer"});
    const PrivateFolder::Made newest = folder->makeFile({"newest"});
    ASSERT_EQ(newest.error, 0);
    const fs::path held = fs::path(newest.fileName).parent_path();
    EXPECT_EQ(filesIn(held), (std::set<std::string>{fs::path(replaced.fileName).filename(),
                                                    fs::path(newer.fileName).filename(),
                                                    fs::path(newest.fileName).filename()}));

    folder.reset();
    EXPECT_EQ(filesIn(held), (std::set<std::string>{fs::path(replaced.fileName).filename(),
                                                    fs::path(newest.fileName).filename()}));
    EXPECT_EQ(readFile(replaced.fileName), "their page");
    EXPECT_EQ(readFile(newest.fileName), "newest");
    EXPECT_EQ(readFile(aside), "made");
}

}  // namespace
}  // namespace velliton
