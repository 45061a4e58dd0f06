#pragma once

// Opening documents and the web link through the desktop, and warning when it fails.

#include <cstdint>
#include <string>

#include "platform/ShellExecute.h"

namespace velliton {

// Hands target to the desktop, which opens it with its default action, with
// the main window as owner, no operation and the given texts and show mode.
// Each text is passed up to its first NUL, and an empty text as an empty
// text, never as an absent one. Returns the desktop's first answer unchanged
// (above 32: accepted, the opener runs) and shows nothing; finished gets the
// final result of an accepted target (see ShellExecute).
ShellResult ShellOpenDocument(const std::string &target, const std::string &parameters,
                              const std::string &directory, std::int32_t showMode, ShellFinished finished = {});

// Opens target with no parameters and no directory and returns without
// waiting. When the desktop refuses it, at once or once its opener has
// ended, shows an error box reading failureText, CR LF, target. While a
// target it handed over is still being opened, a further call does nothing.
void OpenLinkOrWarn(const std::string &target, const std::string &failureText);

// Test seam: whether a target handed over by OpenLinkOrWarn is still being
// opened.
bool LinkOpening();

}  // namespace velliton
