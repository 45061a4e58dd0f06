// The page's titles, and the accessible page's panels, checked by writing
// them and reading them back.

#include "document/ContentCheck.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "page/AccessiblePage.h"
#include "page/PageMarkup.h"
#include "page/TextTemplate.h"
#include "platform/ShownBytes.h"
#include "reader/PageReader.h"

namespace velliton {
namespace {

std::string tabNamed(std::size_t n, const std::vector<std::string> &titles)
{
    return "tab " + std::to_string(n + 1) + " (" + escapeControls(n < titles.size() ? titles[n] : std::string()) +
           ")";
}

// A title as the page holds it, with the page's own line ends.
std::string titleAsWritten(const std::string &title)
{
    std::string text;
    detail::CleanSink sink(text);
    sink.value(title);
    return text;
}

// Only a "<" can start a tag: a title without one is text wherever it
// stands, and reads back as written.
bool mayHoldTag(const std::string &title) { return title.find('<') != std::string::npos; }

// The panel's text as the page holds it: the content's HTML, byte for
// byte, or the placeholder of its tab (a script expression is the classic
// page's alone).
std::string asWritten(const std::optional<PanelContent> &content, std::size_t n)
{
    return content && !content->scriptExpression ? content->html : PlaceholderText(n);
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

std::string pageCalled(PageMarkup markup)
{
    return markup == PageMarkup::Accessible ? "the accessible page" : "the classic page";
}

PageWriteRefusal brokenByTitle(std::size_t n, const PageValues &values, const std::string &why)
{
    return {PageWriteRefusal::Part::Title, tabNamed(n, values.titles) + ": its title would break " +
                                               pageCalled(values.markup) + "'s structure (" + why +
                                               "); write its \"<\" as \"&lt;\""};
}

// The page the check reads. The classic page's titles stand apart from its
// script, which holds the contents: it is read without them, so that a text
// taken as written, which reads only as such, is not blamed on a title.
const PanelContents &contentsRead(const PageValues &values, const PanelContents &contents)
{
    static const PanelContents kNone;
    return values.markup == PageMarkup::Accessible ? contents : kNone;
}

PageReadResult readBack(const PageValues &values, const std::vector<std::string> &titles,
                        const PanelContents &contents)
{
    return ReadPageText(BuildPageInMarkup(values.markup, values.nonSelected, values.selected, titles, values.options,
                                          contentsRead(values, contents)));
}

// The first title that may hold a tag and, alone in a page of one tab, does
// not read back as written; none when each one does.
std::optional<std::size_t> firstTitleFailingAlone(const PageValues &values)
{
    for (std::size_t n = 0; n < values.titles.size(); ++n) {
        if (!mayHoldTag(values.titles[n]))
            continue;
        const PageReadResult read = readBack(values, {values.titles[n]}, {});
        if (!read.page || read.page->titles != std::vector<std::string>{titleAsWritten(values.titles[n])})
            return n;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PageWriteRefusal> PageWriteError(const PageValues &values)
{
    const bool accessible = values.markup == PageMarkup::Accessible;
    const bool anyTitleTag = std::any_of(values.titles.begin(), values.titles.end(), mayHoldTag);
    bool anyContent = false;
    for (std::size_t n = 0; accessible && n < values.titles.size() && n < values.contents.size(); ++n)
        anyContent = anyContent || values.contents[n].has_value();
    if (!anyTitleTag && !anyContent)
        return std::nullopt;
    const auto byContent = [](std::string message) {
        return PageWriteRefusal{PageWriteRefusal::Part::Content, std::move(message)};
    };

    // A page too large to read is refused by the check of its size, before
    // it is made.
    if (!DocumentSizeError(PageSizeInMarkup(values.markup, values.nonSelected, values.selected, values.titles,
                                            values.options, contentsRead(values, values.contents)))
             .empty())
        return std::nullopt;
    const PageReadResult read = readBack(values, values.titles, values.contents);
    if (!read.page) {
        const std::string why = "read back, the page is refused: " + read.error;
        if (const std::optional<std::size_t> n = firstTitleFailingAlone(values))
            return brokenByTitle(*n, values, why);
        if (anyContent)
            if (const std::optional<std::size_t> n = firstFailingAlone(values))
                return byContent(brokenStructure(*n, values.titles, why));
        // Nothing fails alone: contents together, where the page reads
        // without them, or else titles together; the reader's reason says
        // where.
        if (anyContent && readBack(values, values.titles, {}).page)
            return byContent("the panels' contents would break the accessible page's structure (" + why + ")" +
                             kMend);
        return PageWriteRefusal{PageWriteRefusal::Part::Title, "the titles would break " + pageCalled(values.markup) +
                                                                   "'s structure (" + why +
                                                                   "); write their \"<\" as \"&lt;\""};
    }
    const ReadPage &page = *read.page;
    for (std::size_t n = 0; n < std::max(values.titles.size(), page.titles.size()); ++n) {
        if (n < values.titles.size() && n < page.titles.size() && page.titles[n] == titleAsWritten(values.titles[n]))
            continue;
        return brokenByTitle(n, values,
                             "read back, its title is " + quoted(n < page.titles.size() ? page.titles[n] : ""));
    }
    if (!anyContent)
        return std::nullopt;

    for (std::size_t n = 0; n < values.titles.size(); ++n)
        if (asWritten(contentOf(page.contents, n), n) != asWritten(contentOf(values.contents, n), n))
            return byContent(brokenStructure(n, values.titles, "read back, the panel ends elsewhere"));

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
            return byContent(tabNamed(n, values.titles) + ": an element in its content has the id \"" + id +
                             "\", which is " +
                             (isTab ? "the id the page's script gives the tab of " : "the id of the panel of ") +
                             (tab == n ? "this tab" : tabNamed(tab, values.titles)) +
                             "; give the element an id of its own");
        }
    }
    return std::nullopt;
}

std::string AccessibleContentError(const PageValues &values)
{
    const std::optional<PageWriteRefusal> refusal = PageWriteError(values);
    return refusal && refusal->part == PageWriteRefusal::Part::Content ? refusal->message : std::string();
}

}  // namespace velliton
