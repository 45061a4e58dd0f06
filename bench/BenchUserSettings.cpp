// Reading a settings file whose recent list has many entries, as the window
// does at start: the file read and parsed, the first eight names taken. The
// time should grow with the entries, not with their square. Files beyond the
// most the program reads are read here through the test seam, to show the
// reading itself; the window takes no such file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <stdlib.h>
#include <unistd.h>

#include "platform/UserSettings.h"

namespace {

// A settings file of count recent entries, with names as the window stores
// them, in a folder of its own.
std::string settingsFile(long count)
{
    char folder[] = "/tmp/velliton-bench-settings-XXXXXX";
    const std::string file = std::string(::mkdtemp(folder)) + "/Velliton.conf";
    std::ofstream out(file, std::ios::binary);
    out << "[General]\naccessibleMarkup=true\n\n[RecentFiles]\n";
    for (long n = 1; n <= count; ++n)
        out << n << "=/home/user/site/page" << n << ".html\n";
    return file;
}

void BM_ReadRecentFiles(benchmark::State &state)
{
    const std::string file = settingsFile(state.range(0));
    for (auto _ : state) {
        const velliton::UserSettings settings(file, std::size_t(1) << 30);
        const std::vector<std::string> names = settings.fileNames("RecentFiles", 8);
        if (names.size() != 8)
            state.SkipWithError("the recent list did not read back");
        benchmark::DoNotOptimize(names.data());
    }
    std::remove(file.c_str());
    ::rmdir(file.substr(0, file.rfind('/')).c_str());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadRecentFiles)->Arg(10000)->Arg(50000)->Arg(150000)->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace

BENCHMARK_MAIN();
