// Writes the accessible page from its templates: the style element, the tab
// row with a title and a panel for each tab, and the script element, whose
// code is page/AccessibleScript.js; and the policy that allows those elements.
#include "page/AccessiblePage.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "page/FontFamilies.h"
#include "page/Sha256.h"
#include "page/TextTemplate.h"
#include "platform/AsciiCase.h"

// Made at build time from page/AccessibleScript.js.
#include "AccessibleScript.js.h"

namespace velliton {
namespace {

using detail::fill;
using detail::holes;
using detail::UserValue;

// The declarations that carry one tab state's look.
inline constexpr detail::TextTemplate kLook{R"css(
  background-color: ${background};
  font-family     : ${fontName};
  font-size       : ${fontSize}px;
  color           : ${foreground};
${fontAttributes}
)css", holes<"background", "fontName", "fontSize", "foreground", "fontAttributes">};

// The family as the text of a CSS string: '\', '"', '<', CR and LF as hex
// escapes, so no name can close the string, end the style element or break
// the line; each escape is closed by a blank, so a hex digit after it is not
// read into it. The rest goes to the sink as the user's text (NULs dropped).
template <typename Sink>
void writeFamily(Sink &out, std::string_view family)
{
    std::size_t run = 0;
    for (std::size_t i = 0; i < family.size(); ++i) {
        std::string_view escape;
        switch (family[i]) {
        case '\\':
            escape = "\\5C ";
            break;
        case '"':
            escape = "\\22 ";
            break;
        case '<':
            escape = "\\3C ";
            break;
        case '\r':
            escape = "\\D ";
            break;
        case '\n':
            escape = "\\A ";
            break;
        default:
            continue;
        }
        out.value(family.substr(run, i - run));
        out.put(escape);
        run = i + 1;
    }
    out.value(family.substr(run));
}

// The font name in quotes, written whole; or, where it is a list or a
// generic keyword, each family by itself, the keywords without quotes.
template <typename Sink>
void writeFamilies(Sink &out, std::string_view fontName)
{
    const auto quoted = [&out](std::string_view name) {
        out.put("\"");
        writeFamily(out, name);
        out.put("\"");
    };
    const std::optional<std::vector<FontFamily>> families = WebFamilies(fontName);
    if (!families) {
        quoted(fontName);
        return;
    }
    for (std::size_t i = 0; i < families->size(); ++i) {
        const FontFamily &family = (*families)[i];
        if (i != 0)
            out.put(", ");
        if (family.generic)
            out.value(family.name);
        else
            quoted(family.name);
    }
}

template <typename Sink>
void writeLook(Sink &out, const TabStyle &style)
{
    const auto family = [&](Sink &name) { writeFamilies(name, style.FontName); };
    kLook.write(out, fill<"background">(ColorToHtml(style.BackgroundColor)),
                fill<"fontName">(family), fill<"fontSize">(UserValue{style.FontSizeText}),
                fill<"foreground">(ColorToHtml(style.FontColor)),
                fill<"fontAttributes">(FontAttributesCss(style.Bold, style.Underline, style.Italic)));
}

// The tab row, hidden until the script runs, and the start of the tabs' rule
// set, whose sizes come from the script's measures (--tabs-width and
// --tabs-height: each tab's larger state). One block for each way the row
// can be laid out; ${box} is the fragment's class name.
inline constexpr detail::TextTemplate kWrappingRow{R"css(
.${box} > .tabs-row {
  display         : none;
  flex-wrap       : wrap;
  gap             : 4px 31px;
}
.${box}.tabs-on > .tabs-row {
  display         : flex;
}
.${box} > .tabs-row > .tabs-tab {
  flex            : 1 1 var(--tabs-width, auto);
  overflow-wrap   : anywhere;
)css", holes<"box">};

inline constexpr detail::TextTemplate kScrollingRow{R"css(
.${box} > .tabs-row {
  display         : none;
  overflow-x      : auto;
  gap             : 0 31px;
}
.${box}.tabs-on > .tabs-row {
  display         : flex;
}
.${box} > .tabs-row > .tabs-tab {
  flex            : 1 0 var(--tabs-width, auto);
  white-space     : nowrap;
)css", holes<"box">};

inline constexpr detail::TextTemplate kColumn{R"css(
.${box} > .tabs-row {
  display         : none;
  flex-direction  : column;
  gap             : 4px;
}
.${box}.tabs-on > .tabs-row {
  display         : flex;
}
.${box} > .tabs-row > .tabs-tab {
  min-width       : var(--tabs-width, 0);
  overflow-wrap   : anywhere;
)css", holes<"box">};

// Vertical tabs: the column and the panels share the grid's first row; on a
// narrow viewport the column stands above the panels at their full width.
inline constexpr detail::TextTemplate kColumnBesidePanels{R"css(
.${box}.tabs-on {
  display         : grid;
  grid-template-columns: auto minmax(0, 1fr);
  align-items     : start;
}
.${box}.tabs-on > .tabs-row {
  grid-area       : 1 / 1;
}
.${box}.tabs-on > .tabs-panel {
  grid-area       : 1 / 2;
}
@media (max-width: 479.98px) {
  .${box}.tabs-on {
    display         : block;
  }
  .${box} > .tabs-row > .tabs-tab {
    min-width       : 0;
  }
}
)css", holes<"box">};

// The whole style element. ${row} opens the tabs' rule set and ${column} is
// the vertical layout's rules, or nothing. A hidden panel takes no room:
// "until-found" hides only its content, so its border and padding go too. On
// paper every panel shows under its title, as without the script.
inline constexpr detail::TextTemplate kStyle{R"css(
<style>
${row}  box-sizing      : border-box;
  min-height      : var(--tabs-height, 0);
  padding         : 8px;
  align-content   : center;
  text-align      : center;
  cursor          : pointer;
${nonSelected}}
.${box} > .tabs-row > .tabs-tab[aria-selected="true"],
.${box} > .tabs-title {
${selected}}
.${box} > .tabs-row > .tabs-tab:focus-visible {
  outline         : 2px solid currentColor;
  outline-offset  : -5px;
}
.${box} > .tabs-title {
  display         : inline-block;
  padding         : 8px;
}
.${box}.tabs-on > .tabs-title {
  display         : none;
}
.${box} > .tabs-panel {
  border          : 1px solid black;
  padding         : 8px;
}
.${box} > .tabs-panel[hidden] {
  border          : none;
  padding         : 0;
}
${column}@media print {
  .${box}.tabs-on {
    display         : block;
  }
  .${box}.tabs-on > .tabs-row {
    display         : none;
  }
  .${box}.tabs-on > .tabs-title {
    display         : inline-block;
  }
  .${box} > .tabs-panel[hidden] {
    display         : block;
    content-visibility: visible;
    border          : 1px solid black;
    padding         : 8px;
  }
}
</style>
)css", holes<"row", "nonSelected", "box", "selected", "column">};

template <typename Sink>
void writeStyle(Sink &out, std::string_view box, const TabStyle &nonSelected, const TabStyle &selected,
                const AccessibleOptions &options)
{
    const bool vertical = options.orientation == TabOrientation::Vertical;
    const auto row = [&](Sink &rules) {
        if (vertical)
            kColumn.write(rules, fill<"box">(box));
        else if (options.narrow == NarrowRow::Scroll)
            kScrollingRow.write(rules, fill<"box">(box));
        else
            kWrappingRow.write(rules, fill<"box">(box));
    };
    const auto column = [&](Sink &rules) {
        if (vertical)
            kColumnBesidePanels.write(rules, fill<"box">(box));
    };
    const auto nonSelectedLook = [&](Sink &look) { writeLook(look, nonSelected); };
    const auto selectedLook = [&](Sink &look) { writeLook(look, selected); };
    kStyle.write(out, fill<"row">(row), fill<"nonSelected">(nonSelectedLook), fill<"box">(box),
                 fill<"selected">(selectedLook), fill<"column">(column));
}

// The fragment's class name follows from its whole style block, so two
// fragments with different looks or layouts on one page keep their own
// rules, and equal ones share equal rules. 128 bits of SHA-256: no two
// different blocks can be found that share a name.
std::string fragmentClass(const TabStyle &nonSelected, const TabStyle &selected, const AccessibleOptions &options)
{
    std::string style;
    detail::CleanSink sink(style);
    writeStyle(sink, {}, nonSelected, selected, options);
    return "tabs-" + ToHex(Sha256(style)).substr(0, 32);
}

// The tabs' behaviour, page/AccessibleScript.js, in its element.
inline constexpr detail::TextTemplate kScriptCode{detail::kAccessibleScript};
inline constexpr detail::TextTemplate kScript{R"(
<script>
${code}</script>
)", holes<"code">};

template <typename Sink>
void writeScript(Sink &out)
{
    kScript.write(out, fill<"code">([](Sink &code) { kScriptCode.write(code); }));
}

std::string titleSlug(std::string_view title)
{
    std::string slug = MarkupSlug(title);
    return slug.empty() ? "tab" : slug;
}

}  // namespace

std::string MarkupSlug(std::string_view title)
{
    const auto isAlnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    std::string slug;
    bool gap = false;
    for (std::size_t i = 0; i < title.size(); ++i) {
        const char c = title[i];
        const char next = i + 1 < title.size() ? title[i + 1] : '\0';
        if (c == '<' && (isAlnum(next) || next == '/' || next == '!' || next == '?')) {
            // An unclosed tag holds the rest of the title.
            i = title.find('>', i);
            if (i == std::string_view::npos)
                break;
            continue;
        }
        if (c == '\0')
            continue;
        if (isAlnum(c)) {
            if (gap && !slug.empty())
                slug += '-';
            gap = false;
            slug += LowerAscii(c);
            continue;
        }
        gap = true;
        if (c == '&') {
            std::size_t end = i + 1 + (next == '#' ? 1 : 0);
            while (end < title.size() && isAlnum(title[end]))
                ++end;
            if (end < title.size() && title[end] == ';' && end > i + 1)
                i = end;
        }
    }
    return slug;
}

namespace {

std::string_view historyAttribute(TabHistory history)
{
    switch (history) {
    case TabHistory::Push:
        return " data-history=\"push\"";
    case TabHistory::None:
        return " data-history=\"none\"";
    case TabHistory::Replace:
        break;
    }
    return {};
}

// The fragment: the style element, then a box of the fragment's class that
// holds the tab row, a title and a panel for each tab, and the script.
// ${history} is the data-history attribute, or nothing for the default.
inline constexpr detail::TextTemplate kFragment{R"(
${style}<div class="${box}"${history}>
<div class="tabs-row" role="tablist" aria-label="Tabs"${orientation}>
${tabs}</div>
${panels}${script}</div>
)", holes<"style", "box", "history", "orientation", "tabs", "panels", "script">};

// The first tab is the selected one and the only one in the Tab order.
inline constexpr detail::TextTemplate kTab{R"(
<div class="tabs-tab" role="tab" aria-selected="${selected}" tabindex="${tabindex}">${title}</div>
)", holes<"selected", "tabindex", "title">};

// ${content} is the panel's HTML from the contents, byte for byte, or the
// placeholder.
inline constexpr detail::TextTemplate kPanel{R"(
<div class="tabs-title">${title}</div>
<div class="tabs-panel" id="${id}" role="tabpanel" tabindex="0">
${content}
</div>
)", holes<"title", "id", "content">};

template <typename Sink>
void writeAccessiblePage(Sink &out, std::string_view box, const TabStyle &nonSelected, const TabStyle &selected,
                         const std::vector<std::string> &titles, const std::vector<std::string> &ids,
                         const AccessibleOptions &options, const PanelContents &contents)
{
    const auto tabs = [&](Sink &row) {
        for (std::size_t i = 0; i < titles.size(); ++i)
            kTab.write(row, fill<"selected">(i == 0 ? "true" : "false"), fill<"tabindex">(i == 0 ? "0" : "-1"),
                       fill<"title">(UserValue{titles[i]}));
    };
    const auto panels = [&](Sink &area) {
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const auto content = [&](Sink &panel) {
                // A script expression is the classic page's alone.
                if (i < contents.size() && contents[i] && !contents[i]->scriptExpression)
                    panel.put(contents[i]->html);
                else
                    kPlaceholderSentence.write(panel, fill<"n">(detail::TabNumber(i).text()));
            };
            kPanel.write(area, fill<"title">(UserValue{titles[i]}), fill<"id">(ids[i]), fill<"content">(content));
        }
    };
    const auto style = [&](Sink &element) { writeStyle(element, box, nonSelected, selected, options); };
    const auto script = [](Sink &element) { writeScript(element); };
    kFragment.write(out, fill<"style">(style), fill<"box">(box), fill<"history">(historyAttribute(options.history)),
                    fill<"orientation">(options.orientation == TabOrientation::Vertical
                                            ? " aria-orientation=\"vertical\""
                                            : ""),
                    fill<"tabs">(tabs), fill<"panels">(panels), fill<"script">(script));
}

// What a browser hashes for a policy: the element's text between its tags,
// with each CR LF read as LF.
std::string elementText(const std::string &element)
{
    const std::size_t start = element.find('>') + 1;
    const std::size_t end = element.rfind("</");
    std::string text;
    for (std::size_t i = start; i < end; ++i)
        if (!(element[i] == '\r' && i + 1 < end && element[i + 1] == '\n'))
            text += element[i];
    return text;
}

}  // namespace

bool IsIdPrefix(std::string_view prefix)
{
    for (const char c : prefix)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

std::vector<std::string> PanelIds(const std::vector<std::string> &titles, std::string_view prefix)
{
    std::string kept;
    for (const char c : prefix)
        if (IsIdPrefix(std::string_view(&c, 1)))
            kept += c;
    std::unordered_set<std::string> used;
    used.reserve(titles.size());
    // The next suffix to try for each base met before: many equal titles, or
    // many titles with no letter or digit (all "tab"), then cost one look
    // each instead of one per earlier title. A suffix skipped because another
    // title's slug took it ("News 2") stays taken, so the ids are the same as
    // trying -2, -3, ... from the start.
    std::unordered_map<std::string, std::size_t> nextSuffix;
    std::vector<std::string> ids;
    ids.reserve(titles.size());
    for (const std::string &title : titles) {
        std::string base = kept + titleSlug(title);
        if (used.insert(base).second) {
            ids.push_back(std::move(base));
            continue;
        }
        std::size_t &k = nextSuffix.try_emplace(base, 2).first->second;
        std::string id;
        do
            id = base + "-" + std::to_string(k++);
        while (!used.insert(id).second);
        ids.push_back(std::move(id));
    }
    return ids;
}

namespace {

// The size of the page with this class and these ids, measured without writing it.
std::size_t measuredSize(std::string_view box, const TabStyle &nonSelected, const TabStyle &selected,
                         const std::vector<std::string> &titles, const std::vector<std::string> &ids,
                         const AccessibleOptions &options, const PanelContents &contents)
{
    detail::CleanSizeSink measure;
    writeAccessiblePage(measure, box, nonSelected, selected, titles, ids, options, contents);
    return measure.size();
}

}  // namespace

std::size_t AccessiblePageTextSize(const TabStyle &nonSelected, const TabStyle &selected,
                                   const std::vector<std::string> &titles, const AccessibleOptions &options,
                                   const PanelContents &contents)
{
    return measuredSize(fragmentClass(nonSelected, selected, options), nonSelected, selected, titles,
                        PanelIds(titles, options.idPrefix), options, contents);
}

std::string BuildAccessiblePageText(const TabStyle &nonSelected, const TabStyle &selected,
                                    const std::vector<std::string> &titles, const AccessibleOptions &options,
                                    const PanelContents &contents)
{
    const std::string box = fragmentClass(nonSelected, selected, options);
    const std::vector<std::string> ids = PanelIds(titles, options.idPrefix);
    std::string page;
    page.reserve(measuredSize(box, nonSelected, selected, titles, ids, options, contents));
    detail::CleanSink sink(page);
    writeAccessiblePage(sink, box, nonSelected, selected, titles, ids, options, contents);
    return page;
}

std::string AccessiblePagePolicy(const TabStyle &nonSelected, const TabStyle &selected,
                                 const AccessibleOptions &options)
{
    std::string style;
    detail::CleanSink styleSink(style);
    writeStyle(styleSink, fragmentClass(nonSelected, selected, options), nonSelected, selected, options);
    std::string script;
    detail::CleanSink scriptSink(script);
    writeScript(scriptSink);
    return "script-src 'sha256-" + ToBase64(Sha256(elementText(script))) + "'; style-src 'sha256-" +
           ToBase64(Sha256(elementText(style))) + "'";
}

}  // namespace velliton
