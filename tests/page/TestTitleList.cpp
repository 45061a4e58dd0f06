#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "page/TitleList.h"

namespace velliton {
namespace {

using Titles = std::vector<std::string>;
using namespace std::string_view_literals;

TEST(TitleList, EveryLineButAnEmptyLastOne)
{
    const struct {
        std::string_view text;
        Titles titles;
    } cases[] = {
        {"", {}},
        {"\n", {""}},
        {"A", {"A"}},
        {"A\nB", {"A", "B"}},
        {"A\nB\n", {"A", "B"}},
        {"A\n\n", {"A", ""}},
        {"\n\nA", {"", "", "A"}},
        {"  A \t\n B", {"  A \t", " B"}},
        // A CR is part of the title here: only the file reading breaks at it.
        {"A\r\nB", {"A\r", "B"}},
        {"A\0B\nC"sv, {std::string("A\0B", 3), "C"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TitleList(c.text), c.titles) << ::testing::PrintToString(std::string(c.text));
}

TEST(TitleList, AFileBreaksItsLinesAsTheTitlesBoxDoes)
{
    const struct {
        std::string_view bytes;
        Titles titles;
    } cases[] = {
        {"", {}},
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\rB\r", {"A", "B"}},
        {"A\r\r\nB", {"A", "", "B"}},
        {"A\n\rB", {"A", "", "B"}},
        {"A\xE2\x80\xA8" "B\xE2\x80\xA9" "C", {"A", "B", "C"}},
        {"A\xE2\x80\xA8", {"A"}},
        // Other characters, and a separator cut short at the end, stay as they are.
        {"Caf\xC3\xA9\xC2\xA0" "Bar", {"Caf\xC3\xA9\xC2\xA0" "Bar"}},
        {"A\xE2\x80", {"A\xE2\x80"}},
        {"\xE2\x80\xA7", {"\xE2\x80\xA7"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TitleListFromFile(c.bytes), c.titles) << ::testing::PrintToString(std::string(c.bytes));
}

}  // namespace
}  // namespace velliton
