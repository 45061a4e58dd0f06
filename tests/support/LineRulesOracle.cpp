#include "tests/support/LineRulesOracle.h"

namespace velliton::oracle {
namespace {

// The end of the line starting at pos: the next CR, LF or NUL, or the end.
std::size_t lineEnd(std::string_view text, std::size_t pos)
{
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == '\r' || c == '\n' || c == '\0')
            break;
        ++pos;
    }
    return pos;
}

// Moves past the break that ends a line: a CR, then an LF.
std::size_t skipBreak(std::string_view text, std::size_t pos)
{
    if (pos < text.size() && text[pos] == '\r')
        ++pos;
    if (pos < text.size() && text[pos] == '\n')
        ++pos;
    return pos;
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] != '\0') {
        const std::size_t end = lineEnd(text, pos);
        lines.emplace_back(text.substr(pos, end - pos));
        pos = skipBreak(text, end);
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string> &lines)
{
    std::string text;
    for (const auto &line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

std::string NormalizeLines(std::string_view text) { return JoinLines(SplitLines(text)); }

}  // namespace velliton::oracle
