// Link and image addresses judged as a browser's URL parser judges them.

#include <gtest/gtest.h>

#include <string>

#include "content/ContentAddress.h"

namespace velliton {
namespace {

TEST(ContentAddress, JudgesTheSchemeAsABrowserFindsIt)
{
    using namespace std::string_literals;
    const struct {
        std::string address;
        bool link;
        bool image;
    } rows[] = {
        {"http://example.com/", true, true},
        {"HTTPS://example.com/", true, true},
        {"mailto:a@example.com", true, false},
        {"TeL:+15551234", true, false},
        {"page.html#part", true, true},
        {"/images/a.png", true, true},
        {"//cdn.example.com/a.png", true, true},
        {"#section-2", true, true},
        {"?q=1", true, true},
        {"", true, true},
        {"javascript:alert(1)", false, false},
        {"JavaScript:alert(1)", false, false},
        {"java\tscript:alert(1)", false, false},
        {"java\r\nscript:alert(1)", false, false},
        {" \x01\x1f javascript:alert(1) ", false, false},
        {"\0javascript:x"s, false, false},
        {"vbscript:x", false, false},
        {"data:image/png;base64,AAAA", false, false},
        {"file:///etc/passwd", false, false},
        {"ftp://example.com/", false, false},
        {"a+b.c-d:x", false, false},
        // A tab inside the scheme is removed before it is read.
        {"ht\ttp://example.com/", true, true},
        // Not a scheme, so a relative path, as a browser resolves it.
        {"java script:alert(1)", true, true},
        {"1http:x", true, true},
        {"\x7fjavascript:x", true, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.address);
        EXPECT_EQ(IsAllowedLink(row.address), row.link);
        EXPECT_EQ(IsAllowedImageSource(row.address), row.image);
    }
}

}  // namespace
}  // namespace velliton
