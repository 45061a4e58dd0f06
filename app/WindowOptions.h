#pragma once

// The options Qt reads for a window of its own ("-session ID", "-style
// fusion", ...), known here by a copy of Qt's table: the argv reader skips
// them, and on their own they start the window.

#include <string_view>

namespace velliton::cli {

// The dashes' word of an option argument ("-name", "--name", "--name=value"):
// Qt takes one dash or two alike, and so does the argv reader.
std::string_view OptionWord(std::string_view argument);

// How many arguments one of Qt's window options starting at argument spans:
// 1, or 2 with the value that follows; 0 when argument is none of them.
int WindowOptionSpan(std::string_view argument);

}  // namespace velliton::cli
