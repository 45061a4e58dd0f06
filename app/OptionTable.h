#pragma once

// The command line's options: one table of their names, values and lines of
// --help, from which the argv reader knows them and Qt's parser writes --help.

#include <string>
#include <vector>

#include "page/StartStyles.h"
#include "page/TabStyle.h"

namespace velliton::cli {

// One option: its names without dashes (the last is the one it is looked up
// by), the name of its value (empty for a switch) and its line in --help.
struct OptionSpec {
    std::vector<std::string> names;
    std::string valueName;
    std::string description;
};

// One tab state's options: the option names carry the state's prefix.
struct StateOptions {
    const char *prefix;  // "selected" or "nonselected"
    const char *tabs;    // "the selected tab", "the non-selected tabs"
    TabStyle (*start)();  // the state's start values, as the window has them
};

inline constexpr StateOptions kStates[] = {
    {"selected", "the selected tab", StartSelectedStyle},
    {"nonselected", "the non-selected tabs", StartNonSelectedStyle},
};

// The name of the state's option for setting, as "selected-font".
std::string OptionName(const StateOptions &state, const char *setting);

// Every option of the program, in the order --help lists them.
std::vector<OptionSpec> ProgramOptions();

// The text of --help, as QCommandLineParser writes it for options. Makes an
// application object of its own for the usage line, so call it where no
// other exists.
std::string HelpText(const std::vector<OptionSpec> &options);

}  // namespace velliton::cli
