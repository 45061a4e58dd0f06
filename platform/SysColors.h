#pragma once

// Colour values and the desktop scheme's system colours (no Qt).

#include <array>
#include <cstdint>

namespace velliton {

// A colour value: 0x00BBGGRR for a plain colour, or 0xFF0000nn for the
// desktop scheme's colour of display element nn (a "system colour").
using TColor = std::int32_t;

inline constexpr int kSysColorCount = 31;
using SysColorTable = std::array<TColor, kSysColorCount>;

// The desktop colour scheme: one plain colour per display element index.
// The table starts with the classic scheme; the application replaces it once
// at start-up with the colours of its palette, so swatches, preview and page
// agree on what a system colour looks like.
const SysColorTable &ClassicSysColors();
void SetSysColorTable(const SysColorTable &table);
const SysColorTable &CurrentSysColorTable();

// The plain colour the scheme uses for a display element; 0 for an index
// outside the table.
TColor GetSysColor(int index);

inline constexpr bool IsSystemColor(TColor color) { return color < 0; }
inline constexpr TColor SystemColor(int index) { return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index & 0xFF)); }

// A system colour resolved to its plain colour; other values unchanged.
TColor ColorToRGB(TColor color);

}  // namespace velliton
