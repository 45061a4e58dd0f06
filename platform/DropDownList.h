#pragma once

// Making a combo box the panel's kind of drop-down list: swatches, list height, typing search.

#include "platform/ListTypeAhead.h"

class QComboBox;

namespace velliton {

// Makes a combo box a drop-down list as both list boxes of the panel are:
// entries of the given height drawn as their optional swatch (the entry's
// icon) and text, 2 pixels from the left edge; a scrolled list below the box
// in every style; the typing search of ListTypeAhead.
void PrepareDropDownList(QComboBox *box, int entryHeight);
// Widens the open list to its widest entry, never narrower than the box;
// called just before the list opens.
void FitPopupToEntries(QComboBox *box);

}  // namespace velliton
