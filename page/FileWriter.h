#pragma once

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
// no temporary file is left. An existing file keeps
// its mode, owner, group and other names. Anything but a regular file (or a
// symbolic link to one) is refused, without blocking on it.
FileWriteResult WriteFileKeepingOld(const std::string &fileName, std::string_view bytes);

}  // namespace velliton
