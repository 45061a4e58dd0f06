// Splicing a new fragment into its host document.

#include "document/SpliceFragment.h"

#include <algorithm>

namespace velliton {

std::string SpliceFragment(std::string_view document, const FragmentPlace &place, std::string_view pageText)
{
    // Only one trailing CR LF is dropped: "a\r\nb\r\n" becomes "a\r\nb", so the host's own line
    // break after the old fragment follows the new one unchanged.
    if (pageText.ends_with("\r\n"))
        pageText.remove_suffix(2);
    // Both ends are clamped to the document, so a place past its end never reads beyond it. With a
    // size of 10, offset 12 and length 5 give offset 10 and end 10, and the text lands at the very
    // end; offset 8 and length 5 give end 10.
    const std::size_t offset = std::min(place.offset, document.size());
    const std::size_t end = offset + std::min(place.length, document.size() - offset);

    std::string spliced;
    spliced.reserve(document.size() - (end - offset) + pageText.size());
    spliced.append(document.substr(0, offset));
    if (place.lineEnd == "\r\n") {
        spliced.append(pageText);
    } else {
        // Each CR LF becomes place.lineEnd, so with "\n", "a\r\nb" becomes "a\nb"; a lone CR or LF
        // in pageText is left as it is.
        std::size_t from = 0;
        for (std::size_t at; (at = pageText.find("\r\n", from)) != std::string_view::npos; from = at + 2) {
            spliced.append(pageText.substr(from, at - from));
            spliced.append(place.lineEnd);
        }
        spliced.append(pageText.substr(from));
    }
    spliced.append(document.substr(end));
    return spliced;
}

std::string ReplaceFragment(std::string_view document, const FragmentPlace &place, std::string_view fragment)
{
    // This uses the same clamping as SpliceFragment, but the bytes go in untouched and no final
    // line break is dropped.
    const std::size_t offset = std::min(place.offset, document.size());
    const std::size_t end = offset + std::min(place.length, document.size() - offset);
    std::string replaced;
    replaced.reserve(document.size() - (end - offset) + fragment.size());
    replaced.append(document.substr(0, offset));
    replaced.append(fragment);
    replaced.append(document.substr(end));
    return replaced;
}

}  // namespace velliton
