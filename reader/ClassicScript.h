#pragma once

// The classic page's script read as JavaScript tokens, once from start to
// end: each tab's "tabsContents =" expression and where it stands in the
// script.

#include <cstddef>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace velliton::detail {

// A token's bytes are script.substr(offset, length). Blanks and comments
// (//, /* */ and the HTML-like <!-- and -->) make none. A string is one
// token; so is a template literal, or, where it has substitutions, each of
// its pieces ("`...${", "}...${", "}...`"), the code between them tokens of
// its own. An unterminated string, template or comment runs to the end of
// the script. A slash that starts no comment is a punctuator: a regular
// expression literal is read as code (a quote inside one opens a string).
struct ScriptToken {
    enum class Kind { Name, Number, String, Template, Punctuator, End };
    Kind kind = Kind::End;
    std::size_t offset = 0;
    std::size_t length = 0;
    // +1 for a token that opens a bracket or a template's substitution
    // ("`...${"), -1 for one that closes it ("}...`"), 0 otherwise.
    int nesting = 0;
};

class ScriptTokenizer {
public:
    explicit ScriptTokenizer(std::string_view script) : m_script(script) {}
    // The next token; End at the end of the script, and from then on.
    ScriptToken next();

private:
    void skipBlanksAndComments();
    std::size_t blankLength(std::size_t at) const;
    bool lineEndAt(std::size_t at) const;
    std::size_t lineCommentEnd(std::size_t at) const;
    ScriptToken templatePiece(std::size_t start, bool afterSubstitution);

    std::string_view m_script;
    std::size_t m_at = 0;
    // A line so far holds only blanks and comments: "-->" there starts one.
    bool m_lineStart = true;
    // Each open brace, true where it is a template's "${".
    std::vector<bool> m_braces;
};

// The tabs' texts in the classic script: the expression after each
// "tabsContents =" that follows an "if ( tabIndex == n )", by tab number n.
class ClassicScript {
public:
    // The expression's place in the script, blanks around it left out.
    struct Expression {
        std::size_t offset = 0;
        std::size_t length = 0;
        // Ended by its ";", not by the bracket that closes its block.
        bool closedBySemicolon = true;
    };

    // Where the script does not parse around a tab's expression: the first
    // such place, in script offsets.
    struct Fault {
        enum class Kind {
            // The string ending at offset (its closing quote) is followed by
            // more of the text: a quote inside it that is not escaped.
            QuoteEndsEarly,
            // The string starting at offset holds a line break or runs to
            // the end of the script.
            OpenString,
            // The expression starting at offset never ends.
            NoEnd,
            // Two operands stand side by side at offset.
            Unparsed,
            // A regular expression literal starts at offset: the tokens
            // cannot be read past it (a quote in it opens no string).
            RegularExpression,
        };
        Kind kind = Kind::Unparsed;
        std::size_t tab = 0;
        std::size_t offset = 0;
        // Where the tab's expression starts.
        std::size_t expression = 0;
        // The string's quote, for the first two.
        char quote = '\'';
    };

    explicit ClassicScript(std::string_view script);

    // Only the first expression for each number counts.
    const std::map<std::size_t, Expression> &contents() const { return m_contents; }
    std::string_view text(const Expression &expression) const
    {
        return m_script.substr(expression.offset, expression.length);
    }
    const std::optional<Fault> &fault() const { return m_fault; }

private:
    // Looks at a token of a tab's expression, last the one before it.
    void check(std::size_t tab, std::size_t expression, std::optional<ScriptToken> &last, bool &lastOwnDepth,
               bool ownDepth, const ScriptToken &token);
    bool lineBreakBetween(std::size_t from, std::size_t to) const;
    bool isOpenString(const ScriptToken &token) const;

    std::string_view m_script;
    std::map<std::size_t, Expression> m_contents;
    std::optional<Fault> m_fault;
};

}  // namespace velliton::detail
