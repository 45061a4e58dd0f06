#include <QApplication>

#include "app/CommandLine.h"
#include "app/Startup.h"
#include "platform/Application.h"
#include "ui/fMain.h"

int main(int argc, char **argv)
{
    velliton::InitProcess();
    if (const std::optional<int> status = velliton::RunCommandLine(argc, argv))
        return *status;

    const auto app = velliton::CreateApplication(argc, argv);
    velliton::InitApplication();
    velliton::TMain Main;
    velliton::SetMainWindow(&Main);
    Main.show();
    return app->exec();
}
