// The page with arbitrary bytes in every value and title, against the
// assembly done step by step the long way: the stylesheet normalised through
// the line rules, the script, an empty line, the tab row and the content
// area joined and normalised again, all from values with their NULs removed.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "page/PageLayout.h"
#include "page/PageText.h"
#include "tests/support/LineRulesOracle.h"

namespace {

using velliton::fuzz::require;

// Copies every byte but NUL, so "a\0b" becomes "ab"; the page itself may hold no NUL, as checked
// below.
std::string withoutNuls(const std::string &text)
{
    std::string kept;
    for (char c : text)
        if (c != '\0')
            kept += c;
    return kept;
}

// Only the two text fields lose their NULs; the colours and the three flags pass unchanged.
velliton::TabStyle withoutNuls(velliton::TabStyle style)
{
    style.FontName = withoutNuls(style.FontName);
    style.FontSizeText = withoutNuls(style.FontSizeText);
    return style;
}

// A text with each CR LF, lone CR and lone LF written as CR LF.
std::string crlfBreaks(const std::string &text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            // A CR directly followed by LF is one break, so its LF is skipped: "a\r\nb" stays
            // "a\r\nb", "a\rb" becomes "a\r\nb", and "a\n\rb" becomes "a\r\n\r\nb".
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

velliton::TabStyle consumeStyle(FuzzedDataProvider &input)
{
    velliton::TabStyle style;
    // Colours take any 32-bit value, unmasked, so the style block must cope with bits above the 24
    // colour bits.
    style.BackgroundColor = input.ConsumeIntegral<std::int32_t>();
    style.FontColor = input.ConsumeIntegral<std::int32_t>();
    style.Bold = input.ConsumeBool();
    style.Italic = input.ConsumeBool();
    style.Underline = input.ConsumeBool();
    style.FontName = input.ConsumeRandomLengthString(64);
    style.FontSizeText = input.ConsumeRandomLengthString(16);
    return style;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const velliton::TabStyle nonSelected = consumeStyle(input);
    const velliton::TabStyle selected = consumeStyle(input);
    std::vector<std::string> titles;
    // At most 40 titles of up to 48 bytes each; the loop stops when the input runs out, so the
    // list may be empty.
    while (input.remaining_bytes() > 0 && titles.size() < 40)
        titles.push_back(input.ConsumeRandomLengthString(48));

    const std::string page = velliton::BuildPageText(nonSelected, selected, titles);

    std::vector<std::string> cleanTitles;
    for (const auto &title : titles)
        cleanTitles.push_back(withoutNuls(title));
    const velliton::TabBlocks blocks = velliton::BuildTabBlocks(cleanTitles);
    const std::string styles = velliton::BuildStyleBlock(withoutNuls(nonSelected), withoutNuls(selected));
    // The stylesheet is normalised alone, then the script, a CR LF for the empty line, the tab row
    // and the content area line are joined and the whole is normalised again.
    const std::string assembled = velliton::oracle::NormalizeLines(styles)
                                  + blocks.script + "\r\n" + blocks.tabRow + std::string(velliton::kContentAreaLine);
    require(page == velliton::oracle::NormalizeLines(assembled), "the page equals its step-by-step assembly");

    require(page.ends_with("\r\n"), "the page ends with CR LF");
    require(page.find('\0') == std::string::npos, "no NUL in the page");
    // Together with the LF check below, this accepts line ends only as CR LF pairs, so no lone CR
    // or LF can survive.
    for (std::size_t i = 0; i < page.size(); ++i) {
        if (page[i] == '\r')
            require(i + 1 < page.size() && page[i + 1] == '\n', "every CR is followed by LF");
        if (page[i] == '\n')
            require(i > 0 && page[i - 1] == '\r', "every LF follows a CR");
    }
    for (std::size_t n = 0; n < cleanTitles.size(); ++n) {
        // For title 0 written "a\nb" the page must hold HREF="javascript:activeTab(0);">a\r\nb</A>
        // and CR LF.
        const std::string link = "HREF=\"javascript:activeTab(" + std::to_string(n) + ");\">"
                                 + crlfBreaks(cleanTitles[n]) + "</A>\r\n";
        require(page.find(link) != std::string::npos, "every title's text stands in its link");
    }
    return 0;
}
