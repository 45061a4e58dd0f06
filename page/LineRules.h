#pragma once

// What ends a line, in the three places that decide it. They differ on
// purpose: the titles box breaks where the user pressed Enter or Shift+Enter
// and keeps a CR as text; a titles file breaks as the box would with the
// file's text pasted in, and at CR LF and a lone CR as well; the page writes
// every break as CR LF and has no room for NUL.

#include <string>
#include <string_view>

namespace velliton {

namespace detail {

// Copies text with U+2028 and U+2029 (UTF-8 E2 80 A8 and E2 80 A9) written as
// LF, and, where crBreaks, CR LF and a lone CR too. Other bytes, and a
// separator cut short, stay as they are.
inline std::string breaksToLf(std::string_view text, bool crBreaks)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\xE2' && text.size() - i >= 3 && text[i + 1] == '\x80'
            && (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            out += '\n';
            i += 2;
        } else if (c == '\r' && crBreaks) {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace detail

// The titles box's text (the document's raw text in UTF-8) with each line end
// written as LF: LF itself, U+2029 between the document's blocks (Enter) and
// U+2028 (Shift+Enter). A CR is part of the title.
inline std::string BoxBreaksToLf(std::string_view boxText) { return detail::breaksToLf(boxText, false); }

// A titles file's bytes with each line end written as LF: the box's, and
// CR LF and a lone CR.
inline std::string FileBreaksToLf(std::string_view fileBytes) { return detail::breaksToLf(fileBytes, true); }

// A value as the page's lines hold it, given to append piece by piece: NULs
// dropped, then each CR LF, lone CR or lone LF written as one CR LF (so
// "CR NUL LF" is one break). The text around a value in the page never starts
// with LF nor ends with CR, so doing this per value gives the same bytes as
// doing it on the whole page.
// (Not "emit": Qt defines that word away, and a file that includes a Qt header
// first would drop every piece.)
template <typename Append>
void PageBreaksToCrLf(std::string_view value, Append append)
{
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c != '\0' && c != '\r' && c != '\n')
            continue;
        append(value.substr(runStart, i - runStart));
        if (c == '\r') {
            std::size_t next = i + 1;
            while (next < value.size() && value[next] == '\0')
                ++next;
            if (next < value.size() && value[next] == '\n')
                i = next;
        }
        if (c != '\0')
            append(std::string_view("\r\n", 2));
        runStart = i + 1;
    }
    append(value.substr(runStart));
}

}  // namespace velliton
