#pragma once

// The contrast check's sentences in the window's language.

#include <QString>

#include "page/Contrast.h"
#include "page/TabStyle.h"

namespace velliton {

// The sentences of page/Contrast's verdicts, through the window's
// translations; in English they are the bytes the command line writes.
QString TextContrastText(const TextContrast &contrast);
QString TabsTooAlikeText(double backgroundRatio);

// A preview label's tooltip, as ContrastTooltip() gives it: its own tab's
// text contrast, then the sentence on the two tabs when they are too alike.
QString ContrastTooltipText(const TabStyle &style, const TabStyle &nonSelected, const TabStyle &selected);

}  // namespace velliton
