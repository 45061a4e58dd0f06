#pragma once

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace velliton::testing {

// The signal set that the text of a /proc/<pid>/status file gives after key
// ("SigBlk:" for the blocked ones, "SigIgn:" for the ignored ones): written
// in hexadecimal, signal n at bit n - 1. Nothing where the key is missing.
inline std::optional<std::uint64_t> StatusSignalSet(std::string_view status, std::string_view key)
{
    std::size_t at = 0;
    while (at < status.size() && status.substr(at, key.size()) != key) {
        const std::size_t end = status.find('\n', at);
        if (end == std::string_view::npos)
            return std::nullopt;
        at = end + 1;
    }
    if (at >= status.size())
        return std::nullopt;
    const std::string value(status.substr(at + key.size(), status.find('\n', at) - at - key.size()));
    char *end = nullptr;
    const std::uint64_t set = std::strtoull(value.c_str(), &end, 16);
    if (end == value.c_str())
        return std::nullopt;
    return set;
}

inline bool HasSignal(std::uint64_t set, int signalNumber) { return (set >> (signalNumber - 1)) & 1; }

// Which of SIGINT, SIGTERM and SIGHUP set holds, by name, in that order:
// empty for none, and a readable failure message otherwise.
inline std::string TerminationSignalsIn(std::uint64_t set)
{
    const std::pair<int, const char *> named[] = {{SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};
    std::string names;
    for (const auto &[number, name] : named)
        if (HasSignal(set, number))
            names += names.empty() ? name : std::string(" ") + name;
    return names;
}

}  // namespace velliton::testing
