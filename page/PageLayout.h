#pragma once

// The page's fixed text, written once and run against different sinks;
// internal to page/, its tests and fuzz targets. A sink takes fixed pieces
// through put() and user values through value(), so the same code can insert
// values as they stand, insert them cleaned for the page file, or only
// measure the result.

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "page/PanelContents.h"
#include "page/TabStyle.h"

namespace velliton {

// The empty content area that the script fills; it carries no line break.
inline constexpr std::string_view kContentAreaLine =
    R"(<SPAN ID="tabsSpan" NAME="tabsSpan" CLASS="tabs"></SPAN>)";

}  // namespace velliton

namespace velliton::detail {

// Appends values exactly as they stand.
class VerbatimSink {
public:
    explicit VerbatimSink(std::string &out) : m_out(out) {}
    void put(std::string_view text) { m_out.append(text); }
    void value(std::string_view text) { m_out.append(text); }

private:
    std::string &m_out;
};

// Walks a value the way the page file's line rules would see it inside the
// page: NUL characters dropped, and CR LF, a lone CR or a lone LF each turned
// into one CR LF. The text around a value never starts with LF or ends with
// CR, so doing this per value gives the same bytes as doing it on the page.
template <typename Emit>
void forEachCleanRun(std::string_view text, Emit emit)
{
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\0' && c != '\r' && c != '\n')
            continue;
        emit(text.substr(runStart, i - runStart));
        if (c == '\r') {
            // NULs are dropped before the breaks are read, so "CR NUL LF" is one break.
            std::size_t next = i + 1;
            while (next < text.size() && text[next] == '\0')
                ++next;
            if (next < text.size() && text[next] == '\n')
                i = next;
        }
        if (c != '\0')
            emit(std::string_view("\r\n", 2));
        runStart = i + 1;
    }
    emit(text.substr(runStart));
}

class CleanSink {
public:
    explicit CleanSink(std::string &out) : m_out(out) {}
    void put(std::string_view text) { m_out.append(text); }
    void value(std::string_view text)
    {
        forEachCleanRun(text, [this](std::string_view run) { m_out.append(run); });
    }

private:
    std::string &m_out;
};

// Counts the bytes a CleanSink would append, so the page is allocated once.
class CleanSizeSink {
public:
    void put(std::string_view text) { m_size += text.size(); }
    void value(std::string_view text)
    {
        forEachCleanRun(text, [this](std::string_view run) { m_size += run.size(); });
    }
    std::size_t size() const { return m_size; }

private:
    std::size_t m_size = 0;
};

// A tab's number in decimal, digits only.
class TabNumber {
public:
    explicit TabNumber(std::size_t n)
    {
        m_length = static_cast<std::size_t>(std::to_chars(m_digits, m_digits + sizeof m_digits, n).ptr - m_digits);
    }
    std::string_view text() const { return {m_digits, m_length}; }

private:
    char m_digits[24];
    std::size_t m_length;
};

template <typename Sink>
void writeRuleSet(Sink &out, std::string_view className, const TabStyle &style)
{
    const std::string background = ColorToHtml(style.BackgroundColor);
    const std::string foreground = ColorToHtml(style.FontColor);
    out.put("TD.");
    out.put(className);
    out.put(" {\r\n"
            "  background-color : ");
    out.put(background);
    out.put(";\r\n"
            "  font-family      : \"");
    out.value(style.FontName);
    out.put("\";\r\n"
            "  font-size        : ");
    out.value(style.FontSizeText);
    out.put("px;\r\n"
            "  cursor           : hand;\r\n"
            "  text-align       : center;\r\n"
            "  color            : ");
    out.put(foreground);
    out.put(";\r\n"
            "}\r\n"
            "A.");
    out.put(className);
    out.put(" {\r\n");
    out.put(FontAttributesCss(style.Bold, style.Underline, style.Italic));
    out.put("\r\n"
            "  color           : ");
    out.put(foreground);
    out.put(";\r\n"
            "}");
}

// The stylesheet, without a break after "</STYLE>".
template <typename Sink>
void writeStyleBlock(Sink &out, const TabStyle &nonSelected, const TabStyle &selected)
{
    out.put("<STYLE TYPE=\"text/css\">\r\n"
            "<!--\r\n");
    writeRuleSet(out, "nonSelected", nonSelected);
    out.put("\r\n\r\n");
    writeRuleSet(out, "selected", selected);
    out.put("\r\n"
            "\r\n"
            "SPAN.tabs {\r\n"
            "  border-style : solid;\r\n"
            "  border-width : 1px;\r\n"
            "  border-color : black;\r\n"
            "  width        : 100%;\r\n"
            "}\r\n"
            "-->\r\n"
            "</STYLE>");
}

template <typename Sink>
void writeScript(Sink &out, const std::vector<std::string> &titles, const PanelContents &contents = {})
{
    const std::size_t count = titles.size();
    out.put("<SCRIPT LANGUAGE=\"JavaScript\" TYPE=\"text/javascript\">\r\n"
            "<!--\r\n"
            "var activeTabIndex;\r\n"
            "var tabsContents;\r\n"
            "\r\n"
            "function activeTab(tabIndex) {\r\n");
    for (std::size_t i = 0; i < count; ++i) {
        const TabNumber n(i);
        out.put("  tdTabs");
        out.put(n.text());
        out.put(".className = 'nonSelected';\r\n"
                "  aTabs");
        out.put(n.text());
        out.put(".className  = 'nonSelected';\r\n");
    }
    out.put("\r\n");
    for (std::size_t i = 0; i < count; ++i) {
        const TabNumber n(i);
        out.put("  if ( tabIndex == ");
        out.put(n.text());
        out.put(" ) {\r\n"
                "    tdTabs");
        out.put(n.text());
        out.put(".className = 'selected';\r\n"
                "    aTabs");
        out.put(n.text());
        out.put(".className  = 'selected';\r\n"
                "    tabsContents = ");
        if (i < contents.size() && contents[i]) {
            out.value(*contents[i]);
        } else {
            out.put("'Enter your text to this Tab (");
            out.put(n.text());
            out.put(")'");
        }
        out.put(";\r\n"
                "  }  // if\r\n");
    }
    out.put("\r\n"
            "  activeTabIndex = tabIndex;\r\n"
            "  tabsSpan.innerHTML = tabsContents;\r\n"
            "}  // activeTab\r\n"
            "//-->\r\n"
            "</SCRIPT>\r\n");
}

template <typename Sink>
void writeTabRow(Sink &out, const std::vector<std::string> &titles)
{
    const std::size_t count = titles.size();
    out.put("<TABLE BORDER=\"0\" WIDTH=\"100%\" CELLSPACING=\"0\" CELLPADDING=\"8\">\r\n"
            "<TR ID=\"trTabs\">\r\n");
    for (std::size_t i = 0; i < count; ++i) {
        const TabNumber n(i);
        out.put("<TD CLASS=\"nonSelected\" ID=\"tdTabs");
        out.put(n.text());
        out.put("\" NAME=\"tdTabs");
        out.put(n.text());
        out.put("\"\r\n"
                "    ONCLICK=\"activeTab(");
        out.put(n.text());
        out.put(");\">\r\n"
                "  <A CLASS=\"nonSelected\" ID=\"aTabs");
        out.put(n.text());
        out.put("\" NAME=\"aTabs");
        out.put(n.text());
        out.put("\"\r\n"
                "     HREF=\"javascript:activeTab(");
        out.put(n.text());
        out.put(");\">");
        out.value(titles[i]);
        out.put("</A>\r\n"
                "</TD>\r\n"
                "<TD WIDTH=\"15\">&nbsp;</TD>\r\n");
    }
    out.put("</TR>\r\n"
            "</TABLE>\r\n");
}

// The page in its final form: every line followed by CR LF.
template <typename Sink>
void writePage(Sink &out, const TabStyle &nonSelected, const TabStyle &selected,
               const std::vector<std::string> &titles, const PanelContents &contents = {})
{
    writeStyleBlock(out, nonSelected, selected);
    out.put("\r\n");
    writeScript(out, titles, contents);
    out.put("\r\n");
    writeTabRow(out, titles);
    out.put(kContentAreaLine);
    out.put("\r\n");
}

}  // namespace velliton::detail
