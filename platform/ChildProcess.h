#pragma once

// Starting the program's own child processes with the termination signals unblocked.

class QProcess;

namespace velliton {

// Sets up process so that the program it starts begins with SIGINT, SIGTERM
// and SIGHUP unblocked, not blocked as this program keeps them. Qt starts a
// QProcess with clone(), so fork's handlers, which do this for the children
// fork() makes, never run for it. Call it before start().
void PrepareChildProcess(QProcess &process);

}  // namespace velliton
