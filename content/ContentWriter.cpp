// Our serializer over the document's frames, blocks and fragments.

#include "content/ContentWriter.h"

#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <algorithm>
#include <variant>
#include <vector>

#include "content/ContentAddress.h"
#include "content/ContentFormats.h"

namespace velliton {
namespace {

// Qt keeps a line break inside a block as U+2028; writeInline writes it as <br>, and a space next
// to it as &nbsp;.
constexpr QChar kLineSeparator(0x2028);
constexpr QChar kNoBreakSpace(0x00A0);

// Escaping works on the UTF-8 bytes: bytes of multibyte characters never equal these four ASCII
// values, so they pass through unchanged. The single quote is left as it is, since every attribute
// value here is written in double quotes. For example, a<"b" becomes a&lt;&quot;b&quot;.
void escape(std::string &out, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    for (const char c : bytes) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

// Writes id, dir and lang in that fixed order, each with its leading space. An empty id is
// skipped, but an empty dir or lang is still written, as dir="".
void attributes(std::string &out, const QTextFormat &format)
{
    static constexpr std::pair<int, const char *> kNames[] = {
        {kContentId, " id=\""}, {kContentDir, " dir=\""}, {kContentLang, " lang=\""}};
    for (const auto &[property, name] : kNames) {
        if (!format.hasProperty(property))
            continue;
        const QString value = format.stringProperty(property);
        if (property == kContentId && value.isEmpty())
            continue;
        out += name;
        escape(out, value);
        out += '"';
    }
}

// A block that can be written as bare inline text inside a cell, with no <p>: it has no list,
// heading, quote, pre, rule, id, dir or lang.
bool isPlainBlock(const QTextBlock &block)
{
    const QTextBlockFormat f = block.blockFormat();
    return !block.textList() && f.headingLevel() == 0 && f.intProperty(QTextFormat::BlockQuoteLevel) == 0 &&
           !f.boolProperty(kContentPre) && !f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) &&
           !f.hasProperty(kContentId) && !f.hasProperty(kContentDir) && !f.hasProperty(kContentLang);
}

// A block that may be dropped when it writes nothing. Headings and quoted blocks count as blank,
// but list items, pre lines, rules and blocks with a non-empty id do not.
bool isBlankBlock(const QTextBlock &block)
{
    const QTextBlockFormat f = block.blockFormat();
    return !block.textList() && !f.boolProperty(kContentPre) &&
           !f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) && f.stringProperty(kContentId).isEmpty();
}

// Only h2 to h4 are written: level 1 becomes 2, levels 5 and 6 become 4, and a level of 0 or less
// means no heading.
int headingOf(const QTextBlockFormat &format)
{
    const int level = format.headingLevel();
    return level <= 0 ? 0 : std::clamp(level, 2, 4);
}

// The inline elements, outermost first: a link holds the others.
enum class Tag { Link, Strong, Em, U, S, Code, Sub, Sup };
// Indexed by Tag's underlying value, so this order must match the enum's.
constexpr const char *kTagNames[] = {"a", "strong", "em", "u", "s", "code", "sub", "sup"};

// Equality includes href, so two adjacent links with different addresses compare unequal:
// reconcile closes the first and opens the second.
struct OpenTag {
    Tag tag;
    QString href;
    friend bool operator==(const OpenTag &, const OpenTag &) = default;
};

// The wanted tags come back in enum order, so an allowed link is always outermost. A link with a
// disallowed address gives no <a>, yet its underline is still not written as <u>. Bold is DemiBold
// or heavier, unless a heading or header cell already implies it. Fixed pitch is written as code
// only outside a pre.
std::vector<OpenTag> tagsOf(const QTextCharFormat &f, bool boldImplied, bool pre, bool withLink)
{
    std::vector<OpenTag> tags;
    const bool link = withLink && f.isAnchor() && !f.anchorHref().isEmpty() &&
                      IsAllowedLink(f.anchorHref().toStdString());
    if (link)
        tags.push_back({Tag::Link, f.anchorHref()});
    if (f.fontWeight() >= QFont::DemiBold && !boldImplied)
        tags.push_back({Tag::Strong, {}});
    if (f.fontItalic())
        tags.push_back({Tag::Em, {}});
    if (f.fontUnderline() && !(f.isAnchor() && !f.anchorHref().isEmpty()))
        tags.push_back({Tag::U, {}});
    if (f.fontStrikeOut())
        tags.push_back({Tag::S, {}});
    if (f.fontFixedPitch() && !pre)
        tags.push_back({Tag::Code, {}});
    if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        tags.push_back({Tag::Sub, {}});
    else if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        tags.push_back({Tag::Sup, {}});
    return tags;
}

// Appends HTML to m_out. m_stack holds the open quotes, lists and list items, m_preOpen marks a
// <pre> still waiting for further lines, and m_first suppresses the line break before the first
// element.
class Writer {
public:
    explicit Writer(std::string &out) : m_out(out) {}

    using Item = std::variant<QTextBlock, QTextFrame *>;

    void flow(const std::vector<Item> &items, bool boldImplied)
    {
        m_boldImplied = boldImplied;
        const std::vector<Item> kept = shown(items);
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const Item &item = kept[i];
            // A table frame is written as a table. Any other frame has its children written in
            // place.
            if (const auto *frame = std::get_if<QTextFrame *>(&item)) {
                if (auto *table = qobject_cast<QTextTable *>(*frame))
                    writeTable(*table);
                else
                    flow(itemsOf((*frame)->begin()), boldImplied);
                continue;
            }
            const QTextBlock &block = std::get<QTextBlock>(item);
            // Only an immediately following kept block at the same quote level can continue this
            // block's pre.
            const auto *next = i + 1 < kept.size() ? std::get_if<QTextBlock>(&kept[i + 1]) : nullptr;
            writeBlock(block, next && isPreLine(*next) && quoteOf(*next) == quoteOf(block));
        }
        // Closes every list, quote and open pre, so nothing leaks into the output that follows.
        closeTo(0);
    }

    // The items less those that show nothing: an empty block (Qt keeps one
    // before and after every table, and one in an empty document) but for
    // an item's marker, a rule, a line of a pre, or an id to link to; and a
    // pre of one empty line (the parser drops a pre's first line break, so
    // it cannot be written as anything).
    static std::vector<Item> shown(const std::vector<Item> &items)
    {
        // First pass: drops a block only when it writes nothing and is blank. Frames are always
        // kept.
        std::vector<Item> kept;
        for (const Item &item : items) {
            const auto *block = std::get_if<QTextBlock>(&item);
            if (!block || !writesNothing(*block) || !isBlankBlock(*block))
                kept.push_back(item);
        }
        // True when kept[i] exists, is a block, and is a pre line at the given quote level.
        const auto preLine = [&](std::size_t i, int quote) {
            const auto *block = i < kept.size() ? std::get_if<QTextBlock>(&kept[i]) : nullptr;
            return block && isPreLine(*block) && quoteOf(*block) == quote;
        };
        std::vector<Item> out;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const auto *block = std::get_if<QTextBlock>(&kept[i]);
            // Second pass: drops an empty pre line that has no pre neighbour at its quote level
            // and no id. A lone empty pre line between two paragraphs goes, while two empty pre
            // lines in a row both stay.
            if (block && writesNothing(*block) && isPreLine(*block) && !(i > 0 && preLine(i - 1, quoteOf(*block))) &&
                !preLine(i + 1, quoteOf(*block)) && block->blockFormat().stringProperty(kContentId).isEmpty())
                continue;
            out.push_back(kept[i]);
        }
        return out;
    }

    // Collects only the frame's direct children, as blocks and child frames. It does not descend
    // into a table's cells.
    static std::vector<Item> itemsOf(QTextFrame::iterator it)
    {
        std::vector<Item> items;
        for (; !it.atEnd(); ++it) {
            if (QTextFrame *frame = it.currentFrame())
                items.emplace_back(frame);
            else
                items.emplace_back(it.currentBlock());
        }
        return items;
    }

private:
    // A pre block inside a list or carrying a rule is written within its <li> or as <hr>, so it
    // never joins a multi-line pre.
    static bool isPreLine(const QTextBlock &block)
    {
        return !block.textList() && block.blockFormat().boolProperty(kContentPre) &&
               !block.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    }

    static int quoteOf(const QTextBlock &block)
    {
        return std::max(0, block.blockFormat().intProperty(QTextFormat::BlockQuoteLevel));
    }

    // A pre line is appended to the open <pre> only when the stack's quote depth equals the line's
    // own.
    bool continuesPre(const QTextBlock &block) const
    {
        return isPreLine(block) && m_preOpen && quotes() == quoteOf(block);
    }

    enum class Kind { Quote, List, Item };
    // One open element on m_stack. list is null for a wrapper list opened only to reach a nested
    // depth. children is set once something is pushed inside an item, so the item's </li> goes on
    // its own line.
    struct Open {
        Kind kind;
        const QTextList *list = nullptr;
        bool ordered = false;
        bool children = false;
    };

    // Writes CRLF before every element except the first, so the output has no leading break.
    void line()
    {
        if (!m_first)
            m_out += "\r\n";
        m_first = false;
    }

    void closePre()
    {
        if (m_preOpen)
            m_out += "</pre>";
        m_preOpen = false;
    }

    int quotes() const
    {
        // These counts are the current quote and list depths that placeInList and closeTo compare
        // against.
        return static_cast<int>(std::count_if(m_stack.begin(), m_stack.end(), [](const Open &o) { return o.kind == Kind::Quote; }));
    }
    int lists() const
    {
        return static_cast<int>(std::count_if(m_stack.begin(), m_stack.end(), [](const Open &o) { return o.kind == Kind::List; }));
    }

    void pop()
    {
        const Open top = m_stack.back();
        m_stack.pop_back();
        switch (top.kind) {
        case Kind::Quote:
            line();
            m_out += "</blockquote>";
            break;
        case Kind::List:
            line();
            m_out += top.ordered ? "</ol>" : "</ul>";
            break;
        case Kind::Item:
            // An item holding only inline text closes on its own line, as in <li>text</li>.
            if (top.children)
                line();
            m_out += "</li>";
            break;
        }
    }

    void push(Open open)
    {
        // Marks the enclosing item so its </li> is written after a line break.
        if (!m_stack.empty() && m_stack.back().kind == Kind::Item)
            m_stack.back().children = true;
        m_stack.push_back(open);
    }

    // Closes every list and the quotes beyond the level, then opens quotes to it.
    void closeTo(int quote)
    {
        // The pre is closed first, so </pre> comes before any closing list or quote tag.
        closePre();
        // Pops items, lists and quotes deeper than the target level. For example, [Quote, Quote,
        // List, Item] with a target of 1 pops Item, List and the inner Quote, then stops at the
        // outer Quote.
        while (!m_stack.empty() && (m_stack.back().kind != Kind::Quote || quotes() > quote))
            pop();
        // Opens the missing quotes one per line, up to the target level.
        while (quotes() < quote) {
            line();
            m_out += "<blockquote>";
            push({Kind::Quote});
        }
    }

    // Every style other than disc, circle and square counts as ordered, decimal and the alphabetic
    // styles included.
    static bool isOrdered(const QTextListFormat &format)
    {
        const auto style = format.style();
        return style != QTextListFormat::ListDisc && style != QTextListFormat::ListCircle &&
               style != QTextListFormat::ListSquare;
    }

    void openList(const QTextList *list)
    {
        // A null list, a wrapper for depth, gives a bare <ul> with no attributes.
        const bool ordered = list && isOrdered(list->format());
        line();
        m_out += ordered ? "<ol" : "<ul";
        if (list) {
            const QTextListFormat format = list->format();
            attributes(m_out, format);
            if (ordered && format.hasProperty(kContentListStart))
                m_out += " start=\"" + std::to_string(format.intProperty(kContentListStart)) + '"';
        }
        m_out += '>';
        push({Kind::List, list, ordered});
    }

    // Leaves the stack ending in the list at its depth, with no item open,
    // the lists it nests in open around it.
    void placeInList(int quote, const QTextList *list, int depth)
    {
        closePre();
        // Open lists are kept when the quote level is unchanged, so consecutive items stay in one
        // list.
        if (quotes() != quote)
            closeTo(quote);
        for (;;) {
            const int open = lists();
            // Pops until at most depth lists are open. At exactly depth, it also pops an open item
            // or a different list of the same depth. For example, with [List A, Item] and a new
            // item of A at depth 1, only the Item goes.
            if (open > depth || (open == depth && (m_stack.back().kind == Kind::Item || m_stack.back().list != list))) {
                pop();
                continue;
            }
            break;
        }
        // A nested list must sit inside an <li>. If the top is a list, an empty item is opened
        // first; if an item is already open, the nested list goes into it. Depth 3 from an empty
        // stack writes <ul><li><ul><li> and then the block's own list.
        while (lists() < depth) {
            if (lists() > 0 && m_stack.back().kind == Kind::List) {
                line();
                m_out += "<li>";
                push({Kind::Item});
            }
            openList(lists() + 1 == depth ? list : nullptr);
        }
    }

    // preContinues: the next block is the next line of this block's pre.
    void writeBlock(const QTextBlock &block, bool preContinues)
    {
        const QTextBlockFormat format = block.blockFormat();
        const int quote = std::max(0, format.intProperty(QTextFormat::BlockQuoteLevel));
        const bool pre = format.boolProperty(kContentPre);
        const int heading = headingOf(format);
        const bool rule = format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        if (const QTextList *list = block.textList()) {
            // The list's indent gives its nesting depth, with at least 1.
            placeInList(quote, list, std::max(1, list->format().indent()));
            line();
            m_out += "<li";
            attributes(m_out, format);
            m_out += '>';
            // The item stays open so that a deeper list can nest in it. placeInList or closeTo
            // closes it later.
            push({Kind::Item});
            if (rule) {
                m_out += "<hr>";
            } else if ((heading > 0 || pre) && !writesNothing(block)) {
                const std::string name = pre ? "pre" : "h" + std::to_string(heading);
                m_out += '<' + name + '>';
                if (pre && block.text().isEmpty())
                    m_out += "\r\n";
                writeInline(block, heading > 0, pre);
                m_out += "</" + name + '>';
            } else {
                writeInline(block, false, false);
            }
            return;
        }
        // The next line of an open pre is a bare CRLF plus text. Its block attributes are not
        // written; the first line's attributes stand for the whole pre.
        if (continuesPre(block)) {
            m_out += "\r\n";
            writeInline(block, false, true);
            return;
        }
        // Also closes any open list and any open pre before a paragraph, heading, rule or new pre.
        closeTo(quote);
        line();
        // A rule block writes only <hr> with its attributes, never its text.
        if (rule) {
            m_out += "<hr";
            attributes(m_out, format);
            m_out += '>';
            return;
        }
        const std::string name = pre ? "pre" : heading > 0 ? "h" + std::to_string(heading) : "p";
        m_out += '<' + name;
        attributes(m_out, format);
        m_out += '>';
        if (pre) {
            // The parser drops a line break directly after <pre>, so an empty first line needs one
            // extra. Lines "" and "x" give <pre>\r\n\r\nx, which reads back as those two lines.
            if (preContinues && writesNothing(block))
                m_out += "\r\n";
            writeInline(block, false, true);
            // The pre is left open, and closePre writes </pre> once a block that does not continue
            // it arrives.
            m_preOpen = true;
            return;
        }
        writeInline(block, heading > 0, false);
        m_out += "</" + name + '>';
    }

    void writeTable(const QTextTable &table)
    {
        // A table is always written outside every list and quote.
        closeTo(0);
        line();
        m_out += "<table";
        attributes(m_out, table.format());
        m_out += '>';
        const int rows = table.rows();
        // Header rows are clamped to the table's rows. Three rows with one header row give <thead>
        // around row 0 and <tbody> around rows 1 and 2. When every row is a header row, no <tbody>
        // is written.
        const int header = std::clamp(table.format().headerRowCount(), 0, rows);
        if (header > 0) {
            line();
            m_out += "<thead>";
        }
        for (int r = 0; r < rows; ++r) {
            if (r == header && header > 0) {
                line();
                m_out += "</thead>";
                line();
                m_out += "<tbody>";
            }
            line();
            m_out += "<tr>";
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                // cellAt returns the spanning cell for each covered position, so a cell is written
                // only at its own top-left position.
                if (!cell.isValid() || cell.row() != r || cell.column() != c)
                    continue;
                const QTextCharFormat format = cell.format();
                // An explicit header-cell property wins; otherwise the cell's row decides.
                const bool th = format.hasProperty(kContentHeaderCell) ? format.boolProperty(kContentHeaderCell) : r < header;
                m_out += th ? "<th" : "<td";
                attributes(m_out, format);
                if (cell.columnSpan() > 1)
                    m_out += " colspan=\"" + std::to_string(cell.columnSpan()) + '"';
                if (cell.rowSpan() > 1)
                    m_out += " rowspan=\"" + std::to_string(cell.rowSpan()) + '"';
                m_out += '>';
                writeCell(cell, th);
                m_out += th ? "</th>" : "</td>";
            }
            m_out += "</tr>";
        }
        if (header > 0) {
            line();
            m_out += header < rows ? "</tbody>" : "</thead>";
        }
        line();
        m_out += "</table>";
    }

    void writeCell(const QTextTableCell &cell, bool th)
    {
        // An empty cell writes nothing, and a cell with a single plain block is written as bare
        // text. Anything else gets a nested Writer with its own stack, so the cell's lists and pre
        // close inside the cell. A header cell passes bold as implied.
        const std::vector<Item> items = shown(itemsOf(cell.begin()));
        if (items.empty())
            return;
        if (items.size() == 1 && std::holds_alternative<QTextBlock>(items[0]) &&
            isPlainBlock(std::get<QTextBlock>(items[0]))) {
            writeInline(std::get<QTextBlock>(items[0]), th, false);
            return;
        }
        Writer inner(m_out);
        inner.flow(items, th);
    }

    // Keeps the longest prefix of open tags that are all still wanted, closes the rest innermost
    // first, then opens the wanted tags not yet open. With [a, strong, em] open and [a, em]
    // wanted, this writes </em></strong><em>. Only a prefix survives, so tags always nest
    // properly.
    void reconcile(std::vector<OpenTag> &open, const std::vector<OpenTag> &wanted)
    {
        std::size_t keep = 0;
        while (keep < open.size() && std::find(wanted.begin(), wanted.end(), open[keep]) != wanted.end())
            ++keep;
        while (open.size() > keep) {
            m_out += "</";
            m_out += kTagNames[static_cast<int>(open.back().tag)];
            m_out += '>';
            open.pop_back();
        }
        for (const OpenTag &tag : wanted) {
            if (std::find(open.begin(), open.end(), tag) != open.end())
                continue;
            m_out += '<';
            m_out += kTagNames[static_cast<int>(tag.tag)];
            if (tag.tag == Tag::Link) {
                m_out += " href=\"";
                escape(m_out, tag.href);
                m_out += '"';
            }
            m_out += '>';
            open.push_back(tag);
        }
    }

    // Which of a block's characters are written: an object the subset has no
    // element for, or a control, is left out.
    static std::vector<bool> writtenOf(const QTextBlock &block)
    {
        // An image is kept when its source is allowed, and an anchor object when its id is
        // non-empty. Other characters are written unless they are U+FFFC or a control below 0x20
        // other than tab.
        const QString text = block.text();
        std::vector<bool> written(static_cast<std::size_t>(text.size()), true);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const qsizetype offset = fragment.position() - block.position();
            const bool object = format.isImageFormat() || format.objectType() == kContentAnchorObject;
            const bool kept = format.isImageFormat() ? IsAllowedImageSource(format.toImageFormat().name().toStdString())
                              : format.objectType() == kContentAnchorObject
                                  ? !format.stringProperty(kContentId).isEmpty()
                                  : true;
            for (qsizetype i = 0; i < fragment.length(); ++i) {
                const QChar c = text[offset + i];
                written[static_cast<std::size_t>(offset + i)] =
                    object ? kept : !(c == QChar::ObjectReplacementCharacter || (c.unicode() < 0x20 && c != u'\t'));
            }
        }
        return written;
    }

    // Whether a block writes nothing of its text: it is empty, or holds only
    // what is left out (a line of form feeds, say). A pre's first line that
    // writes nothing needs the extra line break the parser drops.
    static bool writesNothing(const QTextBlock &block)
    {
        const std::vector<bool> written = writtenOf(block);
        return std::find(written.begin(), written.end(), true) == written.end();
    }

    void writeInline(const QTextBlock &block, bool boldImplied, bool pre)
    {
        // A header cell's implied bold, set by flow, applies to all of its blocks.
        boldImplied = boldImplied || m_boldImplied;
        const QString text = block.text();
        const qsizetype length = text.size();
        // Whether a space is a block's first or last, or follows another, is
        // judged by what is written: an object or control left out is not there.
        const std::vector<bool> written = writtenOf(block);
        // before[i] is the nearest written index before i, or -1, and after[i] the nearest written
        // index after it, or length. In a, form feed, space, b, the space's before is 'a', because
        // the form feed is skipped.
        std::vector<qsizetype> before(static_cast<std::size_t>(length), -1), after(static_cast<std::size_t>(length), length);
        for (qsizetype i = 1; i < length; ++i)
            before[static_cast<std::size_t>(i)] = written[static_cast<std::size_t>(i - 1)] ? i - 1 : before[static_cast<std::size_t>(i - 1)];
        for (qsizetype i = length - 2; i >= 0; --i)
            after[static_cast<std::size_t>(i)] = written[static_cast<std::size_t>(i + 1)] ? i + 1 : after[static_cast<std::size_t>(i + 1)];
        // A null QChar stands for the block's start or end.
        const auto charAt = [&](qsizetype i) { return i >= 0 && i < length ? text[i] : QChar(); };
        std::vector<OpenTag> open;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            const qsizetype offset = fragment.position() - block.position();
            const QString part = fragment.text();
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                const std::string src = image.name().toStdString();
                if (!IsAllowedImageSource(src))
                    continue;
                reconcile(open, tagsOf(format, boldImplied, pre, true));
                // Each character of the fragment writes one img, since several images can share a
                // fragment. alt is written only when the property is set, so an alt that was set
                // empty stays alt="".
                for (qsizetype i = 0; i < part.size(); ++i) {
                    m_out += "<img src=\"";
                    escape(m_out, image.name());
                    m_out += '"';
                    if (image.hasProperty(kContentAlt)) {
                        m_out += " alt=\"";
                        escape(m_out, image.stringProperty(kContentAlt));
                        m_out += '"';
                    }
                    m_out += '>';
                }
                continue;
            }
            if (format.objectType() == kContentAnchorObject) {
                const QString id = format.stringProperty(kContentId);
                if (id.isEmpty())
                    continue;
                // Link is left out of the wanted tags, so any open link is closed first: an a
                // element does not nest in another a.
                reconcile(open, tagsOf(format, boldImplied, pre, false));
                for (qsizetype i = 0; i < part.size(); ++i) {
                    m_out += "<a id=\"";
                    escape(m_out, id);
                    m_out += "\"></a>";
                }
                continue;
            }
            // A run of only what is left out opens no tags: empty tags would
            // read back as nothing and write differently the next time.
            const auto from = written.begin() + offset;
            // Checks only this fragment's characters in the written flags.
            if (std::find(from, from + part.size(), true) == from + part.size())
                continue;
            reconcile(open, tagsOf(format, boldImplied, pre, true));
            QString run;
            const auto flush = [&] {
                escape(m_out, run);
                run.clear();
            };
            for (qsizetype i = 0; i < part.size(); ++i) {
                const QChar c = part[i];
                const qsizetype at = offset + i;
                if (c == kNoBreakSpace) {
                    flush();
                    m_out += "&nbsp;";
                } else if (c == kLineSeparator) {
                    flush();
                    m_out += "<br>";
                } else if (!pre && (c == u' ' || c == u'\t')) {
                    const QChar previous = charAt(before[static_cast<std::size_t>(at)]);
                    const QChar next = charAt(after[static_cast<std::size_t>(at)]);
                    const bool hard = previous.isNull() || next.isNull() || previous == u' ' || previous == u'\t' ||
                                      previous == kLineSeparator || next == kLineSeparator;
                    if (hard) {
                        flush();
                        m_out += "&nbsp;";
                    } else {
                        run += u' ';
                    }
                } else if (c == QChar::ObjectReplacementCharacter || (c.unicode() < 0x20 && c != u'\t')) {
                    // An object the subset has no element for, or a control.
                } else {
                    run += c;
                }
            }
            // The fragment's text is flushed before the next fragment's reconcile changes the
            // tags.
            flush();
        }
        // Closes every inline tag at the block's end, so no inline tag spans two blocks.
        reconcile(open, {});
    }

    std::string &m_out;
    bool m_first = true;
    bool m_preOpen = false;
    bool m_boldImplied = false;
    std::vector<Open> m_stack;
};

}  // namespace

// Starts from the root frame, with bold not implied at the top level.
std::string WriteContent(const QTextDocument &document)
{
    std::string out;
    Writer writer(out);
    writer.flow(Writer::itemsOf(document.rootFrame()->begin()), false);
    return out;
}

}  // namespace velliton
