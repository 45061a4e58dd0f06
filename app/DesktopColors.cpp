// The child process that reads the desktop's colours and sends them back
// through a pipe.
#include "app/DesktopColors.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QPalette>
#include <QString>

#include "app/WaitFor.h"
#include "files/FileBytes.h"
#include "platform/PaletteSysColors.h"
#include "platform/SysColors.h"

namespace velliton::cli {
namespace {

bool hasEnvironment(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

void quietFatal(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtFatalMsg)
        _exit(1);
}

// Moves fd to a descriptor above standard error. With the standard
// descriptors closed a new pipe may get 0, 1 or 2, which a child redirecting
// its own standard descriptors would overwrite.
bool moveAboveStandardDescriptors(int &fd)
{
    if (fd > STDERR_FILENO)
        return true;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    fd = moved;
    return moved >= 0;
}

// The desktop scheme's system colours, read by a child process that opens the
// display: a platform that cannot connect aborts the process that tries, and
// this one must carry on with the classic colours. Nothing when there is no
// display to ask, or the child could not tell within a few seconds.
std::optional<SysColorTable> desktopSysColors()
{
    if (!hasEnvironment("DISPLAY") && !hasEnvironment("WAYLAND_DISPLAY") && !hasEnvironment("QT_QPA_PLATFORM"))
        return std::nullopt;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    const bool movedRead = moveAboveStandardDescriptors(fds[0]);
    const bool movedWrite = moveAboveStandardDescriptors(fds[1]);
    if (!movedRead || !movedWrite) {
        for (const int fd : fds)
            if (fd >= 0)
                close(fd);
        return std::nullopt;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(fds[0]);
        const int devNull = open("/dev/null", O_RDWR);
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            dup2(devNull, fd);
        qInstallMessageHandler(quietFatal);
        int argc = 1;
        char name[] = "velliton";
        char *argv[] = {name, nullptr};
        const QGuiApplication app(argc, argv);
        const SysColorTable table = SysColorsFromPalette(QGuiApplication::palette());
        const std::string_view bytes(reinterpret_cast<const char *>(table.data()), sizeof table);
        _exit(WriteAll(fds[1], bytes) == 0 ? 0 : 1);
    }
    close(fds[1]);

    // The whole table, then the end of the pipe as the child exits.
    std::string bytes;
    const WaitReady waitForChild = [](int fd, short events) { return WaitFor(fd, events, 10000); };
    const bool whole = ReadAll(fds[0], bytes, sizeof(SysColorTable), waitForChild) == 0 &&
                       bytes.size() == sizeof(SysColorTable);
    close(fds[0]);
    if (!whole)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    SysColorTable table;
    std::memcpy(table.data(), bytes.data(), sizeof table);
    return table;
}

}  // namespace

void UseDesktopSysColors()
{
    if (const std::optional<SysColorTable> desktop = desktopSysColors())
        SetSysColorTable(*desktop);
}

}  // namespace velliton::cli
