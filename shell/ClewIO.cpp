#include "shell/ClewIO.h"

#include "platform/Application.h"
#include "platform/MessageBox.h"

namespace velliton {

ShellResult ShellOpenDocument(const std::string &target, const std::string &parameters,
                              const std::string &directory, std::int32_t showMode)
{
    // c_str() hands each text over up to its first NUL, and an empty text as
    // "" rather than a null pointer.
    return ShellExecute(MainWindow(), nullptr, target.c_str(), parameters.c_str(), directory.c_str(), showMode);
}

void OpenLinkOrWarn(const std::string &target, const std::string &failureText)
{
    if (ShellOpenDocument(target, std::string(), std::string(), SW_SHOW) > 32)
        return;
    ShowErrorMessage(failureText + "\r\n" + target);
}

}  // namespace velliton
