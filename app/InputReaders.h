#pragma once

// The command line's input: titles and the page --from names, from a file,
// standard input, a pipe or a FIFO, bounded in size and in how long a FIFO
// may keep silent. Input that cannot be read is thrown as BadInput.

#include <optional>
#include <string>
#include <vector>

#include "app/ArgvReader.h"
#include "document/OpenedPage.h"

namespace velliton::cli {

// The most that is read of an input, as "256 MiB", for --help and messages.
std::string InputLimitText();

// The whole of an input for the option named (as "--titles"): standard
// input ("-"), a regular file, or a pipe or FIFO; never a device, which may
// not end (/dev/zero) or may act on being opened, nor a folder. At most
// InputLimitText(); a FIFO no one writes to within a few seconds is refused.
std::string ReadInputFile(const std::string &option, const std::string &name);

// Titles from standard input ("-"), a regular file, or a pipe or FIFO; never
// from a device, which may not end (/dev/zero) or may act on being opened.
std::vector<std::string> ReadTitles(const std::string &name);

// The page --from names, with the whole document around it: from a regular
// file, which the write reads again under its lock to see that no one changed
// it meanwhile, or from standard input ("-"), read as titles are. A page from
// standard input has no file name, so there is nothing to read again.
// Nothing without --from.
std::optional<OpenedPage> ReadFromPage(const ParsedLine &line);

}  // namespace velliton::cli
