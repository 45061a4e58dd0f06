// Walking the parsed tree's elements, and the check for stray text between them.

#include "reader/Elements.h"

#include <algorithm>
#include <utility>

#include "reader/Blanks.h"
#include "reader/ElementSpan.h"
#include "reader/ReadError.h"

namespace velliton::detail {

std::vector<const GumboNode *> elementsInOrder(const GumboNode *root)
{
    std::vector<const GumboNode *> elements;
    std::vector<const GumboNode *> pending{root};
    while (!pending.empty()) {
        const GumboNode *node = pending.back();
        pending.pop_back();
        // Text, comment and whitespace nodes are dropped without their children being walked;
        // template nodes are kept as elements.
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            continue;
        elements.push_back(node);
        const GumboVector &children = node->v.element.children;
        // Children are pushed last to first, so the first child is popped next: the walk is depth
        // first in document order, a head and its whole subtree before the body.
        for (unsigned i = children.length; i-- > 0;)
            pending.push_back(static_cast<const GumboNode *>(children.data[i]));
    }
    return elements;
}

bool isWritten(const GumboNode *node)
{
    constexpr int kMadeByParser = GUMBO_INSERTION_BY_PARSER | GUMBO_INSERTION_IMPLIED
                                  | GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT
                                  | GUMBO_INSERTION_ADOPTION_AGENCY_CLONED | GUMBO_INSERTION_CONVERTED_FROM_END_TAG;
    // Any parser-insertion flag, or no start tag text, marks an element the document did not
    // write.
    return (node->parse_flags & kMadeByParser) == 0 && ElementSpan(node).hasStartTag();
}

std::string_view attribute(const GumboNode *node, const char *name)
{
    const GumboAttribute *attr = gumbo_get_attribute(&el(node).attributes, name);
    return attr ? std::string_view(attr->value) : std::string_view();
}

bool hasClassIn(std::string_view classes, std::string_view name)
{
    // Splits on blanks and compares whole names: "tab  active" holds "active", while "tabs" does
    // not hold "tab".
    while (!classes.empty()) {
        while (!classes.empty() && isSpace(classes.front()))
            classes.remove_prefix(1);
        std::size_t end = 0;
        while (end < classes.size() && !isSpace(classes[end]))
            ++end;
        if (end > 0 && classes.substr(0, end) == name)
            return true;
        classes.remove_prefix(end);
    }
    return false;
}

bool hasClass(const GumboNode *node, std::string_view name) { return hasClassIn(attribute(node, "class"), name); }

ReadTag tagOf(const GumboNode *node, std::string_view part, PagePlaces &places)
{
    const GumboVector &attributes = el(node).attributes;
    // The tag records where its attributes begin in places.tagAttributes and how many there are,
    // then appends them in order.
    const ReadTag tag{part, places.tagAttributes.size(), attributes.length};
    for (unsigned i = 0; i < attributes.length; ++i) {
        const auto *attr = static_cast<const GumboAttribute *>(attributes.data[i]);
        places.tagAttributes.emplace_back(attr->name, attr->value);
    }
    return tag;
}

std::optional<ValuePlace> attributeValuePlace(const GumboNode *node, const char *name)
{
    const GumboAttribute *attr = gumbo_get_attribute(&el(node).attributes, name);
    if (!attr)
        return std::nullopt;
    std::size_t start = attr->value_start.offset;
    std::size_t end = attr->value_end.offset;
    const GumboStringPiece &written = attr->original_value;
    // Only a quoted value is narrowed by one byte at each end; a quoted x between offsets 20 and
    // 23 gives {21, 1}, while an unquoted value keeps its bounds.
    if (written.length >= 2 && (written.data[0] == '"' || written.data[0] == '\'')) {
        ++start;
        --end;
    }
    // A value too short for its quotes gets length zero rather than wrapping.
    return ValuePlace{start, end >= start ? end - start : 0};
}

ValuePlace attributePlace(std::string_view document, const GumboNode *node, const char *name)
{
    const GumboAttribute *attr = gumbo_get_attribute(&el(node).attributes, name);
    const ElementSpan span(node);
    if (!attr)
        return {span.contentStart() - 1, 0};
    std::size_t start = attr->name_start.offset;
    // Backs over the blanks before the name, never past the tag's start, so the place includes the
    // space that separates it.
    while (start > span.start() && isSpace(document[start - 1]))
        --start;
    // The larger end also covers an attribute written without a value.
    const std::size_t end = std::max<std::size_t>(attr->value_end.offset, attr->name_end.offset);
    return {start, end - start};
}

std::vector<const GumboNode *> childElements(const GumboNode *node)
{
    std::vector<const GumboNode *> children;
    const GumboVector &all = el(node).children;
    for (unsigned i = 0; i < all.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(all.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT)
            children.push_back(child);
    }
    return children;
}

std::size_t nextWritten(const std::vector<const GumboNode *> &elements, std::size_t after)
{
    // Returns elements.size() when no written element follows.
    std::size_t i = after + 1;
    while (i < elements.size() && !isWritten(elements[i]))
        ++i;
    return i;
}

std::size_t pastSubtree(const std::vector<const GumboNode *> &elements, std::size_t index)
{
    const GumboNode *node = elements[index];
    std::size_t i = index + 1;
    while (i < elements.size()) {
        const GumboNode *up = elements[i]->parent;
        // Climbs the parents of each following element; the first whose ancestry never reaches
        // node lies past the subtree. This depends on elements being in document order.
        while (up && up != node)
            up = up->parent;
        if (!up)
            break;
        ++i;
    }
    return i;
}

void requireOnlyBlanksAround(std::string_view document, const GumboNode *parent,
                             const std::vector<const GumboNode *> &children, const std::string &what)
{
    const ElementSpan parentSpan(parent);
    std::size_t from = parentSpan.contentStart();
    for (const GumboNode *child : children) {
        const ElementSpan span(child);
        const std::size_t start = span.start();
        // Each child needs its own end tag, must start at or after the previous child's end, and
        // may be preceded only by blanks.
        if (!span.hasOwnEndTag() || start < from || !trim(document.substr(from, start - from)).empty())
            fail(what);
        from = span.end();
    }
    // The trailing gap is checked only with the parent's own end tag, since otherwise its content
    // end is where the parser closed it.
    if (parentSpan.hasOwnEndTag()) {
        const std::size_t end = parentSpan.contentEnd();
        if (end < from || !trim(document.substr(from, end - from)).empty())
            fail(what);
    }
}

}  // namespace velliton::detail
