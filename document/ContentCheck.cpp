// The accessible page's panels checked by writing them and reading them back.

#include "document/ContentCheck.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "page/AccessiblePage.h"
#include "page/TextTemplate.h"
#include "reader/PageReader.h"

namespace velliton {
namespace {

std::string tabNamed(std::size_t n, const std::vector<std::string> &titles)
{
    return "tab " + std::to_string(n + 1) + " (" + (n < titles.size() ? titles[n] : std::string()) + ")";
}

// The panel's text as the page holds it: the content, or the placeholder of
// its tab (a script expression is the classic page's alone); with the page's
// own line ends, which the page writes whatever the content's are.
std::string asWritten(const std::optional<PanelContent> &content, std::size_t n)
{
    if (!content || content->scriptExpression)
        return PlaceholderText(n);
    std::string text;
    detail::CleanSink sink(text);
    sink.value(content->html);
    return text;
}

const std::optional<PanelContent> &contentOf(const PanelContents &contents, std::size_t n)
{
    static const std::optional<PanelContent> kNone;
    return n < contents.size() ? contents[n] : kNone;
}

constexpr char kMend[] =
    "; close every element it opens (a DIV, a comment, a SCRIPT, a TEXTAREA, a TEMPLATE) and end none it did not "
    "open, or write its \"<\" as \"&lt;\" where it is text";

std::string brokenStructure(std::size_t n, const std::vector<std::string> &titles, const std::string &why)
{
    return tabNamed(n, titles) + ": its content would break the accessible page's structure (" + why + ")" + kMend;
}

// The first panel whose content, alone in a page of one tab, does not read
// back as given; none when each one does.
std::optional<std::size_t> firstFailingAlone(const PageValues &values)
{
    const std::vector<std::string> one{"Tab"};
    for (std::size_t n = 0; n < values.titles.size() && n < values.contents.size(); ++n) {
        if (!values.contents[n])
            continue;
        const PanelContents alone{values.contents[n]};
        const PageReadResult read = ReadPageText(
            BuildAccessiblePageText(values.nonSelected, values.selected, one, values.options, alone));
        if (!read.page || asWritten(contentOf(read.page->contents, 0), 0) != asWritten(alone[0], 0))
            return n;
    }
    return std::nullopt;
}

}  // namespace

std::string AccessibleContentError(const PageValues &values)
{
    if (values.markup != PageMarkup::Accessible)
        return {};
    bool anyContent = false;
    for (std::size_t n = 0; n < values.titles.size() && n < values.contents.size(); ++n)
        anyContent = anyContent || values.contents[n].has_value();
    if (!anyContent)
        return {};

    // A page too large to read is refused by the check of its size, before
    // it is made.
    if (!DocumentSizeError(AccessiblePageTextSize(values.nonSelected, values.selected, values.titles, values.options,
                                                  values.contents))
             .empty())
        return {};
    const PageReadResult read = ReadPageText(BuildAccessiblePageText(values.nonSelected, values.selected,
                                                                     values.titles, values.options, values.contents));
    if (!read.page) {
        const std::string why = "read back, the page is refused: " + read.error;
        if (const std::optional<std::size_t> n = firstFailingAlone(values))
            return brokenStructure(*n, values.titles, why);
        // No content fails alone. Titles that break the page without any
        // content are not the contents' to tell; otherwise contents together
        // do, and the reader's reason says where.
        if (!ReadPageText(BuildAccessiblePageText(values.nonSelected, values.selected, values.titles, values.options))
                 .page)
            return {};
        return "the panels' contents would break the accessible page's structure (" + why + ")" + kMend;
    }
    const ReadPage &page = *read.page;
    for (std::size_t n = 0; n < values.titles.size(); ++n)
        if (asWritten(contentOf(page.contents, n), n) != asWritten(contentOf(values.contents, n), n))
            return brokenStructure(n, values.titles, "read back, the panel ends elsewhere");

    // The ids the page gives its panels and the script its tabs, each with
    // its tab.
    const std::vector<std::string> panelIds = PanelIds(values.titles, values.options.idPrefix);
    std::unordered_map<std::string, std::pair<std::size_t, bool>> taken;
    taken.reserve(2 * panelIds.size());
    for (std::size_t n = 0; n < panelIds.size(); ++n) {
        taken.try_emplace(panelIds[n], n, false);
        taken.try_emplace(panelIds[n] + "--tab", n, true);
    }
    for (std::size_t n = 0; n < page.places.contentIds.size(); ++n) {
        for (const std::string &id : page.places.contentIds[n]) {
            const auto owner = taken.find(id);
            if (owner == taken.end())
                continue;
            const auto [tab, isTab] = owner->second;
            return tabNamed(n, values.titles) + ": an element in its content has the id \"" + id + "\", which is " +
                   (isTab ? "the id the page's script gives the tab of " : "the id of the panel of ") +
                   (tab == n ? "this tab" : tabNamed(tab, values.titles)) +
                   "; give the element an id of its own";
        }
    }
    return {};
}

}  // namespace velliton
