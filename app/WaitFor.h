#pragma once

// The command line's one wait on a descriptor, used for its input, its
// standard output and the colour child's pipe alike.

namespace velliton::cli {

// Waits until fd is ready for events, as poll() does, and reports as it
// does: 0 when timeoutMs (unless -1) passed first. SIGINT, SIGTERM and SIGHUP
// are blocked while the program runs, so they are watched here as well and
// end the program at once.
int WaitFor(int fd, short events, int timeoutMs);

}  // namespace velliton::cli
