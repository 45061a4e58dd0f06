#pragma once

// Our own argv reader, not QCommandLineParser: values keep argv's bytes, so file and
// font names arrive unchanged. Qt's parser still writes --help from the option table.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/OptionTable.h"

namespace velliton::cli {

// The command line as read: each option's values under its last name, in the
// order given, and the first mistake, worded to follow "velliton: ".
struct ParsedLine {
    std::map<std::string, std::vector<std::string>, std::less<>> values;
    // Where on the line each option was given last, so that of two switches
    // that undo each other the later one counts.
    std::map<std::string, int, std::less<>> lastAt;
    std::vector<std::string> positional;
    std::string error;

    bool isSet(std::string_view name) const { return values.find(name) != values.end(); }

    // The value of an option given once or more: the last one counts.
    std::string last(std::string_view name, const char *fallback) const
    {
        const auto found = values.find(name);
        return found == values.end() || found->second.empty() ? std::string(fallback) : found->second.back();
    }
};

// Reads argv as QCommandLineParser would ("--name VALUE", "--name=VALUE",
// "-name" alike, "--" ending the options), skipping Qt's window options.
ParsedLine ParseLine(const std::vector<OptionSpec> &options, int argc, char **argv);

}  // namespace velliton::cli
