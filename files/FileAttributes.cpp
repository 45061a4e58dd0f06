// What a new file must carry over from the old one it replaces, on Linux:
// extended attributes (ACLs and the security label among them), owner, group
// and mode bits.

#include "files/FileAttributes.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

namespace velliton::detail {
namespace {

// The names of an open file's extended attributes that the system shows us,
// or nothing when they cannot be listed.
std::optional<std::vector<std::string>> attributeNames(int fd)
{
    // The size is asked for first and then the list is read. ERANGE means the list grew between
    // the two calls, so the loop asks for the size again.
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? std::optional<std::vector<std::string>>(std::in_place) : std::nullopt;
        std::string list(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return std::nullopt;
        std::vector<std::string> names;
        // The list holds names, each ended by a NUL, so "a\0bc\0" gives "a" and "bc".
        for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
            const std::size_t end = list.find('\0', at);
            names.push_back(list.substr(at, end - at));
            at = end + 1;
        }
        return names;
    }
}

std::optional<std::string> attributeValue(int fd, const std::string &name)
{
    // This uses the same size-then-read retry. Any other failure, such as the attribute having
    // been removed between the calls, gives nothing, and copyAttributes then fails.
    for (;;) {
        const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        if (size < 0)
            return std::nullopt;
        std::string value(static_cast<std::size_t>(size), '\0');
        const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return std::nullopt;
        // The value may have shrunk between the two calls, so only the bytes actually read are
        // kept.
        value.resize(static_cast<std::size_t>(got));
        return value;
    }
}

// Whether this process sees every extended attribute: trusted.* ones are
// listed only to a process with CAP_SYS_ADMIN.
bool seesTrustedAttributes()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    // Pid 0 in the header asks about the calling process. A failed call counts as not seeing
    // trusted attributes, which leads to the stricter rule in replacingKeepsTheFile.
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    return (data[CAP_TO_INDEX(CAP_SYS_ADMIN)].effective & CAP_TO_MASK(CAP_SYS_ADMIN)) != 0;
}

bool sameOwnerAndMode(const struct stat &a, const struct stat &b)
{
    // 07777 keeps the permission bits plus the set-user, set-group and sticky bits, and leaves out
    // the file type.
    return a.st_uid == b.st_uid && a.st_gid == b.st_gid && (a.st_mode & 07777) == (b.st_mode & 07777);
}

}  // namespace

bool copyAttributes(int from, int to)
{
    const std::optional<std::vector<std::string>> names = attributeNames(from);
    if (!names)
        return false;
    for (const std::string &name : *names) {
        const std::optional<std::string> value = attributeValue(from, name);
        if (!value || ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0)
            return false;
    }
    // `to` is listed again only after the copy, so the removal pass sees everything it now holds.
    // Any name there that `from` lacks is removed; ENODATA means it is already gone.
    const std::optional<std::vector<std::string>> picked = attributeNames(to);
    if (!picked)
        return false;
    for (const std::string &name : *picked) {
        if (std::find(names->begin(), names->end(), name) == names->end() &&
            ::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA)
            return false;
    }
    return true;
}

bool takeOverOwner(int fd, const struct stat &old)
{
    struct stat made;
    if (::fstat(fd, &made) != 0)
        return false;
    // fchown is skipped where owner and group already match, so a process that may not call it
    // still succeeds in that case.
    return (made.st_uid == old.st_uid && made.st_gid == old.st_gid) || ::fchown(fd, old.st_uid, old.st_gid) == 0;
}

bool takeOverMode(int fd, const struct stat &old)
{
    struct stat made;
    if (::fchmod(fd, old.st_mode & 07777) != 0 || ::fstat(fd, &made) != 0)
        return false;
    // The mode is read back because the kernel may drop the set-id bits. For example, 04755 coming
    // back as 0755 fails, and the owner is checked again too.
    return sameOwnerAndMode(made, old);
}

bool replacingKeepsTheFile(const std::string &folder, const struct stat &old)
{
    // A second hard link would go on naming the old file after the rename, so that file would not
    // be kept.
    if (old.st_nlink != 1)
        return false;
    struct stat folderStat;
    // rename() cannot move a file across devices, so the folder must be on the old file's device.
    if (::stat(folder.c_str(), &folderStat) != 0 || folderStat.st_dev != old.st_dev)
        return false;
    // AT_EACCESS checks with the effective ids, the ones the create and rename will use.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return false;
    const uid_t self = ::geteuid();
    return seesTrustedAttributes() || (old.st_uid == self && folderStat.st_uid == self);
}

}  // namespace velliton::detail
