#pragma once

// Handing a document or an address to the desktop's opener, and what it made of it.

#include <cstddef>
#include <cstdint>
#include <functional>

class QWidget;

namespace velliton {

// What the desktop made of a target: above 32 it accepted it, 32 or less is
// one of the error codes below. Always compare it as this unsigned type.
using ShellResult = std::uint32_t;

inline constexpr ShellResult kShellAccepted = 42;
inline constexpr ShellResult kShellFileNotFound = 2;   // no such target, or a text too long
inline constexpr ShellResult kShellPathNotFound = 3;   // no such working folder
inline constexpr ShellResult kShellNoAssociation = 31; // nothing opens it, or the opener failed

// The show command for a window shown in its current size and place.
inline constexpr std::int32_t SW_SHOW = 5;

// The longest text, in bytes, that a call accepts for each of its texts.
inline constexpr std::size_t kShellMaxText = 1023;

// Called once, from the event loop, when a target that ShellExecute handed
// over has been dealt with: above 32 when the desktop opened it.
using ShellFinished = std::function<void(ShellResult)>;

// Hands a target to the desktop, which opens it with its default action (a
// web address in the default browser). Starts xdg-open with the target as its
// one argument, never through a shell, and returns once it has started,
// without waiting for it to end: kShellAccepted when it runs, 32 or less when
// the call is refused or the opener cannot be started. A local HTML page
// always reaches a web browser: where the desktop would open HTML files with
// this program (its entry is the default, or there is none), the opener is
// sensible-browser instead of xdg-open. Asking the desktop takes a moment, so
// for such a page the call returns kShellAccepted at once, and an opener
// that cannot be started is told through finished.
// A null or "open" operation is the default action; any other is refused.
// Parameters are not passed, since the desktop opens documents without them;
// a non-empty directory is xdg-open's working folder and must exist. The
// show command is the desktop's business and is not used. A text (null
// counts as empty) longer than kShellMaxText is refused without running
// anything. Once a started opener ends, finished (if given) gets its result.
// The opener belongs to no window: closing the window leaves it running.
ShellResult ShellExecute(QWidget *owner, const char *operation, const char *file, const char *parameters,
                         const char *directory, std::int32_t showCmd, ShellFinished finished = {});

// Test seam: replaces what ShellExecute does with fn, which receives the
// call's arguments unchanged; an empty function restores the desktop.
using ShellExecuteFunction = std::function<ShellResult(QWidget *, const char *, const char *, const char *,
                                                       const char *, std::int32_t, ShellFinished)>;
void SetShellExecuteForTesting(ShellExecuteFunction fn);

}  // namespace velliton
