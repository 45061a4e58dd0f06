/*
 * Checks that SpliceFragment writes a CR LF page over the bytes a FragmentPlace marks, keeping the
 * document around them and writing the page's breaks as the place's line end.
 */
#include <gtest/gtest.h>

#include <string>

#include "document/SpliceFragment.h"

namespace velliton {
namespace {

TEST(SpliceFragment, KeepsTheHostAndTakesTheFragmentsLineEnds)
{
    const std::string page = "<STYLE>\r\nnew\r\n</SPAN>\r\n";
    struct Case {
        const char *name;
        std::string document;
        // Start, length and line end, as the CR LF case shows: the old fragment starts at 3 and
        // spans 7+2+3+2+7 = 21 bytes.
        FragmentPlace place;
        std::string expected;
    };
    // The page's last break is dropped, since the host's own follows.
    const Case cases[] = {
        {"CR LF", "a\r\n<STYLE>\r\nold\r\n</SPAN>\r\nb", {3, 21, "\r\n"}, "a\r\n<STYLE>\r\nnew\r\n</SPAN>\r\nb"},
        {"LF", "a\n<STYLE>\nold\n</SPAN>\nb", {2, 19, "\n"}, "a\n<STYLE>\nnew\n</SPAN>\nb"},
        {"CR", "a\r<STYLE>\rold\r</SPAN>\rb", {2, 19, "\r"}, "a\r<STYLE>\rnew\r</SPAN>\rb"},
        {"nothing after", "<STYLE>\nold\n</SPAN>", {0, 19, "\n"}, "<STYLE>\nnew\n</SPAN>"},
        {"a place past the end", "abc", {10, 5, "\r\n"}, "abc<STYLE>\r\nnew\r\n</SPAN>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpliceFragment(c.document, c.place, page), c.expected);
    }
}

}  // namespace
}  // namespace velliton
