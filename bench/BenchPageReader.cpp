// Opening a page at the end of a 10 MB site document, next to the least any
// reader of it must do: parse the same bytes with the HTML parser and free
// the tree (target: within 1.5 times that); and a classic page with a large
// script.
#include <benchmark/benchmark.h>

#include <gumbo.h>

#include <cstdio>
#include <map>
#include <string>

#include "page/PageText.h"
#include "reader/PageReader.h"

namespace {

using velliton::TabStyle;

// A site page of ordinary markup, 10 MB, with the tabs at its end.
const std::string &document()
{
    static const std::string text = [] {
        const TabStyle nonSelected{0x00F0CAA6, "MS Sans Serif", "12", 0x00FFFFFF, false, false, false};
        const TabStyle selected{0x00808000, "MS Sans Serif", "12", 0x00000000, true, false, true};
        std::string doc = "<!DOCTYPE html>\n<html><head><title>Site</title></head>\n<body>\n";
        for (int i = 0; doc.size() < 10'000'000; ++i)
            doc += "<div class=\"post\"><h2>Post " + std::to_string(i)
                   + "</h2><p>Some text of the site, &amp; a <a href=\"/p/" + std::to_string(i)
                   + "\">link</a> and <b>bold</b> words.</p></div>\n";
        doc += velliton::BuildPageText(nonSelected, selected, {"Home", "News", "Contact"});
        doc += "</body></html>\n";
        return doc;
    }();
    return text;
}

void BM_ReadPageText(benchmark::State &state)
{
    const std::string &doc = document();
    for (auto _ : state) {
        const velliton::PageReadResult result = velliton::ReadPageText(doc);
        if (!result.page)
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.page->place.offset);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_ReadPageText)->Unit(benchmark::kMillisecond)->MinTime(4);

void BM_GumboParseAndFree(benchmark::State &state)
{
    const std::string &doc = document();
    for (auto _ : state) {
        GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, doc.data(), doc.size());
        benchmark::DoNotOptimize(output->root);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_GumboParseAndFree)->Unit(benchmark::kMillisecond)->MinTime(4);

// A host stylesheet of about 136 KB whose one rule has 9,000 selectors and a
// body of 3,000 declarations: each body is read once, so the time grows with
// the bytes, not with selectors times declarations.
void BM_ReadManySelectorsStylesheet(benchmark::State &state)
{
    static const std::string doc = [] {
        std::string css = "<style>";
        for (int i = 0; i < 9'000; ++i)
            css += "p.c" + std::to_string(i) + ", ";
        css += "p {";
        for (int i = 0; i < 3'000; ++i)
            css += " margin-" + std::to_string(i) + ": 0;";
        css += "}</style>\n";
        const TabStyle style{0x00F0CAA6, "MS Sans Serif", "12", 0x00FFFFFF, false, false, false};
        return css + velliton::BuildPageText(style, style, {"Home"});
    }();
    for (auto _ : state) {
        const velliton::PageReadResult result = velliton::ReadPageText(doc);
        if (!result.page)
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.page->place.offset);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
}
BENCHMARK(BM_ReadManySelectorsStylesheet)->Unit(benchmark::kMillisecond);

// A classic page whose script holds 1 MB of "tabIndex==1" before the tabs'
// blocks, as a hand-edited script may: each comparison is a block that never
// comes to its text.
void BM_ReadClassicScriptOfComparisons(benchmark::State &state)
{
    const TabStyle nonSelected{0x00F0CAA6, "MS Sans Serif", "12", 0x00FFFFFF, false, false, false};
    const TabStyle selected{0x00808000, "MS Sans Serif", "12", 0x00000000, true, false, true};
    std::string page = velliton::BuildPageText(nonSelected, selected, {"Home", "News", "Contact"});
    std::string comparisons;
    while (comparisons.size() < 1'000'000)
        comparisons += "tabIndex==1";
    const std::string opening = "function activeTab(tabIndex) {\r\n";
    page.insert(page.find(opening) + opening.size(), comparisons);
    for (auto _ : state) {
        const velliton::PageReadResult result = velliton::ReadPageText(page);
        if (!result.page)
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result.page->contents);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ReadClassicScriptOfComparisons)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto &run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const std::string name = run.benchmark_name().substr(0, run.benchmark_name().find('/'));
            m_seconds[name] = run.GetAdjustedRealTime();
            m_cpuSeconds[name] = run.GetAdjustedCPUTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double read = m_seconds["BM_ReadPageText"];
        const double gumbo = m_seconds["BM_GumboParseAndFree"];
        if (read > 0 && gumbo > 0)
            std::printf("reading the page / parsing alone: %.2f real, %.2f CPU (target <= 1.5)\n", read / gumbo,
                        m_cpuSeconds["BM_ReadPageText"] / m_cpuSeconds["BM_GumboParseAndFree"]);
    }

private:
    std::map<std::string, double> m_seconds;
    std::map<std::string, double> m_cpuSeconds;
};

}  // namespace

int main(int argc, char **argv)
{
    // The first parse of a process takes its heap from the kernel page by
    // page; one untimed read first lets both rows start from the same warm heap.
    benchmark::DoNotOptimize(velliton::ReadPageText(document()).page);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
