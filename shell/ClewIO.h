#pragma once

#include <cstdint>
#include <string>

#include "platform/ShellExecute.h"

namespace velliton {

// Hands target to the desktop, which opens it with its default action, with
// the main window as owner, no operation and the given texts and show mode.
// Each text is passed up to its first NUL, and an empty text as an empty
// text, never as an absent one. Returns the desktop's result unchanged
// (above 32: accepted); shows nothing.
ShellResult ShellOpenDocument(const std::string &target, const std::string &parameters,
                              const std::string &directory, std::int32_t showMode);

// Opens target with no parameters and no directory; when the desktop refuses
// it, shows an error box reading failureText, CR LF, target, and returns once
// the user has closed it.
void OpenLinkOrWarn(const std::string &target, const std::string &failureText);

}  // namespace velliton
