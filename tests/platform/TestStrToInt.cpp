/*
 * Table test of TryStrToInt, in which each text must read as the given 32-bit value or as none.
 * The table accepts leading spaces, one sign, and decimal or $, x, X, 0x hex, with nothing after
 * the digits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/StrToInt.h"

namespace velliton {
namespace {

// A nullopt in expected means the text must be rejected.
struct SizeCase {
    std::string text;
    std::optional<std::int32_t> expected;
};

// Hex wraps at eight digits, so $FFFFFFFF gives -1 and -$FFFFFFFF gives 1, and nine hex digits are
// rejected. Decimal allows any number of leading zeros. Tabs do not count as blanks. The last case
// is built with length 3 so that its string keeps the NUL.
const SizeCase kCases[] = {
    // Plain decimal, leading blanks, signs and leading zeros.
    {"12", 12},
    {" 12", 12},
    {"    12", 12},
    {"+12", 12},
    {"-12", -12},
    {"012", 12},
    {"0", 0},
    {"-0", 0},
    {"0000000000000000000012", 12},
    // Every hex prefix, both cases of digits.
    {"$C", 12},
    {"$c", 12},
    {"x0c", 12},
    {"X0C", 12},
    {"0x0C", 12},
    {"0X0c", 12},
    {"-$C", -12},
    {"+0x0C", 12},
    {"  $C", 12},
    // Eight hex digits are a 32-bit two's complement value.
    {"$7FFFFFFF", 2147483647},
    {"$FFFFFFFF", -1},
    {"$80000000", -2147483647 - 1},
    {"-$FFFFFFFF", 1},
    {"-$80000000", -2147483647 - 1},
    {"$00000001", 1},
    // Decimal limits.
    {"2147483647", 2147483647},
    {"-2147483648", -2147483647 - 1},
    {"2147483648", std::nullopt},
    {"-2147483649", std::nullopt},
    {"99999999999999999999999", std::nullopt},
    // Not whole numbers.
    {"", std::nullopt},
    {" ", std::nullopt},
    {"-", std::nullopt},
    {"+", std::nullopt},
    {"$", std::nullopt},
    {"x", std::nullopt},
    {"0x", std::nullopt},
    {"-$", std::nullopt},
    {"12 ", std::nullopt},
    {"1.5", std::nullopt},
    {"12pt", std::nullopt},
    {"1 2", std::nullopt},
    {"+-12", std::nullopt},
    {"--12", std::nullopt},
    {"- 12", std::nullopt},
    {"\t12", std::nullopt},
    {"12\t", std::nullopt},
    {"$123456789", std::nullopt},
    {"$G", std::nullopt},
    {"$C ", std::nullopt},
    {"0x0x1", std::nullopt},
    {"$$1", std::nullopt},
    {"1e3", std::nullopt},
    {std::string("12\0", 3), std::nullopt},
};

TEST(TryStrToInt, ReadsWholeNumbersAsThePreviewDoes)
{
    for (const SizeCase &c : kCases) {
        // Names the failing text in the report.
        SCOPED_TRACE("text: \"" + c.text + "\"");
        EXPECT_EQ(TryStrToInt(c.text), c.expected);
    }
}

}  // namespace
}  // namespace velliton
