#pragma once

// A page's fixed text with named holes, written as a raw string that reads
// like what it writes, and the sinks it is written to; internal to page/, its
// tests and fuzz targets.
//
//   inline constexpr TextTemplate kLink{R"(
//   <A HREF="${address}">${label}</A>
//   <BR>
//   )", holes<"address", "label">};
//
//   kLink.write(out, fill<"label">(UserValue{label}), fill<"address">(address));
//
// writes  <A HREF="(address)">(label)</A> CR LF <BR> CR LF  to the sink out.
//
// - A hole is ${name}. Every name in the text is one of the list after it and
//   every listed name is used. A name may stand in the text more than once.
// - write() takes one fill for each listed name, fill<"name">(value), in any
//   order. A fill that names no hole of the template, a hole without a fill
//   and a hole filled twice stop the build. A fill refers to its value, so it
//   is made in the call to write(), as the call's argument.
// - A fill's value is text of our own (anything a std::string_view takes), put
//   as it stands; UserValue{text}, a user's text, which the sink may clean; or
//   a callable taking the sink, for a part with a shape of its own (a loop, a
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

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "page/LineRules.h"

namespace velliton::detail {

// A user's text for a hole: the sink's value() gets it.
struct UserValue {
    std::string_view text;
};

// A name as a template argument: the characters of a string literal, so
// holes<"box"> and fill<"box"> carry their names in their types.
template <std::size_t Size>
struct FixedString {
    consteval FixedString(const char (&text)[Size])
    {
        for (std::size_t i = 0; i < Size; ++i)
            chars[i] = text[i];
    }
    constexpr std::string_view view() const { return {chars, Size - 1}; }

    char chars[Size] = {};
};

// A template's list of hole names, in the order its pieces number them.
template <FixedString... Names>
struct HoleNames {
    static constexpr std::size_t count = sizeof...(Names);
    // One more than the names, so that an empty list is an array too.
    static constexpr std::string_view names[count + 1] = {Names.view()..., {}};

    // The name's place in the list, or count.
    static constexpr std::size_t find(std::string_view name)
    {
        std::size_t hole = 0;
        while (hole < count && names[hole] != name)
            ++hole;
        return hole;
    }
};

template <FixedString... Names>
inline constexpr HoleNames<Names...> holes{};

// The value for the hole called Name, referred to, not copied: a fill lives
// as long as the call to write() it is made in.
template <FixedString Name, typename Value>
struct Fill {
    static constexpr std::string_view name = Name.view();
    const Value &value;
};

template <FixedString Name, typename Value>
constexpr Fill<Name, Value> fill(const Value &value)
{
    return {value};
}

template <typename T>
inline constexpr bool kIsFill = false;
template <FixedString Name, typename Value>
inline constexpr bool kIsFill<Fill<Name, Value>> = true;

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

template <std::size_t TextSize, typename Holes>
class TextTemplate {
public:
    static constexpr std::size_t HoleCount = Holes::count;

    consteval TextTemplate(const char (&text)[TextSize], Holes) { read(text); }

    consteval explicit TextTemplate(const char (&text)[TextSize])
        requires(HoleCount == 0)
    {
        read(text);
    }

    template <typename Sink, typename... Fills>
    void write(Sink &out, const Fills &...fills) const
    {
        static_assert((kIsFill<Fills> && ...), "fill each hole by its name: fill<\"name\">(value)");
        if constexpr ((kIsFill<Fills> && ...)) {
            static_assert(((kHoleOf<Fills> != HoleCount) && ...), "a fill names no hole of the template");
            static_assert(eachHoleFilled({Fills::name...}), "a hole of the template is left without a fill");
            static_assert(noHoleFilledTwice({Fills::name...}), "a hole of the template is filled twice");
            for (std::size_t i = 0; i < m_pieceCount; ++i) {
                const Piece &piece = m_pieces[i];
                if (piece.size != 0)
                    out.put(std::string_view(m_bytes + piece.begin, piece.size));
                if constexpr (HoleCount != 0) {
                    if (piece.hole != kNoHole)
                        writeFill(out, piece.hole, fills...);
                }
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

    // The place in the list of the hole a fill is for.
    template <typename AFill>
    static constexpr std::size_t kHoleOf = Holes::find(AFill::name);

    // Whether each hole has a fill among these names, and whether none has two.
    static consteval bool eachHoleFilled(std::initializer_list<std::string_view> fillNames)
    {
        for (std::size_t hole = 0; hole < HoleCount; ++hole)
            if (std::count(fillNames.begin(), fillNames.end(), Holes::names[hole]) == 0)
                return false;
        return true;
    }

    static consteval bool noHoleFilledTwice(std::initializer_list<std::string_view> fillNames)
    {
        for (std::size_t hole = 0; hole < HoleCount; ++hole)
            if (std::count(fillNames.begin(), fillNames.end(), Holes::names[hole]) > 1)
                return false;
        return true;
    }

    template <typename Sink, typename... Fills>
    static void writeFill(Sink &out, std::size_t hole, const Fills &...fills)
    {
        ((hole == kHoleOf<Fills> ? fillHole(out, fills.value) : void()), ...);
    }

    static consteval bool isNameCharacter(char c)
    {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    }

    consteval void read(const char (&source)[TextSize])
    {
        std::string_view text(source, TextSize - 1);
        if (text.starts_with('\n'))
            text.remove_prefix(1);
        bool used[HoleCount + 1] = {};
        for (std::size_t a = 0; a < HoleCount; ++a)
            for (std::size_t b = a + 1; b < HoleCount; ++b)
                if (Holes::names[a] == Holes::names[b])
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
                const std::size_t hole = Holes::find(name);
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

template <std::size_t TextSize, FixedString... Names>
TextTemplate(const char (&)[TextSize], HoleNames<Names...>) -> TextTemplate<TextSize, HoleNames<Names...>>;
template <std::size_t TextSize>
TextTemplate(const char (&)[TextSize]) -> TextTemplate<TextSize, HoleNames<>>;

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
    // Bytes counted without their text (a panel's literal).
    void count(std::size_t bytes) { m_size += bytes; }
    std::size_t size() const { return m_size; }

private:
    std::size_t m_size = 0;
};

}  // namespace velliton::detail
