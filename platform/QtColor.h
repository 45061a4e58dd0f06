#pragma once

// Colour values as Qt colours.

#include <QColor>

#include "platform/SysColors.h"

namespace velliton {

// A colour value as Qt draws it; a system colour in the scheme's current colour.
QColor ToQColor(TColor color);
// A Qt colour as a plain colour value (0x00BBGGRR); alpha is dropped.
TColor FromQColor(const QColor &color);

}  // namespace velliton
