// The careful writer on POSIX: a file's content replaced by a new file renamed
// over it, or written in place, under a lock, never lost half-way.

#include "files/FileWriter.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <random>
#include <vector>

#include "files/Descriptor.h"
#include "files/FileAttributes.h"
#include "files/FileBytes.h"
#include "files/TerminationSignals.h"

namespace velliton {
namespace {

using detail::copyAttributes;
using detail::replacingKeepsTheFile;
using detail::takeOverMode;
using detail::takeOverOwner;

// How long to wait for another writer's lock; negative: as long as it takes.
std::chrono::milliseconds g_lockWait{-1};

// Our own reasons, beside the system's errno values.
constexpr int kStopped = -1;          // a termination signal came before the file was changed
constexpr int kLockedElsewhere = -2;  // another writer held the lock for longer than we wait
constexpr int kKeptReplaced = -3;     // the name kept changing under us
constexpr int kChangedElsewhere = -4;  // another program changed the file before this save did

std::string reasonFor(int error)
{
    switch (error) {
    case kStopped:
        return "A signal to end the program came before the file was changed; it was left as it was.";
    case kLockedElsewhere: {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(g_lockWait.count()) / 1000);
        return std::string("Another program is writing this file and did not finish within ") + seconds +
               " seconds; the file was left as it was.";
    }
    case kKeptReplaced:
        return "Other programs kept replacing the file while it was being saved; it was left as it was.";
    case kChangedElsewhere:
        return "Another program changed the file while it was being saved; its version was kept and this save "
               "was not written.";
    default:
        return std::strerror(error);
    }
}

// Removes a temporary file unless it was renamed into place.
class TemporaryName {
public:
    explicit TemporaryName(std::string name) : m_name(std::move(name)) {}
    TemporaryName(const TemporaryName &) = delete;
    TemporaryName &operator=(const TemporaryName &) = delete;
    ~TemporaryName()
    {
        if (!m_name.empty())
            ::unlink(m_name.c_str());
    }

    const std::string &name() const { return m_name; }
    void keep() { m_name.clear(); }

private:
    std::string m_name;
};

FileWriteResult written() { return {true, false, {}}; }

FileWriteResult failed(int error) { return {false, false, reasonFor(error), error == kChangedElsewhere}; }

FileWriteResult damaged(int error, int restoreError)
{
    return {false, true,
            reasonFor(error) + "\nThe file is damaged: putting its old content back failed too (" +
                reasonFor(restoreError) + ")."};
}

FileWriteResult refused(mode_t mode)
{
    const char *what = "It is not a regular file.";
    if (S_ISDIR(mode))
        what = "It is a folder, not a file.";
    else if (S_ISFIFO(mode))
        what = "It is a named pipe (FIFO), not a regular file.";
    else if (S_ISCHR(mode) || S_ISBLK(mode))
        what = "It is a device, not a regular file.";
    else if (S_ISSOCK(mode))
        what = "It is a socket, not a regular file.";
    return {false, false, what};
}

// The kernel's own interfaces (/proc, /sys and what is mounted below /sys)
// show settings as regular files: writing one acts on the system, and what
// reads back is not what was written, so nothing is saved there.
bool isKernelInterface(const std::string &path)
{
    struct statfs fs;
    if (::statfs(path.c_str(), &fs) != 0)
        return false;
    switch (fs.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
    case PSTOREFS_MAGIC:
        return true;
    default:
        return false;
    }
}

FileWriteResult refusedKernelInterface()
{
    return {false, false, "It is one of the kernel's files (under /proc or /sys), not a file to save to."};
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the name of what they point at, so that a link
// stays a link and the file behind it gets the bytes. Returns 0 or the error;
// a name that does not exist (yet) is no error.
int followLinks(std::string &path)
{
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode))
            return 0;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return errno;
        if (static_cast<std::size_t>(length) >= target.size())
            return ENAMETOOLONG;
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : folderOf(path) + "/" + target;
    }
    return ELOOP;
}

// Whether a signal asks the program to end; then a save that has not changed
// the file yet stops.
enum class Signals { Finish, Stop };

// Writes a new file's bytes, stopping before the next slice of them once a
// termination signal is pending.
int writeUnlessStopped(int fd, std::string_view bytes)
{
    const int error = WriteAll(fd, bytes, {.stop = TerminationSignalPending});
    return error == ECANCELED ? kStopped : error;
}

// Takes an exclusive lock on the whole open file (an OFD lock, which every
// other descriptor conflicts with, in this process too), waiting while
// another writer holds one, as long as SetLockWait allows. A file system
// without locks is written without one, as before locks were taken.
int lockExclusively(int fd, Signals signals)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const auto deadline = std::chrono::steady_clock::now() + g_lockWait;
    int pauseMs = 1;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return 0;
        if (errno == ENOLCK || errno == EINVAL || errno == EOPNOTSUPP || errno == ENOSYS)
            return 0;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return errno;
        if (signals == Signals::Stop && TerminationSignalPending())
            return kStopped;
        if (g_lockWait.count() >= 0 && std::chrono::steady_clock::now() >= deadline)
            return kLockedElsewhere;
        // Waits a moment, or less when a termination signal comes that is to
        // stop the save. F_OFD_SETLKW could not do either: the signals are blocked.
        pollfd signal{signals == Signals::Stop ? TerminationSignalFd() : -1, POLLIN, 0};
        ::poll(&signal, 1, pauseMs);
        pauseMs = std::min(pauseMs * 2, 50);
    }
}

// Makes `bytes` the whole content of an open file, with the given mode bits,
// and syncs it. The kernel clears set-user and set-group bits when anyone but
// root writes, so they are set again afterwards where the system lets us.
int overwrite(int fd, std::string_view bytes, mode_t mode)
{
    if (::lseek(fd, 0, SEEK_SET) < 0)
        return errno;
    if (const int error = WriteAll(fd, bytes))
        return error;
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        return errno;
    struct stat now;
    if (::fstat(fd, &now) == 0 && (now.st_mode & 07777) != (mode & 07777))
        ::fchmod(fd, mode & 07777);
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Creates a new, empty file in `folder` under a name nobody uses, with the
// given mode less the umask (and default ACL applied).
int createTemporary(const std::string &folder, mode_t mode, std::optional<Descriptor> &fd, std::string &name)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix(8, 'x');
        for (char &c : suffix)
            c = letters[random() % (sizeof letters - 1)];
        name = folder + "/.velliton-" + suffix;
        const int opened = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (opened >= 0) {
            fd.emplace(opened);
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

// Best effort: makes the rename itself durable. The new content is in place
// already, and some file systems cannot sync a folder.
void syncFolder(const std::string &folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen())
        ::fsync(fd.get());
}

// Reads the whole of an open file from its start. One larger than the memory
// can hold fails the save, with the file untouched, instead of the program.
int readWhole(int fd, std::string &bytes)
{
    if (::lseek(fd, 0, SEEK_SET) < 0)
        return errno;
    try {
        return ReadAll(fd, bytes);
    } catch (const std::bad_alloc &) {
        bytes = {};
        return ENOMEM;
    }
}

// Whether an open file holds exactly `bytes`, read from its start.
int holdsBytes(int fd, std::string_view bytes, bool &same)
{
    std::vector<char> buffer(65536);
    std::size_t at = 0;
    for (;;) {
        const ssize_t count = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(at));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        if (count == 0) {
            same = at == bytes.size();
            return 0;
        }
        const auto length = static_cast<std::size_t>(count);
        if (length > bytes.size() - at || std::memcmp(buffer.data(), bytes.data() + at, length) != 0) {
            same = false;
            return 0;
        }
        at += length;
    }
}

bool sameTime(const timespec &a, const timespec &b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// What another program, one that takes no lock, changed since the save looked.
enum class Change { None, Name, Length, Status, Bytes };

// Looks at the file under `path` and the locked descriptor `fd` of the file
// `locked` names: the name must still show that file, `bytes` long and
// holding exactly those bytes, and, where `looked` is given, with its change
// and modification times. Returns 0 with the change found, or the error that
// kept it from looking.
//
// Other times prove a change: a new mode, owner, name or attribute would be
// lost with a file made from the old one's. Equal ones prove nothing: the
// kernel stamps them from a clock that moves in ticks of milliseconds (whole
// seconds on some file systems, a server's own clock on a network share), so
// a program that rewrites as many bytes within one tick leaves size and times
// as they were. Where they are equal, the bytes are compared whole.
int findChange(const std::string &path, int fd, const struct stat &locked, const struct stat *looked,
               std::string_view bytes, Change &change)
{
    change = Change::None;
    struct stat named;
    if (::lstat(path.c_str(), &named) != 0) {
        if (errno != ENOENT)
            return errno;
        change = Change::Name;
        return 0;
    }
    bool same = true;
    if (named.st_dev != locked.st_dev || named.st_ino != locked.st_ino)
        change = Change::Name;
    else if (static_cast<std::size_t>(named.st_size) != bytes.size())
        change = Change::Length;
    else if (looked && (!sameTime(named.st_ctim, looked->st_ctim) || !sameTime(named.st_mtim, looked->st_mtim)))
        change = Change::Status;
    else if (const int error = holdsBytes(fd, bytes, same))
        return error;
    else if (!same)
        change = Change::Bytes;
    return 0;
}

// 0 when the name still shows the file as the save read it under its lock
// (`old` and `seen`; for a new file, null: still no file at all), else
// kChangedElsewhere or the error that kept it from looking.
int unchangedSinceLocked(const std::string &path, int fd, const struct stat *old, std::string_view seen)
{
    if (!old) {
        struct stat named;
        if (::lstat(path.c_str(), &named) == 0)
            return kChangedElsewhere;
        return errno == ENOENT ? 0 : errno;
    }
    Change change;
    if (const int error = findChange(path, fd, *old, old, seen, change))
        return error;
    return change == Change::None ? 0 : kChangedElsewhere;
}

// After writing in place: another program changed the file while it was
// written. What it did decides what the file now holds.
FileWriteResult changedWhileWrittenInPlace(Change change)
{
    if (change == Change::Name)
        return {false, false,
                "Another program put another file under this one's name while this save wrote it in place; "
                "the name shows that program's version, and what this save wrote is only under the file's other "
                "names, if it has any.",
                true};
    const char *what = change == Change::Length ? "its length is not the one written"
                                                : "its bytes are not the ones written";
    return {false, true,
            std::string("Another program changed the file while this save wrote it in place: ") + what +
                ". The file may now hold parts of both versions.",
            true};
}

// Writes a new file beside the target, syncs it and renames it over the
// target: `oldFd` and `old` are the locked old file and its status, or -1 and
// null for a new file, and `seen` the old file's bytes as read under the lock.
// Returns nothing when the new file could not take over the old one's owner,
// mode and attributes, or the name cannot be renamed over (a file mounted on
// it), so that the caller writes in place instead. A termination signal stops
// it up to the rename; the new file is then removed, and so it is where
// another program changed the old file meanwhile.
std::optional<FileWriteResult> replaceWithNewFile(const std::string &path, int oldFd, const struct stat *old,
                                                  std::string_view seen, std::string_view bytes)
{
    const std::string folder = folderOf(path);
    std::optional<Descriptor> fd;
    std::string name;
    // A file made anew gets the mode any new file gets there; one that
    // replaces a file stays private until it takes over the old file's mode
    // bits.
    if (const int error = createTemporary(folder, old ? 0600 : 0666, fd, name)) {
        if (old)
            return std::nullopt;
        return failed(error);
    }
    TemporaryName temporary(name);
    if (old && !takeOverOwner(fd->get(), *old))
        return std::nullopt;
    if (const int error = writeUnlessStopped(fd->get(), bytes))
        return failed(error);
    // Attributes after the bytes: writing drops a file capability.
    if (old && (!copyAttributes(oldFd, fd->get()) || !takeOverMode(fd->get(), *old)))
        return std::nullopt;
    if (::fsync(fd->get()) != 0)
        return failed(errno);
    if (const int error = fd->close())
        return failed(error);
    if (TerminationSignalPending())
        return failed(kStopped);
    if (const int error = unchangedSinceLocked(path, oldFd, old, seen))
        return failed(error);
    if (::rename(temporary.name().c_str(), path.c_str()) != 0) {
        if (errno == EBUSY && old)
            return std::nullopt;
        return failed(errno);
    }
    temporary.keep();
    syncFolder(folder);
    return written();
}

// Writes over the old file itself through its locked descriptor; its old
// bytes, as read under the lock, put it back when any step fails, before the
// failure is reported. From the first change until the file is whole again a
// termination signal waits. Another program's change is looked for before the
// first change and after the last; what it changed is then left as it is.
FileWriteResult writeInPlace(const std::string &path, Descriptor &fd, const struct stat &old,
                             std::string_view oldBytes, std::string_view bytes)
{
    if (TerminationSignalPending())
        return failed(kStopped);
    if (const int error = unchangedSinceLocked(path, fd.get(), &old, oldBytes))
        return failed(error);

    int error = overwrite(fd.get(), bytes, old.st_mode);
    if (!error) {
        Change change;
        error = findChange(path, fd.get(), old, nullptr, bytes, change);
        if (!error && change != Change::None)
            return changedWhileWrittenInPlace(change);
    }
    if (!error)
        error = fd.close();
    if (!error)
        return written();

    int restoreError = 0;
    if (!fd.isOpen()) {
        // The failed close let the lock go; it is taken again to put the old bytes back.
        Descriptor again(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        restoreError = again.isOpen() ? lockExclusively(again.get(), Signals::Finish) : errno;
        if (!restoreError)
            restoreError = overwrite(again.get(), oldBytes, old.st_mode);
        if (!restoreError)
            restoreError = again.close();
    } else {
        restoreError = overwrite(fd.get(), oldBytes, old.st_mode);
        if (!restoreError)
            restoreError = fd.close();
    }
    return restoreError ? damaged(error, restoreError) : failed(error);
}

// Whether the name still shows the open file: a writer that replaced the file
// while this one waited for the lock leaves it holding a file no longer there.
bool stillNamed(const std::string &path, int fd, struct stat &old)
{
    struct stat named;
    return ::fstat(fd, &old) == 0 && old.st_nlink > 0 && ::stat(path.c_str(), &named) == 0 &&
           named.st_dev == old.st_dev && named.st_ino == old.st_ino;
}

}  // namespace

void SetLockWait(std::chrono::milliseconds limit) { g_lockWait = limit; }

namespace {

// Both ways of writing: the bytes given, or (with compose) the bytes composed
// from what the file holds once it is locked.
FileWriteResult writeKeepingOld(const std::string &fileName, std::string_view bytes, const ComposeLocked *compose)
{
    if (fileName.empty())
        return failed(ENOENT);
    if (fileName.back() == '/')
        return failed(EISDIR);
    std::string path = fileName;
    if (const int error = followLinks(path))
        return failed(error);
    const std::string folder = folderOf(path);

    // Each writer that replaces the file sends those waiting for its lock round again.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if (TerminationSignalPending())
            return failed(kStopped);
        // stat, not open: opening a named pipe or a device could block or act.
        struct stat old;
        if (::stat(path.c_str(), &old) != 0) {
            if (errno != ENOENT)
                return failed(errno);
            if (isKernelInterface(folder))
                return refusedKernelInterface();
            std::string composed;
            if (compose) {
                LockedWrite made = (*compose)(nullptr);
                if (!made.bytes)
                    return {false, false, made.refusal};
                composed = std::move(*made.bytes);
                bytes = composed;
            }
            return *replaceWithNewFile(path, -1, nullptr, {}, bytes);
        }
        if (!S_ISREG(old.st_mode))
            return refused(old.st_mode);
        if (isKernelInterface(path))
            return refusedKernelInterface();
        // A read-only file stays read-only for its users; root may still write it.
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
            return failed(errno);

        Descriptor fd(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        if (!fd.isOpen())
            return failed(errno);
        if (::fstat(fd.get(), &old) != 0)
            return failed(errno);
        if (!S_ISREG(old.st_mode))
            return refused(old.st_mode);
        if (const int error = lockExclusively(fd.get(), Signals::Stop))
            return failed(error);
        if (!stillNamed(path, fd.get(), old))
            continue;

        // The bytes as they are under the lock: what is composed from them,
        // what puts the file back after a failed write in place, and what the
        // file must still hold when it is replaced.
        std::string current;
        if (const int error = readWhole(fd.get(), current))
            return failed(error);
        std::string composed;
        if (compose) {
            LockedWrite made = (*compose)(&current);
            if (!made.bytes)
                return {false, false, made.refusal};
            composed = std::move(*made.bytes);
            bytes = composed;
        }

        if (replacingKeepsTheFile(folder, old)) {
            if (std::optional<FileWriteResult> result = replaceWithNewFile(path, fd.get(), &old, current, bytes))
                return *result;
        }
        return writeInPlace(path, fd, old, current, bytes);
    }
    return failed(kKeptReplaced);
}

}  // namespace

FileWriteResult WriteFileKeepingOld(const std::string &fileName, std::string_view bytes)
{
    return writeKeepingOld(fileName, bytes, nullptr);
}

FileWriteResult WriteFileKeepingOld(const std::string &fileName, const ComposeLocked &compose)
{
    return writeKeepingOld(fileName, {}, &compose);
}

}  // namespace velliton
