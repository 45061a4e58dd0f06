// Ids found in a panel's content, and ids made for its headings.

#include "content/HeadingIds.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

#include <gumbo.h>

#include <unordered_set>

#include "content/ContentFormats.h"
#include "page/AccessibleOptions.h"
#include "page/AccessiblePage.h"
#include "reader/NestingScan.h"
#include "reader/PageReader.h"
#include "reader/TreeMemory.h"

namespace velliton {
namespace {

// Walks every child frame depth first. A table gives its own id, then its cells' ids row by row;
// the recursion also reaches tables nested inside cells.
void frameIds(const QTextFrame &frame, std::vector<std::string> &ids)
{
    for (const QTextFrame *child : frame.childFrames()) {
        if (const auto *table = qobject_cast<const QTextTable *>(child)) {
            if (table->format().hasProperty(kContentId))
                ids.push_back(table->format().stringProperty(kContentId).toStdString());
            for (int r = 0; r < table->rows(); ++r)
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    // A cell spanning several grid positions is returned by cellAt at each of
                    // them. It is recorded only at its top-left position: a cell over columns 0
                    // and 1 counts at (0,0) but not at (0,1).
                    if (cell.row() == r && cell.column() == c && cell.format().hasProperty(kContentId))
                        ids.push_back(cell.format().stringProperty(kContentId).toStdString());
                }
        }
        frameIds(*child, ids);
    }
}

// The heading's text as markup, so that MarkupSlug reads it as the text it is.
std::string headingMarkup(const QString &text)
{
    std::string markup;
    // Works on UTF-8 bytes, so non-ASCII text passes through unchanged. Only & and < are escaped,
    // as only they can start a reference or a tag.
    for (const char c : text.toUtf8()) {
        if (c == '&')
            markup += "&amp;";
        else if (c == '<')
            markup += "&lt;";
        else
            markup += c;
    }
    return markup;
}

void collect(const GumboNode &node, std::vector<std::string> &ids)
{
    // Text, comment and whitespace nodes hold no attributes or children to search.
    if (node.type != GUMBO_NODE_ELEMENT && node.type != GUMBO_NODE_TEMPLATE && node.type != GUMBO_NODE_DOCUMENT)
        return;
    const GumboVector &children = node.type == GUMBO_NODE_DOCUMENT ? node.v.document.children : node.v.element.children;
    // The document node has no attribute list, so only element and template nodes can give an id.
    if (node.type != GUMBO_NODE_DOCUMENT)
        if (const GumboAttribute *id = gumbo_get_attribute(&node.v.element.attributes, "id"))
            ids.emplace_back(id->value);
    for (unsigned i = 0; i < children.length; ++i)
        collect(*static_cast<const GumboNode *>(children.data[i]), ids);
}

}  // namespace

std::vector<std::string> ContentIds(const QTextDocument &document)
{
    std::vector<std::string> ids;
    // A list spans many blocks, so the set records its id once, at its first block.
    std::unordered_set<const QTextList *> lists;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (const QTextList *list = block.textList(); list && lists.insert(list).second &&
                                                      list->format().hasProperty(kContentId))
            ids.push_back(list->format().stringProperty(kContentId).toStdString());
        if (block.blockFormat().hasProperty(kContentId))
            ids.push_back(block.blockFormat().stringProperty(kContentId).toStdString());
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // Adjacent anchors with identical formats merge into one fragment, so each character
            // stands for one anchor and gives one id.
            if (format.objectType() == kContentAnchorObject)
                for (qsizetype i = 0; i < it.fragment().length(); ++i)
                    ids.push_back(format.stringProperty(kContentId).toStdString());
        }
    }
    // Table and cell ids come after every block's, in frame order.
    frameIds(*document.rootFrame(), ids);
    // An id property set to an empty string counts as no id.
    std::erase(ids, std::string());
    return ids;
}

std::vector<std::string> HtmlIds(std::string_view html)
{
    std::vector<std::string> ids;
    // Input past the reader's limits is not parsed and yields no ids.
    if (!DocumentLimitError(html).empty())
        return ids;
    detail::TreeMemory memory(kMaxTreeBytes);
    // The parse is bounded by kMaxTreeBytes; a null output yields no ids.
    if (const GumboOutput *output = memory.parse(html))
        collect(*output->document, ids);
    return ids;
}

std::vector<std::string> AssignHeadingIds(QTextDocument &document, std::unordered_set<std::string> &taken,
                                          std::string_view prefix)
{
    // The document's own ids go into taken first, so a made id never repeats one already present.
    for (std::string &id : ContentIds(document))
        taken.insert(std::move(id));
    std::string kept;
    // The prefix is filtered byte by byte; bytes IsIdPrefix rejects are dropped.
    for (const char c : prefix)
        if (IsIdPrefix(std::string_view(&c, 1)))
            kept += c;
    std::vector<std::string> given;
    QTextCursor cursor(&document);
    bool editing = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // Non-headings are skipped, as are headings whose id property is set, even to an empty
        // string.
        if (format.headingLevel() <= 0 || format.hasProperty(kContentId))
            continue;
        std::string slug = MarkupSlug(headingMarkup(block.text()));
        const std::string base = kept + (slug.empty() ? std::string("section") : slug);
        std::string id = base;
        // Example: with "intro" and "intro-2" taken, the loop settles on "intro-3".
        for (std::size_t k = 2; taken.count(id); ++k)
            id = base + "-" + std::to_string(k);
        // Recorded at once, so a later heading with the same text gets the next suffix.
        taken.insert(id);
        // The edit block opens only once a heading needs an id, so a document with nothing to give
        // gets no undo step.
        if (!editing)
            cursor.beginEditBlock();
        editing = true;
        cursor.setPosition(block.position());
        QTextBlockFormat withId;
        withId.setProperty(kContentId, QString::fromStdString(id));
        // The merge adds only the id, keeping the heading level and other block properties.
        cursor.mergeBlockFormat(withId);
        given.push_back(std::move(id));
    }
    if (editing)
        cursor.endEditBlock();
    return given;
}

}  // namespace velliton
