// The classic page fragment, whole.

#include "page/PageText.h"

#include "page/PageLayout.h"

namespace velliton {

// The page is written straight in its normalised form: cleaning each value
// as it is inserted yields the same bytes as splitting the assembled text
// into lines and joining them again, without holding a list of lines or a
// second copy of the page. The page is measured first so it is allocated
// once; the panels' literals, which take most of a large page, are
// estimated from their HTML rather than escaped twice (the string grows in
// the rare case of content made mostly of escaped bytes).
std::size_t PageTextSize(const TabStyle &nonSelected, const TabStyle &selected,
                         const std::vector<std::string> &titles, const PanelContents &contents)
{
    detail::CleanSizeSink measure;
    detail::writePage(measure, nonSelected, selected, titles, contents);
    return measure.size();
}

std::string BuildPageText(const TabStyle &nonSelected, const TabStyle &selected,
                          const std::vector<std::string> &titles, const PanelContents &contents)
{
    std::size_t estimate = PageTextSize(nonSelected, selected, titles, {});
    for (const auto &content : contents)
        if (content)
            estimate += content->html.size() + content->html.size() / 3;
    std::string page;
    page.reserve(estimate);
    detail::CleanSink sink(page);
    detail::writePage(sink, nonSelected, selected, titles, contents);
    return page;
}

}  // namespace velliton
