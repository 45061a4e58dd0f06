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
#include "page/ScriptLiteral.h"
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
})", holes<"class", "background", "fontName", "fontSize", "foreground", "fontAttributes">};

template <typename Sink>
void writeRuleSet(Sink &out, std::string_view className, const TabStyle &style)
{
    kRuleSet.write(out, fill<"class">(className), fill<"background">(ColorToHtml(style.BackgroundColor)),
                   fill<"fontName">(UserValue{style.FontName}), fill<"fontSize">(UserValue{style.FontSizeText}),
                   fill<"foreground">(ColorToHtml(style.FontColor)),
                   fill<"fontAttributes">(FontAttributesCss(style.Bold, style.Underline, style.Italic)));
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
</STYLE>)", holes<"nonSelected", "selected">};

template <typename Sink>
void writeStyleBlock(Sink &out, const TabStyle &nonSelected, const TabStyle &selected)
{
    const auto nonSelectedRules = [&](Sink &rules) { writeRuleSet(rules, "nonSelected", nonSelected); };
    const auto selectedRules = [&](Sink &rules) { writeRuleSet(rules, "selected", selected); };
    kStyleBlock.write(out, fill<"nonSelected">(nonSelectedRules), fill<"selected">(selectedRules));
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
)", holes<"unselectEach", "selectEach">};

inline constexpr TextTemplate kUnselectTab{R"(
  tdTabs${n}.className = 'nonSelected';
  aTabs${n}.className  = 'nonSelected';
)", holes<"n">};

// ${contents} is the tab's text: its HTML as a string literal, quotes
// included, or the script expression the author wrote there.
inline constexpr TextTemplate kSelectTab{R"(
  if ( tabIndex == ${n} ) {
    tdTabs${n}.className = 'selected';
    aTabs${n}.className  = 'selected';
    tabsContents = ${contents};
  }  // if
)", holes<"n", "contents">};

inline constexpr TextTemplate kPlaceholderLiteral{R"('${sentence}')", holes<"sentence">};

template <typename Sink>
void writeScript(Sink &out, const std::vector<std::string> &titles, const PanelContents &contents = {})
{
    const std::size_t count = titles.size();
    const auto unselectEach = [&](Sink &lines) {
        for (std::size_t i = 0; i < count; ++i)
            kUnselectTab.write(lines, fill<"n">(TabNumber(i).text()));
    };
    const auto selectEach = [&](Sink &lines) {
        for (std::size_t i = 0; i < count; ++i) {
            const TabNumber n(i);
            const auto sentence = [&](Sink &text) { kPlaceholderSentence.write(text, fill<"n">(n.text())); };
            const auto literal = [&](Sink &script) {
                if (i < contents.size() && contents[i] && contents[i]->scriptExpression)
                    script.put(contents[i]->html);
                else if (i < contents.size() && contents[i])
                    writeScriptLiteral(script, contents[i]->html);
                else
                    kPlaceholderLiteral.write(script, fill<"sentence">(sentence));
            };
            kSelectTab.write(lines, fill<"n">(n.text()), fill<"contents">(literal));
        }
    };
    kScriptBlock.write(out, fill<"unselectEach">(unselectEach), fill<"selectEach">(selectEach));
}

// The row of tab cells; ${cells} is whole lines, a block for each tab.
inline constexpr TextTemplate kTabRow{R"(
<TABLE BORDER="0" WIDTH="100%" CELLSPACING="0" CELLPADDING="8">
<TR ID="trTabs">
${cells}</TR>
</TABLE>
)", holes<"cells">};

inline constexpr TextTemplate kTabCell{R"(
<TD CLASS="nonSelected" ID="tdTabs${n}" NAME="tdTabs${n}"
    ONCLICK="activeTab(${n});">
  <A CLASS="nonSelected" ID="aTabs${n}" NAME="aTabs${n}"
     HREF="javascript:activeTab(${n});">${title}</A>
</TD>
<TD WIDTH="15">&nbsp;</TD>
)", holes<"n", "title">};

template <typename Sink>
void writeTabRow(Sink &out, const std::vector<std::string> &titles)
{
    const auto cells = [&](Sink &row) {
        for (std::size_t i = 0; i < titles.size(); ++i)
            kTabCell.write(row, fill<"n">(TabNumber(i).text()), fill<"title">(UserValue{titles[i]}));
    };
    kTabRow.write(out, fill<"cells">(cells));
}

// The page in its final form: every line followed by CR LF. The script and
// the tab row end with their own breaks, so the line after the script is
// empty.
inline constexpr TextTemplate kPage{R"(
${styles}
${script}
${tabRow}${contentArea}
)", holes<"styles", "script", "tabRow", "contentArea">};

template <typename Sink>
void writePage(Sink &out, const TabStyle &nonSelected, const TabStyle &selected,
               const std::vector<std::string> &titles, const PanelContents &contents = {})
{
    const auto styles = [&](Sink &block) { writeStyleBlock(block, nonSelected, selected); };
    const auto script = [&](Sink &block) { writeScript(block, titles, contents); };
    const auto tabRow = [&](Sink &block) { writeTabRow(block, titles); };
    kPage.write(out, fill<"styles">(styles), fill<"script">(script), fill<"tabRow">(tabRow),
                fill<"contentArea">(kContentAreaLine));
}

}  // namespace velliton::detail
