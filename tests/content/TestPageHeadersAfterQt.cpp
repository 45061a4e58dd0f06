// The page's headers included after a Qt header, as content/ and ui/ include
// them: Qt defines "emit" away, so a page helper that named its parameter so
// would drop what it writes in such a file.

#include <QObject>

#include <gtest/gtest.h>

#include <string>

#include "page/LineRules.h"

namespace velliton {
namespace {

TEST(PageHeadersAfterQt, WriteTheirValues)
{
    std::string out;
    PageBreaksToCrLf("a\nb", [&out](std::string_view run) { out.append(run); });
    EXPECT_EQ(out, "a\r\nb");
}

}  // namespace
}  // namespace velliton
