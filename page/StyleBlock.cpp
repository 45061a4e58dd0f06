// The classic page's STYLE element.

#include "page/StyleBlock.h"

#include "page/PageLayout.h"

namespace velliton {

std::string BuildStyleBlock(const TabStyle &nonSelected, const TabStyle &selected)
{
    std::string block;
    detail::VerbatimSink sink(block);
    detail::writeStyleBlock(sink, nonSelected, selected);
    return block;
}

}  // namespace velliton
