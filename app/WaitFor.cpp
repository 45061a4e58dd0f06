// Waiting on a descriptor and on the termination signals at once.
#include "app/WaitFor.h"

#include <cerrno>

#include <poll.h>

#include "files/TerminationSignals.h"

namespace velliton::cli {

int WaitFor(int fd, short events, int timeoutMs)
{
    for (;;) {
        pollfd fds[] = {{fd, events, 0}, {TerminationSignalFd(), POLLIN, 0}};
        const int ready = poll(fds, 2, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
            if (const int signal = TakeTerminationSignal())
                EndByTerminationSignal(signal);
            continue;
        }
        return ready;
    }
}

}  // namespace velliton::cli
