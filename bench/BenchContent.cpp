// Reading a panel of 10 000 words into its document and writing it back, as
// the content window does when a panel is opened and when it is saved.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTextDocument>

#include <string>

#include "content/ContentReader.h"
#include "content/ContentWriter.h"

namespace {

// Headings, paragraphs with inline formats and links, a list and a table,
// in the proportions of a long help page: 10 000 words in all.
std::string tenThousandWords()
{
    std::string html;
    int words = 0;
    for (int section = 0; words < 10'000; ++section) {
        html += "<h2>Section " + std::to_string(section) + " of the guide</h2>\r\n";
        words += 4;
        for (int p = 0; p < 4; ++p) {
            html += "<p>Each paragraph has <strong>some bold</strong>, <em>some emphasis</em> and a "
                    "<a href=\"https://example.com/page-" + std::to_string(p) + "\">link to a page</a> among "
                    "ordinary words that run on for a while as prose does in a manual, with <code>code</code> "
                    "and a line<br>break now and then.</p>\r\n";
            words += 47;
        }
        html += "<ul>\r\n<li>first point</li>\r\n<li>second point\r\n<ul>\r\n<li>nested point</li>\r\n</ul>\r\n"
                "</li>\r\n</ul>\r\n<table>\r\n<thead>\r\n<tr><th>Name</th><th>Value</th></tr>\r\n</thead>\r\n"
                "<tbody>\r\n<tr><td>width</td><td>10</td></tr>\r\n</tbody>\r\n</table>\r\n";
        words += 14;
    }
    return html;
}

void BM_ReadContent(benchmark::State &state)
{
    const std::string html = tenThousandWords();
    for (auto _ : state) {
        QTextDocument document;
        const velliton::ContentRead read = velliton::ReadContent(html, document);
        if (!read.error.empty())
            state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(document.characterCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}
BENCHMARK(BM_ReadContent)->Unit(benchmark::kMillisecond);

void BM_WriteContent(benchmark::State &state)
{
    const std::string html = tenThousandWords();
    QTextDocument document;
    velliton::ReadContent(html, document);
    for (auto _ : state) {
        const std::string written = velliton::WriteContent(document);
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}
BENCHMARK(BM_WriteContent)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
