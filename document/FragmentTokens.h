#pragma once

// The fragment's markup and stylesheet cut into the tokens a comparison of
// two fragments pairs up: tags with their attributes as written, comments
// and words of text, each with the blanks before it; and CSS tokens with the
// blanks and comments before them. The tokens and what lies between them
// make up the text they come from, byte for byte.

#include <string>
#include <string_view>
#include <vector>

namespace velliton::detail {

// One attribute of a tag as it is written.
struct WrittenAttribute {
    std::string_view rawName;
    std::string name;
    bool hasValue = false;
    // The quote around the value: '"', '\'', or none.
    char quote = 0;
    std::string_view value;
    std::string_view blankBefore;
    // Between the name and the value: the "=" and any blanks around it.
    std::string_view equals;
};

// A tag, a comment, or a word of text, with the blanks before it, as the
// fragment writes them. The tokens and the blanks between them make up
// the text they come from, byte for byte.
struct MarkupToken {
    enum class Type { Start, End, Comment, Text };
    Type type = Type::Text;
    std::string_view raw;
    std::string_view rawName;
    std::string name;
    std::string_view blankBefore;
    std::vector<WrittenAttribute> attributes;
    // The blanks (and any stray "/") before the tag's ">".
    std::string_view blankAtEnd;
};

// The tokens of a stretch of markup, and the blanks after the last one.
std::vector<MarkupToken> markupTokens(std::string_view text, std::string_view &trailing);

// A token of CSS, with the blanks and comments before it.
struct CssToken {
    std::string_view text;
    std::string_view before;
    bool commented = false;
};

// The tokens of a stylesheet: quoted texts, punctuation, and runs of other
// bytes; the last entry, with no text, holds what follows the last token.
std::vector<CssToken> cssTokens(std::string_view css);

}  // namespace velliton::detail
