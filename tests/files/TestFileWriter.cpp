// The careful writer: bytes composed under its lock, and one table of
// targets and faults, each saved in a child process, that checks the file is
// kept whole (its bytes, mode, owner, names, attributes) and no temporary
// file is left.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/FileWriter.h"
#include "files/TerminationSignals.h"
#include "page/PageText.h"
#include "tests/page/PageFixtures.h"
#include "tests/support/FaultShim.h"
#include "tests/support/OrdinaryUser.h"

namespace velliton {
namespace {

namespace fs = std::filesystem;
using test::startNonSelected;
using test::startSelected;

using test::readFile;
using test::writeFile;

std::set<std::string> namesIn(const fs::path &folder)
{
    std::set<std::string> names;
    for (const auto &entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

using testing::becomeOrdinaryUser;
using testing::OrdinaryUserFolder;

class ComposeTest : public ::testing::Test {
protected:
    fs::path path(const std::string &name) const { return m_dir.path() / name; }

    OrdinaryUserFolder m_dir;
};

// Bytes composed from the file as it is under the save's lock, which no
// other writer can take meanwhile, on each way of writing; a refusal leaves
// the file and its folder as they were.
TEST_F(ComposeTest, ComposedBytesAreMadeUnderTheLock)
{
    const struct {
        const char *name;
        bool exists;
        bool linked;  // another name for the file: written in place
    } rows[] = {{"new", false, false}, {"replaced", true, false}, {"in-place", true, true}};
    for (const auto &row : rows) {
        const std::string name = path(std::string(row.name) + ".html");
        if (row.exists)
            writeFile(name, "old");
        if (row.linked)
            fs::create_hard_link(name, name + ".link");
        std::optional<std::string> seen;
        bool lockedOut = false;
        const FileWriteResult result = WriteFileKeepingOld(name, [&](const std::string *current) {
            if (current) {
                seen = *current;
                const int other = ::open(name.c_str(), O_RDWR | O_CLOEXEC);
                struct flock lock {};
                lock.l_type = F_WRLCK;
                lockedOut = ::fcntl(other, F_OFD_SETLK, &lock) != 0;
                ::close(other);
            }
            return LockedWrite{seen.value_or("") + "+new", {}};
        });
        EXPECT_TRUE(result.written) << row.name << ": " << result.error;
        EXPECT_EQ(seen, row.exists ? std::optional<std::string>("old") : std::nullopt) << row.name;
        EXPECT_EQ(lockedOut, row.exists) << row.name;
        EXPECT_EQ(readFile(name), row.exists ? "old+new" : "+new") << row.name;
        if (row.linked) {
            EXPECT_EQ(readFile(name + ".link"), "old+new") << row.name;
        }

        const std::set<std::string> namesBefore = namesIn(path(""));
        const FileWriteResult refused = WriteFileKeepingOld(
            name, [](const std::string *) { return LockedWrite{std::nullopt, "It changed meanwhile."}; });
        EXPECT_FALSE(refused.written) << row.name;
        EXPECT_FALSE(refused.oldFileDamaged) << row.name;
        EXPECT_EQ(refused.error, "It changed meanwhile.") << row.name;
        EXPECT_EQ(readFile(name), row.exists ? "old+new" : "+new") << row.name;
        EXPECT_EQ(namesIn(path("")), namesBefore) << row.name << ": no temporary file left";
    }
}

// Saving to one kind of target, under one fault. Each save runs in a child
// process, which applies the fault (a size limit, an ordinary user, a failing
// call) and reports the outcome back; the parent then inspects what is on disk.

constexpr uid_t kNobody = testing::kOrdinaryUid;

// The whole reason given when another program's version is kept.
constexpr char kChangedWhileSaving[] =
    "Another program changed the file while it was being saved; its version was kept and this save was not written.";
constexpr gid_t kSharedGroup = 4242;

// What a row sets up and what it expects to find on disk afterwards.
struct Scene {
    fs::path base;                     // the test's own folder, given
    fs::path folder;                   // where the target lives; checked for stray files
    fs::path target;                   // the name the bytes are written to
    fs::path file;                     // what is checked afterwards; the target unless set
    fs::path otherName;                // a second hard link to the file, when there is one
    mode_t mode = S_IFREG | 0644;      // the file's mode afterwards, type included
    uid_t uid = 0;
    gid_t gid = 0;
    nlink_t links = 1;
    bool inPlace = false;              // the file must stay the same inode
    bool replaced = false;             // the file must be a new inode
    bool defaultAcl = false;           // a new file must carry the folder's default ACL
    fs::path mountPoint;               // unmounted afterwards, when set
    int signalNumber = 0;              // sent during the save, and pending after it
    int writers = 1;                   // savers at once, each with a page of its own
    int lockHolder = -1;               // a descriptor holding a lock on the file, closed afterwards
    std::string theirs;                // another program's bytes: its whole version, or what it added after the page
    fs::path pageName;                 // another name that holds the new page afterwards, when there is one
};

// KeptTheirs: another program changed the file during the save and its
// version (scene.theirs) is what the file holds. Mixed: it changed the file
// written in place, which holds the page followed by what it added.
enum class Expect { Saved, KeptOld, Damaged, KeptTheirs, Mixed };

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

// Gives this test process mounts of its own, once, so that none outlives it.
const char *privateMounts()
{
    static const char *const skip = [] {
        if (needsRoot())
            return needsRoot();
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "cannot make a mount namespace here";
        return static_cast<const char *>(nullptr);
    }();
    return skip;
}

// Mounts a 64 KiB tmpfs, writable by root only, on the folder.
const char *mountSmallDisk(Scene &scene)
{
    if (const char *skip = privateMounts())
        return skip;
    if (::mount("tmpfs", scene.folder.c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
        return "cannot mount a tmpfs here";
    scene.mountPoint = scene.folder;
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

// The row's signal comes just before the first call of this kind on the file.
template <test::Call call>
void signalAt(const Scene &scene)
{
    test::RaiseSignalAt(call, scene.folder, scene.signalNumber);
}

// The row's signal comes a moment after the save has begun, while it waits for the lock.
void signalSoon(const Scene &scene)
{
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = scene.signalNumber;
    timer_t timer;
    const itimerspec soon{{0, 0}, {0, 20'000'000}};
    if (::timer_create(CLOCK_MONOTONIC, &event, &timer) != 0 || ::timer_settime(timer, 0, &soon, nullptr) != 0)
        ::_exit(5);
}

void waitBriefly(const Scene &) { SetLockWait(std::chrono::milliseconds(100)); }

// Leaves the child 8 MiB of address space beyond what it has taken.
void littleMemory(const Scene &)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    unsigned long kib = 0;
    while (std::getline(status, line) && !kib)
        std::sscanf(line.c_str(), "VmSize: %lu kB", &kib);
    const rlimit limit{(kib + 8 * 1024) * 1024, (kib + 8 * 1024) * 1024};
    if (!kib || ::setrlimit(RLIMIT_AS, &limit) != 0)
        ::_exit(7);
}

// Another program's lock on the file, held until the row ends.
void lockedElsewhere(Scene &scene)
{
    scene.lockHolder = ::open(scene.target.c_str(), O_RDWR | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ::fcntl(scene.lockHolder, F_OFD_SETLK, &lock);
}

// Another program that takes no lock changes the file: it adds to its end,
// puts a new file in its place, or writes over its first bytes.
constexpr char kAdded[] = "<p>Added by another program</p>\n";
constexpr char kTheirs[] = "<p>Another program's version</p>\n";
constexpr char kOverwritten[] = "<p>Written over</p>";

void appendElsewhere(const Scene &scene)
{
    const int fd = ::open(scene.target.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 || ::write(fd, kAdded, sizeof kAdded - 1) != sizeof kAdded - 1 || ::close(fd) != 0)
        ::_exit(6);
}

void replaceElsewhere(const Scene &scene)
{
    const fs::path made = scene.folder / "theirs.new";
    const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, kTheirs, sizeof kTheirs - 1) != sizeof kTheirs - 1 || ::close(fd) != 0 ||
        ::rename(made.c_str(), scene.target.c_str()) != 0)
        ::_exit(6);
}

// As many bytes as were there: the size stays, and the change time may too.
void overwriteElsewhere(const Scene &scene)
{
    const int fd = ::open(scene.target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || ::pwrite(fd, kOverwritten, sizeof kOverwritten - 1, 0) != sizeof kOverwritten - 1 ||
        ::close(fd) != 0)
        ::_exit(6);
}

// The change comes just after the first call of this kind on the file: after
// the sync of the new file, the last step before the rename, or after the
// sync of a file written in place, its last write.
template <test::Call call, void (*change)(const Scene &)>
void changeAfter(const Scene &scene)
{
    test::ActAfter(call, scene.folder, [scene] { change(scene); });
}

// On a file system that keeps no times, as many bytes written over leave
// the file's status as it was: only its bytes show the change.
void overwriteWithoutTimes(const Scene &scene)
{
    test::ReportNoTimes(scene.folder);
    changeAfter<test::Call::Fsync, overwriteElsewhere>(scene);
}

// A hard-linked file, written in place, whose name another program takes
// over: the other name keeps the file, which holds the new page only where
// the save got to write it.
void hardLinkTakenOver(Scene &scene, bool pageWritten)
{
    hardLink(scene);
    if (pageWritten)
        scene.pageName = scene.otherName;
    scene.otherName.clear();
    scene.links = 1;
    scene.inPlace = false;
    scene.replaced = true;
    scene.theirs = kTheirs;
}

// Sets an ACL on a file, or a folder's default ACL, from its text form.
bool setAcl(const fs::path &path, acl_type_t type, const char *text)
{
    const acl_t acl = ::acl_from_text(text);
    const bool set = acl && ::acl_set_file(path.c_str(), type, acl) == 0;
    ::acl_free(acl);
    return set;
}

// One that lets an ordinary user read what is made in the folder.
const char *defaultAclForNobody(Scene &scene)
{
    return setAcl(scene.folder, ACL_TYPE_DEFAULT, "u::rwx,u:65534:r--,g::r-x,m::r-x,o::---")
               ? nullptr
               : "no ACLs here";
}

// Every extended attribute of a file and its value; root sees trusted ones too.
std::map<std::string, std::string> attributesOf(const fs::path &path)
{
    std::map<std::string, std::string> attributes;
    std::string names(65536, '\0');
    const ssize_t size = ::llistxattr(path.c_str(), names.data(), names.size());
    for (std::size_t at = 0; size > 0 && at < static_cast<std::size_t>(size); at = names.find('\0', at) + 1) {
        const std::string name = names.c_str() + at;
        std::string value(65536, '\0');
        const ssize_t length = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        value.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        attributes[name] = value;
    }
    return attributes;
}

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
    {"FileWithExtendedAttributesReplacedKeepingThem",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0644);
         s.replaced = true;
         if (::geteuid() == 0)
             ::setxattr(s.target.c_str(), "trusted.note", "root's", 6, 0);
         return ::setxattr(s.target.c_str(), "user.note", "kept", 4, 0) == 0 ? nullptr : "no user xattrs here";
     },
     noFault, Expect::Saved, nullptr},
    {"FileWithAclReplacedKeepingIt",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0640);
         s.replaced = true;
         return setAcl(s.target, ACL_TYPE_ACCESS, "u::rw-,u:65534:r--,g::r--,m::r--,o::---") ? nullptr
                                                                                               : "no ACLs here";
     },
     noFault, Expect::Saved, nullptr},
    // The new file beside it inherits the folder's default ACL; the page must
    // not become readable to more users than the old file was.
    {"FileInDefaultAclFolderReplacedWithItsOwnAccess",
     [](Scene &s) {
         oldFile(s, "old page", 0640);
         s.replaced = true;
         return defaultAclForNobody(s);
     },
     noFault, Expect::Saved, nullptr},
    {"NewFileInDefaultAclFolderGetsIt",
     [](Scene &s) {
         s.mode = S_IFREG | 0640;
         s.defaultAcl = true;
         return defaultAclForNobody(s);
     },
     noFault, Expect::Saved, nullptr},
    // Trusted attributes are hidden from an ordinary user, who cannot copy them.
    {"UserInSharedFolderWritesInPlaceKeepingHiddenAttributes",
     [](Scene &s) -> const char * {
         ::chmod(s.folder.c_str(), 0777);
         oldFile(s, "old page", 0644, kNobody, kNobody);
         s.inPlace = true;
         if (needsRoot())
             return needsRoot();
         return ::setxattr(s.target.c_str(), "trusted.note", "root's", 6, 0) == 0 ? nullptr
                                                                                   : "no trusted xattrs here";
     },
     becomeNobody, Expect::Saved, nullptr},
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
    // Read whole under the lock, a file too large for the memory fails the
    // save and not the program. AddressSanitizer takes the memory for itself.
    {"OldFileLargerThanTheMemoryLeft",
     [](Scene &s) -> const char * {
#if defined(__SANITIZE_ADDRESS__)
         (void)s;
         return "the sanitizer needs more memory";
#else
         oldFile(s, "", 0644);
         fs::resize_file(s.target, 24 << 20);
         return nullptr;
#endif
     },
     littleMemory, Expect::KeptOld, "Cannot allocate memory"},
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
    // A file bind-mounted on the name cannot be renamed over (EBUSY).
    {"FileMountedOnTheNameWrittenInPlace",
     [](Scene &s) -> const char * {
         if (const char *skip = privateMounts())
             return skip;
         writeFile(s.target, "under the mount");
         const fs::path mounted = s.base / "mounted.html";
         writeFile(mounted, "old page");
         ::chmod(mounted.c_str(), 0644);
         if (::mount(mounted.c_str(), s.target.c_str(), nullptr, MS_BIND, nullptr) != 0)
             return "cannot bind-mount a file here";
         s.mountPoint = s.target;
         s.inPlace = true;
         return nullptr;
     },
     noFault, Expect::Saved, nullptr},
    {"KernelFileRefused",
     [](Scene &s) -> const char * {
         s.target = "/proc/self/comm";
         struct stat st;
         ::stat(s.target.c_str(), &st);
         s.mode = st.st_mode;
         s.uid = st.st_uid;
         s.gid = st.st_gid;
         return nullptr;
     },
     noFault, Expect::KeptOld, "It is one of the kernel's files (under /proc or /sys), not a file to save to."},

    // Termination signals at each step. Replacing stops and removes its new
    // file up to the rename; writing in place, once begun, finishes the page.
    // Either way the signal stays pending, for the program to end by it.
    {"SignalAtWriteStopsReplacing",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0644);
         s.signalNumber = SIGTERM;
         return nullptr;
     },
     signalAt<test::Call::Write>, Expect::KeptOld, "signal"},
    {"SignalAtSyncStopsReplacing",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0644);
         s.signalNumber = SIGHUP;
         return nullptr;
     },
     signalAt<test::Call::Fsync>, Expect::KeptOld, "signal"},
    {"SignalAtCloseStopsReplacing",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0644);
         s.signalNumber = SIGINT;
         return nullptr;
     },
     signalAt<test::Call::Close>, Expect::KeptOld, "signal"},
    {"SignalAtRenameLetsTheNewPageIn",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0644);
         s.replaced = true;
         s.signalNumber = SIGTERM;
         return nullptr;
     },
     signalAt<test::Call::Rename>, Expect::Saved, nullptr},
    {"SignalAtReadStopsBeforeWritingInPlace",
     [](Scene &s) -> const char * {
         hardLink(s);
         s.signalNumber = SIGTERM;
         return nullptr;
     },
     signalAt<test::Call::Read>, Expect::KeptOld, "signal"},
    {"SignalAtWriteInPlaceFinishesThePage",
     [](Scene &s) -> const char * {
         hardLink(s);
         s.signalNumber = SIGINT;
         return nullptr;
     },
     signalAt<test::Call::Write>, Expect::Saved, nullptr},
    {"SignalAtSyncInPlaceFinishesThePage",
     [](Scene &s) -> const char * {
         hardLink(s);
         s.signalNumber = SIGHUP;
         return nullptr;
     },
     signalAt<test::Call::Fsync>, Expect::Saved, nullptr},
    {"SignalAtCloseInPlaceFinishesThePage",
     [](Scene &s) -> const char * {
         hardLink(s);
         s.signalNumber = SIGTERM;
         return nullptr;
     },
     signalAt<test::Call::Close>, Expect::Saved, nullptr},

    // Writers of one file take turns.
    {"AnotherWritersLockMakesTheSaveGiveUpInTime",
     [](Scene &s) -> const char * {
         hardLink(s);
         lockedElsewhere(s);
         return nullptr;
     },
     waitBriefly, Expect::KeptOld, "Another program is writing this file"},
    {"SignalWhileWaitingForTheLockStopsTheSave",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0644);
         lockedElsewhere(s);
         s.signalNumber = SIGINT;
         return nullptr;
     },
     signalSoon, Expect::KeptOld, "signal"},

    // Another program that takes no lock changes the file while it is saved.
    // Its version stays, the new file goes, and the save says so.
    {"AppendedJustBeforeTheRenameIsKept",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0644);
         s.inPlace = true;
         s.theirs = std::string("old page") + kAdded;
         return nullptr;
     },
     changeAfter<test::Call::Fsync, appendElsewhere>, Expect::KeptTheirs, kChangedWhileSaving},
    {"ReplacedJustBeforeTheRenameIsKept",
     [](Scene &s) -> const char * {
         oldFile(s, "old page", 0644);
         s.replaced = true;
         s.theirs = kTheirs;
         return nullptr;
     },
     changeAfter<test::Call::Fsync, replaceElsewhere>, Expect::KeptTheirs, kChangedWhileSaving},
    {"OverwrittenJustBeforeTheRenameIsKept",
     [](Scene &s) -> const char * {
         oldFile(s, std::string(30000, 'o') + "OLD-TAIL", 0644);
         s.inPlace = true;
         s.theirs = kOverwritten + std::string(30000 - (sizeof kOverwritten - 1), 'o') + "OLD-TAIL";
         return nullptr;
     },
     overwriteWithoutTimes, Expect::KeptTheirs, kChangedWhileSaving},
    {"NewFileMadeElsewhereMeanwhileIsKept",
     [](Scene &s) -> const char * {
         s.theirs = kTheirs;
         return nullptr;
     },
     changeAfter<test::Call::Fsync, replaceElsewhere>, Expect::KeptTheirs, kChangedWhileSaving},
    // Written in place: looked at once more before the first write, and after the last.
    {"ReplacedBeforeWritingInPlaceIsKept",
     [](Scene &s) -> const char * {
         hardLinkTakenOver(s, false);
         return nullptr;
     },
     changeAfter<test::Call::Read, replaceElsewhere>, Expect::KeptTheirs, kChangedWhileSaving},
    {"AppendedAfterWritingInPlaceIsNamed",
     [](Scene &s) -> const char * {
         hardLink(s);
         s.theirs = kAdded;
         return nullptr;
     },
     changeAfter<test::Call::Fsync, appendElsewhere>, Expect::Mixed,
     "Another program changed the file while this save wrote it in place: its length is not the one written. "
     "The file may now hold parts of both versions."},
    {"ReplacedAfterWritingInPlaceIsNamed",
     [](Scene &s) -> const char * {
         hardLinkTakenOver(s, true);
         return nullptr;
     },
     changeAfter<test::Call::Fsync, replaceElsewhere>, Expect::KeptTheirs,
     "Another program put another file under this one's name while this save wrote it in place; the name shows "
     "that program's version, and what this save wrote is only under the file's other names, if it has any."},
    {"WritersAtOnceInPlaceLeaveOneWholePage",
     [](Scene &s) -> const char * {
         hardLink(s);
         s.writers = 10;
         return nullptr;
     },
     noFault, Expect::Saved, nullptr},
    {"WritersAtOnceReplacingLeaveOneWholePage",
     [](Scene &s) -> const char * {
         oldFile(s, std::string(30000, 'o') + "OLD-TAIL", 0644);
         s.writers = 10;
         return nullptr;
     },
     noFault, Expect::Saved, nullptr},
};

// Many titles, so that the page spans several disk blocks. Writers at once
// write pages of different lengths, long enough that mixing them would show.
std::vector<std::string> writerTitles(const Scene &scene, int writer)
{
    const int count = scene.writers == 1 ? 20 : 2000 + 300 * writer;
    std::vector<std::string> titles;
    for (int i = 1; i <= count; ++i)
        titles.push_back("Tab " + std::to_string(i));
    return titles;
}

std::string writerPage(const Scene &scene, int writer)
{
    return BuildPageText(startNonSelected(), startSelected(), writerTitles(scene, writer));
}

struct ChildOutcome {
    FileWriteResult outcome;
    int pendingSignal = 0;  // the termination signal pending after the save
    int waitStatus = 0;
};

// Starts one saving child per writer, all at once, then collects what each reports.
std::vector<ChildOutcome> saveInChildren(const Row &row, const Scene &scene)
{
    std::vector<std::pair<pid_t, int>> children;
    for (int writer = 0; writer < scene.writers; ++writer) {
        int channel[2];
        if (::pipe(channel) != 0)
            break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(channel[0]);
            // As main does: the signals wait for the save, and then for us.
            BlockTerminationSignals();
            // A save that blocks (on a named pipe, say) ends the child instead of the run.
            ::alarm(30);
            ::umask(022);
            ::signal(SIGXFSZ, SIG_IGN);
            row.fault(scene);
            const FileWriteResult outcome = WriteFileKeepingOld(scene.target, writerPage(scene, writer));
            const int pending = TakeTerminationSignal();
            const std::string report = std::string(outcome.written ? "W" : "-") +
                                       (outcome.oldFileDamaged ? "D" : "-") + (outcome.changedElsewhere ? "C" : "-") +
                                       static_cast<char>('A' + pending) + outcome.error;
            const bool sent = ::write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
            ::_exit(sent ? 0 : 4);
        }
        ::close(channel[1]);
        children.emplace_back(pid, channel[0]);
    }
    std::vector<ChildOutcome> results;
    for (const auto &[pid, channel] : children) {
        std::string report;
        char buffer[512];
        for (ssize_t n; (n = ::read(channel, buffer, sizeof buffer)) > 0;)
            report.append(buffer, static_cast<size_t>(n));
        ::close(channel);
        ChildOutcome &result = results.emplace_back();
        ::waitpid(pid, &result.waitStatus, 0);
        if (report.size() >= 4) {
            result.outcome.written = report[0] == 'W';
            result.outcome.oldFileDamaged = report[1] == 'D';
            result.outcome.changedElsewhere = report[2] == 'C';
            result.pendingSignal = report[3] - 'A';
            result.outcome.error = report.substr(4);
        }
    }
    return results;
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
        if (m_scene.lockHolder >= 0)
            ::close(m_scene.lockHolder);
        if (!m_scene.mountPoint.empty())
            ::umount2(m_scene.mountPoint.c_str(), MNT_DETACH);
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
    const bool fileExisted = ::lstat(scene.file.c_str(), &before) == 0;
    struct stat targetBefore {};
    const bool targetExisted = ::lstat(scene.target.c_str(), &targetBefore) == 0;
    const std::string oldBytes = S_ISREG(before.st_mode) ? readFile(scene.file) : std::string();
    const std::map<std::string, std::string> attributesBefore = attributesOf(scene.file);

    for (const ChildOutcome &child : saveInChildren(row, scene)) {
        ASSERT_TRUE(WIFEXITED(child.waitStatus) && WEXITSTATUS(child.waitStatus) == 0)
            << "the saving child ended with status " << child.waitStatus << " (signal 14: it blocked)";
        const FileWriteResult &outcome = child.outcome;
        EXPECT_EQ(outcome.written, row.expect == Expect::Saved) << outcome.error;
        EXPECT_EQ(outcome.oldFileDamaged, row.expect == Expect::Damaged || row.expect == Expect::Mixed);
        EXPECT_EQ(outcome.changedElsewhere, row.expect == Expect::KeptTheirs || row.expect == Expect::Mixed);
        if (row.reason) {
            EXPECT_NE(outcome.error.find(row.reason), std::string::npos) << outcome.error;
        }
        if (row.expect == Expect::Damaged) {
            EXPECT_NE(outcome.error.find("No space left on device"), std::string::npos) << outcome.error;
            EXPECT_NE(outcome.error.find("\nThe file is damaged: putting its old content back failed too (Input/output "
                                         "error)."),
                      std::string::npos)
                << outcome.error;
        }
        EXPECT_EQ(child.pendingSignal, scene.signalNumber) << "the signal is left for the program to end by";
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
    if (scene.replaced) {
        EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a new file";
    }
    if (!scene.otherName.empty()) {
        EXPECT_TRUE(fs::equivalent(scene.otherName, scene.file)) << "every name shows the same file";
    }
    if (targetExisted && scene.target != scene.file) {
        struct stat targetAfter {};
        ::lstat(scene.target.c_str(), &targetAfter);
        EXPECT_EQ(targetAfter.st_mode, targetBefore.st_mode) << "the link stays a link";
    }
    if (fileExisted) {
        EXPECT_EQ(attributesOf(scene.file), attributesBefore) << "the same attributes, ACLs and access";
    }
    if (scene.defaultAcl) {
        EXPECT_TRUE(attributesOf(scene.file).contains("system.posix_acl_access")) << "the folder's default ACL";
    }

    if (row.expect == Expect::Saved) {
        std::set<std::string> pages;
        for (int writer = 0; writer < scene.writers; ++writer)
            pages.insert(writerPage(scene, writer));
        const std::string bytes = readFile(scene.file);
        EXPECT_TRUE(pages.contains(bytes)) << "one whole page, not " << bytes.size() << " bytes of a mixture";
    } else if (row.expect == Expect::KeptOld && S_ISREG(after.st_mode)) {
        EXPECT_EQ(readFile(scene.file), oldBytes);
    } else if (row.expect == Expect::KeptTheirs) {
        EXPECT_EQ(readFile(scene.file), scene.theirs) << "the other program's version";
    } else if (row.expect == Expect::Mixed) {
        EXPECT_EQ(readFile(scene.file), writerPage(scene, 0) + scene.theirs);
    }
    if (!scene.pageName.empty()) {
        EXPECT_EQ(readFile(scene.pageName), writerPage(scene, 0));
    }

    std::set<std::string> namesExpected = namesBefore;
    if (row.expect != Expect::KeptOld && row.expect != Expect::Damaged)
        namesExpected.insert(scene.file.filename().string());
    EXPECT_EQ(namesIn(scene.folder), namesExpected) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveTargetTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row> &info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velliton
