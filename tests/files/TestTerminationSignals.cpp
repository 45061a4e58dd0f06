#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "files/TerminationSignals.h"
#include "tests/support/SignalSets.h"

namespace velliton {
namespace {

using testing::StatusSignalSet;
using testing::TerminationSignalsIn;

// How a child is made with fork(): from the main thread or from another one
// (libdbus starts its session bus from Qt's D-Bus thread), and whether it then
// runs another program (the status is that program's own) or reads its own
// status in this program's code.
struct ForkedChild {
    const char *name;
    bool fromThread;
    bool runsAProgram;
};

std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0)
            text.append(buffer, static_cast<std::size_t>(got));
        else if (got == 0 || errno != EINTR)
            return text;
    }
}

// The text of the child's /proc/self/status, as the child read it.
std::string statusOfChild(const ForkedChild &how)
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return {};
    pid_t child = -1;
    const auto start = [&] {
        child = ::fork();
        if (child != 0)
            return;
        if (how.runsAProgram) {
            ::dup2(fds[1], STDOUT_FILENO);
            ::execlp("cat", "cat", "/proc/self/status", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        const int status = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
        const std::string text = readAll(status);
        ::_exit(::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1);
    };
    if (how.fromThread)
        std::thread(start).join();
    else
        start();
    ::close(fds[1]);
    const std::string text = child > 0 ? readAll(fds[0]) : std::string();
    ::close(fds[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return text;
}

std::string ownStatus()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    const std::string text = readAll(fd);
    ::close(fd);
    return text;
}

// With the signals blocked here, a child that fork() makes starts with them
// unblocked, so that a normal kill ends it and whatever it starts.
TEST(TerminationSignals, forkedChildrenStartWithThemUnblocked)
{
    BlockTerminationSignals();
    const ForkedChild children[] = {
        {"fork, in this program's code", false, false},
        {"fork, then another program", false, true},
        {"fork from another thread, then another program", true, true},
    };
    for (const ForkedChild &child : children) {
        SCOPED_TRACE(child.name);
        const std::optional<std::uint64_t> blocked = StatusSignalSet(statusOfChild(child), "SigBlk:");
        ASSERT_TRUE(blocked);
        EXPECT_EQ(TerminationSignalsIn(*blocked), "");
        const std::optional<std::uint64_t> ownBlocked = StatusSignalSet(ownStatus(), "SigBlk:");
        ASSERT_TRUE(ownBlocked);
        EXPECT_EQ(TerminationSignalsIn(*ownBlocked), "SIGINT SIGTERM SIGHUP");
    }
}

}  // namespace
}  // namespace velliton
