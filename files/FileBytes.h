#pragma once

// Whole reads and writes of a descriptor, for every part of the program.

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace velliton {

// Moving bytes between memory and a descriptor, the one way every part of
// the program does it: each loop goes on after a short read or write and
// after an interruption (EINTR), and waits where a non-blocking descriptor
// is not ready (EAGAIN). Failures come back as errno values, 0 for success,
// so that each caller words its own message.

// Waits until fd is ready for events (POLLIN or POLLOUT) and returns as
// poll() does: above 0 when it is ready, 0 when the wait ended first, below 0
// on an error, with errno set. Without one, the loops wait with poll() for
// as long as it takes.
using WaitReady = std::function<int(int fd, short events)>;

struct WriteHooks {
    // With a wait, fd is waited for before every write, and each write is
    // of PIPE_BUF bytes at most, which a pipe that poll() found writable
    // takes without blocking: so the wait also watches whatever else it
    // watches (a signal to end) while a reader leaves the pipe full.
    WaitReady wait = {};
    // Asked before each slice of 1 MiB; true stops the write there.
    std::function<bool()> stop = {};
};

// Writes all of bytes to fd: 0, or the errno value of the failure; EIO where
// the system takes nothing and reports no error, ECANCELED where hooks.stop
// asked to stop, ETIMEDOUT where hooks.wait ended before fd had room.
int WriteAll(int fd, std::string_view bytes, const WriteHooks &hooks = {});

// Appends what fd gives to bytes until its end: 0, or the errno value of the
// failure; EFBIG as soon as it would hold more than maxBytes, ETIMEDOUT
// where wait ended before fd was ready. What was read before a failure stays
// in bytes. Where wait is given it is asked before every read, and not only
// after EAGAIN: a FIFO that no writer has opened yet reads as ended, while
// poll() waits for its first writer.
int ReadAll(int fd, std::string &bytes, std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
            const WaitReady &wait = {});

// What became of reading one whole regular file.
struct RegularFileRead {
    enum class Status { Read, Failed, Folder, NotRegular, TooLarge };
    Status status = Status::Failed;
    std::string bytes;  // the whole file when Read, else empty
    int error = 0;      // the errno value when Failed
};

// Reads the whole of the regular file fileName (local 8-bit bytes), at most
// maxBytes of it, also where it grows while it is read. Opened without
// blocking, so that a FIFO, which might never be written to, is refused at
// once instead of waited on; anything but a regular file is never read.
RegularFileRead ReadRegularFile(const std::string &fileName,
                                std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace velliton
