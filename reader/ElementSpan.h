#pragma once

// Where an element stands in the document's bytes: its start tag, its
// content, and the end tag that closed it, which is its own, another
// element's (an end tag that closed several elements at once), or none (the
// parser closed it at a start tag or at the end of the document). The only
// reader of the positions gumbo records.

#include <gumbo.h>

#include <cstddef>
#include <string_view>

namespace velliton::detail {

class ElementSpan {
public:
    enum class EndTag { Own, Other, None };

    explicit ElementSpan(const GumboNode *element) : m_element(&element->v.element) {}

    // The first byte of the start tag.
    std::size_t start() const;
    // Whether the document wrote the start tag (the parser adds html, head,
    // body and table bodies of its own, which have none).
    bool hasStartTag() const;
    // Past the start tag.
    std::size_t contentStart() const;
    // Where the end tag that closed the element begins; with none, where the
    // parser closed it.
    std::size_t contentEnd() const;
    // Past the end tag that closed the element.
    std::size_t end() const;
    EndTag endTag() const;
    bool hasOwnEndTag() const { return endTag() == EndTag::Own; }
    // The bytes between the element's tags; empty where they do not lie in
    // the document.
    std::string_view content(std::string_view document) const;

private:
    const GumboElement *m_element;
};

}  // namespace velliton::detail
