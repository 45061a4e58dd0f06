// Whole reads and writes of a descriptor, for every part of the program.

#include "files/FileBytes.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>

#include "files/Descriptor.h"

namespace velliton {
namespace {

// Waits with the caller's wait, or with poll() alone: 0 once fd is ready,
// else the errno value of why not.
int waitUntilReady(int fd, short events, const WaitReady &wait)
{
    for (;;) {
        int ready;
        if (wait) {
            ready = wait(fd, events);
        } else {
            pollfd entry{fd, events, 0};
            ready = ::poll(&entry, 1, -1);
        }
        // The wait returns as poll() does. A result of 0 can only come from the caller's wait,
        // since poll() with -1 never times out; EINTR loops again.
        if (ready > 0)
            return 0;
        if (ready == 0)
            return ETIMEDOUT;
        if (errno != EINTR)
            return errno;
    }
}

}  // namespace

int WriteAll(int fd, std::string_view bytes, const WriteHooks &hooks)
{
    // Where the caller watches the write, it goes in slices: of PIPE_BUF
    // with a wait (see WriteHooks), of 1 MiB with a way to stop, so that a
    // large write stops soon after it is asked to.
    constexpr std::size_t kSlice = std::size_t{1} << 20;
    // With a wait, a 3 MiB write goes out in PIPE_BUF pieces. With stop only, it is asked before
    // each of three 1 MiB slices. With neither, one write() is tried for everything.
    const std::size_t slice = hooks.wait ? PIPE_BUF : hooks.stop ? kSlice : bytes.size();
    while (!bytes.empty()) {
        if (hooks.stop && hooks.stop())
            return ECANCELED;
        if (hooks.wait)
            if (const int error = waitUntilReady(fd, POLLOUT, hooks.wait))
                return error;
        const ssize_t count = ::write(fd, bytes.data(), std::min(bytes.size(), slice));
        if (count > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(count));
        } else if (count == 0) {
            // A write of a non-empty slice that takes nothing and reports no error would otherwise
            // loop forever.
            return EIO;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // With a wait, the wait at the top of the loop covers this. Without one, poll() here
            // keeps a non-blocking descriptor from spinning on EAGAIN.
            if (!hooks.wait)
                if (const int error = waitUntilReady(fd, POLLOUT, hooks.wait))
                    return error;
        } else if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

int ReadAll(int fd, std::string &bytes, std::size_t maxBytes, const WaitReady &wait)
{
    char buffer[65536];
    for (;;) {
        if (wait)
            if (const int error = waitUntilReady(fd, POLLIN, wait))
                return error;
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0)
            return 0;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK)
                return errno;
            if (!wait)
                if (const int error = waitUntilReady(fd, POLLIN, wait))
                    return error;
            continue;
        }
        // The free room is computed without wrapping. With maxBytes 100, 90 held and 20 read, the
        // room is 10, so the result is EFBIG and the 90 bytes stay. The min keeps the room at 0,
        // not a huge value, where bytes already held more than maxBytes.
        if (static_cast<std::size_t>(count) > maxBytes - std::min(maxBytes, bytes.size()))
            return EFBIG;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

RegularFileRead ReadRegularFile(const std::string &fileName, std::size_t maxBytes)
{
    using Status = RegularFileRead::Status;
    RegularFileRead result;
    // O_NONBLOCK lets opening a FIFO return at once instead of waiting for a writer, and O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    const Descriptor fd(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd.isOpen()) {
        result.error = errno;
        return result;
    }
    struct stat info;
    if (::fstat(fd.get(), &info) != 0) {
        result.error = errno;
    } else if (S_ISDIR(info.st_mode)) {
        result.status = Status::Folder;
    } else if (!S_ISREG(info.st_mode)) {
        result.status = Status::NotRegular;
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.status = Status::TooLarge;
    } else {
        result.bytes.reserve(static_cast<std::size_t>(info.st_size));
        const int error = ReadAll(fd.get(), result.bytes, maxBytes);
        if (error == 0)
            result.status = Status::Read;
        else if (error == EFBIG)
            result.status = Status::TooLarge;
        else
            result.error = error;
    }
    // Whatever was read before a failure or EFBIG is dropped, so bytes is empty unless the status
    // is Read.
    if (result.status != Status::Read)
        result.bytes.clear();
    return result;
}

}  // namespace velliton
