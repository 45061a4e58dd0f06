#include "platform/ChildProcess.h"

#include <QProcess>

#include "files/TerminationSignals.h"

namespace velliton {

void PrepareChildProcess(QProcess &process)
{
    process.setChildProcessModifier(UnblockTerminationSignals);
}

}  // namespace velliton
