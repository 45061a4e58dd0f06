#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "page/TabStyle.h"

namespace velliton::test {

// The two tab styles the main window starts with.
inline TabStyle startNonSelected()
{
    return {0x00F0CAA6, "MS Sans Serif", "12", 0x00FFFFFF, false, false, false};
}

inline TabStyle startSelected()
{
    return {0x00808000, "MS Sans Serif", "12", 0x00000000, false, false, false};
}

// A file's bytes; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes text the file's whole content.
inline void writeFile(const std::filesystem::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Lines written out in a test, joined with CR LF after each one.
inline std::string crlfLines(const std::vector<std::string_view> &lines)
{
    std::string text;
    for (auto line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace velliton::test
