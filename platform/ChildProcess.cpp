// Starting the program's own child processes with the termination signals unblocked.

#include "platform/ChildProcess.h"

#include <QProcess>

#include "files/TerminationSignals.h"

namespace velliton {

void PrepareChildProcess(QProcess &process)
{
    process.setChildProcessModifier(UnblockTerminationSignals);
}

}  // namespace velliton
