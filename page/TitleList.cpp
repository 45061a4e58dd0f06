// The tab titles read from the titles box's text or a titles file.

#include "page/TitleList.h"

#include <algorithm>

#include "page/LineRules.h"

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

std::vector<std::string> TitleListFromFile(std::string_view bytes) { return TitleList(FileBreaksToLf(bytes)); }

}  // namespace velliton
