#pragma once

// The tab titles read from the titles box's text or a titles file.

#include <string>
#include <string_view>
#include <vector>

namespace velliton {

// The tab titles in the titles box's text, top to bottom, one per line: every
// line counts, an empty one too, except an empty last line. A line is kept
// whole, however long.
std::vector<std::string> TitleList(std::string_view text);

// The titles of a text file, as the titles box would hold the file's text if
// it were pasted in: CR LF, a lone CR, U+2028 and U+2029 end a line as LF
// does (FileBreaksToLf, page/LineRules.h).
std::vector<std::string> TitleListFromFile(std::string_view bytes);

}  // namespace velliton
