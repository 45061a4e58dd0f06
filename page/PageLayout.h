#pragma once

// The classic page's fixed text, block by block as it stands in the page,
// with ${holes} for the values (page/TextTemplate.h), each block followed by
// the function that fills it; internal to page/, its tests and fuzz targets.
// The functions run against any sink, so the same code can insert values as
// they stand, insert them cleaned for the page file, or only measure the
// result.

#include <string>
#include <string_view>
#include <vector>

#include "page/LineRules.h"
#include "page/PanelContents.h"
#include "page/TabStyle.h"
#include "page/TextTemplate.h"

namespace velliton {

// The empty content area that the script fills; it carries no line break.
inline constexpr std::string_view kContentAreaLine =
    R"(<SPAN ID="tabsSpan" NAME="tabsSpan" CLASS="tabs"></SPAN>)";

}  // namespace velliton

namespace velliton::detail {

// One tab state's rules: its cells, then its links. No line break after
// the last "}".
inline constexpr TextTemplate kRuleSet{R"(
TD.${class} {
  background-color : ${background};
  font-family      : "${fontName}";
  font-size        : ${fontSize}px;
  cursor           : hand;
  text-align       : center;
  color            : ${foreground};
}
A.${class} {
${fontAttributes}
  color           : ${foreground};
})", {"class", "background", "fontName", "fontSize", "foreground", "fontAttributes"}};

template <typename Sink>
void writeRuleSet(Sink &out, std::string_view className, const TabStyle &style)
{
    kRuleSet.write(out, className, ColorToHtml(style.BackgroundColor), UserValue{style.FontName},
                   UserValue{style.FontSizeText}, ColorToHtml(style.FontColor),
                   FontAttributesCss(style.Bold, style.Underline, style.Italic));
}

// The stylesheet, without a break after "</STYLE>".
inline constexpr TextTemplate kStyleBlock{R"(
<STYLE TYPE="text/css">
<!--
${nonSelected}

${selected}

SPAN.tabs {
  border-style : solid;
  border-width : 1px;
  border-color : black;
  width        : 100%;
}
-->
</STYLE>)", {"nonSelected", "selected"}};

template <typename Sink>
void writeStyleBlock(Sink &out, const TabStyle &nonSelected, const TabStyle &selected)
{
    kStyleBlock.write(
        out, [&](Sink &rules) { writeRuleSet(rules, "nonSelected", nonSelected); },
        [&](Sink &rules) { writeRuleSet(rules, "selected", selected); });
}

// The script that switches tabs. ${unselectEach} and ${selectEach} are whole
// lines, a block for each tab, so the break after each is an empty line.
inline constexpr TextTemplate kScriptBlock{R"(
<SCRIPT LANGUAGE="JavaScript" TYPE="text/javascript">
<!--
var activeTabIndex;
var tabsContents;

function activeTab(tabIndex) {
${unselectEach}
${selectEach}
  activeTabIndex = tabIndex;
  tabsSpan.innerHTML = tabsContents;
}  // activeTab
//-->
</SCRIPT>
)", {"unselectEach", "selectEach"}};

inline constexpr TextTemplate kUnselectTab{R"(
  tdTabs${n}.className = 'nonSelected';
  aTabs${n}.className  = 'nonSelected';
)", {"n"}};

// ${contents} is the tab's string literal, quotes included.
inline constexpr TextTemplate kSelectTab{R"(
  if ( tabIndex == ${n} ) {
    tdTabs${n}.className = 'selected';
    aTabs${n}.className  = 'selected';
    tabsContents = ${contents};
  }  // if
)", {"n", "contents"}};

inline constexpr TextTemplate kPlaceholderLiteral{R"('${sentence}')", {"sentence"}};

template <typename Sink>
void writeScript(Sink &out, const std::vector<std::string> &titles, const PanelContents &contents = {})
{
    const std::size_t count = titles.size();
    const auto unselectEach = [&](Sink &lines) {
        for (std::size_t i = 0; i < count; ++i)
            kUnselectTab.write(lines, TabNumber(i).text());
    };
    const auto selectEach = [&](Sink &lines) {
        for (std::size_t i = 0; i < count; ++i) {
            const TabNumber n(i);
            kSelectTab.write(lines, n.text(), [&](Sink &literal) {
                if (i < contents.size() && contents[i])
                    literal.value(*contents[i]);
                else
                    kPlaceholderLiteral.write(literal,
                                              [&](Sink &sentence) { kPlaceholderSentence.write(sentence, n.text()); });
            });
        }
    };
    kScriptBlock.write(out, unselectEach, selectEach);
}

// The row of tab cells; ${cells} is whole lines, a block for each tab.
inline constexpr TextTemplate kTabRow{R"(
<TABLE BORDER="0" WIDTH="100%" CELLSPACING="0" CELLPADDING="8">
<TR ID="trTabs">
${cells}</TR>
</TABLE>
)", {"cells"}};

inline constexpr TextTemplate kTabCell{R"(
<TD CLASS="nonSelected" ID="tdTabs${n}" NAME="tdTabs${n}"
    ONCLICK="activeTab(${n});">
  <A CLASS="nonSelected" ID="aTabs${n}" NAME="aTabs${n}"
     HREF="javascript:activeTab(${n});">${title}</A>
</TD>
<TD WIDTH="15">&nbsp;</TD>
)", {"n", "title"}};

template <typename Sink>
void writeTabRow(Sink &out, const std::vector<std::string> &titles)
{
    kTabRow.write(out, [&](Sink &cells) {
        for (std::size_t i = 0; i < titles.size(); ++i) {
            const TabNumber n(i);
            kTabCell.write(cells, n.text(), UserValue{titles[i]});
        }
    });
}

// The page in its final form: every line followed by CR LF. The script and
// the tab row end with their own breaks, so the line after the script is
// empty.
inline constexpr TextTemplate kPage{R"(
${styles}
${script}
${tabRow}${contentArea}
)", {"styles", "script", "tabRow", "contentArea"}};

template <typename Sink>
void writePage(Sink &out, const TabStyle &nonSelected, const TabStyle &selected,
               const std::vector<std::string> &titles, const PanelContents &contents = {})
{
    kPage.write(
        out, [&](Sink &styles) { writeStyleBlock(styles, nonSelected, selected); },
        [&](Sink &script) { writeScript(script, titles, contents); },
        [&](Sink &row) { writeTabRow(row, titles); }, kContentAreaLine);
}

}  // namespace velliton::detail
