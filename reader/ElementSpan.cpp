// An element's source span, from the start and end positions and the
// original tag texts gumbo records.

#include "reader/ElementSpan.h"

namespace velliton::detail {

// The first byte of the start tag as recorded by the parser.
std::size_t ElementSpan::start() const { return m_element->start_pos.offset; }

bool ElementSpan::hasStartTag() const { return m_element->original_tag.length > 0; }

// The start tag's written text is added to its offset, so "<td class=a>" at offset 10 gives 22; a
// tag the parser added has no text, so its content starts where it does.
std::size_t ElementSpan::contentStart() const { return m_element->start_pos.offset + m_element->original_tag.length; }

std::size_t ElementSpan::contentEnd() const { return m_element->end_pos.offset; }

std::size_t ElementSpan::end() const { return m_element->end_pos.offset + m_element->original_end_tag.length; }

ElementSpan::EndTag ElementSpan::endTag() const
{
    GumboStringPiece name = m_element->original_end_tag;
    // An empty end tag text means no end tag closed the element.
    if (name.length == 0)
        return EndTag::None;
    // Fewer than three bytes cannot hold "</" and a name, so the end tag is counted as another
    // element's.
    if (name.length < 3)
        return EndTag::Other;
    // Narrows the piece to the tag's name, so it can be compared with the element's own tag.
    gumbo_tag_from_original_text(&name);
    return gumbo_tagn_enum(name.data, static_cast<unsigned>(name.length)) == m_element->tag ? EndTag::Own
                                                                                          : EndTag::Other;
}

std::string_view ElementSpan::content(std::string_view document) const
{
    const std::size_t start = contentStart();
    const std::size_t end = contentEnd();
    // Start past end, or end past the document, yields empty rather than a bad substring.
    return start <= end && end <= document.size() ? document.substr(start, end - start) : std::string_view();
}

}  // namespace velliton::detail
