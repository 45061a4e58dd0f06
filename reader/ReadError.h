#pragma once

// The failure that ends reading a page, carrying what is missing or
// unreadable as the reader tells it, tabs named by their number from 1.

#include <cstddef>
#include <string>
#include <utility>

namespace velliton::detail {

struct ReadError {
    std::string what;
    // A classic tab's text that reading with BrokenTexts::TakenAsWritten takes.
    bool takenAsWritten = false;
};

[[noreturn]] inline void fail(std::string what, bool takenAsWritten = false)
{
    throw ReadError{std::move(what), takenAsWritten};
}

inline std::string tabName(std::size_t n) { return "tab " + std::to_string(n + 1); }

}  // namespace velliton::detail
