#pragma once

// What a new file must carry over from the old one it replaces: extended
// attributes and ACLs, owner, group and mode bits, and whether replacing can
// keep them all. Internal to the careful writer and its tests.

#include <sys/stat.h>

#include <string>

namespace velliton::detail {

// Gives `to` exactly the extended attributes of `from`: ACLs, the security
// label, the user's own. Whatever the new file picked up when it was made
// goes, such as an access ACL from the folder's default ACL, which would
// widen who may read the file. False where one cannot be copied or removed.
bool copyAttributes(int from, int to);

// Gives a new file the old one's owner and group. Fails where the system does
// not allow it (another owner, a group we are not in).
bool takeOverOwner(int fd, const struct stat &old);

// Gives a new file the old one's mode bits, once it is written: changing the
// owner or writing clears the set-user and set-group bits. Fails where the
// kernel does not keep them for us.
bool takeOverMode(int fd, const struct stat &old);

// Whether a new file renamed over the old one could keep everything the old
// one has: its only name, a folder we may write, and attributes we can see.
// A process that cannot see trusted.* attributes replaces only a file it owns
// in a folder it owns: any trusted attribute of that file is the user's to
// drop (deleting and making the file again does), while a shared folder or
// another owner's file may carry ones a privileged program relies on.
bool replacingKeepsTheFile(const std::string &folder, const struct stat &old);

}  // namespace velliton::detail
