#include <optional>

#include "app/CommandLine.h"
#include "app/Startup.h"

int main(int argc, char **argv)
{
    velliton::InitProcess();
    if (const std::optional<int> status = velliton::RunCommandLine(argc, argv))
        return *status;
    return velliton::RunApplication(argc, argv);
}
