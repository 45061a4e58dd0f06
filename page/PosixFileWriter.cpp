#include "page/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>

namespace velliton {
namespace {

// Closes a descriptor once: on request, with the error checked, or when it
// goes out of scope after a failure.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

    // Returns 0 or the error. Linux releases the descriptor even when close
    // fails, so it is never closed twice.
    int close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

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

FileWriteResult failed(int error) { return {false, false, std::strerror(error)}; }

FileWriteResult damaged(int error, int restoreError)
{
    return {false, true,
            std::string(std::strerror(error)) +
                "\nThe old page in the file is damaged: putting it back failed too (" +
                std::strerror(restoreError) + ")."};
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

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows symbolic links to the name of what they point at, so that a link
// stays a link and the file behind it gets the page. Returns 0 or the error;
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

int writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (count == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

int readAll(int fd, std::string &bytes)
{
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (count == 0)
            return 0;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

// Makes `bytes` the whole content of an open file, with the given mode bits,
// and syncs it. The kernel clears set-user and set-group bits when anyone but
// root writes, so they are set again afterwards where the system lets us.
int overwrite(int fd, std::string_view bytes, mode_t mode)
{
    if (::lseek(fd, 0, SEEK_SET) < 0)
        return errno;
    if (const int error = writeAll(fd, bytes))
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

bool sameOwnerAndMode(const struct stat &a, const struct stat &b)
{
    return a.st_uid == b.st_uid && a.st_gid == b.st_gid && (a.st_mode & 07777) == (b.st_mode & 07777);
}

// Gives a new file the old one's owner and group. Fails where the system does
// not allow it (another owner, a group we are not in).
bool takeOverOwner(int fd, const struct stat &old)
{
    struct stat made;
    if (::fstat(fd, &made) != 0)
        return false;
    return (made.st_uid == old.st_uid && made.st_gid == old.st_gid) || ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

// Gives a new file the old one's mode bits, once it is written: changing the
// owner or writing clears the set-user and set-group bits. Fails where the
// kernel does not keep them for us.
bool takeOverMode(int fd, const struct stat &old)
{
    struct stat made;
    if (::fchmod(fd, old.st_mode & 07777) != 0 || ::fstat(fd, &made) != 0)
        return false;
    return sameOwnerAndMode(made, old);
}

// Whether a new file renamed over the old one could keep everything the old
// one has: its only name, a folder we may write, no mount on the file itself,
// no extended attributes (ACLs, labels) that a new file would not carry.
bool replacingKeepsTheFile(const std::string &path, const std::string &folder, const struct stat &old)
{
    if (old.st_nlink != 1)
        return false;
    struct stat folderStat;
    if (::stat(folder.c_str(), &folderStat) != 0 || folderStat.st_dev != old.st_dev)
        return false;
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    return ::listxattr(path.c_str(), nullptr, 0) <= 0;
}

// Best effort: makes the rename itself durable. The page is in place already,
// and some file systems cannot sync a folder.
void syncFolder(const std::string &folder)
{
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen())
        ::fsync(fd.get());
}

// Writes a new file beside the target, syncs it and renames it over the
// target. Returns nothing when the new file could not take over the old one's
// owner and mode, so that the caller writes in place instead.
std::optional<FileWriteResult> replaceWithNewFile(const std::string &path, const struct stat *old,
                                                  std::string_view bytes)
{
    const std::string folder = folderOf(path);
    std::optional<Descriptor> fd;
    std::string name;
    // A new page gets the mode any new file gets there; one that replaces a
    // file stays private until it takes over the old file's mode bits.
    if (const int error = createTemporary(folder, old ? 0600 : 0666, fd, name)) {
        if (old)
            return std::nullopt;
        return failed(error);
    }
    TemporaryName temporary(name);
    if (old && !takeOverOwner(fd->get(), *old))
        return std::nullopt;
    if (const int error = writeAll(fd->get(), bytes))
        return failed(error);
    if (old && !takeOverMode(fd->get(), *old))
        return std::nullopt;
    if (::fsync(fd->get()) != 0)
        return failed(errno);
    if (const int error = fd->close())
        return failed(error);
    if (::rename(temporary.name().c_str(), path.c_str()) != 0)
        return failed(errno);
    temporary.keep();
    syncFolder(folder);
    return written();
}

// Writes over the old file itself, holding its old bytes so that any failure
// puts them back before it is reported.
FileWriteResult writeInPlace(const std::string &path, std::string_view bytes)
{
    Descriptor fd(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen())
        return failed(errno);
    struct stat now;
    if (::fstat(fd.get(), &now) != 0)
        return failed(errno);
    if (!S_ISREG(now.st_mode))
        return refused(now.st_mode);
    std::string oldBytes;
    if (const int error = readAll(fd.get(), oldBytes))
        return failed(error);

    int error = overwrite(fd.get(), bytes, now.st_mode);
    if (!error)
        error = fd.close();
    if (!error)
        return written();

    int restoreError = 0;
    if (!fd.isOpen()) {
        Descriptor again(::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        restoreError = again.isOpen() ? overwrite(again.get(), oldBytes, now.st_mode) : errno;
        if (!restoreError)
            restoreError = again.close();
    } else {
        restoreError = overwrite(fd.get(), oldBytes, now.st_mode);
        if (!restoreError)
            restoreError = fd.close();
    }
    return restoreError ? damaged(error, restoreError) : failed(error);
}

}  // namespace

FileWriteResult WriteFileKeepingOld(const std::string &fileName, std::string_view bytes)
{
    if (fileName.empty())
        return failed(ENOENT);
    if (fileName.back() == '/')
        return failed(EISDIR);
    std::string path = fileName;
    if (const int error = followLinks(path))
        return failed(error);

    // stat, not open: opening a named pipe or a device could block or act.
    struct stat old;
    if (::stat(path.c_str(), &old) != 0) {
        if (errno != ENOENT)
            return failed(errno);
        return *replaceWithNewFile(path, nullptr, bytes);
    }
    if (!S_ISREG(old.st_mode))
        return refused(old.st_mode);
    // A read-only file stays read-only for its users; root may still write it.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return failed(errno);
    if (replacingKeepsTheFile(path, folderOf(path), old)) {
        if (std::optional<FileWriteResult> result = replaceWithNewFile(path, &old, bytes))
            return *result;
    }
    return writeInPlace(path, bytes);
}

}  // namespace velliton
