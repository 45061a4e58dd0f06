#pragma once

// The stylesheet's rule sets as declarations by selector. The fragment's
// stylesheet is ours, in a small fixed shape, and no CSS library packaged for
// Debian fits, so it is read by this small reader of our own.

#include <map>
#include <string>
#include <string_view>

namespace velliton::detail {

// One rule set's declarations by name; a later declaration of a name wins,
// as in the cascade. A declaration that is not "name: value", a name given
// twice in one rule set, or a comment inside a name or value, is kept as
// unreadable: a value holding a semicolon, a colon or a comment would
// otherwise be read wrong without a word.
struct Declarations {
    std::map<std::string, std::string> values;
    // What makes the rule set unreadable, as "an unreadable declaration: ...".
    std::string unreadable;
};

// Keyed by selector: blanks around combinators removed, runs of blanks made
// one, letters folded (the page has no document type, so browsers match class
// names regardless of case). The rule sets of an @media block are keyed by
// its condition and "{" before the selector; blocks of other at-rules, and an
// @media block inside another, are passed over.
using RuleSets = std::map<std::string, Declarations>;

RuleSets readRuleSets(std::string_view css);

// A font family without the quotes around it, double or single.
std::string_view unquoted(std::string_view text);

}  // namespace velliton::detail
