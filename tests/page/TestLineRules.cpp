#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "page/LineRules.h"

namespace velliton {
namespace {

using namespace std::string_view_literals;

std::string pageBreaks(std::string_view value)
{
    std::string out;
    PageBreaksToCrLf(value, [&out](std::string_view run) { out.append(run); });
    return out;
}

// The same text read by the titles box, a titles file and the page: the
// rules differ on purpose, and each must keep its own.
TEST(LineRules, TheBoxAFileAndThePageEndLinesTheirOwnWay)
{
    const struct {
        std::string_view text, box, file, page;
    } cases[] = {
        {"A\nB", "A\nB", "A\nB", "A\r\nB"},
        {"A\rB", "A\rB", "A\nB", "A\r\nB"},
        {"A\r\nB", "A\r\nB", "A\nB", "A\r\nB"},
        {"A\n\rB", "A\n\rB", "A\n\nB", "A\r\n\r\nB"},
        {"A\xE2\x80\xA8" "B\xE2\x80\xA9" "C", "A\nB\nC", "A\nB\nC", "A\xE2\x80\xA8" "B\xE2\x80\xA9" "C"},
        {"A\0B"sv, "A\0B"sv, "A\0B"sv, "AB"},
        {"A\r\0\nB"sv, "A\r\0\nB"sv, "A\n\0\nB"sv, "A\r\nB"},
        // A separator cut short, and its neighbours, are text everywhere.
        {"A\xE2\x80", "A\xE2\x80", "A\xE2\x80", "A\xE2\x80"},
        {"\xE2\x80\xA7\xE2\x81\xA8", "\xE2\x80\xA7\xE2\x81\xA8", "\xE2\x80\xA7\xE2\x81\xA8", "\xE2\x80\xA7\xE2\x81\xA8"},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        const std::string shown = ::testing::PrintToString(std::string(c.text));
        EXPECT_EQ(BoxBreaksToLf(c.text), c.box) << shown;
        EXPECT_EQ(FileBreaksToLf(c.text), c.file) << shown;
        EXPECT_EQ(pageBreaks(c.text), c.page) << shown;
    }
}

}  // namespace
}  // namespace velliton
