/*
 * Checks the line-rules oracle against a table of texts and the lines each must split into, then
 * checks that joining those lines and normalising the text both give the lines each followed by CR
 * LF.
 */
#include <gtest/gtest.h>

#include "tests/support/LineRulesOracle.h"

namespace velliton::oracle {
namespace {

using namespace std::string_literals;

struct SplitCase {
    std::string text;
    std::vector<std::string> lines;
};

TEST(LineRulesOracle, SplitsJoinsAndNormalisesByTheLineRules)
{
    // The NUL cases use std::string literals so the NUL stays in the text; "a\n\rb" gives "a", "",
    // "b" because LF ends "a" and the CR then ends an empty line.
    const SplitCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\n\rb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"\n\n", {"", ""}},
        {"a\n\r", {"a", ""}},
        {" a \r\n\tb", {" a ", "\tb"}},
        {"ab\0cd"s, {"ab"}},
        {"\0ab"s, {}},
        {"ab\r\0\ncd"s, {"ab"}},
        {"a\r\nb\0"s, {"a", "b"}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
        std::string joined;
        // Builds the expected joined text by hand rather than through JoinLines.
        for (const auto &line : c.lines)
            joined += line + "\r\n";
        EXPECT_EQ(JoinLines(c.lines), joined);
        EXPECT_EQ(NormalizeLines(c.text), joined) << testing::PrintToString(c.text);
    }
}

}  // namespace
}  // namespace velliton::oracle
