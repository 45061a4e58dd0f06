#pragma once

// One rule set of the page's stylesheet read as a tab's look, with errors
// that name the rule set as the page shows it.

#include <string>
#include <string_view>
#include <vector>

#include "page/TabStyle.h"
#include "reader/PageReader.h"
#include "reader/RuleSets.h"

namespace velliton::detail {

// How a page writes a font family between its quotes: the classic page as
// it stands, the accessible page as a CSS string, escapes and all.
enum class FamilyForm { AsItStands, CssString };

class RuleReader {
public:
    // Fails when the stylesheet has no such rule set or it is unreadable.
    RuleReader(const RuleSets &rules, std::string selector, std::string shownAs);

    // The colours, the family and the size; with withText the text's
    // weight, decoration and style too; each value's place into places.
    void readLook(ReadTabStyle &look, StylePlaces &places, bool withText, FamilyForm family) const;
    void readText(ReadTabStyle &look, StylePlaces &places) const;

    // The declaration's value; null where the rule set has none.
    const DeclaredValue *find(const std::string &name) const { return m_rule->find(name); }

private:
    const DeclaredValue &value(const std::string &name) const;
    [[noreturn]] void unreadable(const std::string &name) const;
    TColor color(const std::string &name, std::string &written, std::vector<ValuePlace> &places) const;
    bool flag(const std::string &name, std::string_view off, std::string_view on, std::vector<ValuePlace> &places) const;
    std::string fontFamily(FamilyForm form) const;
    std::string fontSize() const;

    std::string m_shownAs;
    const RuleSet *m_rule = nullptr;
};

}  // namespace velliton::detail
