// Line splitting and joining against a second reading of the same rules,
// written as text replacements instead of a scan.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "platform/StringList.h"

namespace {

using velliton::fuzz::require;

void replaceAll(std::string &text, const std::string &from, const std::string &to)
{
    for (std::size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
        text.replace(pos, from.size(), to);
}

// Cut at the first NUL; make every break (CR LF, then a lone CR) an LF; cut
// at the LFs; a break at the very end ends the last line and starts none.
std::vector<std::string> plainSplit(std::string text)
{
    text = text.substr(0, text.find('\0'));
    replaceAll(text, "\r\n", "\n");
    replaceAll(text, "\r", "\n");
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Every CR is followed by an LF and every LF follows a CR.
bool onlyCrlfBreaks(const std::string &text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))
            return false;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);

    const std::vector<std::string> lines = velliton::SplitLines(text);
    require(lines == plainSplit(text), "SplitLines follows the line rules");
    for (const auto &line : lines)
        require(line.find_first_of(std::string("\r\n\0", 3)) == std::string::npos, "no line holds CR, LF or NUL");

    const std::string joined = velliton::JoinLines(lines);
    require(velliton::NormalizeLines(text) == joined, "NormalizeLines == JoinLines(SplitLines)");
    require(onlyCrlfBreaks(joined), "joined lines have no lone CR or LF");
    require(joined.empty() == lines.empty(), "only no lines join to nothing");
    require(joined.empty() || joined.ends_with("\r\n"), "the last line ends with CR LF");
    require(velliton::SplitLines(joined) == lines, "joined lines split back into the same lines");

    std::string appended = "kept\r";
    velliton::AppendNormalizedLines(appended, text);
    require(appended == "kept\r" + joined, "AppendNormalizedLines appends the normalised text");
    return 0;
}
