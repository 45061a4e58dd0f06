#pragma once

// The accessible page's options, and their words on the command line and in the settings.

#include <string>
#include <string_view>

namespace velliton {

// What the accessible page's script does to the address when a tab is chosen:
// replace its fragment with the panel's id (no new history entry), push a new
// entry for a click (so Back returns to the tab before), or leave it alone
// (for hosts that route by the fragment).
enum class TabHistory { Replace, Push, None };

// How a horizontal tab row fits a window too narrow for it: on further lines,
// or on one line that scrolls sideways inside the fragment.
enum class NarrowRow { Wrap, Scroll };

// Tabs in a row above the panels, or in a column beside them (stacked above
// them on a viewport narrower than 480 px).
enum class TabOrientation { Horizontal, Vertical };

// Each choice's word, in its enum's order: the command line's value and the
// settings file's, either ignoring case.
inline constexpr const char *kTabHistoryWords[] = {"replace", "push", "none"};
inline constexpr const char *kNarrowRowWords[] = {"wrap", "scroll"};
inline constexpr const char *kTabOrientationWords[] = {"horizontal", "vertical"};

// The accessible page's choices beyond the two tab styles. The defaults write
// the page as it is written without any of them.
struct AccessibleOptions {
    TabHistory history = TabHistory::Replace;
    NarrowRow narrow = NarrowRow::Wrap;  // not used by vertical tabs
    TabOrientation orientation = TabOrientation::Horizontal;
    // Goes before every panel's id; only the characters IsIdPrefix allows
    // are written.
    std::string idPrefix;

    friend bool operator==(const AccessibleOptions &, const AccessibleOptions &) = default;
};

// True when every character is an ASCII letter or digit, '-' or '_': such a
// prefix stays one word in an attribute and in an address's fragment.
bool IsIdPrefix(std::string_view prefix);

}  // namespace velliton
