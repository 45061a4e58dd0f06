#pragma once

// The stylesheet's rule sets as declarations by selector. The fragment's
// stylesheet is ours, in a small fixed shape, and no CSS library packaged for
// Debian fits, so it is read by this small reader of our own.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velliton::detail {

// A declaration's value as read, and where its bytes stand in the document.
struct DeclaredValue {
    std::string text;
    std::size_t offset = 0;
    std::size_t length = 0;
};

// One rule set's declarations by name, read once and shared by each selector
// of the rule. A declaration that is not "name: value", a name given twice in
// one rule set, or a comment inside a name or value, is kept as unreadable: a
// value holding a semicolon, a colon or a comment would otherwise be read
// wrong without a word.
struct Declarations {
    std::map<std::string, DeclaredValue> values;
    // What makes the rule set unreadable, as "an unreadable declaration: ...".
    std::string unreadable;
};

// Every rule set a selector has, in the stylesheet's order.
struct RuleSet {
    std::vector<std::shared_ptr<const Declarations>> bodies;

    // The value the cascade gives the name: the last rule set's that has
    // it; null where none has.
    const DeclaredValue *find(const std::string &name) const;
    // What makes one of its rule sets unreadable; empty when all read.
    std::string unreadable() const;
    bool has(const std::string &name) const { return find(name) != nullptr; }
};

// Keyed by selector: blanks around combinators removed, runs of blanks made
// one, letters folded (the page has no document type, so browsers match class
// names regardless of case). The rule sets of an @media block are keyed by
// its condition and "{" before the selector; blocks of other at-rules, and an
// @media block inside another, are passed over.
using RuleSets = std::map<std::string, RuleSet>;

// The rule sets of css, whose first byte stands at offset base of the
// document (the values' offsets count from the document's start). Time and
// memory grow with the stylesheet's size: a rule's body is read once
// whatever the number of its selectors.
RuleSets readRuleSets(std::string_view css, std::size_t base = 0);

// A font family without the quotes around it, double or single.
std::string_view unquoted(std::string_view text);

}  // namespace velliton::detail
