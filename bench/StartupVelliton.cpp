// Velliton as the start-up benchmark runs it: the program's own start-up,
// with the first-paint probe linked in beside it.

#include "app/Startup.h"

int main(int argc, char **argv)
{
    velliton::InitProcess();
    return velliton::RunApplication(argc, argv);
}
