// Reading a page back: the document checked and parsed, the first fragment
// found by its stylesheet and read by the reader of its markup.

#include "reader/PageReader.h"

#include <gumbo.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "reader/AccessibleReader.h"
#include "reader/ClassicReader.h"
#include "reader/ElementSpan.h"
#include "reader/Elements.h"
#include "reader/NestingScan.h"
#include "reader/ReadError.h"
#include "reader/RuleSets.h"
#include "reader/TreeMemory.h"

namespace velliton {
namespace detail {
namespace {

enum class Kind { None, Classic, Accessible, EarlierAccessible };

Kind kindOf(const RuleSets &rules)
{
    if (rules.count("td.nonselected"))
        return Kind::Classic;
    if (!accessibleBox(rules, kBoxDigits).empty())
        return Kind::Accessible;
    if (!accessibleBox(rules, kEarlierBoxDigits).empty())
        return Kind::EarlierAccessible;
    return Kind::None;
}

const std::string kTreeTooLarge = "the document needs more memory to read than is allowed";

// Rounded up, so that an estimate over the budget never reads as equal to it.
std::string inMegabytes(std::size_t bytes)
{
    constexpr std::size_t kMegabyte = std::size_t{1} << 20;
    return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB";
}

std::string lineEndOf(std::string_view fragment)
{
    const std::size_t at = fragment.find_first_of("\r\n");
    if (at == std::string_view::npos || fragment.substr(at, 2) == "\r\n")
        return "\r\n";
    return std::string(1, fragment[at]);
}

}  // namespace
}  // namespace detail

PageReadResult ReadPageText(std::string_view document, BrokenTexts broken)
{
    return detail::readPageText(document, kMaxTreeBytes, broken);
}

std::string DocumentSizeError(std::size_t size)
{
    if (size > kMaxDocumentBytes)
        return "the document is larger than " + std::to_string(kMaxDocumentBytes >> 20) + " MB";
    return {};
}

std::string DocumentLimitError(std::string_view document)
{
    return detail::documentLimitError(document, kMaxTreeBytes);
}

std::string detail::documentLimitError(std::string_view document, std::size_t treeBudget)
{
    if (std::string error = DocumentSizeError(document.size()); !error.empty())
        return error;
    const DocumentScan scan = scanDocument(document, kMaxNesting, kMaxAttributes);
    if (!scan.error.empty())
        return scan.error;
    const std::size_t estimate = treeBytesEstimate(scan.counts);
    if (estimate > treeBudget)
        return kTreeTooLarge + (": its tree would take up to " + inMegabytes(estimate) + ", and " +
                                inMegabytes(treeBudget) + " is allowed");
    return {};
}

PageReadResult detail::readPageText(std::string_view document, std::size_t treeBudget, BrokenTexts broken)
{
    PageReadResult result;
    result.error = documentLimitError(document, treeBudget);
    if (!result.error.empty())
        return result;

    TreeMemory memory(treeBudget);
    const GumboOutput *output = memory.parse(document);
    if (!output) {
        result.error = kTreeTooLarge;
        return result;
    }
    const std::vector<const GumboNode *> elements = elementsInOrder(output->root);

    ReadPage page;
    std::optional<std::size_t> first;
    RuleSets firstRules;
    Kind firstKind = Kind::None;
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (el(elements[i]).tag != GUMBO_TAG_STYLE || !isWritten(elements[i]))
            continue;
        const ElementSpan span(elements[i]);
        RuleSets rules = readRuleSets(span.content(document), span.contentStart());
        const Kind kind = kindOf(rules);
        if (kind == Kind::None)
            continue;
        ++page.fragmentCount;
        if (!first) {
            first = i;
            firstRules = std::move(rules);
            firstKind = kind;
        }
    }
    if (!first) {
        result.error = "no tabs page is in the document (no stylesheet with the tabs' rule sets)";
        return result;
    }
    if (!ElementSpan(elements[*first]).hasOwnEndTag()) {
        result.error = "the tabs' stylesheet (STYLE) has no end tag";
        return result;
    }

    try {
        page.place.offset = ElementSpan(elements[*first]).start();
        if (firstKind == Kind::Classic)
            readClassic(document, elements, *first, firstRules, broken, page);
        else if (firstKind == Kind::EarlierAccessible)
            fail("the tabs page is in an earlier form of the accessible markup, which this version does not read");
        else
            readAccessible(document, elements, *first, firstRules, page);
        page.place.lineEnd = lineEndOf(document.substr(page.place.offset, page.place.length));
    } catch (const ReadError &error) {
        result.error = error.what;
        result.takenAsWritten = error.takenAsWritten;
        return result;
    }
    result.page = std::move(page);
    return result;
}

}  // namespace velliton
