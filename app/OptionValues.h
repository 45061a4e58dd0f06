#pragma once

// The options' values read into the page's settings: the markup, the
// accessible page's options and each tab state's style. A value that an
// option does not take is thrown as BadInput.

#include <string>

#include "app/ArgvReader.h"
#include "app/OptionTable.h"
#include "page/AccessibleOptions.h"
#include "page/PageMarkup.h"
#include "page/TabStyle.h"

namespace velliton::cli {

// The markup --markup names, ignoring case, or fallback when it is not given.
PageMarkup ReadMarkup(const ParsedLine &line, PageMarkup fallback);

// options with the accessible page's options given on the line in place of
// their own settings.
AccessibleOptions ReadAccessibleOptions(const ParsedLine &line, PageMarkup markup, AccessibleOptions options);

// style with the options given for its tab state in place of their own
// settings.
TabStyle ReadStyle(const ParsedLine &line, const StateOptions &state, TabStyle style);

// Refuses a font name or size text of the tab state that would end the
// page's stylesheet in the markup, naming its option where it was given and
// the page read with --from where it came from there.
void RequireWholeStylesheet(const ParsedLine &line, PageMarkup markup, const StateOptions &state,
                            const TabStyle &style);

// The warning for a font name of the tab state that the classic page cannot
// write as meant: a generic family or a list, which it writes in quotes as
// one family's name; empty for any other name or markup.
std::string ClassicFamilyWarning(const ParsedLine &line, PageMarkup markup, const StateOptions &state,
                                 const TabStyle &style);

}  // namespace velliton::cli
