#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <QTemporaryDir>

#include "page/PageFile.h"
#include "page/PageText.h"
#include "tests/page/FaultShim.h"
#include "tests/page/PageFixtures.h"
#include "tests/support/OrdinaryUser.h"

namespace velliton {

// Failures show the outcome as words rather than bytes.
void PrintTo(const SaveOutcome &outcome, std::ostream *out)
{
    *out << "{status " << static_cast<int>(outcome.status) << ", file " << ::testing::PrintToString(outcome.fileName)
         << ", error " << ::testing::PrintToString(outcome.error) << ", damaged " << outcome.oldFileDamaged << "}";
}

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

std::set<std::string> namesIn(const fs::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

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

// Saving to one kind of target, under one fault. Each save runs in a child
// process, which applies the fault (a size limit, an ordinary user, a failing
// call) and reports the outcome back; the parent then inspects what is on disk.

using testing::becomeOrdinaryUser;
using testing::OrdinaryUserFolder;
constexpr uid_t kNobody = testing::kOrdinaryUid;
constexpr gid_t kSharedGroup = 4242;

// What a row sets up and what it expects to find on disk afterwards.
struct Scene {
    fs::path base;                     // the test's own folder, given
    fs::path folder;                   // where the target lives; checked for stray files
    fs::path target;                   // the name chosen in the dialog
    fs::path file;                     // what is checked afterwards; the target unless set
    fs::path otherName;                // a second hard link to the file, when there is one
    mode_t mode = S_IFREG | 0644;      // the file's mode afterwards, type included
    uid_t uid = 0;
    gid_t gid = 0;
    nlink_t links = 1;
    bool inPlace = false;              // the file must stay the same inode
    bool smallDisk = false;            // the folder is a mounted 64 KiB tmpfs
};

enum class Expect { Saved, KeptOld, Damaged };

struct Row {
    const char *name;
    // Builds the scene in scene.folder; returns why the row cannot run here, or nothing.
    const char *(*setup)(Scene &scene);
    // Applied in the child just before it saves.
    void (*fault)(const Scene &scene);
    Expect expect;
    const char *reason;  // a part of the error text, for a failure
};

void PrintTo(const Row &row, std::ostream *out) { *out << row.name; }

void noFault(const Scene &) {}

void sizeLimit(const Scene &)
{
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void becomeNobody(const Scene &)
{
    if (!becomeOrdinaryUser({kSharedGroup}))
        ::_exit(3);
}

void sizeLimitAsNobody(const Scene &scene)
{
    sizeLimit(scene);
    becomeNobody(scene);
}

const char *needsRoot() { return ::geteuid() == 0 ? nullptr : "needs root"; }

// Writes the target with the given bytes and mode, owned by uid:gid.
void oldFile(Scene &scene, const std::string &bytes, mode_t mode, uid_t uid = ::geteuid(), gid_t gid = ::getegid())
{
    writeFile(scene.target, bytes);
    ::chown(scene.target.c_str(), uid, gid);
    ::chmod(scene.target.c_str(), mode);
    scene.mode = S_IFREG | mode;
    scene.uid = uid;
    scene.gid = gid;
}

// Mounts a 64 KiB tmpfs, writable by root only, on the folder.
const char *mountSmallDisk(Scene &scene)
{
    if (needsRoot())
        return needsRoot();
    if (::mount("tmpfs", scene.folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
        return "cannot mount a tmpfs here";
    scene.smallDisk = true;
    return nullptr;
}

// Takes the rest of the small disk.
void fill(const Scene &scene)
{
    const int fd = ::open((scene.folder / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
}

// Longer than the page, so that writing in place also cuts the file and a
// failure must bring back its tail.
void hardLink(Scene &scene)
{
    oldFile(scene, std::string(30000, 'o') + "OLD-TAIL", 0644);
    scene.otherName = scene.folder / "other-name.html";
    fs::create_hard_link(scene.target, scene.otherName);
    scene.links = 2;
    scene.inPlace = true;
}

void failFsync(const Scene &scene) { test::FailCalls(test::Call::Fsync, scene.folder, {EIO}); }
void failClose(const Scene &scene) { test::FailCalls(test::Call::Close, scene.folder, {ENOSPC}); }
void failRename(const Scene &scene) { test::FailCalls(test::Call::Rename, scene.folder, {EIO}); }
void failWriteAndRestore(const Scene &scene) { test::FailCalls(test::Call::Write, scene.folder, {ENOSPC, EIO}); }

const Row kRows[] = {
    {"NewFile", [](Scene &) -> const char * { return nullptr; }, noFault, Expect::Saved, nullptr},
    {"LongerOldFileReplacedWhole",
     [](Scene &s) -> const char * {
         oldFile(s, std::string(100000, 'x') + "OLD-CONTENT", 0640);
         return nullptr;
     },
     noFault, Expect::Saved, nullptr},
    {"ReadOnlyFileSavedByRootStaysReadOnly",
     [](Scene &s) {
         oldFile(s, "old page", 0444);
         return needsRoot();
     },
     noFault, Expect::Saved, nullptr},
    {"SetUserAndGroupBitsKept",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 06755, ::geteuid(), ::getegid());
         return nullptr;
     },
     noFault, Expect::Saved, nullptr},
    {"AnotherUsersFileKeepsOwnerAndGroup",
     [](Scene &s) {
         oldFile(s, "old page", 0664, 1234, 5678);
         return needsRoot();
     },
     noFault, Expect::Saved, nullptr},
    {"HardLinkedFileWrittenForAllNames",
     [](Scene &s) -> const char * {
         hardLink(s);
         return nullptr;
     },
     noFault, Expect::Saved, nullptr},
    {"SymlinkKeptAndItsFileWritten",
     [](Scene &s) -> const char * {
         s.file = s.folder / "real.html";
         writeFile(s.file, "old page");
         fs::create_symlink("real.html", s.target);
         return nullptr;
     },
     noFault, Expect::Saved, nullptr},
    {"DanglingSymlinkCreatesItsFile",
     [](Scene &s) -> const char * {
         s.file = s.folder / "made.html";
         fs::create_symlink("made.html", s.target);
         return nullptr;
     },
     noFault, Expect::Saved, nullptr},
    {"FileWithExtendedAttributesWrittenInPlace",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0644);
         s.inPlace = true;
         return ::setxattr(s.target.c_str(), "user.note", "kept", 4, 0) == 0 ? nullptr : "no user xattrs here";
     },
     noFault, Expect::Saved, nullptr},
    {"NamedPipeRefused",
     [](Scene &s) -> const char * {
         ::mkfifo(s.target.c_str(), 0644);
         s.mode = S_IFIFO | 0644;
         return nullptr;
     },
     noFault, Expect::KeptOld, "named pipe"},
    {"DeviceRefused",
     [](Scene &s) -> const char * {
         s.mode = S_IFCHR | 0644;
         if (::mknod(s.target.c_str(), s.mode, makedev(1, 7)) != 0)
             return "cannot make a device here";
         ::chmod(s.target.c_str(), 0644);
         return nullptr;
     },
     noFault, Expect::KeptOld, "device"},
    {"SocketRefused",
     [](Scene &s) -> const char * {
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         std::strncpy(address.sun_path, s.target.c_str(), sizeof address.sun_path - 1);
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         const int bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
         ::close(fd);
         ::chmod(s.target.c_str(), 0644);
         s.mode = S_IFSOCK | 0644;
         return bound == 0 ? nullptr : "cannot bind a socket here";
     },
     noFault, Expect::KeptOld, "socket"},
    {"FolderRefused",
     [](Scene &s) -> const char * {
         fs::create_directory(s.target);
         ::chmod(s.target.c_str(), 0755);
         s.mode = S_IFDIR | 0755;
         s.links = 2;
         return nullptr;
     },
     noFault, Expect::KeptOld, "folder"},
    {"FullDisk",
     [](Scene &s) {
         const char *skip = mountSmallDisk(s);
         if (!skip) {
             oldFile(s, "old page", 0644);
             fill(s);
         }
         return skip;
     },
     noFault, Expect::KeptOld, "No space left on device"},
    {"SizeLimit",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0644);
         return nullptr;
     },
     sizeLimit, Expect::KeptOld, "File too large"},
    {"UserInUnwritableFolderWritesInPlace",
     [](Scene &s) {
         oldFile(s, "old page", 0644, kNobody, kNobody);
         s.inPlace = true;
         return needsRoot();
     },
     becomeNobody, Expect::Saved, nullptr},
    {"UserInUnwritableFolderWithFullDisk",
     [](Scene &s) {
         const char *skip = mountSmallDisk(s);
         if (!skip) {
             oldFile(s, "old page", 0644, kNobody, kNobody);
             s.inPlace = true;
             fill(s);
         }
         return skip;
     },
     becomeNobody, Expect::KeptOld, "No space left on device"},
    {"UserInUnwritableFolderWithSizeLimit",
     [](Scene &s) {
         oldFile(s, "old page", 0644, kNobody, kNobody);
         s.inPlace = true;
         return needsRoot();
     },
     sizeLimitAsNobody, Expect::KeptOld, "File too large"},
    {"UserCannotWriteReadOnlyFile",
     [](Scene &s) {
         ::chmod(s.folder.c_str(), 0777);
         oldFile(s, "old page", 0444, kNobody, kNobody);
         return needsRoot();
     },
     becomeNobody, Expect::KeptOld, "Permission denied"},
    {"UserKeepsSetUserAndGroupBitsOfOwnFile",
     [](Scene &s) {
         ::chmod(s.folder.c_str(), 0777);
         oldFile(s, "old page", 06755, kNobody, kNobody);
         return needsRoot();
     },
     becomeNobody, Expect::Saved, nullptr},
    {"UserKeepsSharedGroupFilesOwnerAndGroup",
     [](Scene &s) {
         ::chmod(s.folder.c_str(), 0777);
         oldFile(s, "old page", 0664, 1234, kSharedGroup);
         s.inPlace = true;
         return needsRoot();
     },
     becomeNobody, Expect::Saved, nullptr},
    {"SyncFails",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0644);
         return nullptr;
     },
     failFsync, Expect::KeptOld, "Input/output error"},
    {"CloseReportsFullDisk",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0644);
         return nullptr;
     },
     failClose, Expect::KeptOld, "No space left on device"},
    {"RenameFails",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0644);
         return nullptr;
     },
     failRename, Expect::KeptOld, "Input/output error"},
    {"SyncFailsInPlace",
     [](Scene &s) -> const char * {
         hardLink(s);
         return nullptr;
     },
     failFsync, Expect::KeptOld, "Input/output error"},
    {"CloseReportsFullDiskInPlace",
     [](Scene &s) -> const char * {
         hardLink(s);
         return nullptr;
     },
     failClose, Expect::KeptOld, "No space left on device"},
    {"RestoreFailsToo",
     [](Scene &s) -> const char * {
         hardLink(s);
         return nullptr;
     },
     failWriteAndRestore, Expect::Damaged, "Input/output error"},
};

// Many titles, so that the page spans several disk blocks.
std::vector<std::string> manyTitles()
{
    std::vector<std::string> titles;
    for (int i = 1; i <= 20; ++i)
        titles.push_back("Tab " + std::to_string(i));
    return titles;
}

struct ChildOutcome {
    SaveOutcome outcome;
    int waitStatus = 0;
};

ChildOutcome saveInChild(const Row &row, const Scene &scene)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        // A save that blocks (on a named pipe, say) ends the child instead of the run.
        ::alarm(30);
        ::umask(022);
        ::signal(SIGXFSZ, SIG_IGN);
        row.fault(scene);
        const SaveOutcome outcome = SavePageAs(startNonSelected(), startSelected(), manyTitles(),
                                               [&] { return std::optional<std::string>(scene.target); });
        const std::string report = std::to_string(static_cast<int>(outcome.status)) +
                                   (outcome.oldFileDamaged ? "D" : "-") + outcome.error;
        const bool sent = ::write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        ::_exit(sent ? 0 : 4);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(n));
    ::close(channel[0]);
    ChildOutcome result;
    ::waitpid(pid, &result.waitStatus, 0);
    if (report.size() >= 2) {
        result.outcome.status = static_cast<SaveOutcome::Status>(report[0] - '0');
        result.outcome.oldFileDamaged = report[1] == 'D';
        result.outcome.error = report.substr(2);
    }
    return result;
}

class SaveTargetTest : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override
    {
        ::umask(022);
        m_scene.base = m_dir.path();
        m_scene.folder = m_scene.base / "folder";
        fs::create_directory(m_scene.folder);
        ::chmod(m_scene.folder.c_str(), 0755);
        m_scene.target = m_scene.folder / "tabs.html";
        m_scene.uid = ::geteuid();
        m_scene.gid = ::getegid();
    }

    void TearDown() override
    {
        if (m_scene.smallDisk)
            ::umount2(m_scene.folder.c_str(), MNT_DETACH);
    }

    // An ordinary user must reach the row's folder.
    OrdinaryUserFolder m_dir;
    Scene m_scene;
};

TEST_P(SaveTargetTest, KeepsTheFileWhole)
{
    const Row &row = GetParam();
    Scene &scene = m_scene;
    if (const char *skip = row.setup(scene))
        GTEST_SKIP() << skip;
    if (scene.file.empty())
        scene.file = scene.target;

    const std::set<std::string> namesBefore = namesIn(scene.folder);
    struct stat before {};
    ::lstat(scene.file.c_str(), &before);
    struct stat targetBefore {};
    const bool targetExisted = ::lstat(scene.target.c_str(), &targetBefore) == 0;
    const std::string oldBytes = S_ISREG(before.st_mode) ? readFile(scene.file) : std::string();

    const ChildOutcome child = saveInChild(row, scene);
    ASSERT_TRUE(WIFEXITED(child.waitStatus) && WEXITSTATUS(child.waitStatus) == 0)
        << "the saving child ended with status " << child.waitStatus << " (signal 14: it blocked)";
    const SaveOutcome &outcome = child.outcome;

    EXPECT_EQ(outcome.status, row.expect == Expect::Saved ? SaveOutcome::Status::Saved : SaveOutcome::Status::Failed)
        << outcome.error;
    EXPECT_EQ(outcome.oldFileDamaged, row.expect == Expect::Damaged);
    if (row.reason) {
        EXPECT_NE(outcome.error.find(row.reason), std::string::npos) << outcome.error;
    }
    if (row.expect == Expect::Damaged) {
        EXPECT_NE(outcome.error.find("No space left on device"), std::string::npos) << outcome.error;
        EXPECT_NE(outcome.error.find("damaged"), std::string::npos) << outcome.error;
    }

    struct stat after {};
    ASSERT_EQ(::lstat(scene.file.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, scene.mode) << std::oct << after.st_mode;
    EXPECT_EQ(after.st_uid, scene.uid);
    EXPECT_EQ(after.st_gid, scene.gid);
    EXPECT_EQ(after.st_nlink, scene.links);
    if (scene.inPlace) {
        EXPECT_EQ(after.st_ino, before.st_ino) << "written in place";
    }
    if (!scene.otherName.empty()) {
        EXPECT_TRUE(fs::equivalent(scene.otherName, scene.file)) << "every name shows the same file";
    }
    if (targetExisted && scene.target != scene.file) {
        struct stat targetAfter {};
        ::lstat(scene.target.c_str(), &targetAfter);
        EXPECT_EQ(targetAfter.st_mode, targetBefore.st_mode) << "the link stays a link";
    }

    if (row.expect == Expect::Saved) {
        EXPECT_EQ(readFile(scene.file), BuildPageText(startNonSelected(), startSelected(), manyTitles()));
    } else if (row.expect == Expect::KeptOld && S_ISREG(after.st_mode)) {
        EXPECT_EQ(readFile(scene.file), oldBytes);
    }

    std::set<std::string> namesExpected = namesBefore;
    if (row.expect == Expect::Saved)
        namesExpected.insert(scene.file.filename().string());
    EXPECT_EQ(namesIn(scene.folder), namesExpected) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTargetTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velliton
