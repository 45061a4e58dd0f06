#pragma once

// SIGINT, SIGTERM and SIGHUP taken through one descriptor, so a save is never cut off half-way.

namespace velliton {

// SIGINT, SIGTERM and SIGHUP never end the program at a random point: they
// are blocked in every thread from the first line of main and taken through
// one descriptor, so that a save which has begun changing a file finishes
// (or puts the old bytes back) before the program ends.

// Blocks the three signals in the calling thread, which every thread started
// later inherits; the first call in main, before any thread exists. Also
// opens the descriptor below, and makes every child that fork() makes from
// then on (ours, or a library's such as libdbus starting a session bus)
// start with the signals unblocked.
void BlockTerminationSignals();

// Unblocks the three signals in the calling thread: for a child, before it
// runs another program, which would otherwise inherit the block and could
// not be ended by a normal kill. Async-signal-safe, so it may run between
// fork (or clone) and exec. A child that fork() makes gets it on its own;
// one started otherwise (QProcess, posix_spawn) must be given it.
void UnblockTerminationSignals();

// A descriptor that becomes readable while one of the signals is pending (a
// signalfd), for poll() or a socket notifier; -1 before BlockTerminationSignals
// or if none could be made.
int TerminationSignalFd();

// Takes one pending signal off without waiting and returns its number, or 0
// when none is pending.
int TakeTerminationSignal();

// True while one of the signals is pending, without taking it.
bool TerminationSignalPending();

// Ends the process as the signal's default action would have been reported
// by a shell: exit status 128 + its number.
[[noreturn]] void EndByTerminationSignal(int signalNumber);

}  // namespace velliton
