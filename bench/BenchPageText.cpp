// Page generation speed and memory, next to the fastest thing any generator
// of the same bytes could do: copy them into fresh memory.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>

#include "page/AccessiblePage.h"
#include "page/PageText.h"

namespace {

// Heap accounting for the peak-memory figure: every allocation of the
// process goes through these, so the peak seen during one BuildPageText call
// is all it needed, whatever it allocates internally.
std::atomic<std::size_t> g_current{0};
std::atomic<std::size_t> g_peak{0};

void *allocate(std::size_t size)
{
    void *p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    const std::size_t now = g_current += malloc_usable_size(p);
    std::size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void release(void *p) noexcept
{
    if (!p)
        return;
    g_current -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void *operator new(std::size_t size) { return allocate(size); }
void *operator new[](std::size_t size) { return allocate(size); }
void operator delete(void *p) noexcept { release(p); }
void operator delete[](void *p) noexcept { release(p); }
void operator delete(void *p, std::size_t) noexcept { release(p); }
void operator delete[](void *p, std::size_t) noexcept { release(p); }

namespace {

using velliton::TabStyle;

const TabStyle kNonSelected{0x00F0CAA6, "MS Sans Serif", "12", 0x00FFFFFF, false, false, false};
const TabStyle kSelected{0x00808000, "MS Sans Serif", "12", 0x00000000, true, false, true};

std::vector<std::string> makeTitles(std::size_t count)
{
    std::vector<std::string> titles;
    titles.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        titles.push_back("Tab title " + std::to_string(i));
    return titles;
}

void BM_BuildPageText(benchmark::State &state)
{
    const auto titles = makeTitles(static_cast<std::size_t>(state.range(0)));
    std::size_t pageSize = 0;
    std::size_t peakOverBase = 0;
    for (auto _ : state) {
        const std::size_t base = g_current.load();
        g_peak = base;
        std::string page = velliton::BuildPageText(kNonSelected, kSelected, titles);
        peakOverBase = g_peak.load() - base;
        pageSize = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pageSize));
    state.counters["page_bytes"] = static_cast<double>(pageSize);
    state.counters["peak_per_page"] = static_cast<double>(peakOverBase) / static_cast<double>(pageSize);
}
BENCHMARK(BM_BuildPageText)->Arg(10)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Titles whose ids share a base: every second one has no ASCII letter or
// digit (its id is "tab", "tab-2", ...), every fourth repeats the one before.
std::vector<std::string> makeTitlesSharingIds(std::size_t count)
{
    std::vector<std::string> titles;
    titles.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 2 == 1)
            titles.push_back("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 " + std::to_string(i));
        else if (i % 4 == 0 && i > 0)
            titles.push_back(titles[i - 2]);
        else
            titles.push_back("Tab title " + std::to_string(i));
    }
    return titles;
}

// The accessible page, with distinct titles (range 1 = 0) or with titles
// that share id bases (1).
void BM_BuildAccessiblePage(benchmark::State &state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto titles = state.range(1) ? makeTitlesSharingIds(count) : makeTitles(count);
    std::size_t pageSize = 0;
    for (auto _ : state) {
        std::string page = velliton::BuildAccessiblePageText(kNonSelected, kSelected, titles, {});
        pageSize = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * pageSize));
    state.counters["page_bytes"] = static_cast<double>(pageSize);
}
BENCHMARK(BM_BuildAccessiblePage)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond);

// Copies as many bytes as the 100 000-title page has into memory allocated
// anew for every copy and not touched before.
void BM_CopyIntoFreshMemory(benchmark::State &state)
{
    const std::string page = velliton::BuildPageText(kNonSelected, kSelected, makeTitles(100000));
    for (auto _ : state) {
        std::unique_ptr<char[]> fresh(new char[page.size()]);
        std::memcpy(fresh.get(), page.data(), page.size());
        benchmark::DoNotOptimize(fresh.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
    state.counters["page_bytes"] = static_cast<double>(page.size());
}
BENCHMARK(BM_CopyIntoFreshMemory)->Unit(benchmark::kMillisecond);

// Prints the targets' ratios after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            m_seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
            const auto peak = run.counters.find("peak_per_page");
            if (peak != run.counters.end())
                m_peak[run.benchmark_name()] = peak->second.value;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double t10k = m_seconds["BM_BuildPageText/10000"];
        const double t100k = m_seconds["BM_BuildPageText/100000"];
        const double copy = m_seconds["BM_CopyIntoFreshMemory"];
        if (t10k > 0 && copy > 0) {
            std::printf("100000 titles / 10000 titles: %.2f (target <= 12.5)\n", t100k / t10k);
            std::printf("100000-title page / copy of its bytes: %.2f (target <= 6)\n", t100k / copy);
            std::printf("peak memory / page size at 100000 titles: %.2f (target <= 3)\n",
                        m_peak["BM_BuildPageText/100000"]);
        }
        const double distinct = m_seconds["BM_BuildAccessiblePage/100000/0"];
        const double shared = m_seconds["BM_BuildAccessiblePage/100000/1"];
        if (distinct > 0 && shared > 0)
            std::printf("accessible page, 100000 titles sharing id bases / distinct titles: %.2f (target <= 1.5)\n",
                        shared / distinct);
    }

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, double> m_peak;
};

}  // namespace

int main(int argc, char **argv)
{
    // glibc raises its mmap threshold after the first large block is freed
    // (up to 32 MB), so a 5 MB page would reuse warm heap while a 50 MB page
    // always gets fresh pages from the kernel, and page faults cost a lot
    // here. A fixed threshold gives every page size, and the copy, the same
    // kind of memory: the ratios then compare the generator, not the heap's
    // history. --benchmark_context=heap=default leaves glibc as it is.
    bool fixThreshold = true;
    for (int i = 1; i < argc; ++i)
        fixThreshold = fixThreshold && std::strcmp(argv[i], "--benchmark_context=heap=default") != 0;
    if (fixThreshold)
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
