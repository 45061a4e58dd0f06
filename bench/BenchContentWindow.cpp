// A keystroke's work in the content window: one character typed into a
// panel of 10 000 words while 100 tabs are present (and, to compare, one), from the key event to
// the editor's repaint. Only the selected panel is a live document, so the
// figure does not grow with the other panels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>

#include <memory>
#include <string>

#include "ui/ContentEdit.h"
#include "ui/ContentWindow.h"
#include "ui/fMain.h"

namespace {

// Paragraphs with inline formats and links, and a heading now and then: 10 000 words.
QString tenThousandWords()
{
    QString html;
    int words = 0;
    for (int section = 0; words < 10'000; ++section) {
        html += QStringLiteral("<h2>Section %1 of the guide</h2>\n").arg(section);
        words += 4;
        for (int p = 0; p < 4; ++p) {
            html += QStringLiteral("<p>Each paragraph has <strong>some bold</strong>, <em>some emphasis</em> and a "
                                   "<a href=\"https://example.com/page\">link to a page</a> among ordinary words "
                                   "that run on for a while as prose does in a manual, with <code>code</code> and "
                                   "a line<br>break now and then.</p>\n");
            words += 47;
        }
    }
    return html;
}

void sendKey(QWidget *target, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

void BM_KeystrokeInLongPanel(benchmark::State &state)
{
    velliton::TMain main;
    main.show();
    QString titles;
    const int tabs = static_cast<int>(state.range(0));
    for (int tab = 0; tab < tabs; ++tab)
        titles += QStringLiteral("Tab %1\n").arg(tab);
    main.Memo1->setPlainText(titles);
    main.showContentWindow();
    velliton::ContentWindow *window = main.contentWindow();
    window->selectTab(tabs / 2);
    window->chbHtmlView->setChecked(true);
    window->edtHtml->insertPlainText(tenThousandWords());
    window->chbHtmlView->setChecked(false);
    velliton::ContentEdit *edit = window->edtRich;
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(edit->document()->characterCount() / 2);
    edit->setTextCursor(cursor);
    QApplication::processEvents();
    for (auto _ : state) {
        sendKey(edit, Qt::Key_A, QStringLiteral("a"));
        edit->viewport()->repaint();
    }
    state.counters["blocks"] = edit->document()->blockCount();
}
// With one tab and with 100: the same work.
BENCHMARK(BM_KeystrokeInLongPanel)->ArgName("tabs")->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window's settings go to a folder of this run, never the user's.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
