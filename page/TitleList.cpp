#include "page/TitleList.h"

#include <algorithm>

namespace velliton {

std::vector<std::string> TitleList(std::string_view text)
{
    std::vector<std::string> titles;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        titles.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (titles.back().empty())
        titles.pop_back();
    return titles;
}

std::vector<std::string> TitleListFromFile(std::string_view bytes)
{
    // U+2028 and U+2029 in UTF-8: the box breaks its lines there too.
    static constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";
    static constexpr std::string_view kParagraphSeparator = "\xE2\x80\xA9";
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::string_view rest = bytes.substr(i);
        if (rest.starts_with(kLineSeparator) || rest.starts_with(kParagraphSeparator)) {
            text += '\n';
            i += 2;
        } else if (bytes[i] == '\r') {
            text += '\n';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            text += bytes[i];
        }
    }
    return TitleList(text);
}

}  // namespace velliton
