#pragma once

// The fragment's bytes as a save compares and writes them: a place's bytes,
// line ends between the builders' CR LF and the fragment's own, and a text
// replaced throughout. Shared by the fragment edit and the hand-edit reader.

#include <string>
#include <string_view>

#include "reader/PageReader.h"

namespace velliton::detail {

inline std::string_view bytesAt(std::string_view text, ValuePlace place) { return text.substr(place.offset, place.length); }

// Text with CR LF line ends (as the builders write it) in the fragment's own.
inline std::string inLineEnds(std::string_view text, const std::string &lineEnd)
{
    if (lineEnd == "\r\n")
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += lineEnd;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The fragment's bytes with its own line ends written as CR LF, to compare
// with what the builders write.
inline std::string withCrLf(std::string_view text, const std::string &lineEnd)
{
    if (lineEnd == "\r\n")
        return std::string(text);
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool partOfCrLf = (c == '\n' && i > 0 && text[i - 1] == '\r') || (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n');
        if (c == lineEnd[0] && !partOfCrLf)
            out += "\r\n";
        else
            out += c;
    }
    return out;
}

inline std::string replacedAll(std::string text, std::string_view from, std::string_view to)
{
    if (from.empty())
        return text;
    for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace velliton::detail
