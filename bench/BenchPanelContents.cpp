// Matching panel contents to titles, as the window does for every page it
// builds after the titles changed: old titles each with its content, the new
// ones the same in reverse order, so that no title stands where it stood.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "document/OpenedPage.h"

namespace {

void BM_MatchReversedTitles(benchmark::State &state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<std::string> oldTitles;
    velliton::PanelContents contents;
    for (std::size_t i = 0; i < count; ++i) {
        oldTitles.push_back("Tab " + std::to_string(i));
        contents.push_back("'<p>Text of tab " + std::to_string(i) + "</p>'");
    }
    const std::vector<std::string> newTitles(oldTitles.rbegin(), oldTitles.rend());
    for (auto _ : state) {
        const velliton::ContentMatch match = velliton::MatchPanelContents(oldTitles, contents, newTitles);
        if (match.contents.front() != contents.back())
            state.SkipWithError("the first new title did not take the last old content");
        benchmark::DoNotOptimize(match.contents.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * count));
}
BENCHMARK(BM_MatchReversedTitles)->Arg(10'000)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
