// SIGINT, SIGTERM and SIGHUP taken through one descriptor, so a save is never cut off half-way.

#include "files/TerminationSignals.h"

#include <pthread.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cstdlib>

namespace velliton {
namespace {

// The signalfd, opened at most once by BlockTerminationSignals; it stays -1 until then, or if
// signalfd failed.
int g_signalFd = -1;

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

}  // namespace

void BlockTerminationSignals()
{
    const sigset_t set = terminationSignals();
    // A signalfd only receives blocked signals: one left unblocked takes its default action and
    // ends the process.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    if (g_signalFd < 0)
        g_signalFd = signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    // Being static, the fork handler is registered on the first call only; it runs in each child
    // right after fork.
    static const bool forkUnblocks = pthread_atfork(nullptr, nullptr, UnblockTerminationSignals) == 0;
    (void)forkUnblocks;
}

void UnblockTerminationSignals()
{
    // sigemptyset, sigaddset and pthread_sigmask are all async-signal-safe.
    const sigset_t set = terminationSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

int TerminationSignalFd() { return g_signalFd; }

int TakeTerminationSignal()
{
    const sigset_t set = terminationSignals();
    const timespec now{0, 0};
    // A zero timeout returns at once: -1 (EAGAIN) when nothing is pending, which becomes 0.
    const int taken = sigtimedwait(&set, nullptr, &now);
    return taken > 0 ? taken : 0;
}

bool TerminationSignalPending()
{
    sigset_t pending;
    sigemptyset(&pending);
    if (sigpending(&pending) != 0)
        return false;
    // sigismember gives 1 for a member and -1 on error, hence the comparison with 1.
    return sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1
           || sigismember(&pending, SIGHUP) == 1;
}

// _Exit runs no atexit handlers or static destructors; SIGTERM (15) exits with 143.
void EndByTerminationSignal(int signalNumber) { std::_Exit(128 + signalNumber); }

}  // namespace velliton
