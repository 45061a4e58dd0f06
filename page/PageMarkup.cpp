// The choice between the classic and the accessible page, and the page it makes.

#include "page/PageMarkup.h"

#include <string_view>

#include "page/AccessiblePage.h"
#include "page/PageText.h"
#include "platform/AsciiCase.h"

namespace velliton {
namespace {

// Whether text holds "</style" in any case once its NULs are dropped. '<'
// stands only at the start of "</style", so a mismatch starts the match over
// at the character that broke it.
bool holdsStyleEnd(std::string_view text)
{
    static constexpr std::string_view kEnd = "</style";
    std::size_t matched = 0;
    for (const char c : text) {
        if (c == '\0')
            continue;
        const char lower = LowerAscii(c);
        if (lower == kEnd[matched]) {
            if (++matched == kEnd.size())
                return true;
        } else {
            matched = lower == kEnd[0] ? 1 : 0;
        }
    }
    return false;
}

}  // namespace

std::string BuildPageInMarkup(PageMarkup markup, const TabStyle &nonSelected, const TabStyle &selected,
                              const std::vector<std::string> &titles, const AccessibleOptions &options,
                              const PanelContents &contents)
{
    return markup == PageMarkup::Accessible ? BuildAccessiblePageText(nonSelected, selected, titles, options, contents)
                                            : BuildPageText(nonSelected, selected, titles, contents);
}

StyleEndingValue ValueEndingStylesheet(PageMarkup markup, const TabStyle &style)
{
    if (markup == PageMarkup::Classic && holdsStyleEnd(style.FontName))
        return StyleEndingValue::FontName;
    if (holdsStyleEnd(style.FontSizeText))
        return StyleEndingValue::FontSizeText;
    return StyleEndingValue::None;
}

std::size_t PageSizeInMarkup(PageMarkup markup, const TabStyle &nonSelected, const TabStyle &selected,
                             const std::vector<std::string> &titles, const AccessibleOptions &options,
                             const PanelContents &contents)
{
    return markup == PageMarkup::Accessible ? AccessiblePageTextSize(nonSelected, selected, titles, options, contents)
                                            : PageTextSize(nonSelected, selected, titles, contents);
}

}  // namespace velliton
