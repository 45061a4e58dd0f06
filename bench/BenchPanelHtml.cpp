// A page of 1 000 tabs, each panel holding 10 KB of HTML: writing the classic
// page against one escaping pass over the same bytes, the accessible page
// against copying them, and reading the classic page back against the HTML
// parser alone on it (target for each: within 1.5 times the yardstick).
#include <benchmark/benchmark.h>

#include <gumbo.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "page/AccessiblePage.h"
#include "page/PageText.h"
#include "page/ScriptLiteral.h"
#include "reader/PageReader.h"

namespace {

using velliton::TabStyle;

// Both styles are fixed, so the writing rows, classicPage and the warm-up read in main all work
// from the same inputs on every run.
const TabStyle kNonSelected{0x00F0CAA6, "MS Sans Serif", "12", 0x00FFFFFF, false, false, false};
const TabStyle kSelected{0x00808000, "MS Sans Serif", "12", 0x00000000, true, false, true};

const std::vector<std::string> &titles()
{
    // The list is built on the first call and kept as a function-local static, so no timed loop
    // pays for making the thousand titles and every row sees the same list.
    static const std::vector<std::string> list = [] {
        std::vector<std::string> made;
        for (int i = 0; i < 1'000; ++i)
            made.push_back("Tab " + std::to_string(i));
        return made;
    }();
    return list;
}

// Ordinary markup with the bytes the literal escapes: tags, quotes,
// apostrophes and line breaks.
const velliton::PanelContents &contents()
{
    // Each panel is a heading, then paragraphs appended until the text reaches at least 10 000
    // bytes, then cut to exactly 10 000. Every content is therefore the same size and the total is
    // 10 000 000 bytes. The cut may fall inside a paragraph or a tag.
    static const velliton::PanelContents list = [] {
        velliton::PanelContents made;
        for (int i = 0; i < 1'000; ++i) {
            std::string html = "<h2>Panel " + std::to_string(i) + "</h2>\r\n";
            // The loop runs while the text is shorter than 10 000 bytes; the last paragraph
            // usually overshoots, and resize trims that overshoot.
            for (int k = 0; html.size() < 10'000; ++k)
                html += "<p>It's the " + std::to_string(k) + "th paragraph, with <a href=\"/p/" + std::to_string(k)
                        + "\">a link</a> and <b>bold</b> words of the site's text.</p>\r\n";
            html.resize(10'000);
            made.push_back(velliton::PanelContent{std::move(html)});
        }
        return made;
    }();
    return list;
}

// Written once and shared by the reading row, the parser row and main's untimed read, so all three
// work on the same bytes.
const std::string &classicPage()
{
    static const std::string page = velliton::BuildPageText(kNonSelected, kSelected, titles(), contents());
    return page;
}

// Counts the bytes of the contents, not of the page, so each writing row and its yardstick report
// their rate over the same 10 000 000 bytes and can be compared directly.
std::size_t contentBytes()
{
    std::size_t total = 0;
    for (const auto &content : contents())
        total += content->html.size();
    return total;
}

void BM_WriteClassicPage(benchmark::State &state)
{
    for (auto _ : state) {
        std::string page = velliton::BuildPageText(kNonSelected, kSelected, titles(), contents());
        benchmark::DoNotOptimize(page.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * contentBytes()));
}
BENCHMARK(BM_WriteClassicPage)->Unit(benchmark::kMillisecond)->MinTime(2);

// The yardstick: each content escaped once, into one string.
void BM_EscapeOnce(benchmark::State &state)
{
    for (auto _ : state) {
        // A fresh string on every iteration, like the page the writer returns, so the yardstick
        // also pays for its string's growth.
        std::string out;
        for (const auto &content : contents())
            velliton::AppendScriptLiteral(out, content->html);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * contentBytes()));
}
BENCHMARK(BM_EscapeOnce)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_WriteAccessiblePage(benchmark::State &state)
{
    for (auto _ : state) {
        std::string page = velliton::BuildAccessiblePageText(kNonSelected, kSelected, titles(), {}, contents());
        benchmark::DoNotOptimize(page.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * contentBytes()));
}
BENCHMARK(BM_WriteAccessiblePage)->Unit(benchmark::kMillisecond)->MinTime(2);

// The yardstick: each content copied once, into one string.
void BM_CopyOnce(benchmark::State &state)
{
    for (auto _ : state) {
        std::string out;
        for (const auto &content : contents())
            out += content->html;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * contentBytes()));
}
BENCHMARK(BM_CopyOnce)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_ReadClassicPage(benchmark::State &state)
{
    const std::string &page = classicPage();
    for (auto _ : state) {
        const velliton::PageReadResult result = velliton::ReadPageText(page);
        // A read that yields no page, or contents unequal to those written, marks the row as
        // failed instead of timing wrong output.
        if (!result.page || result.page->contents != contents())
            state.SkipWithError("the contents did not read back");
        benchmark::DoNotOptimize(result.page->place.offset);
    }
    // This rate counts the whole page, not just the contents, so it is comparable with the parser
    // row and not with the writing rows.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_ReadClassicPage)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_GumboParseAndFree(benchmark::State &state)
{
    const std::string &page = classicPage();
    for (auto _ : state) {
        // The tree is freed inside the timed loop, so the yardstick includes the cost of releasing
        // its output.
        GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
        benchmark::DoNotOptimize(output->root);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}
BENCHMARK(BM_GumboParseAndFree)->Unit(benchmark::kMillisecond)->MinTime(2);

// Prints the usual console table, then, after all rows, one ratio per measured row and its
// yardstick.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Only iteration runs are kept, keyed by the name up to the first '/', so settings
        // appended to a row's name do not stop it matching the plain names Finalize asks for. When
        // a name repeats, the later run overwrites the earlier one.
        for (const auto &run : runs)
            if (run.run_type == Run::RT_Iteration)
                m_seconds[run.benchmark_name().substr(0, run.benchmark_name().find('/'))] = run.GetAdjustedRealTime();
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        ratio("writing the classic page / escaping once", "BM_WriteClassicPage", "BM_EscapeOnce");
        ratio("writing the accessible page / copying once", "BM_WriteAccessiblePage", "BM_CopyOnce");
        ratio("reading the classic page / parsing alone", "BM_ReadClassicPage", "BM_GumboParseAndFree");
    }

private:
    void ratio(const char *what, const char *measured, const char *yardstick)
    {
        // operator[] yields 0 for a row that never ran, for instance one filtered out, and the
        // check below then prints nothing for that pair.
        const double a = m_seconds[measured];
        const double b = m_seconds[yardstick];
        // For example, 30 ms against 24 ms prints 1.25.
        if (a > 0 && b > 0)
            std::printf("%s: %.2f (target <= 1.5)\n", what, a / b);
    }

    std::map<std::string, double> m_seconds;
};

}  // namespace

int main(int argc, char **argv)
{
    // One untimed read first, so that every row starts from the same warm heap.
    benchmark::DoNotOptimize(velliton::ReadPageText(classicPage()).page);
    benchmark::Initialize(&argc, argv);
    // Passing this reporter replaces the default console reporter, so the ratio lines follow the
    // usual table.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
