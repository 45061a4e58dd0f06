#pragma once

// GoogleTest prints a panel's content as its bytes, and whether it is a
// script expression.

#include <gtest/gtest.h>

#include <ostream>

#include "page/PanelContents.h"

namespace velliton {

inline void PrintTo(const PanelContent &content, std::ostream *out)
{
    *out << (content.scriptExpression ? "expression " : "html ") << ::testing::PrintToString(content.html);
}

}  // namespace velliton
