#include "tests/support/FaultShim.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <deque>
#include <utility>

extern "C" {
ssize_t __real_read(int fd, void *data, size_t size);
ssize_t __real_write(int fd, const void *data, size_t size);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char *from, const char *to);
}

namespace velliton::test {
namespace {

struct Rule {
    std::string folder;
    std::deque<int> errors;
    int signalNumber = 0;
};

Rule g_rules[5];

bool inside(const std::string &path, const std::string &folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

std::string pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[4096];
    const ssize_t length = ::readlink(link, target, sizeof target);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

bool armed(Call call)
{
    const Rule &rule = g_rules[static_cast<int>(call)];
    return !rule.errors.empty() || rule.signalNumber;
}

// Raises the signal armed for this call on `path`, if any, and returns the
// error it is to fail with, or 0.
int takeError(Call call, const std::string &path)
{
    Rule &rule = g_rules[static_cast<int>(call)];
    if (!inside(path, rule.folder))
        return 0;
    if (const int signalNumber = std::exchange(rule.signalNumber, 0))
        std::raise(signalNumber);
    if (rule.errors.empty())
        return 0;
    const int error = rule.errors.front();
    rule.errors.pop_front();
    return error;
}

int takeError(Call call, int fd) { return armed(call) ? takeError(call, pathOf(fd)) : 0; }

}  // namespace

void FailCalls(Call call, const std::string &folder, std::vector<int> errors)
{
    g_rules[static_cast<int>(call)] = {folder, {errors.begin(), errors.end()}};
}

void RaiseSignalAt(Call call, const std::string &folder, int signalNumber)
{
    g_rules[static_cast<int>(call)] = {folder, {}, signalNumber};
}

}  // namespace velliton::test

using velliton::test::Call;
using velliton::test::takeError;

extern "C" {

ssize_t __wrap_read(int fd, void *data, size_t size)
{
    if (const int error = takeError(Call::Read, fd)) {
        errno = error;
        return -1;
    }
    return __real_read(fd, data, size);
}

ssize_t __wrap_write(int fd, const void *data, size_t size)
{
    if (const int error = takeError(Call::Write, fd)) {
        errno = error;
        return -1;
    }
    return __real_write(fd, data, size);
}

int __wrap_fsync(int fd)
{
    if (const int error = takeError(Call::Fsync, fd)) {
        errno = error;
        return -1;
    }
    return __real_fsync(fd);
}

int __wrap_close(int fd)
{
    const int error = takeError(Call::Close, fd);
    const int result = __real_close(fd);
    if (error) {
        errno = error;
        return -1;
    }
    return result;
}

int __wrap_rename(const char *from, const char *to)
{
    if (const int error = takeError(Call::Rename, from)) {
        errno = error;
        return -1;
    }
    return __real_rename(from, to);
}

}
