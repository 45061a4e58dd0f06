// Quoting names and titles for the command line's messages.
#include "app/BadInput.h"

namespace velliton::cli {

// Wraps the value in double quotes and shows each control byte and DEL as \xNN, so a tab becomes
// \x09. Other bytes, quotes and bytes from 0x80 up included, pass unchanged.
std::string Quoted(std::string_view value)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text(1, '"');
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            const char shown[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
            text.append(shown, sizeof shown);
        } else {
            text += c;
        }
    }
    text += '"';
    return text;
}

}  // namespace velliton::cli
