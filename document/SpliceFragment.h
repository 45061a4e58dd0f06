#pragma once

// The document written back with only the fragment replaced: every byte of
// the host around it kept, the new fragment in the old one's line ends.

#include <string>
#include <string_view>

#include "reader/PageReader.h"

namespace velliton {

// The document with only the fragment at place replaced by pageText (as the
// page builders write it: CR LF lines). Every byte before and after the
// fragment stays; the page's final line break is left out, since the host
// keeps its own, and the new fragment's line ends are made the old one's.
std::string SpliceFragment(std::string_view document, const FragmentPlace &place, std::string_view pageText);

// The document with the fragment at place replaced by fragment as it stands
// (EditFragment's, already in the document's line ends).
std::string ReplaceFragment(std::string_view document, const FragmentPlace &place, std::string_view fragment);

}  // namespace velliton
