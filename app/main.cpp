// The program: the command line's page or the window.

#include <optional>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "files/TerminationSignals.h"

int main(int argc, char **argv)
{
    velliton::InitProcess();
    if (const std::optional<int> status = velliton::RunCommandLine(argc, argv)) {
        // The signals are blocked: one that came meanwhile ends the program now.
        if (const int signalNumber = velliton::TakeTerminationSignal())
            velliton::EndByTerminationSignal(signalNumber);
        return *status;
    }
    return velliton::RunApplication(argc, argv);
}
