#pragma once

// Which addresses the content's links and images may hold, judged as a
// browser's URL parser judges them: leading and trailing C0 controls and
// blanks stripped, every tab, CR and LF removed, then the scheme (an ASCII
// letter, then letters, digits, '+', '-' or '.', up to the first ':')
// compared without regard to ASCII case. An address with no scheme is
// relative (a path, "//host/...", "?query" or a "#" target).

#include <string_view>

namespace velliton {

// An a element's href: http, https, mailto, tel, or relative.
bool IsAllowedLink(std::string_view address);

// An img element's src: http, https, or relative.
bool IsAllowedImageSource(std::string_view address);

}  // namespace velliton
