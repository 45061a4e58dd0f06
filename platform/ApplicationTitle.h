#pragma once

// The application's title, as captions and message boxes show it.

#include <string>

namespace velliton {

// The application's title, the caption of its plain message boxes.
void SetApplicationTitle(const std::string &title);
std::string ApplicationTitle();

}  // namespace velliton
