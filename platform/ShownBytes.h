#pragma once

// Bytes shown to the user on one line: control characters as \xHH.

#include <string>
#include <string_view>

namespace velliton {

// Bytes as a message, a menu entry or a caption shows them: control
// characters (C0 and DEL) as \xHH, so that bytes read from a file or a name
// can neither break the line, move a terminal's cursor, retitle it nor hide
// the rest of the text; every other byte is kept as it is. A byte below 0x80
// is never part of a UTF-8 sequence, so the text stays valid UTF-8.
inline std::string escapeControls(std::string_view value)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(value.size());
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            const char shown[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
            text.append(shown, sizeof shown);
        } else {
            text += c;
        }
    }
    return text;
}

// A name or a title between double quotes, for a message on the terminal.
inline std::string quoted(std::string_view value) { return '"' + escapeControls(value) + '"'; }

}  // namespace velliton
