#pragma once

// How the command line tells a mistake in what it was given: the message it
// throws, and names and titles quoted so that they are safe on a terminal.

#include <string>
#include <string_view>

namespace velliton::cli {

// A mistake on the line or in its input, worded to follow "velliton: ";
// the command line ends with kExitBadInput.
struct BadInput {
    std::string message;
};

// A name or a title between double quotes, for a message on the terminal.
// Control characters are shown as \xHH, so that bytes read from a file or
// a name can neither move the cursor, retitle the terminal nor hide the
// rest of the line; every other byte is shown as it is.
std::string Quoted(std::string_view value);

}  // namespace velliton::cli
