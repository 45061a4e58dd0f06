#pragma once

// The desktop scheme's system colours for the command line, read by a child
// process that opens the display, since this one never makes an application
// object that could.

namespace velliton::cli {

// Sets the system colours to the desktop scheme's where a child process can
// read them; else they stay the classic ones.
void UseDesktopSysColors();

}  // namespace velliton::cli
