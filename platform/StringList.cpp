#include "platform/StringList.h"

#include <cstring>

namespace velliton {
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

template <typename OnLine>
void forEachLine(std::string_view text, OnLine onLine)
{
    std::size_t pos = 0;
    while (pos < text.size() && text[pos] != '\0') {
        const std::size_t end = lineEnd(text, pos);
        onLine(text.substr(pos, end - pos));
        pos = skipBreak(text, end);
    }
}

}  // namespace

std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    forEachLine(text, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

std::string JoinLines(const std::vector<std::string> &lines)
{
    std::size_t size = 0;
    for (const auto &line : lines)
        size += line.size() + 2;
    std::string text;
    text.reserve(size);
    for (const auto &line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void AppendNormalizedLines(std::string &out, std::string_view text)
{
    forEachLine(text, [&](std::string_view line) {
        out.append(line);
        out.append("\r\n", 2);
    });
}

std::string NormalizeLines(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    AppendNormalizedLines(out, text);
    return out;
}

}  // namespace velliton
