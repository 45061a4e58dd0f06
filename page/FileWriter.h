#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace velliton {

// What became of writing one file.
struct FileWriteResult {
    bool written = false;
    bool oldFileDamaged = false;  // not written, and the old content could not be put back
    std::string error;            // the system's reason when not written
};

// Makes `bytes` the whole content of the file named `fileName` (local 8-bit
// bytes). Reports success only once the bytes are on disk; on failure the old
// file keeps its content (or oldFileDamaged says putting it back failed), and
// no temporary file is left. An existing file keeps its mode, owner, group,
// other names, extended attributes and ACLs, and its access is exactly what it
// was. Anything but a regular file (or a symbolic link to one) is refused,
// without blocking on it, and so are the kernel's files under /proc and /sys.
//
// Writers of one file take turns: each holds an exclusive lock on it (an OFD
// lock) until the file is whole again, and waits for another's as long as
// SetLockWait allows. After BlockTerminationSignals, a pending SIGINT, SIGTERM
// or SIGHUP stops the save before the file is changed (a new file beside it is
// removed); once the file is being changed, it is finished or the old bytes
// are put back first, and the signal stays pending for the caller to act on.
FileWriteResult WriteFileKeepingOld(const std::string &fileName, std::string_view bytes);

// How long a save waits for another program's lock on the same file before it
// fails with the file untouched; a negative limit (the default) waits as long
// as it takes.
void SetLockWait(std::chrono::milliseconds limit);

}  // namespace velliton
