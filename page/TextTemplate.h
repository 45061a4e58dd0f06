#pragma once

// A page's fixed text with named holes, written as a raw string that reads
// like what it writes, and the sinks it is written to; internal to page/, its
// tests and fuzz targets.
//
//   inline constexpr TextTemplate kLink{R"(
//   <A HREF="${address}">${label}</A>
//   <BR>
//   )", {"address", "label"}};
//
//   kLink.write(out, address, UserValue{label});
//
// writes  <A HREF="(address)">(label)</A> CR LF <BR> CR LF  to the sink out.
//
// - A hole is ${name}. Every name in the text is one of the list after it and
//   every listed name is used; write() takes one fill for each listed name, in
//   the list's order. A name may stand in the text more than once.
// - A fill is text of our own (anything a std::string_view takes), put as it
//   stands; UserValue{text}, a user's text, which the sink may clean; or a
//   callable taking the sink, for a part with a shape of its own (a loop, a
//   choice, another template). A fill goes in exactly where its hole stands:
//   the line breaks around it are the template's.
// - Everything else, braces and '$' included, is fixed text, so stylesheets
//   and scripts read as they are. Only "${" cannot be written as text.
// - The text holds LF line ends, and each is written as CR LF. One LF right
//   after R"( is not part of the text, so a block can start on a line of its
//   own.
// The template is read when the program is compiled: a name that is not
// listed, a listed one not used, a "${" without a name and "}", or a CR in
// the text stop the build. Writing walks the pieces found then; no text is
// scanned while the program runs.
//
// A sink has put(text), for fixed text and our own values, and value(text),
// for the user's values.

#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "page/LineRules.h"

namespace velliton::detail {

// A user's text for a hole: the sink's value() gets it.
struct UserValue {
    std::string_view text;
};

template <typename Sink>
void fillHole(Sink &out, std::string_view text)
{
    out.put(text);
}

template <typename Sink>
void fillHole(Sink &out, UserValue value)
{
    out.value(value.text);
}

template <typename Sink, typename Write>
    requires std::invocable<const Write &, Sink &>
void fillHole(Sink &out, const Write &write)
{
    write(out);
}

// Called only while a template is read at compile time, where a call to a
// function that is not constexpr stops the build; the message is in the
// compiler's account of the call.
inline void textTemplateMistake(const char *) {}

template <std::size_t TextSize, std::size_t HoleCount>
class TextTemplate {
public:
    template <std::size_t Count>
        requires(Count == HoleCount)
    consteval TextTemplate(const char (&text)[TextSize], const std::string_view (&names)[Count])
    {
        read(text, names);
    }

    consteval explicit TextTemplate(const char (&text)[TextSize])
        requires(HoleCount == 0)
    {
        read(text, static_cast<const std::string_view *>(nullptr));
    }

    template <typename Sink, typename... Fills>
    void write(Sink &out, const Fills &...fills) const
    {
        static_assert(sizeof...(Fills) == HoleCount, "one fill for each name the template lists, in its order");
        for (std::size_t i = 0; i < m_pieceCount; ++i) {
            const Piece &piece = m_pieces[i];
            if (piece.size != 0)
                out.put(std::string_view(m_bytes + piece.begin, piece.size));
            if constexpr (HoleCount != 0) {
                if (piece.hole != kNoHole)
                    fill(out, piece.hole, std::index_sequence_for<Fills...>{}, fills...);
            }
        }
    }

private:
    static constexpr std::size_t kNoHole = static_cast<std::size_t>(-1);
    static constexpr std::size_t kMaxPieces = 48;

    // Fixed bytes, then the hole after them, if any.
    struct Piece {
        std::size_t begin = 0;
        std::size_t size = 0;
        std::size_t hole = kNoHole;
    };

    template <typename Sink, std::size_t... Index, typename... Fills>
    static void fill(Sink &out, std::size_t hole, std::index_sequence<Index...>, const Fills &...fills)
    {
        ((hole == Index ? fillHole(out, fills) : void()), ...);
    }

    static consteval bool isNameCharacter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }

    consteval void read(const char (&source)[TextSize], const std::string_view *names)
    {
        std::string_view text(source, TextSize - 1);
        if (text.starts_with('\n'))
            text.remove_prefix(1);
        bool used[HoleCount + 1] = {};
        for (std::size_t a = 0; a < HoleCount; ++a)
            for (std::size_t b = a + 1; b < HoleCount; ++b)
                if (names[a] == names[b])
                    textTemplateMistake("a name is listed twice");

        Piece piece;
        std::size_t size = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\r')
                textTemplateMistake("the text holds a CR: its line ends are LF");
            if (c == '$' && i + 1 < text.size() && text[i + 1] == '{') {
                const std::size_t close = text.find('}', i + 2);
                if (close == std::string_view::npos)
                    textTemplateMistake("\"${\" without a closing \"}\"");
                const std::string_view name = text.substr(i + 2, close - (i + 2));
                if (name.empty())
                    textTemplateMistake("a hole without a name");
                for (const char n : name)
                    if (!isNameCharacter(n))
                        textTemplateMistake("a hole's name is letters, digits and '_'");
                std::size_t hole = 0;
                while (hole < HoleCount && names[hole] != name)
                    ++hole;
                if (hole == HoleCount)
                    textTemplateMistake("a hole's name is not in the template's list");
                used[hole] = true;
                if (m_pieceCount == kMaxPieces)
                    textTemplateMistake("too many holes for one template: split it");
                piece.hole = hole;
                m_pieces[m_pieceCount++] = piece;
                piece = Piece{size};
                i = close;
                continue;
            }
            if (c == '\n')
                m_bytes[size++] = '\r';
            m_bytes[size++] = c;
            piece.size = size - piece.begin;
        }
        if (m_pieceCount == kMaxPieces)
            textTemplateMistake("too many holes for one template: split it");
        m_pieces[m_pieceCount++] = piece;
        for (std::size_t hole = 0; hole < HoleCount; ++hole)
            if (!used[hole])
                textTemplateMistake("a listed name is not used in the text");
    }

    // Every LF of the text becomes CR LF, so the bytes take at most twice its size.
    char m_bytes[2 * TextSize] = {};
    Piece m_pieces[kMaxPieces] = {};
    std::size_t m_pieceCount = 0;
};

template <std::size_t TextSize, std::size_t HoleCount>
TextTemplate(const char (&)[TextSize], const std::string_view (&)[HoleCount]) -> TextTemplate<TextSize, HoleCount>;
template <std::size_t TextSize>
TextTemplate(const char (&)[TextSize]) -> TextTemplate<TextSize, 0>;

// A tab's number as a fill: its decimal digits, without a std::string.
class TabNumber {
public:
    explicit TabNumber(std::size_t n)
    {
        m_length = static_cast<std::size_t>(std::to_chars(m_digits, m_digits + sizeof m_digits, n).ptr - m_digits);
    }
    std::string_view text() const { return {m_digits, m_length}; }

private:
    char m_digits[24];
    std::size_t m_length;
};

// Appends values exactly as they stand.
class VerbatimSink {
public:
    explicit VerbatimSink(std::string &out) : m_out(out) {}
    void put(std::string_view text) { m_out.append(text); }
    void value(std::string_view text) { m_out.append(text); }

private:
    std::string &m_out;
};

// Appends values as the page's lines hold them (PageBreaksToCrLf).
class CleanSink {
public:
    explicit CleanSink(std::string &out) : m_out(out) {}
    void put(std::string_view text) { m_out.append(text); }
    void value(std::string_view text)
    {
        PageBreaksToCrLf(text, [this](std::string_view run) { m_out.append(run); });
    }

private:
    std::string &m_out;
};

// Counts the bytes a CleanSink would append, so the page is allocated once.
class CleanSizeSink {
public:
    void put(std::string_view text) { m_size += text.size(); }
    void value(std::string_view text)
    {
        PageBreaksToCrLf(text, [this](std::string_view run) { m_size += run.size(); });
    }
    std::size_t size() const { return m_size; }

private:
    std::size_t m_size = 0;
};

}  // namespace velliton::detail
