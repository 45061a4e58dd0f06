// Opening documents and the web link through the desktop, and warning when it fails.

#include "shell/ClewIO.h"

#include <utility>

#include "platform/MainWindow.h"
#include "platform/MessageBox.h"

namespace velliton {
namespace {

bool g_linkOpening = false;

}  // namespace

ShellResult ShellOpenDocument(const std::string &target, const std::string &parameters,
                              const std::string &directory, std::int32_t showMode, ShellFinished finished)
{
    // c_str() hands each text over up to its first NUL, and an empty text as
    // "" rather than a null pointer.
    return ShellExecute(MainWindow(), nullptr, target.c_str(), parameters.c_str(), directory.c_str(), showMode,
                        std::move(finished));
}

void OpenLinkOrWarn(const std::string &target, const std::string &failureText)
{
    // One opener at a time: a browser that is slow to come up must not be
    // started again by an impatient second click.
    if (g_linkOpening)
        return;
    const std::string message = failureText + "\r\n" + target;
    g_linkOpening = true;
    const ShellResult started =
        ShellOpenDocument(target, std::string(), std::string(), SW_SHOW, [message](ShellResult result) {
            g_linkOpening = false;
            if (result <= 32)
                ShowErrorMessage(message);
        });
    if (started > 32)
        return;
    g_linkOpening = false;
    ShowErrorMessage(message);
}

bool LinkOpening() { return g_linkOpening; }

}  // namespace velliton
