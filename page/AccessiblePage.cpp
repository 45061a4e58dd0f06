#include "page/AccessiblePage.h"

#include <cstdint>

#include "page/PageText.h"
#include "page/PageLayout.h"

namespace velliton {
namespace {

// Feeds the bytes a CleanSink would append into a 32-bit FNV-1a hash.
class HashSink {
public:
    void put(std::string_view text)
    {
        for (const char c : text) {
            m_hash ^= static_cast<unsigned char>(c);
            m_hash *= 16777619u;
        }
    }
    void value(std::string_view text)
    {
        detail::forEachCleanRun(text, [this](std::string_view run) { put(run); });
    }
    std::uint32_t hash() const { return m_hash; }

private:
    std::uint32_t m_hash = 2166136261u;
};

// The declarations that carry one tab state's look.
template <typename Sink>
void writeLook(Sink &out, const TabStyle &style)
{
    out.put("  background-color: ");
    out.put(ColorToHtml(style.BackgroundColor));
    out.put(";\r\n"
            "  font-family     : \"");
    out.value(style.FontName);
    out.put("\";\r\n"
            "  font-size       : ");
    out.value(style.FontSizeText);
    out.put("px;\r\n"
            "  color           : ");
    out.put(ColorToHtml(style.FontColor));
    out.put(";\r\n");
    out.put(FontAttributesCss(style.Bold, style.Underline, style.Italic));
    out.put("\r\n");
}

// The fragment's class name follows from its looks, so two fragments with
// different styles on one page keep their own rules, and equal styles share
// equal rules.
std::string fragmentClass(const TabStyle &nonSelected, const TabStyle &selected)
{
    HashSink hash;
    writeLook(hash, nonSelected);
    writeLook(hash, selected);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name = "tabs-";
    for (int shift = 28; shift >= 0; shift -= 4)
        name += kHex[(hash.hash() >> shift) & 0xF];
    return name;
}

template <typename Sink>
void writeStyle(Sink &out, std::string_view box, const TabStyle &nonSelected, const TabStyle &selected)
{
    const auto rule = [&](std::string_view selector) {
        out.put(".");
        out.put(box);
        out.put(selector);
    };
    out.put("<style>\r\n");
    rule(" > .tabs-row {\r\n"
         "  display         : none;\r\n"
         "  width           : 100%;\r\n"
         "  border-spacing  : 0;\r\n"
         "}\r\n");
    rule(".tabs-on > .tabs-row {\r\n"
         "  display         : table;\r\n"
         "}\r\n");
    rule(" > .tabs-row > .tabs-tab {\r\n"
         "  display         : table-cell;\r\n"
         "  padding         : 8px;\r\n"
         "  vertical-align  : middle;\r\n"
         "  text-align      : center;\r\n"
         "  cursor          : pointer;\r\n");
    writeLook(out, nonSelected);
    out.put("}\r\n");
    rule(" > .tabs-row > .tabs-tab[aria-selected=\"true\"],\r\n");
    rule(" > .tabs-title {\r\n");
    writeLook(out, selected);
    out.put("}\r\n");
    rule(" > .tabs-row > .tabs-tab:focus-visible {\r\n"
         "  outline         : 2px solid currentColor;\r\n"
         "  outline-offset  : -5px;\r\n"
         "}\r\n");
    rule(" > .tabs-row > .tabs-gap {\r\n"
         "  display         : table-cell;\r\n"
         "  width           : 15px;\r\n"
         "  padding         : 8px;\r\n"
         "}\r\n");
    rule(" > .tabs-title {\r\n"
         "  display         : inline-block;\r\n"
         "  padding         : 8px;\r\n"
         "}\r\n");
    rule(".tabs-on > .tabs-title {\r\n"
         "  display         : none;\r\n"
         "}\r\n");
    rule(" > .tabs-panel {\r\n"
         "  border          : 1px solid black;\r\n"
         "}\r\n");
    out.put("</style>\r\n");
}

// The tabs' behaviour, found from the script's own place: its parent is the
// fragment, whose first child is the tab row and whose panels follow. Ids are
// given at run time, numbered past those already on the page. Left as it is
// (every panel showing) when the fragment does not have that shape.
constexpr std::string_view kScript =
    "<script>\r\n"
    "(function () {\r\n"
    "  'use strict';\r\n"
    "  var script = document.currentScript;\r\n"
    "  var box = script && script.parentNode;\r\n"
    "  if (!box || !box.firstElementChild) return;\r\n"
    "  var row = box.firstElementChild;\r\n"
    "  var tabs = [], panels = [], i;\r\n"
    "  for (i = 0; i < row.children.length; i++)\r\n"
    "    if (row.children[i].getAttribute('role') === 'tab') tabs.push(row.children[i]);\r\n"
    "  for (i = 1; i < box.children.length; i++)\r\n"
    "    if (box.children[i].getAttribute('role') === 'tabpanel') panels.push(box.children[i]);\r\n"
    "  if (!tabs.length || tabs.length !== panels.length) return;\r\n"
    "\r\n"
    "  var base = box.className, k = 1;\r\n"
    "  while (document.getElementById(base + '-' + k)) k++;\r\n"
    "  base += '-' + k;\r\n"
    "  box.id = base;\r\n"
    "  for (i = 0; i < tabs.length; i++) {\r\n"
    "    tabs[i].id = base + '-tab-' + i;\r\n"
    "    panels[i].id = base + '-panel-' + i;\r\n"
    "    tabs[i].setAttribute('aria-controls', panels[i].id);\r\n"
    "    panels[i].setAttribute('aria-labelledby', tabs[i].id);\r\n"
    "  }\r\n"
    "\r\n"
    "  function tabOf(node) {\r\n"
    "    for (var j = 0; j < tabs.length; j++)\r\n"
    "      if (tabs[j].contains(node)) return j;\r\n"
    "    return -1;\r\n"
    "  }\r\n"
    "  function select(n, focus) {\r\n"
    "    for (var j = 0; j < tabs.length; j++) {\r\n"
    "      tabs[j].setAttribute('aria-selected', j === n ? 'true' : 'false');\r\n"
    "      tabs[j].tabIndex = j === n ? 0 : -1;\r\n"
    "      panels[j].hidden = j !== n;\r\n"
    "    }\r\n"
    "    if (focus) tabs[n].focus();\r\n"
    "  }\r\n"
    "\r\n"
    "  row.addEventListener('click', function (event) {\r\n"
    "    var n = tabOf(event.target);\r\n"
    "    if (n >= 0) select(n, true);\r\n"
    "  });\r\n"
    "  row.addEventListener('keydown', function (event) {\r\n"
    "    var n = tabOf(event.target), last = tabs.length - 1;\r\n"
    "    if (n < 0 || event.altKey || event.ctrlKey || event.metaKey) return;\r\n"
    "    if (event.key === 'ArrowLeft') n = n === 0 ? last : n - 1;\r\n"
    "    else if (event.key === 'ArrowRight') n = n === last ? 0 : n + 1;\r\n"
    "    else if (event.key === 'Home') n = 0;\r\n"
    "    else if (event.key === 'End') n = last;\r\n"
    "    else return;\r\n"
    "    event.preventDefault();\r\n"
    "    select(n, true);\r\n"
    "  });\r\n"
    "  box.className += ' tabs-on';\r\n"
    "  select(0, false);\r\n"
    "})();\r\n"
    "</script>\r\n";

template <typename Sink>
void writeAccessiblePage(Sink &out, std::string_view box, const TabStyle &nonSelected, const TabStyle &selected,
                         const std::vector<std::string> &titles, const PanelContents &contents)
{
    writeStyle(out, box, nonSelected, selected);
    out.put("<div class=\"");
    out.put(box);
    out.put("\">\r\n"
            "<div class=\"tabs-row\" role=\"tablist\" aria-label=\"Tabs\">\r\n");
    for (std::size_t i = 0; i < titles.size(); ++i) {
        out.put(i == 0 ? "<div class=\"tabs-tab\" role=\"tab\" aria-selected=\"true\" tabindex=\"0\">"
                       : "<div class=\"tabs-tab\" role=\"tab\" aria-selected=\"false\" tabindex=\"-1\">");
        out.value(titles[i]);
        out.put("</div>\r\n"
                "<div class=\"tabs-gap\" aria-hidden=\"true\">&nbsp;</div>\r\n");
    }
    out.put("</div>\r\n");
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const detail::TabNumber n(i);
        out.put("<div class=\"tabs-title\">");
        out.value(titles[i]);
        out.put("</div>\r\n"
                "<div class=\"tabs-panel\" role=\"tabpanel\" tabindex=\"0\">\r\n");
        if (i < contents.size() && contents[i]) {
            out.value(*contents[i]);
        } else {
            out.put("Enter your text to this Tab (");
            out.put(n.text());
            out.put(")");
        }
        out.put("\r\n"
                "</div>\r\n");
    }
    out.put(kScript);
    out.put("</div>\r\n");
}

}  // namespace

std::string BuildAccessiblePageText(const TabStyle &nonSelected, const TabStyle &selected,
                                    const std::vector<std::string> &titles, const PanelContents &contents)
{
    const std::string box = fragmentClass(nonSelected, selected);
    detail::CleanSizeSink measure;
    writeAccessiblePage(measure, box, nonSelected, selected, titles, contents);

    std::string page;
    page.reserve(measure.size());
    detail::CleanSink sink(page);
    writeAccessiblePage(sink, box, nonSelected, selected, titles, contents);
    return page;
}

std::string BuildPageText(PageMarkup markup, const TabStyle &nonSelected, const TabStyle &selected,
                          const std::vector<std::string> &titles, const PanelContents &contents)
{
    return markup == PageMarkup::Accessible ? BuildAccessiblePageText(nonSelected, selected, titles, contents)
                                            : BuildPageText(nonSelected, selected, titles, contents);
}

}  // namespace velliton
