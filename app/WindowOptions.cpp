// A copy of the table of window options that QGuiApplication and
// QApplication take from the command line.
#include "app/WindowOptions.h"

#include <cstddef>

namespace velliton::cli {
namespace {

// Options Qt reads for a window of its own, "-name" or "--name", some with
// the argument that follows as their value, some also as "-name=VALUE".
struct WindowOption {
    const char *name;
    bool takesNext;
    bool takesJoined;
};

constexpr WindowOption kWindowOptions[] = {
    {"platform", true, false},      {"platformpluginpath", true, false}, {"platformtheme", true, false},
    {"plugin", true, false},        {"session", true, false},            {"display", true, false},
    {"name", true, false},          {"visual", true, false},             {"qwindowgeometry", true, false},
    {"geometry", true, false},      {"qwindowtitle", true, false},       {"title", true, false},
    {"qwindowicon", true, false},   {"icon", true, false},               {"style", true, true},
    {"stylesheet", true, true},     {"qmljsdebugger", false, true},      {"reverse", false, false},
    {"widgetcount", false, false},  {"testability", false, false},       {"sync", false, false},
    {"nograb", false, false},       {"dograb", false, false},
};

}  // namespace

std::string_view OptionWord(std::string_view argument)
{
    return argument.substr(argument.size() > 1 && argument[1] == '-' ? 2 : 1);
}

int WindowOptionSpan(std::string_view argument)
{
    if (argument.size() < 2 || argument[0] != '-')
        return 0;
    const std::string_view word = OptionWord(argument);
    const std::size_t equals = word.find('=');
    for (const WindowOption &option : kWindowOptions) {
        if (word == option.name)
            return option.takesNext ? 2 : 1;
        if (option.takesJoined && equals != std::string_view::npos && word.substr(0, equals) == option.name)
            return 1;
    }
    return 0;
}

}  // namespace velliton::cli
