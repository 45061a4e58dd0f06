// The panel's HTML read into a QTextDocument through QTextCursor, one walk
// over libgumbo's tree.

#include "content/ContentReader.h"

#include <QColor>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <QTextTable>

#include <gumbo.h>

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "content/ContentAddress.h"
#include "content/ContentFormats.h"
#include "platform/AsciiCase.h"
#include "reader/Blanks.h"
#include "reader/NestingScan.h"
#include "reader/PageReader.h"
#include "reader/TreeMemory.h"

namespace velliton {
namespace {

// U+2028, the line separator, is how a br is held in a block's text.
constexpr QChar kLineSeparator(0x2028);
// Browsers cap colspan at 1000 and rowspan at 65534.
constexpr int kMaxColspan = 1000;
// Larger spans are clamped to these, which also keeps span arithmetic within int.
constexpr int kMaxRowspan = 65534;

// A known tag takes gumbo's normalized name; an unknown one is cut from its source text, brackets
// and attributes stripped, then lowered: "<My-Tag x=1>" gives "my-tag".
std::string tagName(const GumboElement &element)
{
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return gumbo_normalized_tagname(element.tag);
    GumboStringPiece piece = element.original_tag;
    gumbo_tag_from_original_text(&piece);
    return LoweredAscii(std::string_view(piece.data, piece.length));
}

// Null when the element lacks the attribute.
const GumboAttribute *attribute(const GumboElement &element, const char *name)
{
    return gumbo_get_attribute(&element.attributes, name);
}

// An integer as HTML reads one: blanks, a sign, digits; the rest ignored.
std::optional<long long> htmlInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && detail::isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return std::nullopt;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL << 40);
    return negative ? -value : value;
}

// The formatting a style attribute gives, before the attribute goes.
struct StyleFormats {
    // Optional so that an explicit normal (bold off inside a strong) differs from a style that
    // says nothing.
    std::optional<bool> bold, italic;
    // A style can add underline and strike-out but never take them away.
    bool underline = false, strike = false;
    std::optional<QTextCharFormat::VerticalAlignment> align;
};

// Declarations split at ';', names and values trimmed and lowered, "!important" cut off. Example:
// "Font-Weight: 700 !important; text-decoration: underline" gives bold (700 >= 600) and underline.
StyleFormats styleFormats(std::string_view style)
{
    StyleFormats formats;
    std::size_t at = 0;
    // The test is <= so a last declaration without ';' is still read; after it, at becomes size +
    // 1 and the loop ends.
    while (at <= style.size()) {
        std::size_t end = style.find(';', at);
        if (end == std::string_view::npos)
            end = style.size();
        const std::string_view declaration = style.substr(at, end - at);
        at = end + 1;
        const std::size_t colon = declaration.find(':');
        if (colon == std::string_view::npos)
            continue;
        const std::string name = LoweredAscii(detail::trim(declaration.substr(0, colon)));
        std::string value = LoweredAscii(detail::trim(declaration.substr(colon + 1)));
        if (const std::size_t bang = value.find('!'); bang != std::string::npos)
            value = std::string(detail::trim(std::string_view(value).substr(0, bang)));
        if (name == "font-weight") {
            if (value == "bold" || value == "bolder")
                formats.bold = true;
            else if (value == "normal" || value == "lighter")
                formats.bold = false;
            else if (const auto weight = htmlInteger(value))
                formats.bold = *weight >= 600;
        } else if (name == "font-style") {
            // starts_with also takes an angle after it, as in "oblique 10deg".
            if (value == "italic" || value.starts_with("oblique"))
                formats.italic = true;
            else if (value == "normal")
                formats.italic = false;
        } else if (name == "text-decoration" || name == "text-decoration-line") {
            // A substring test, so "underline overline" counts as underline.
            formats.underline = formats.underline || value.find("underline") != std::string::npos;
            formats.strike = formats.strike || value.find("line-through") != std::string::npos;
        } else if (name == "vertical-align") {
            if (value == "super")
                formats.align = QTextCharFormat::AlignSuperScript;
            else if (value == "sub")
                formats.align = QTextCharFormat::AlignSubScript;
        }
    }
    return formats;
}

enum class Kind {
    Drop,        // goes with its content
    Transparent, // the parser's own html, head, body
    Unknown,     // keeps its text
    UnknownBlock,// keeps its text, in blocks of its own
    Paragraph, Heading, Pre, Item, List, Quote, Rule, Table, Break, Image, Link, Inline,
};

// Only h2 to h4 become headings; h1, h5, h6 and the table parts keep their text in blocks of their
// own, and any tag not listed keeps its text inline.
Kind kindOf(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_SCRIPT: case GUMBO_TAG_STYLE: case GUMBO_TAG_TEMPLATE: case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_OBJECT: case GUMBO_TAG_NOSCRIPT: case GUMBO_TAG_TITLE: case GUMBO_TAG_HEAD:
        return Kind::Drop;
    case GUMBO_TAG_HTML: case GUMBO_TAG_BODY:
        return Kind::Transparent;
    case GUMBO_TAG_P: return Kind::Paragraph;
    case GUMBO_TAG_H2: case GUMBO_TAG_H3: case GUMBO_TAG_H4: return Kind::Heading;
    case GUMBO_TAG_PRE: return Kind::Pre;
    case GUMBO_TAG_LI: return Kind::Item;
    case GUMBO_TAG_UL: case GUMBO_TAG_OL: return Kind::List;
    case GUMBO_TAG_BLOCKQUOTE: return Kind::Quote;
    case GUMBO_TAG_HR: return Kind::Rule;
    case GUMBO_TAG_TABLE: return Kind::Table;
    case GUMBO_TAG_BR: return Kind::Break;
    case GUMBO_TAG_IMG: return Kind::Image;
    case GUMBO_TAG_A: return Kind::Link;
    case GUMBO_TAG_STRONG: case GUMBO_TAG_B: case GUMBO_TAG_EM: case GUMBO_TAG_I: case GUMBO_TAG_U:
    case GUMBO_TAG_S: case GUMBO_TAG_CODE: case GUMBO_TAG_TT: case GUMBO_TAG_SUB: case GUMBO_TAG_SUP:
        return Kind::Inline;
    case GUMBO_TAG_DIV: case GUMBO_TAG_SECTION: case GUMBO_TAG_ARTICLE: case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER: case GUMBO_TAG_NAV: case GUMBO_TAG_ASIDE: case GUMBO_TAG_MAIN:
    case GUMBO_TAG_FIGURE: case GUMBO_TAG_FIGCAPTION: case GUMBO_TAG_ADDRESS: case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_SUMMARY: case GUMBO_TAG_DL: case GUMBO_TAG_DT: case GUMBO_TAG_DD: case GUMBO_TAG_H1:
    case GUMBO_TAG_H5: case GUMBO_TAG_H6: case GUMBO_TAG_CENTER: case GUMBO_TAG_FORM:
    case GUMBO_TAG_FIELDSET: case GUMBO_TAG_LEGEND: case GUMBO_TAG_CAPTION: case GUMBO_TAG_MENU:
    case GUMBO_TAG_HGROUP: case GUMBO_TAG_DIR: case GUMBO_TAG_LISTING: case GUMBO_TAG_XMP:
    case GUMBO_TAG_PLAINTEXT: case GUMBO_TAG_TR: case GUMBO_TAG_THEAD: case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TFOOT: case GUMBO_TAG_TD: case GUMBO_TAG_TH: case GUMBO_TAG_OPTION:
    case GUMBO_TAG_TEXTAREA: case GUMBO_TAG_SELECT: case GUMBO_TAG_VIDEO: case GUMBO_TAG_AUDIO:
        return Kind::UnknownBlock;
    default:
        return Kind::Unknown;
    }
}

// Where the next inline content goes: into a block no element has taken yet
// (the document's first, a cell's, the one after a table), into the block of
// the element being read, or into a new block after one that is closed.
enum class State { Fresh, Open, Closed };

// The block elements around the point being read.
struct Context {
    // Blockquote nesting depth, 0 outside any.
    int quote = 0;
    // The heading level being read, 0 outside a heading.
    int heading = 0;
    bool pre = false;
    // The list an li here belongs to, as an index into the reader's lists.
    int item = -1;
};

// A list's format is made when its ul or ol is read; the QTextList itself is created at its first
// item's block.
struct ListLevel {
    QTextListFormat format;
    // Qt deletes a list when its last block leaves it (a block an li took
    // and then a nested li took over).
    QPointer<QTextList> list;
};

// The attributes a block keeps.
struct BlockAttributes {
    QString id, dir, lang;
};

// Walks gumbo's tree once, inserting through its own cursor; m_state, m_blockEmpty and the space
// flags decide where each piece of text goes, and the caller's edit cursor is used only to step
// out of the edit block around tables.
class Reader {
public:
    Reader(QTextDocument &document, QTextCursor &edit, const ContentReadOptions &options, ContentRead &result)
        : m_cursor(&document), m_edit(edit), m_options(options), m_result(result)
    {
    }

    void read(const GumboNode &root)
    {
        children(root);
    }

private:
    // A document node keeps its children elsewhere than an element does; the loop stops as soon as
    // an error is set, so one oversized table ends the whole walk.
    void children(const GumboNode &node)
    {
        const GumboVector &list = node.type == GUMBO_NODE_DOCUMENT ? node.v.document.children
                                                                   : node.v.element.children;
        for (unsigned i = 0; i < list.length && m_result.error.empty(); ++i)
            visit(*static_cast<const GumboNode *>(list.data[i]));
    }

    // Text, CDATA and white-space nodes all go through text(), which collapses blanks.
    void visit(const GumboNode &node)
    {
        switch (node.type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            text(node.v.text.text);
            return;
        case GUMBO_NODE_COMMENT:
            m_result.losses.comments = true;
            return;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            element(node);
            return;
        case GUMBO_NODE_DOCUMENT:
            children(node);
            return;
        }
    }

    // Keeps the names in the order first met, each once.
    static void noteOnce(std::vector<std::string> &names, std::string name)
    {
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }

    // Names the element's attributes outside those its kind keeps.
    void noteAttributes(const GumboElement &e, std::initializer_list<std::string_view> kept)
    {
        for (unsigned i = 0; i < e.attributes.length; ++i) {
            const auto *a = static_cast<const GumboAttribute *>(e.attributes.data[i]);
            const std::string_view name = a->name;
            if (name == "id" && !m_options.keepIds)
                continue;
            if (std::find(kept.begin(), kept.end(), name) == kept.end())
                noteOnce(m_result.losses.attributes, std::string(name));
        }
    }

    // The id only when ids are kept and it is not empty; dir and lang whenever the attribute is
    // there.
    BlockAttributes blockAttributes(const GumboElement &e)
    {
        BlockAttributes attributes;
        if (const auto *a = attribute(e, "id"); a && m_options.keepIds && *a->value)
            attributes.id = QString::fromUtf8(a->value);
        if (const auto *a = attribute(e, "dir"))
            attributes.dir = QString::fromUtf8(a->value);
        if (const auto *a = attribute(e, "lang"))
            attributes.lang = QString::fromUtf8(a->value);
        return attributes;
    }

    // A null QString marks an attribute that was absent, so no property is set for it.
    static void setAttributes(QTextFormat &format, const BlockAttributes &attributes)
    {
        if (!attributes.id.isNull())
            format.setProperty(kContentId, attributes.id);
        if (!attributes.dir.isNull())
            format.setProperty(kContentDir, attributes.dir);
        if (!attributes.lang.isNull())
            format.setProperty(kContentLang, attributes.lang);
    }

    // The kinds that change the format or the context save them before the children and restore
    // them after, so an element's effect ends with it.
    void element(const GumboNode &node)
    {
        const GumboElement &e = node.v.element;
        const Kind kind = kindOf(e.tag);
        // Elements the parser supplied (an implied html, body or tbody) are never reported as
        // losses; only those the source wrote are.
        const bool written = !(node.parse_flags & GUMBO_INSERTION_BY_PARSER);
        switch (kind) {
        case Kind::Drop:
            // head is not reported and its children are still visited: a title or script in it is
            // then dropped and reported on its own.
            if (written && e.tag != GUMBO_TAG_HEAD)
                noteOnce(m_result.losses.elements, tagName(e));
            if (e.tag == GUMBO_TAG_HEAD)
                children(node);
            return;
        case Kind::Transparent:
            children(node);
            return;
        case Kind::Unknown:
        case Kind::UnknownBlock: {
            if (written)
                noteOnce(m_result.losses.elements, tagName(e));
            noteAttributes(e, {"id"});
            // An unknown block element's text starts and ends a block of its own.
            if (kind == Kind::UnknownBlock)
                breakBlock();
            const QTextCharFormat saved = m_format;
            inlineId(e);
            applyStyle(e);
            children(node);
            m_format = saved;
            if (kind == Kind::UnknownBlock)
                breakBlock();
            return;
        }
        case Kind::Paragraph:
        case Kind::Heading:
        case Kind::Pre:
        case Kind::Item:
        case Kind::Rule:
            blockElement(node, kind);
            return;
        case Kind::List:
            list(node);
            return;
        case Kind::Quote: {
            noteAttributes(e, {});
            breakBlock();
            // Each level deeper raises the BlockQuoteLevel of the blocks opened inside.
            const Context saved = m_context;
            ++m_context.quote;
            const QTextCharFormat savedFormat = m_format;
            applyStyle(e);
            children(node);
            m_format = savedFormat;
            m_context = saved;
            breakBlock();
            return;
        }
        case Kind::Table:
            table(node);
            return;
        case Kind::Break:
            noteAttributes(e, {"id"});
            ensureBlock();
            inlineId(e);
            // A space waiting before a br is dropped, and m_lastSpace makes blanks at the new
            // line's start skipped too.
            m_pendingSpace = false;
            insert(QString(kLineSeparator), m_format);
            m_lastSpace = true;
            return;
        case Kind::Image:
            image(e);
            return;
        case Kind::Link:
        case Kind::Inline: {
            // b, i and tt are read as the formats strong, em and code give, so the element itself
            // is reported as changed.
            if (e.tag == GUMBO_TAG_B || e.tag == GUMBO_TAG_I || e.tag == GUMBO_TAG_TT)
                noteOnce(m_result.losses.elements, tagName(e));
            noteAttributes(e, kind == Kind::Link ? std::initializer_list<std::string_view>{"id", "href"}
                                                 : std::initializer_list<std::string_view>{"id"});
            const QTextCharFormat saved = m_format;
            inlineId(e);
            inlineFormat(e);
            applyStyle(e);
            children(node);
            m_format = saved;
            return;
        }
        }
    }

    // A link is made only for an address IsAllowedLink accepts; any other href is reported and the
    // text stays, unlinked. The underline and blue are only the editor's look of a link.
    void inlineFormat(const GumboElement &e)
    {
        switch (e.tag) {
        case GUMBO_TAG_STRONG: case GUMBO_TAG_B: m_format.setFontWeight(QFont::Bold); break;
        case GUMBO_TAG_EM: case GUMBO_TAG_I: m_format.setFontItalic(true); break;
        case GUMBO_TAG_U: m_format.setFontUnderline(true); break;
        case GUMBO_TAG_S: m_format.setFontStrikeOut(true); break;
        case GUMBO_TAG_CODE: case GUMBO_TAG_TT:
            m_format.setFontFixedPitch(true);
            m_format.setFontFamilies(QStringList{QStringLiteral("monospace")});
            break;
        case GUMBO_TAG_SUB: m_format.setVerticalAlignment(QTextCharFormat::AlignSubScript); break;
        case GUMBO_TAG_SUP: m_format.setVerticalAlignment(QTextCharFormat::AlignSuperScript); break;
        case GUMBO_TAG_A:
            if (const auto *href = attribute(e, "href")) {
                if (IsAllowedLink(href->value)) {
                    m_format.setAnchor(true);
                    m_format.setAnchorHref(QString::fromUtf8(href->value));
                    m_format.setFontUnderline(true);
                    m_format.setForeground(QColor(0x00, 0x00, 0xee));
                } else {
                    noteOnce(m_result.losses.addresses, href->value);
                }
            }
            break;
        default: break;
        }
    }

    // Only what the style names is applied, over what the tag gave: style="font-weight: normal" on
    // a strong makes it normal weight.
    void applyStyle(const GumboElement &e)
    {
        const auto *style = attribute(e, "style");
        if (!style)
            return;
        const StyleFormats formats = styleFormats(style->value);
        if (formats.bold)
            m_format.setFontWeight(*formats.bold ? QFont::Bold : QFont::Normal);
        if (formats.italic)
            m_format.setFontItalic(*formats.italic);
        if (formats.underline)
            m_format.setFontUnderline(true);
        if (formats.strike)
            m_format.setFontStrikeOut(true);
        if (formats.align)
            m_format.setVerticalAlignment(*formats.align);
    }

    // An inline element's id: an invisible anchor where the element stood.
    void inlineId(const GumboElement &e)
    {
        const auto *id = attribute(e, "id");
        if (!id || !*id->value || !m_options.keepIds)
            return;
        ensureBlock();
        flushSpace();
        QTextCharFormat anchor = m_format;
        anchor.setAnchor(false);
        anchor.clearProperty(QTextFormat::AnchorHref);
        anchor.setObjectType(kContentAnchorObject);
        anchor.setProperty(kContentId, QString::fromUtf8(id->value));
        insert(QString(QChar::ObjectReplacementCharacter), anchor);
    }

    void image(const GumboElement &e)
    {
        // An img without src is reported as a lost element, and one whose src IsAllowedImageSource
        // refuses is reported by its address; neither leaves anything in the document.
        noteAttributes(e, {"id", "src", "alt"});
        const auto *src = attribute(e, "src");
        if (!src) {
            noteOnce(m_result.losses.elements, "img");
            return;
        }
        if (!IsAllowedImageSource(src->value)) {
            noteOnce(m_result.losses.addresses, src->value);
            return;
        }
        ensureBlock();
        inlineId(e);
        flushSpace();
        QTextImageFormat format;
        // The image takes the current character format, so it carries the formatting around it.
        format.merge(m_format);
        format.setObjectType(QTextFormat::ImageObject);
        format.setName(QString::fromUtf8(src->value));
        // A missing alt differs from an empty one: only absence is counted.
        if (const auto *alt = attribute(e, "alt"))
            format.setProperty(kContentAlt, QString::fromUtf8(alt->value));
        else
            ++m_result.imagesWithoutAlt;
        m_cursor.insertImage(format);
        // An image is content: the block is no longer empty and a blank after it is kept.
        m_state = State::Open;
        m_blockEmpty = false;
        m_lastSpace = false;
    }

    void list(const GumboNode &node)
    {
        const GumboElement &e = node.v.element;
        noteAttributes(e, e.tag == GUMBO_TAG_OL ? std::initializer_list<std::string_view>{"id", "dir", "lang", "start"}
                                                : std::initializer_list<std::string_view>{"id", "dir", "lang"});
        // An li's block stays its item even when a list is all it holds.
        if (m_state == State::Open || (m_state == State::Fresh && m_cursor.currentList()))
            m_state = State::Closed;
        m_pendingSpace = false;
        // Depth counts every list open around this one: a ul inside a ul inside an ol has depth 3
        // and gets squares, while an ol always gets decimal numbers.
        const int depth = static_cast<int>(m_lists.size()) + 1;
        QTextListFormat format;
        if (e.tag == GUMBO_TAG_OL) {
            format.setStyle(QTextListFormat::ListDecimal);
            if (const auto *start = attribute(e, "start"))
                if (const auto value = htmlInteger(start->value))
                    format.setProperty(kContentListStart, static_cast<int>(std::clamp<long long>(*value, -(1LL << 30), 1LL << 30)));
        } else {
            format.setStyle(depth == 1 ? QTextListFormat::ListDisc
                                       : depth == 2 ? QTextListFormat::ListCircle : QTextListFormat::ListSquare);
        }
        format.setIndent(depth);
        setAttributes(format, blockAttributes(e));
        m_lists.push_back({format, nullptr});
        const Context saved = m_context;
        // Content directly in the ul or ol, outside any li, belongs to no item.
        m_context.item = -1;
        const QTextCharFormat savedFormat = m_format;
        applyStyle(e);
        // An li finds its list at the back of m_listOwner.
        m_listOwner.push_back(static_cast<int>(m_lists.size()) - 1);
        children(node);
        m_listOwner.pop_back();
        m_format = savedFormat;
        m_context = saved;
        m_lists.pop_back();
        // Content after the list starts a block of its own.
        breakBlock();
    }

    void blockElement(const GumboNode &node, Kind kind)
    {
        const GumboElement &e = node.v.element;
        noteAttributes(e, {"id", "dir", "lang"});
        const Context saved = m_context;
        const QTextCharFormat savedFormat = m_format;
        if (kind == Kind::Heading) {
            m_context.heading = e.tag == GUMBO_TAG_H2 ? 2 : e.tag == GUMBO_TAG_H3 ? 3 : 4;
            m_format.setFontWeight(QFont::Bold);
            // Font size steps: h2 gets +2, h3 +1 and h4 0.
            m_format.setProperty(QTextFormat::FontSizeAdjustment, 4 - m_context.heading);
        } else if (kind == Kind::Pre) {
            m_context.pre = true;
            m_format.setFontFixedPitch(true);
            m_format.setFontFamilies(QStringList{QStringLiteral("monospace")});
        } else if (kind == Kind::Item) {
            // An li outside any ul or ol becomes a plain block.
            m_context.item = m_listOwner.empty() ? -1 : m_listOwner.back();
        }
        applyStyle(e);
        if (kind == Kind::Item || kind == Kind::Rule) {
            // An empty item still shows its marker, and a rule is all it holds.
            openBlock(blockAttributes(e), kind == Kind::Rule);
            if (kind == Kind::Item)
                children(node);
            m_state = State::Closed;
        } else {
            // A p, heading or pre takes its block when content comes: an
            // empty one shows nothing, and so is nothing, unless an id makes
            // it a place to link to.
            breakBlock();
            // The pending attributes are saved and restored around the children; m_blocksOpened
            // shows whether the element's content opened any block, and only then does later
            // content go into a new block, so an empty p leaves no trace.
            const BlockAttributes savedAttributes = m_pendingAttributes;
            m_pendingAttributes = blockAttributes(e);
            const std::size_t opened = m_blocksOpened;
            if (!m_pendingAttributes.id.isNull())
                ensureBlock();
            children(node);
            if (m_blocksOpened != opened)
                m_state = State::Closed;
            m_pendingAttributes = savedAttributes;
        }
        m_pendingSpace = false;
        m_format = savedFormat;
        m_context = saved;
    }

    // Inline content goes on in a block of its own after this.
    void breakBlock()
    {
        // An open block with nothing in it goes back to Fresh so the next element reuses it rather
        // than leaving an empty block behind.
        if (m_state == State::Open)
            m_state = m_blockEmpty ? State::Fresh : State::Closed;
        m_pendingSpace = false;
    }

    // The pending attributes are used once: only the first block an element opens carries its id.
    void ensureBlock()
    {
        if (m_state != State::Open) {
            const BlockAttributes attributes = m_pendingAttributes;
            m_pendingAttributes = {};
            openBlock(attributes, false);
        }
    }

    // Example: inside two blockquotes a block gets BlockQuoteLevel 2 and a 40 * 2 = 80 left
    // margin; a rule inside a pre is not marked as a pre line.
    QTextBlockFormat blockFormat(const BlockAttributes &attributes, bool rule) const
    {
        QTextBlockFormat format;
        if (m_context.quote > 0) {
            format.setProperty(QTextFormat::BlockQuoteLevel, m_context.quote);
            format.setLeftMargin(40 * m_context.quote);
        }
        if (m_context.heading > 0)
            format.setHeadingLevel(m_context.heading);
        if (m_context.pre && !rule) {
            format.setProperty(kContentPre, true);
            format.setNonBreakableLines(true);
        }
        if (rule)
            format.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
        setAttributes(format, attributes);
        return format;
    }

    // Starts the block of an element (or of content outside any), reusing
    // the current one while no content has gone into it.
    void openBlock(BlockAttributes attributes, bool rule)
    {
        const bool reuse = m_state == State::Fresh || (m_state == State::Open && m_blockEmpty);
        if (reuse) {
            // An li's block taken over by a p inside it keeps the li's id.
            const QTextBlockFormat old = m_cursor.blockFormat();
            // When both the old block and the new element have ids, the new one wins and the old
            // is reported lost: <li id="a"><p id="b"> gives a block with id "b".
            if (attributes.id.isNull() && old.hasProperty(kContentId))
                attributes.id = old.stringProperty(kContentId);
            else if (!attributes.id.isNull() && old.hasProperty(kContentId))
                noteOnce(m_result.losses.attributes, "id");
            if (attributes.dir.isNull() && old.hasProperty(kContentDir))
                attributes.dir = old.stringProperty(kContentDir);
            if (attributes.lang.isNull() && old.hasProperty(kContentLang))
                attributes.lang = old.stringProperty(kContentLang);
            // The list this block should belong to; a block in some other list is taken out of it,
            // and one already in the wanted list gets its object index back, since setBlockFormat
            // replaces the whole format, object index included.
            QTextList *wanted = m_context.item >= 0 ? m_lists[static_cast<std::size_t>(m_context.item)].list.data() : nullptr;
            QTextList *list = m_cursor.currentList();
            if (list && list != wanted)
                list->remove(m_cursor.block());
            QTextBlockFormat format = blockFormat(attributes, rule);
            if (list && list == wanted)
                format.setObjectIndex(list->objectIndex());
            m_cursor.setBlockFormat(format);
            // The first block of a cell keeps the cell's own format where
            // another block keeps its character format.
            const QTextTable *table = m_cursor.currentTable();
            if (!table || table->cellAt(m_cursor.position()).firstPosition() != m_cursor.block().position())
                m_cursor.setBlockCharFormat(m_format);
        } else {
            // Otherwise a new block after the current one, in the current character format.
            m_cursor.insertBlock(blockFormat(attributes, rule), m_format);
        }
        if (m_context.item >= 0) {
            ListLevel &level = m_lists[static_cast<std::size_t>(m_context.item)];
            // A list Qt has deleted leaves a null QPointer, and the next item then creates it anew
            // from the saved format.
            if (level.list && level.list != m_cursor.currentList())
                level.list->add(m_cursor.block());
            else if (!level.list)
                level.list = m_cursor.createList(level.format);
        }
        m_state = State::Open;
        m_blockEmpty = true;
        // With m_lastSpace set, blanks at a block's start are dropped.
        m_lastSpace = true;
        m_pendingSpace = false;
        // Counted so blockElement can tell whether its content opened any block.
        ++m_blocksOpened;
    }

    void insert(const QString &text, const QTextCharFormat &format)
    {
        m_cursor.insertText(text, format);
        m_blockEmpty = false;
    }

    void flushSpace()
    {
        if (m_pendingSpace)
            insert(QStringLiteral(" "), m_spaceFormat);
        m_pendingSpace = false;
    }

    // Outside pre, runs of blanks collapse to one space, written only when more text follows in
    // the same block. Example: "  a   b " in a fresh block gives "a b": the leading blanks come
    // before any open block, and the last one waits and is dropped at the next break.
    void text(std::string_view text)
    {
        if (m_context.pre) {
            preText(text);
            return;
        }
        QString run;
        for (std::size_t i = 0; i < text.size();) {
            if (detail::isSpace(text[i])) {
                if (!m_lastSpace && m_state == State::Open) {
                    if (!run.isEmpty()) {
                        insert(run, m_format);
                        run.clear();
                    }
                    m_pendingSpace = true;
                    // The space takes the format of the text before it: in "<b>a </b>b" the space
                    // is bold.
                    m_spaceFormat = m_format;
                    m_lastSpace = true;
                }
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < text.size() && !detail::isSpace(text[end]))
                ++end;
            ensureBlock();
            // A space waiting from an earlier node goes in with its own format; one within this
            // node joins the run.
            if (run.isEmpty())
                flushSpace();
            else if (m_pendingSpace) {
                run += QLatin1Char(' ');
                m_pendingSpace = false;
            }
            run += QString::fromUtf8(text.data() + i, static_cast<qsizetype>(end - i));
            m_lastSpace = false;
            i = end;
        }
        if (!run.isEmpty())
            insert(run, m_format);
    }

    // Pre keeps its text as it stands; each line is a block, but in a list
    // item, where a block is an item of its own, a line break.
    void preText(std::string_view text)
    {
        // Example: "x\ny" in a pre gives two pre blocks, "x" and "y", or in a list item one block
        // "x", U+2028, "y"; empty text only makes sure a block is open.
        ensureBlock();
        std::size_t at = 0;
        while (at <= text.size()) {
            std::size_t end = text.find('\n', at);
            const bool last = end == std::string_view::npos;
            if (last)
                end = text.size();
            if (end > at)
                insert(QString::fromUtf8(text.data() + at, static_cast<qsizetype>(end - at)), m_format);
            if (last)
                break;
            if (m_context.item >= 0)
                insert(QString(kLineSeparator), m_format);
            else {
                // Later lines get a block format without attributes, so an id stays on the first
                // line.
                m_cursor.insertBlock(blockFormat({}, false), m_format);
                m_blockEmpty = true;
            }
            at = end + 1;
        }
        m_lastSpace = false;
    }

    // A cell's node, its top-left place on the grid, its spans and whether it is a th.
    struct Cell {
        const GumboNode *node;
        int row, column, rows, columns;
        bool header;
    };

    void table(const GumboNode &node)
    {
        const GumboElement &e = node.v.element;
        noteAttributes(e, {"id", "dir", "lang"});
        // The rows in order; the leading rows of a thead that comes first are
        // the header rows.
        std::vector<std::pair<const GumboNode *, int>> rows;  // row, its section's number
        // The count of leading rows that came from thead sections.
        int headerRows = 0;
        int section = 0;
        bool headerOpen = true;
        const auto addRows = [&](const GumboNode &group, bool head) {
            ++section;
            const GumboVector &kids = group.v.element.children;
            for (unsigned i = 0; i < kids.length; ++i) {
                const auto *row = static_cast<const GumboNode *>(kids.data[i]);
                if (row->type != GUMBO_NODE_ELEMENT)
                    continue;
                if (row->v.element.tag != GUMBO_TAG_TR) {
                    noteOnce(m_result.losses.elements, tagName(row->v.element));
                    continue;
                }
                noteAttributes(row->v.element, {});
                rows.emplace_back(row, section);
                if (head && headerOpen)
                    ++headerRows;
            }
            // Header rows stop at the first section that is not a thead or that holds a row not
            // counted: a thead of 2 rows then a tbody gives 2 header rows, a tbody then a thead
            // gives 0.
            headerOpen = headerOpen && head && rows.size() == static_cast<std::size_t>(headerRows);
        };
        for (unsigned i = 0; i < e.children.length; ++i) {
            const auto *child = static_cast<const GumboNode *>(e.children.data[i]);
            if (child->type != GUMBO_NODE_ELEMENT)
                continue;
            const GumboTag tag = child->v.element.tag;
            // tfoot rows are kept as body rows, but the tfoot itself is reported lost.
            if (tag == GUMBO_TAG_THEAD || tag == GUMBO_TAG_TBODY || tag == GUMBO_TAG_TFOOT) {
                if (tag == GUMBO_TAG_TFOOT)
                    noteOnce(m_result.losses.elements, "tfoot");
                noteAttributes(child->v.element, {});
                addRows(*child, tag == GUMBO_TAG_THEAD);
            } else {
                // A caption, a colgroup: the subset's tables have none.
                noteOnce(m_result.losses.elements, tagName(child->v.element));
            }
        }

        // Each cell's place on the grid, as a browser lays cells out.
        std::vector<Cell> cells;
        // For each row, which columns are already occupied, grown as cells need.
        std::vector<std::vector<bool>> taken(rows.size());
        int columns = 0;
        std::size_t area = 0;
        // Each cell goes in the first free column of its row, skipping places taken by rowspans
        // from above; a span never reaches past its own section.
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::size_t sectionEnd = r;
            while (sectionEnd < rows.size() && rows[sectionEnd].second == rows[r].second)
                ++sectionEnd;
            int column = 0;
            const GumboVector &kids = rows[r].first->v.element.children;
            for (unsigned i = 0; i < kids.length; ++i) {
                const auto *cell = static_cast<const GumboNode *>(kids.data[i]);
                if (cell->type != GUMBO_NODE_ELEMENT)
                    continue;
                const GumboElement &ce = cell->v.element;
                noteAttributes(ce, {"id", "dir", "lang", "colspan", "rowspan"});
                int span = 1;
                if (const auto *a = attribute(ce, "colspan"))
                    span = static_cast<int>(std::clamp<long long>(htmlInteger(a->value).value_or(1), 1, kMaxColspan));
                long long down = 1;
                if (const auto *a = attribute(ce, "rowspan"))
                    down = std::clamp<long long>(htmlInteger(a->value).value_or(1), 0, kMaxRowspan);
                const int maxDown = static_cast<int>(sectionEnd - r);
                const int rowsDown = down == 0 ? maxDown : static_cast<int>(std::min<long long>(down, maxDown));
                std::vector<bool> &line = taken[r];
                while (static_cast<std::size_t>(column) < line.size() && line[static_cast<std::size_t>(column)])
                    ++column;
                area += static_cast<std::size_t>(span) * static_cast<std::size_t>(rowsDown);
                // The cells' area is checked against what earlier tables left of maxTableCells
                // before any place is marked, so a huge span never grows taken; min keeps the
                // subtraction from wrapping.
                if (area > m_options.maxTableCells - std::min(m_options.maxTableCells, m_tableCells)) {
                    m_result.error = "a table has more than " + std::to_string(m_options.maxTableCells) + " cells";
                    return;
                }
                for (int dr = 0; dr < rowsDown; ++dr) {
                    std::vector<bool> &l = taken[r + static_cast<std::size_t>(dr)];
                    if (l.size() < static_cast<std::size_t>(column + span))
                        l.resize(static_cast<std::size_t>(column + span), false);
                    for (int dc = 0; dc < span; ++dc)
                        l[static_cast<std::size_t>(column + dc)] = true;
                }
                cells.push_back({cell, static_cast<int>(r), column, rowsDown, span, ce.tag == GUMBO_TAG_TH});
                column += span;
                columns = std::max(columns, column);
            }
        }
        if (cells.empty())
            return;
        // The grid is rows times the widest row, which ragged rows can make larger than the spans'
        // area, so it is checked again and then counted against every later table.
        const std::size_t grid = rows.size() * static_cast<std::size_t>(columns);
        if (grid > m_options.maxTableCells - std::min(m_options.maxTableCells, m_tableCells)) {
            m_result.error = "a table has more than " + std::to_string(m_options.maxTableCells) + " cells";
            return;
        }
        m_tableCells += grid;

        // Qt finds a table's cells when an edit ends: the table is made and
        // filled outside the one edit the rest of the reading is.
        struct OutsideEdit {
            QTextCursor &edit;
            int &depth;
            // The depth counter lets a table in a cell leave the edit block only once; the
            // destructor begins it again when the outermost table is done, an early return
            // included.
            OutsideEdit(QTextCursor &e, int &d) : edit(e), depth(d)
            {
                if (depth++ == 0)
                    edit.endEditBlock();
            }
            ~OutsideEdit()
            {
                if (--depth == 0)
                    edit.beginEditBlock();
            }
        } outside(m_edit, m_tableDepth);
        // A block with content, or one already closed, gets the table at its end, after its text;
        // in a fresh or empty block the cursor stays where it is.
        if (m_state == State::Closed || (m_state == State::Open && !m_blockEmpty))
            m_cursor.movePosition(QTextCursor::EndOfBlock);
        QTextTableFormat format;
        format.setHeaderRowCount(headerRows);
        format.setBorder(1);
        format.setBorderCollapse(true);
        format.setCellPadding(4);
        setAttributes(format, blockAttributes(e));
        QTextTable *table = m_cursor.insertTable(static_cast<int>(rows.size()), columns, format);
        // Cells spanning more than one place are merged once the table exists with its full grid.
        for (const Cell &cell : cells)
            if (cell.rows > 1 || cell.columns > 1)
                table->mergeCells(cell.row, cell.column, cell.rows, cell.columns);

        const Context savedContext = m_context;
        const QTextCharFormat savedFormat = m_format;
        // Lists open around the table are set aside so an li in a cell starts lists of its own;
        // they come back after the last cell.
        std::vector<ListLevel> savedLists;
        savedLists.swap(m_lists);
        std::vector<int> savedOwners;
        savedOwners.swap(m_listOwner);
        for (const Cell &cell : cells) {
            QTextTableCell place = table->cellAt(cell.row, cell.column);
            QTextTableCellFormat cellFormat = place.format().toTableCellFormat();
            // The th or td flag is always set, so a th in a body row and a td in a header row both
            // survive.
            cellFormat.setProperty(kContentHeaderCell, cell.header);
            setAttributes(cellFormat, blockAttributes(cell.node->v.element));
            place.setFormat(cellFormat);
            m_cursor = place.firstCursorPosition();
            // A cell starts with no context and no formatting from outside; a th's bold is the one
            // Qt implies, set for the editor's sake.
            m_context = Context{};
            m_format = QTextCharFormat{};
            if (cell.header)
                m_format.setFontWeight(QFont::Bold);
            applyStyle(cell.node->v.element);
            m_state = State::Fresh;
            m_blockEmpty = true;
            m_pendingSpace = false;
            m_lastSpace = true;
            children(*cell.node);
            if (!m_result.error.empty())
                return;
        }
        m_lists.swap(savedLists);
        m_listOwner.swap(savedOwners);
        m_context = savedContext;
        m_format = savedFormat;
        // Just past the table, in the block after it, which counts as Fresh so content after the
        // table goes there.
        m_cursor.setPosition(table->lastPosition() + 1);
        m_state = State::Fresh;
        m_blockEmpty = true;
        m_pendingSpace = false;
        m_lastSpace = true;
    }

    // The cursor the reader inserts with, moved into each cell in turn.
    QTextCursor m_cursor;
    // The caller's cursor, which holds the edit block.
    QTextCursor &m_edit;
    // How many tables are being read, one inside another.
    int m_tableDepth = 0;
    const ContentReadOptions &m_options;
    ContentRead &m_result;
    State m_state = State::Fresh;
    // No content has gone into the current block yet.
    bool m_blockEmpty = true;
    // White space collapsing: the last thing read was a space (or a block's
    // start), and a space waits for the content it stands before.
    bool m_lastSpace = true;
    bool m_pendingSpace = false;
    QTextCharFormat m_spaceFormat;
    QTextCharFormat m_format;
    Context m_context;
    std::vector<ListLevel> m_lists;
    // The list each open ul or ol stands for, innermost last.
    std::vector<int> m_listOwner;
    // Grid places of every table read so far, counted against maxTableCells.
    std::size_t m_tableCells = 0;
    // The attributes of the p, heading or pre whose block is still to come.
    BlockAttributes m_pendingAttributes;
    std::size_t m_blocksOpened = 0;
};

}  // namespace

// Reads html into document, replacing what it held; every refusal comes back as an error string
// and the document is left empty.
ContentRead ReadContent(std::string_view html, QTextDocument &document, const ContentReadOptions &options)
{
    ContentRead result;
    // Undo is off while reading so the load leaves no undo history; finish restores the earlier
    // setting on every return.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    const auto finish = [&] {
        document.setUndoRedoEnabled(undo);
        return result;
    };
    if (html.size() > options.maxBytes) {
        result.error = "the content is larger than " + std::to_string(options.maxBytes >> 20) + " MB";
        return finish();
    }
    // The scan looks at the raw text before gumbo parses it, so too deep nesting or too many
    // attributes are refused without building a tree.
    const detail::DocumentScan scan = detail::scanDocument(html, kMaxNesting, kMaxAttributes);
    if (!scan.error.empty()) {
        result.error = scan.error;
        return finish();
    }
    if (detail::treeBytesEstimate(scan.counts) > options.treeBudget) {
        result.error = "the content's tree would take more than " + std::to_string(options.treeBudget >> 20) + " MB";
        return finish();
    }
    detail::TreeMemory memory(options.treeBudget);
    const GumboOutput *output = memory.parse(html);
    // A null output means the parse ran past the tree budget.
    if (!output) {
        result.error = "the content's tree would take more than " + std::to_string(options.treeBudget >> 20) + " MB";
        return finish();
    }
    // One edit: the cursors then leave the layout alone until the end.
    QTextCursor edit(&document);
    edit.beginEditBlock();
    Reader reader(document, edit, options, result);
    reader.read(*output->document);
    edit.endEditBlock();
    // On an error the document is emptied and the losses cleared, so a caller gets the whole
    // content or none of it.
    if (!result.error.empty()) {
        document.clear();
        result.losses = {};
    }
    return finish();
}

}  // namespace velliton
