#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "page/TextTemplate.h"

namespace velliton::detail {
namespace {

// Shows which way each piece came in: fixed text and our own values as they
// stand, a user's values in brackets.
class MarkingSink {
public:
    void put(std::string_view text) { m_text.append(text); }
    void value(std::string_view text) { m_text.append("[").append(text).append("]"); }
    const std::string &text() const { return m_text; }

private:
    std::string m_text;
};

constexpr TextTemplate kRule{R"(
${selector} {
  content: "${label}";
  margin: ${size}px ${size}px;
}

$x = {${selector}};)", holes<"size", "label", "selector">};

TEST(TextTemplate, FillsEachHoleByNameWithLineEndsAsCrLf)
{
    MarkingSink out;
    kRule.write(out, fill<"selector">(".tab"), fill<"size">("4"), fill<"label">(UserValue{"A\nB"}));
    // Fills go by name, not by place; one LF after R"( is left out; braces
    // and '$' are text; the user's value goes to value(), so a sink may clean it.
    EXPECT_EQ(out.text(), ".tab {\r\n"
                          "  content: \"[A\nB]\";\r\n"
                          "  margin: 4px 4px;\r\n"
                          "}\r\n"
                          "\r\n"
                          "$x = {.tab};");
}

constexpr TextTemplate kList{R"(<UL>
${items}</UL>
)", holes<"items">};
constexpr TextTemplate kItem{R"(
<LI>${n}${title}</LI>
)", holes<"n", "title">};
constexpr TextTemplate kFixed{R"(

<HR>)"};

TEST(TextTemplate, ACallableFillWritesToTheSameSink)
{
    MarkingSink out;
    const auto items = [](MarkingSink &list) {
        kItem.write(list, fill<"n">("1"), fill<"title">(UserValue{"One"}));
        kItem.write(list, fill<"title">(UserValue{""}), fill<"n">("2"));
    };
    kList.write(out, fill<"items">(items));
    kFixed.write(out);
    EXPECT_EQ(out.text(), "<UL>\r\n"
                          "<LI>1[One]</LI>\r\n"
                          "<LI>2[]</LI>\r\n"
                          "</UL>\r\n"
                          "\r\n"
                          "<HR>");
}

TEST(TextTemplate, SinksSizeMatchesTheCleanedText)
{
    const auto writeRule = [](auto &out) {
        kRule.write(out, fill<"size">("12"), fill<"label">(UserValue{std::string_view("a\r\0\nb\rc", 7)}),
                    fill<"selector">("P"));
    };
    std::string cleaned;
    CleanSink clean(cleaned);
    writeRule(clean);
    CleanSizeSink measure;
    writeRule(measure);
    EXPECT_EQ(cleaned, "P {\r\n"
                       "  content: \"a\r\nb\r\nc\";\r\n"
                       "  margin: 12px 12px;\r\n"
                       "}\r\n"
                       "\r\n"
                       "$x = {P};");
    EXPECT_EQ(measure.size(), cleaned.size());
}

}  // namespace
}  // namespace velliton::detail
