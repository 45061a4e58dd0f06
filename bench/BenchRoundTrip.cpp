// An opened page saved back into its file with one value changed, as the
// window and --from do it: the file read and its page found, each panel's
// content matched to the titles, the changed value's bytes written into the
// fragment, and the document written with the careful writer; next to the floor of any such round trip: the same file
// read, parsed by the HTML parser alone and the same bytes written back by
// the same writer. Both markups, at 1 000, 10 000 and 100 000 titles, whose
// ids share bases (the accessible page's id suffixes) and half of whose
// panels hold content. Targets: within 1.5 times the floor at each size, and
// the cost per title at 100 000 within 1.25 times that at 10 000.
#include <benchmark/benchmark.h>

#include <gumbo.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "document/FragmentEdit.h"
#include "document/OpenedPage.h"
#include "files/FileBytes.h"
#include "files/FileWriter.h"
#include "page/PageMarkup.h"
#include "page/StartStyles.h"

namespace {

using namespace velliton;

// Titles of three kinds: plain ones, ones without ASCII letters or digits
// (their ids are "tab", "tab-2", ...) and repeats of an earlier title.
std::vector<std::string> makeTitles(std::size_t count)
{
    std::vector<std::string> titles;
    titles.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 3 == 1)
            titles.push_back("\xD0\x9D\xD0\xBE\xD0\xB2\xD0\xBE\xD1\x81\xD1\x82\xD0\xB8 " + std::to_string(i));
        else if (i % 3 == 2)
            titles.push_back(titles[i - 2]);
        else
            titles.push_back("Tab title " + std::to_string(i));
    }
    return titles;
}

// A folder for the benchmark's files: in memory where the system has one,
// so that the disk's speed is measured by neither row.
std::string benchFolder()
{
    static const std::string folder = [] {
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/velliton-bench-XXXXXX");
        return std::string(mkdtemp(pattern.data()));
    }();
    return folder;
}

// The page file of that markup and size, written once.
const std::string &pageFile(PageMarkup markup, std::size_t count)
{
    static std::map<std::pair<int, std::size_t>, std::string> files;
    auto &name = files[{static_cast<int>(markup), count}];
    if (name.empty()) {
        const std::vector<std::string> titles = makeTitles(count);
        PanelContents contents(count);
        for (std::size_t i = 0; i < count; i += 2)
            contents[i] = markup == PageMarkup::Classic ? "'<p>Text of tab " + std::to_string(i) + "</p>'"
                                                        : "<p>Text of tab " + std::to_string(i) + "</p>";
        const std::string page = "<!DOCTYPE html>\n<html><body>\n<h1>Site</h1>\n" +
                                 BuildPageInMarkup(markup, StartNonSelectedStyle(), StartSelectedStyle(), titles, {},
                                                   contents) +
                                 "</body></html>\n";
        name = benchFolder() + "/page-" + std::to_string(static_cast<int>(markup)) + "-" + std::to_string(count) +
               ".html";
        if (!WriteFileKeepingOld(name, page).written)
            std::abort();
    }
    return name;
}

// Each run starts with the heap given back to the system, as the window
// gives it back after reading a document, so that every row pays for the
// pages its own work takes and none finds them left by the row before.
void heapGivenBack(benchmark::State &state)
{
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

PageMarkup markupOf(const benchmark::State &state)
{
    return state.range(0) ? PageMarkup::Accessible : PageMarkup::Classic;
}

void BM_RoundTrip(benchmark::State &state)
{
    const PageMarkup markup = markupOf(state);
    const std::string &name = pageFile(markup, static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) {
        heapGivenBack(state);
        OpenResult opened = OpenPageFile(name);
        if (!opened.opened) {
            state.SkipWithError(opened.error.c_str());
            break;
        }
        const ReadPage &page = opened.opened->page;
        const ContentMatch match = KeepPanelContents(page, markup, page.titles);
        // One value changes on every save: the selected tab's bold flag.
        TabStyle selected = page.selected.style;
        selected.Bold = !selected.Bold;
        const FragmentWrite fragment =
            EditFragment(opened.opened->document, page,
                         {markup, page.nonSelected.style, selected, page.titles, page.options, match.contents});
        const SaveOutcome outcome = SavePageInto(*opened.opened, fragment, [&name] { return name; });
        if (outcome.status != SaveOutcome::Status::Saved) {
            state.SkipWithError(outcome.error.c_str());
            break;
        }
    }
}

void BM_Floor(benchmark::State &state)
{
    const std::string &name = pageFile(markupOf(state), static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) {
        heapGivenBack(state);
        const RegularFileRead read = ReadRegularFile(name);
        GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, read.bytes.data(), read.bytes.size());
        benchmark::DoNotOptimize(output->root);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
        if (!WriteFileKeepingOld(name, read.bytes).written) {
            state.SkipWithError("the floor's write failed");
            break;
        }
    }
}

void sizes(benchmark::internal::Benchmark *bench)
{
    for (const int markup : {0, 1})
        for (const int count : {1000, 10000, 100000})
            bench->Args({markup, count});
    bench->ArgNames({"accessible", "titles"})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_RoundTrip)->Apply(sizes);
BENCHMARK(BM_Floor)->Apply(sizes);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // The CPU time, the least of the repetitions: on a shared machine
        // the clock also counts the time others take.
        for (const auto &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const auto [at, added] = m_seconds.try_emplace(run.benchmark_name(), run.GetAdjustedCPUTime());
            if (!added)
                at->second = std::min(at->second, run.GetAdjustedCPUTime());
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char *markup : {"0", "1"}) {
            const std::string tail = std::string("/accessible:") + markup + "/titles:";
            for (const char *count : {"1000", "10000", "100000"}) {
                const double trip = m_seconds["BM_RoundTrip" + tail + count];
                const double floor = m_seconds["BM_Floor" + tail + count];
                if (trip > 0 && floor > 0)
                    std::printf("%s page, %s titles: round trip / floor %.2f (target <= 1.5)\n",
                                *markup == '1' ? "accessible" : "classic", count, trip / floor);
            }
            const double at10k = m_seconds["BM_RoundTrip" + tail + "10000"];
            const double at100k = m_seconds["BM_RoundTrip" + tail + "100000"];
            if (at10k > 0 && at100k > 0)
                std::printf("%s page: per title at 100000 / per title at 10000 %.2f (target <= 1.25)\n",
                            *markup == '1' ? "accessible" : "classic", at100k / 10 / at10k);
        }
    }

private:
    std::map<std::string, double> m_seconds;
};

}  // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::filesystem::remove_all(benchFolder());
    return 0;
}
