#include "page/PageMarkup.h"

#include "page/AccessiblePage.h"
#include "page/PageText.h"

namespace velliton {

std::string BuildPageInMarkup(PageMarkup markup, const TabStyle &nonSelected, const TabStyle &selected,
                              const std::vector<std::string> &titles, const AccessibleOptions &options,
                              const PanelContents &contents)
{
    return markup == PageMarkup::Accessible ? BuildAccessiblePageText(nonSelected, selected, titles, options, contents)
                                            : BuildPageText(nonSelected, selected, titles, contents);
}

std::size_t PageSizeInMarkup(PageMarkup markup, const TabStyle &nonSelected, const TabStyle &selected,
                             const std::vector<std::string> &titles, const AccessibleOptions &options,
                             const PanelContents &contents)
{
    return markup == PageMarkup::Accessible ? AccessiblePageTextSize(nonSelected, selected, titles, options, contents)
                                            : PageTextSize(nonSelected, selected, titles, contents);
}

}  // namespace velliton
