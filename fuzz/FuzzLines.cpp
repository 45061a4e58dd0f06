// The page's cleaning of one value against the line rules' independent
// reading: a value placed between fixed text is cleaned as the page file's
// lines would have it once its NULs are dropped.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "page/PageLayout.h"
#include "tests/support/LineRulesOracle.h"

namespace {

using velliton::fuzz::require;

std::string withoutNuls(std::string_view text)
{
    std::string kept;
    for (char c : text)
        if (c != '\0')
            kept += c;
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view value(reinterpret_cast<const char *>(data), size);

    // Fixed text as the page has it around a value: never starting with LF
    // nor ending with CR.
    std::string cleaned = "<";
    velliton::detail::CleanSink sink(cleaned);
    sink.value(value);
    sink.put(">");

    velliton::detail::CleanSizeSink measure;
    measure.put("<");
    measure.value(value);
    measure.put(">");
    require(measure.size() == cleaned.size(), "the measured size is the cleaned size");

    const std::string expected = velliton::oracle::NormalizeLines("<" + withoutNuls(value) + ">");
    require(cleaned + "\r\n" == expected, "the cleaning follows the line rules once NULs are dropped");
    return 0;
}
