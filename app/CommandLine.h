#pragma once

// The command line's run: the page written without a window, and its exit statuses.

#include <optional>

namespace velliton {

// Exit statuses of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitWriteFailed = 1;
inline constexpr int kExitBadInput = 2;

// Runs the command line when there are arguments: --help, --version,
// --list-colors, or --write FILE with the tab styles, titles and markup as
// options, which writes the page without a window (and without a display).
// Returns the exit status; nothing when there are no arguments, when the one
// argument is a file to open in the window, or when there is no --write and
// the first is one of Qt's own window options such as "-session", for the
// window to start instead. Creates no GUI application in this process.
std::optional<int> RunCommandLine(int argc, char **argv);

}  // namespace velliton
