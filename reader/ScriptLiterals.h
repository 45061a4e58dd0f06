#pragma once

// The value of a classic tab's text written as string literals, in any form
// an author writes by hand: single or double quotes, or a template literal
// without substitutions; every escape of a script that is not strict (\n,
// \xNN, \uNNNN, \u{N}, legacy octal such as \101, a backslash before a line
// break, an unneeded backslash); and literals joined with "+", with blanks,
// line breaks and comments between them. The value is UTF-8, a surrogate
// pair one code point; bytes that are not UTF-8 are taken as they stand.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velliton::detail {

// Where a literal cannot be read: the offset of the escape in the expression
// given, and what is wrong with it.
struct LiteralFault {
    std::size_t offset = 0;
    std::string what;
};

struct LiteralChain {
    // The expression is string literals joined with "+" alone, in no
    // parentheses: then html is their value, or fault says why it has none.
    bool isChain = false;
    // Literals joined with "+" in parentheses: refused, the offset of the
    // first parenthesis in fault.
    bool parenthesized = false;
    std::string html;
    std::optional<LiteralFault> fault;
};

LiteralChain readLiteralChain(std::string_view expression);

}  // namespace velliton::detail
