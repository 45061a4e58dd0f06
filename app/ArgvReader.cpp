// Reading argv into the options of the option table, byte for byte.
#include "app/ArgvReader.h"

#include <algorithm>
#include <utility>

#include "app/WindowOptions.h"

namespace velliton::cli {

// Reads argv[1] onward. A mistake does not stop the loop, so that later arguments are still
// consumed and the first mistake alone is reported.
ParsedLine ParseLine(const std::vector<OptionSpec> &options, int argc, char **argv)
{
    ParsedLine line;
    // Only the first message is kept; later calls are ignored.
    const auto fail = [&line](std::string message) {
        if (line.error.empty())
            line.error = std::move(message);
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // A lone "-", any word not starting with '-', and everything after "--" count as
        // positional.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            line.positional.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // The span is how many argv entries a window option takes, and the loop's ++i adds the
        // last one. A span of 2 skips the option and its value.
        if (const int span = WindowOptionSpan(argument)) {
            i += span - 1;
            continue;
        }
        std::string_view word = OptionWord(argument);
        std::string_view typed = argument;
        const std::size_t equals = word.find('=');
        const bool joined = equals != std::string_view::npos;
        if (joined) {
            // Since word is the argument's tail after its dashes, "--font=Serif" (12 bytes, tail
            // 10, '=' at 4) gives typed "--font" and word "font".
            typed = argument.substr(0, argument.size() - word.size() + equals);
            word = word.substr(0, equals);
        }
        const auto known = std::find_if(options.begin(), options.end(), [word](const OptionSpec &option) {
            return std::find(option.names.begin(), option.names.end(), word) != option.names.end();
        });
        if (known == options.end()) {
            fail("unknown option '" + std::string(word) + "'");
            continue;
        }
        // Values are filed under the option's last name, so every alias of it fills one list.
        std::vector<std::string> &values = line.values[known->names.back()];
        line.lastAt[known->names.back()] = i;
        if (known->valueName.empty()) {
            if (joined)
                fail("unexpected value after '" + std::string(typed) + "'");
            // A switch stores an empty value, so that isSet sees it.
            values.emplace_back();
        } else if (joined) {
            values.emplace_back(argument.substr(typed.size() + 1));
        } else if (i + 1 < argc) {
            // The next argument is taken as the value even when it starts with '-'.
            values.emplace_back(argv[++i]);
        } else {
            fail("missing value after '" + std::string(typed) + "'");
        }
    }
    return line;
}

}  // namespace velliton::cli
