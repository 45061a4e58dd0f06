#pragma once

// One rule set of the page's stylesheet read as a tab's look, with errors
// that name the rule set as the page shows it.

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "page/TabStyle.h"
#include "reader/PageReader.h"
#include "reader/RuleSets.h"

namespace velliton::detail {

// How a page writes a font family between its quotes: the classic page as
// it stands, the accessible page as a CSS string, escapes and all.
enum class FamilyForm { AsItStands, CssString };

// A CSS string's text with its escapes read, as a browser reads them.
std::string cssStringText(std::string_view text);

class RuleReader {
public:
    // Fails when the stylesheet has no such rule set or it is unreadable.
    RuleReader(const RuleSets &rules, std::string selector, std::string shownAs);

    // The page's values come back only if the rule set holds nothing else,
    // since writing it again would drop the rest.
    void holdsOnly(std::initializer_list<std::string_view> names) const;

    // The colours, the family and the size; with withText the text's
    // weight, decoration and style too.
    void readLook(ReadTabStyle &look, bool withText, FamilyForm family) const;
    void readText(ReadTabStyle &look) const;

private:
    const std::string &value(const std::string &name) const;
    [[noreturn]] void unreadable(const std::string &name) const;
    TColor color(const std::string &name, std::string &written) const;
    bool flag(const std::string &name, std::string_view off, std::string_view on) const;
    std::string fontFamily(FamilyForm form) const;
    std::string fontSize() const;

    std::string m_shownAs;
    const std::map<std::string, std::string> *m_declarations = nullptr;
};

}  // namespace velliton::detail
