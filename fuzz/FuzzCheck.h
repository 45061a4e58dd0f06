#pragma once

#include <cstdio>
#include <cstdlib>

namespace velliton::fuzz {

// A broken invariant is a finding: say which one and stop, so that libFuzzer
// keeps the input.
inline void require(bool holds, const char *invariant)
{
    if (holds)
        return;
    std::fprintf(stderr, "invariant broken: %s\n", invariant);
    std::abort();
}

}  // namespace velliton::fuzz
