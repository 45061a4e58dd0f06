#include "tests/support/FaultShim.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <deque>
#include <functional>
#include <utility>

extern "C" {
ssize_t __real_read(int fd, void *data, size_t size);
ssize_t __real_write(int fd, const void *data, size_t size);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char *from, const char *to);
int __real_fstat(int fd, struct stat *status);
int __real_lstat(const char *path, struct stat *status);
}

namespace velliton::test {
namespace {

struct Rule {
    std::string folder;
    std::deque<int> errors;
    int signalNumber = 0;
    std::function<void()> after;
};

Rule g_rules[5];
std::string g_noTimesFolder;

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
    return !rule.errors.empty() || rule.signalNumber || rule.after;
}

// What one wrapped call is to do besides the real call: fail with an error
// (0: none), then run another program's action.
struct Armed {
    int error = 0;
    std::function<void()> after;

    // Runs the action, if any, keeping the call's errno for its caller.
    void runAfter()
    {
        if (!after)
            return;
        const int callError = errno;
        std::exchange(after, {})();
        errno = callError;
    }
};

// Raises the signal armed for this call on `path`, if any, and takes what
// else the call is to do. The action is taken off its rule before it runs,
// so that its own calls go through.
Armed take(Call call, const std::string &path)
{
    Rule &rule = g_rules[static_cast<int>(call)];
    if (!inside(path, rule.folder))
        return {};
    if (const int signalNumber = std::exchange(rule.signalNumber, 0))
        std::raise(signalNumber);
    Armed armed{0, std::exchange(rule.after, {})};
    if (!rule.errors.empty()) {
        armed.error = rule.errors.front();
        rule.errors.pop_front();
    }
    return armed;
}

Armed take(Call call, int fd) { return armed(call) ? take(call, pathOf(fd)) : Armed{}; }

}  // namespace

void FailCalls(Call call, const std::string &folder, std::vector<int> errors)
{
    g_rules[static_cast<int>(call)] = {folder, {errors.begin(), errors.end()}, 0, {}};
}

void RaiseSignalAt(Call call, const std::string &folder, int signalNumber)
{
    g_rules[static_cast<int>(call)] = {folder, {}, signalNumber, {}};
}

void ActAfter(Call call, const std::string &folder, std::function<void()> action)
{
    g_rules[static_cast<int>(call)] = {folder, {}, 0, std::move(action)};
}

void ReportNoTimes(const std::string &folder) { g_noTimesFolder = folder; }

// A status as a file system without times reports it, for a file inside the folder.
int withoutTimes(int result, const std::string &path, struct stat &status)
{
    if (result == 0 && !g_noTimesFolder.empty() && inside(path, g_noTimesFolder))
        status.st_atim = status.st_mtim = status.st_ctim = {};
    return result;
}

}  // namespace velliton::test

using velliton::test::Armed;
using velliton::test::Call;
using velliton::test::take;
using velliton::test::withoutTimes;

namespace {

// The call, or the armed error in its place, then the armed action.
template <typename Result, typename Real>
Result wrapped(Armed armed, Real real)
{
    Result result = -1;
    if (armed.error)
        errno = armed.error;
    else
        result = real();
    armed.runAfter();
    return result;
}

}  // namespace

extern "C" {

ssize_t __wrap_read(int fd, void *data, size_t size)
{
    return wrapped<ssize_t>(take(Call::Read, fd), [&] { return __real_read(fd, data, size); });
}

ssize_t __wrap_write(int fd, const void *data, size_t size)
{
    return wrapped<ssize_t>(take(Call::Write, fd), [&] { return __real_write(fd, data, size); });
}

int __wrap_fsync(int fd)
{
    return wrapped<int>(take(Call::Fsync, fd), [&] { return __real_fsync(fd); });
}

int __wrap_close(int fd)
{
    Armed armed = take(Call::Close, fd);
    int result = __real_close(fd);
    if (armed.error) {
        errno = armed.error;
        result = -1;
    }
    armed.runAfter();
    return result;
}

int __wrap_rename(const char *from, const char *to)
{
    return wrapped<int>(take(Call::Rename, from), [&] { return __real_rename(from, to); });
}

int __wrap_fstat(int fd, struct stat *status)
{
    const int result = __real_fstat(fd, status);
    return velliton::test::g_noTimesFolder.empty() ? result : withoutTimes(result, velliton::test::pathOf(fd), *status);
}

int __wrap_lstat(const char *path, struct stat *status)
{
    return withoutTimes(__real_lstat(path, status), path, *status);
}

}
