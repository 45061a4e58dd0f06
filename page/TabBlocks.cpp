// The classic page's switching script and tab row.

#include "page/TabBlocks.h"

#include "page/PageLayout.h"

namespace velliton {

TabBlocks BuildTabBlocks(const std::vector<std::string> &titles)
{
    TabBlocks blocks;
    detail::VerbatimSink script(blocks.script);
    detail::writeScript(script, titles);
    detail::VerbatimSink row(blocks.tabRow);
    detail::writeTabRow(row, titles);
    return blocks;
}

}  // namespace velliton
