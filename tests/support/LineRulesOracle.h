#pragma once

#include <string>
#include <string_view>
#include <vector>

// An independent reading of the page file's line rules, for tests and fuzz
// targets to check the page's own cleaning against; the program never uses it.
namespace velliton::oracle {

// Splitting: CR LF, a lone CR and a lone LF each end one line; LF followed by
// CR ends a line and then an empty one; a break at the very end adds no empty
// line; an empty text has no lines; everything from the first NUL on is
// dropped.  Joining: every line is followed by CR LF, the last one included.
std::vector<std::string> SplitLines(std::string_view text);
std::string JoinLines(const std::vector<std::string> &lines);

// JoinLines(SplitLines(text)).
std::string NormalizeLines(std::string_view text);

}  // namespace velliton::oracle
