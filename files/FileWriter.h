#pragma once

// The careful writer: a file's whole content replaced without losing the old one.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velliton {

// What became of writing one file.
struct FileWriteResult {
    bool written = false;
    // Not written, and the old content could not be put back (or, with
    // changedElsewhere, the file may hold parts of another program's version).
    bool oldFileDamaged = false;
    std::string error;  // the system's reason when not written
    // Not written as asked: another program changed the file while the save
    // ran. The file holds that program's change; opening it again shows it.
    bool changedElsewhere = false;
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
//
// A program that takes no lock is caught where it can be: the file is read
// whole under the lock, and just before the new file is renamed over it (or
// it is written in place) the name must still show that file with the same
// size, times and bytes; otherwise the other program's version stays, the new
// file is removed and the save fails with changedElsewhere. After writing in
// place, the file must hold exactly the bytes written under the same name;
// otherwise the save fails with changedElsewhere too, and, where the file may
// now hold parts of both versions, oldFileDamaged. A change made after that
// last look is not seen.
FileWriteResult WriteFileKeepingOld(const std::string &fileName, std::string_view bytes);

// What to write, decided once the file is locked: the new bytes, or the
// reason the save is refused.
struct LockedWrite {
    std::optional<std::string> bytes;
    std::string refusal;
};

// Makes the bytes to write from the file's bytes as they are under the lock,
// or from null where there is no file yet.
using ComposeLocked = std::function<LockedWrite(const std::string *current)>;

// WriteFileKeepingOld with the bytes made under the same lock that the write
// holds, so that no other writer can change the file between the look and the
// write. A refusal leaves the file as it was and is the result's error.
FileWriteResult WriteFileKeepingOld(const std::string &fileName, const ComposeLocked &compose);

// How long a save waits for another program's lock on the same file before it
// fails with the file untouched; a negative limit (the default) waits as long
// as it takes.
void SetLockWait(std::chrono::milliseconds limit);

}  // namespace velliton
