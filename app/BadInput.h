#pragma once

// How the command line tells a mistake in what it was given: the message it
// throws. Names and titles in it are quoted with quoted() of
// platform/ShownBytes.h, so that they are safe on a terminal.

#include <string>

#include "platform/ShownBytes.h"

namespace velliton::cli {

// A mistake on the line or in its input, worded to follow "velliton: ";
// the command line ends with kExitBadInput.
struct BadInput {
    std::string message;
};

}  // namespace velliton::cli
