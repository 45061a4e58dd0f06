#pragma once

// A panel's HTML as the classic page's script holds it: one single-quoted
// string literal that nothing in the content can end or change. '\' and '''
// are escaped, CR and LF written as \r and \n, U+2028 and U+2029 as \u2028
// and \u2029 (older engines end a line there), other control characters as
// \xNN, and every '<' as \x3C, so that no "</script", "<!--" or "<script"
// stands in the script element. Bytes that are not UTF-8 are carried through
// unchanged.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace velliton {

// html as the literal, its quotes included.
std::string ScriptLiteral(std::string_view html);
void AppendScriptLiteral(std::string &out, std::string_view html);
std::size_t ScriptLiteralSize(std::string_view html);

namespace detail {

// Each byte's escape in the literal; empty for a byte written as it is.
// 0xE2 is marked as well: it starts the two line separators.
struct LiteralEscapes {
    std::array<char, 4> bytes[256] = {};
    unsigned char length[256] = {};
};

consteval LiteralEscapes literalEscapes()
{
    LiteralEscapes escapes;
    const auto set = [&](unsigned char c, std::string_view text) {
        for (std::size_t i = 0; i < text.size(); ++i)
            escapes.bytes[c][i] = text[i];
        escapes.length[c] = static_cast<unsigned char>(text.size());
    };
    constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned c = 0; c < 0x20; ++c) {
        const char text[4] = {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
        set(static_cast<unsigned char>(c), std::string_view(text, 4));
    }
    set(0x7f, "\\x7F");
    set('\r', "\\r");
    set('\n', "\\n");
    set('\\', "\\\\");
    set('\'', "\\'");
    set('<', "\\x3C");
    // Marked only: whether it is escaped depends on the bytes after it.
    escapes.length[0xe2] = 0xff;
    return escapes;
}

inline constexpr LiteralEscapes kLiteralEscapes = literalEscapes();

// The literal's size, quotes included, counted without writing it.
inline std::size_t scriptLiteralSize(std::string_view html)
{
    std::size_t size = html.size() + 2;
    const char *const data = html.data();
    for (std::size_t i = 0; i < html.size(); ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        const unsigned char length = kLiteralEscapes.length[c];
        if (length == 0xff) {
            if (html.size() - i >= 3 && data[i + 1] == '\x80' && (data[i + 2] == '\xa8' || data[i + 2] == '\xa9')) {
                size += 3;
                i += 2;
            }
        } else if (length != 0) {
            size += length - 1u;
        }
    }
    return size;
}

// Writes the literal to a sink (page/TextTemplate.h) as runs of fixed text:
// the content stands outside the page's line rule, byte for byte.
template <typename Sink>
void writeScriptLiteral(Sink &out, std::string_view html)
{
    // A sink that only measures counts the literal without its pieces.
    if constexpr (requires(Sink &sink) { sink.count(std::size_t{}); }) {
        out.count(scriptLiteralSize(html));
        return;
    }
    out.put("'");
    const char *const data = html.data();
    const std::size_t size = html.size();
    std::size_t run = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        const unsigned char length = kLiteralEscapes.length[c];
        if (length == 0)
            continue;
        if (length == 0xff) {
            // E2 80 A8 and E2 80 A9, the line and paragraph separators.
            if (size - i < 3 || data[i + 1] != '\x80' || (data[i + 2] != '\xa8' && data[i + 2] != '\xa9'))
                continue;
            out.put(std::string_view(data + run, i - run));
            out.put(data[i + 2] == '\xa8' ? std::string_view("\\u2028") : std::string_view("\\u2029"));
            i += 2;
        } else {
            out.put(std::string_view(data + run, i - run));
            out.put(std::string_view(kLiteralEscapes.bytes[c].data(), length));
        }
        run = i + 1;
    }
    out.put(std::string_view(data + run, size - run));
    out.put("'");
}

}  // namespace detail
}  // namespace velliton
