// The command line's run: what it was asked to do, done, with its messages
// on standard error and its exit status.
#include "app/CommandLine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "app/ArgvReader.h"
#include "app/BadInput.h"
#include "app/DesktopColors.h"
#include "app/InputReaders.h"
#include "app/OptionTable.h"
#include "app/OptionValues.h"
#include "app/PanelFolder.h"
#include "app/WaitFor.h"
#include "app/WindowOptions.h"
#include "document/ContentCheck.h"
#include "document/FragmentEdit.h"
#include "document/OpenedPage.h"
#include "document/SpliceFragment.h"
#include "page/AccessiblePage.h"
#include "page/Contrast.h"
#include "page/PageFile.h"
#include "page/PageMarkup.h"
#include "files/FileBytes.h"
#include "files/FileWriter.h"
#include "files/TerminationSignals.h"
#include "platform/ColorList.h"
#include "platform/SysColors.h"
#include "reader/PageReader.h"

namespace velliton {
namespace cli {
namespace {

// A line on standard error, prefixed with the program's name.
void sayError(const std::string &line) { std::fprintf(stderr, "velliton: %s\n", line.c_str()); }

// The titles as one list for a warning: "A", "B".
std::string quotedList(const std::vector<std::string> &titles)
{
    std::string list;
    for (const std::string &title : titles) {
        if (!list.empty())
            list += ", ";
        list += quoted(title);
    }
    return list;
}

void sayWarning(const std::string &line) { std::fprintf(stderr, "velliton: warning: %s\n", line.c_str()); }

// What the user is told about the page read: other pages in its document that
// stay as they are, and panel content the new page no longer holds.
void warnAboutReadPage(const ParsedLine &line, const ReadPage &read, const ContentMatch &contents)
{
    const std::string name = line.last("from", "");
    if (read.fragmentCount > 1)
        sayWarning((name == "-" ? std::string("standard input") : quoted(name)) + " holds " +
                   std::to_string(read.fragmentCount) +
                   " pages of tabs; the first one is changed, the others are kept as they are");
    if (!contents.dropped.empty())
        sayWarning("the content written in these tabs' panels is dropped, since their titles are gone: "
                   + quotedList(contents.dropped));
    if (!contents.expressions.empty())
        sayWarning("the script expression written in these tabs' panels is dropped, since the accessible markup "
                   "holds HTML only: "
                   + quotedList(contents.expressions));
}

bool usesSystemColor(const TabStyle &style)
{
    return IsSystemColor(style.BackgroundColor) || IsSystemColor(style.FontColor);
}

// Writes all of text to standard output: the exit status, with the reason
// told on a write error. A reader may have made the pipe non-blocking: then
// wait until it has room. A reader that has gone ends the program by SIGPIPE,
// as with other Unix tools.
int printed(std::string_view text)
{
    const WriteHooks waitForRoom{.wait = [](int fd, short events) { return WaitFor(fd, events, -1); }};
    if (const int error = WriteAll(STDOUT_FILENO, text, waitForRoom)) {
        sayError("cannot write to standard output: " + std::string(std::strerror(error)));
        return kExitWriteFailed;
    }
    return kExitOk;
}

// Each colour of the colour list as "Name<TAB>#RRGGBB", system colours in
// the scheme that writing a page here would use; then each CSS colour as
// "name<TAB>#RRGGBB<TAB>css".
std::string colorListText()
{
    UseDesktopSysColors();
    std::string text;
    for (const NamedColor &entry : NamedColors()) {
        text += entry.name;
        text += '\t';
        text += ColorToHtml(entry.value);
        text += '\n';
    }
    for (const NamedColor &entry : CssColors()) {
        text += entry.name;
        text += '\t';
        text += ColorToHtml(entry.value);
        text += "\tcss\n";
    }
    return text;
}

// With --csp, the policy line on standard output: for a page saved into its
// document, of its style and script as they stand there.
int printPolicy(const ParsedLine &line, const TabStyle &nonSelected, const TabStyle &selected,
                const AccessibleOptions &options, const FragmentWrite *saved = nullptr)
{
    if (!line.isSet("csp"))
        return kExitOk;
    const std::string policy = saved ? DocumentPolicy(saved->fragment) : std::string();
    return printed((policy.empty() ? AccessiblePagePolicy(nonSelected, selected, options) : policy) + "\n");
}

// A termination signal that came while the page was written ends the program
// now that the file is whole again, with the status the signal gives.
void endIfSignalled(const SaveOutcome &outcome, const std::string &target)
{
    const int signalNumber = TakeTerminationSignal();
    if (!signalNumber)
        return;
    const std::string by = "stopped by signal " + std::to_string(signalNumber) + " (" + strsignal(signalNumber) + ")";
    if (outcome.status == SaveOutcome::Status::Saved)
        sayError(by + "; " + quoted(target) + " was kept whole, with the new page");
    else if (!outcome.oldFileDamaged)
        sayError(by + "; " + quoted(target) + " was kept whole, with its old page");
    else
        sayError("cannot write " + quoted(target) + ": " + outcome.error);
    EndByTerminationSignal(signalNumber);
}

// The page made without --from, written to target as the window's save
// writes it; it has been measured and checked already.
SaveOutcome writtenPage(const std::string &target, const std::string &page)
{
    const FileWriteResult result = WriteFileKeepingOld(target, page);
    if (!result.written)
        return {SaveOutcome::Status::Failed, target, result.error, result.oldFileDamaged, result.changedElsewhere};
    return {SaveOutcome::Status::Saved, target, {}};
}

// A tab whose script expression the accessible markup cannot hold, but
// whose file --panels read, loses nothing it was not given in its place.
void dropReplacedExpressions(std::vector<std::string> &expressions, const std::vector<std::string> &titles,
                             const PanelFiles &files)
{
    for (std::size_t i = 0; i < files.html.size() && !expressions.empty(); ++i)
        if (files.html[i])
            if (const auto found = std::find(expressions.begin(), expressions.end(), titles[i]);
                found != expressions.end())
                expressions.erase(found);
}

// Writes the page (with --write) and prints the policy line (with --csp).
int runWrite(const ParsedLine &line)
{
    static const std::vector<std::string> kNoTargets;
    const auto written = line.values.find("write");
    const std::vector<std::string> &targets = written == line.values.end() ? kNoTargets : written->second;
    if (targets.size() > 1)
        throw BadInput{"--write given more than once (" + quoted(targets.at(0)) + ", " + quoted(targets.at(1)) +
                       ")"};
    const std::string target = targets.empty() ? std::string() : targets.front();
    if (!targets.empty() && target.empty())
        throw BadInput{"--write: empty file name"};
    // Without --from, the options change the window's start settings.
    std::optional<OpenedPage> from = ReadFromPage(line);
    const ReadPage *read = from ? &from->page : nullptr;
    const PageMarkup markup = ReadMarkup(line, read ? read->markup : PageMarkup::Classic);
    const AccessibleOptions accessible =
        ReadAccessibleOptions(line, markup, read ? read->options : AccessibleOptions{});
    const TabStyle selected = ReadStyle(line, kStates[0], read ? read->selected.style : kStates[0].start());
    const TabStyle nonSelected =
        ReadStyle(line, kStates[1], read ? read->nonSelected.style : kStates[1].start());
    RequireWholeStylesheet(line, markup, kStates[0], selected);
    RequireWholeStylesheet(line, markup, kStates[1], nonSelected);
    std::vector<std::string> titles;
    if (line.isSet("titles"))
        titles = ReadTitles(line.last("titles", ""));
    else if (read)
        titles = read->titles;
    ContentMatch contents = read ? KeepPanelContents(*read, markup, titles) : ContentMatch{};
    const std::optional<std::string> panelsIn = FolderOption(line, "panels");
    const std::optional<std::string> panelsOut = FolderOption(line, "export-panels");
    const PanelFiles panelFiles = panelsIn ? ReadPanelFolder(*panelsIn, titles) : PanelFiles{};
    PutPanelFiles(contents.contents, panelFiles);
    dropReplacedExpressions(contents.expressions, titles, panelFiles);
    // The files are written from each tab's content as read, in the classic
    // markup's terms, so that a script expression is named whatever markup
    // the page gets.
    PanelContents exported;
    if (panelsOut) {
        exported = read ? KeepPanelContents(*read, PageMarkup::Classic, titles).contents : PanelContents{};
        PutPanelFiles(exported, panelFiles);
    }
    const PanelExport panelExport = panelsOut ? PlanPanelExport(*panelsOut, titles, exported) : PanelExport{};

    if (usesSystemColor(selected) || usesSystemColor(nonSelected))
        UseDesktopSysColors();
    if (!line.isSet("quiet")) {
        if (read)
            warnAboutReadPage(line, *read, contents);
        for (const std::string &warning : panelFiles.warnings)
            sayWarning(warning);
        for (const std::string &warning : panelExport.warnings)
            sayWarning(warning);
        for (const std::string &warning : ContrastWarnings(nonSelected, selected))
            sayWarning(warning);
        for (const auto &[state, style] : {std::pair{&kStates[0], &selected}, {&kStates[1], &nonSelected}})
            if (const std::string warning = ClassicFamilyWarning(line, markup, *state, *style); !warning.empty())
                sayWarning(warning);
    }

    if (targets.empty()) {
        if (panelsOut) {
            PreparePanelFolder(*panelsOut);
            if (const std::string error = WritePanelFiles(panelExport, exported); !error.empty()) {
                sayError(error);
                return kExitWriteFailed;
            }
        }
        return printPolicy(line, nonSelected, selected, accessible);
    }
    if (const std::optional<PageWriteRefusal> refusal =
            PageWriteError({markup, nonSelected, selected, titles, accessible, contents.contents}))
        throw BadInput{(refusal->part == PageWriteRefusal::Part::Title
                            ? "the page is not written, as it could not be opened again: "
                            : "the page is not written, as the accessible page cannot hold a panel's content: ") +
                       refusal->message};
    // Nothing is written that could not be opened again: the size is
    // measured before the page is made, the document made is scanned as the
    // reader scans it.
    const std::size_t pageSize =
        PageSizeInMarkup(markup, nonSelected, selected, titles, accessible, contents.contents);
    std::string refusal =
        DocumentSizeError(from ? from->document.size() - from->page.place.length + pageSize : pageSize);
    // Into the page read, only the changed values' bytes change, unless the
    // structure did.
    std::optional<FragmentWrite> fragment;
    std::string page;
    std::string whole;
    if (refusal.empty()) {
        if (from) {
            fragment = EditFragment(from->document, from->page,
                                    {markup, nonSelected, selected, titles, accessible, contents.contents});
            if (!line.isSet("quiet"))
                for (const std::string &kind : fragment->dropped)
                    sayWarning("the page is written anew, which drops what was edited by hand: " + kind);
            whole = ReplaceFragment(from->document, from->page.place, fragment->fragment);
        } else {
            page = BuildPageInMarkup(markup, nonSelected, selected, titles, accessible, contents.contents);
        }
        refusal = DocumentLimitError(from ? whole : page);
    }
    if (!refusal.empty())
        throw BadInput{"the page is not written, as it could not be opened again: " + refusal};
    const FragmentWrite *saved = fragment ? &*fragment : nullptr;
    // The folder is made only once nothing else can refuse the run.
    if (panelsOut)
        PreparePanelFolder(*panelsOut);
    if (target == "-") {
        if (const int status = printed(from ? whole : page); status != kExitOk)
            return status;
    } else {
        // The writer makes its own copy of the document; this one need not stay meanwhile.
        whole = std::string();
        const AskFileName askTarget = [&target] { return target; };
        const SaveOutcome outcome = from ? SavePageInto(*from, *fragment, askTarget) : writtenPage(target, page);
        page = std::string();
        endIfSignalled(outcome, target);
        if (outcome.status != SaveOutcome::Status::Saved) {
            sayError("cannot write " + quoted(target) + ": " + outcome.error);
            return kExitWriteFailed;
        }
    }
    if (panelsOut)
        if (const std::string error = WritePanelFiles(panelExport, exported); !error.empty()) {
            sayError(error);
            return kExitWriteFailed;
        }
    return target == "-" ? kExitOk : printPolicy(line, nonSelected, selected, accessible, saved);
}

int runCommand(const std::vector<OptionSpec> &options, const ParsedLine &line, int argc, char **argv)
{
    if (!line.error.empty())
        throw BadInput{line.error + " (see velliton --help)"};
    if (!line.positional.empty())
        throw BadInput{"unexpected argument " + quoted(line.positional.front()) + " (see velliton --help)"};
    if (line.isSet("help"))
        return printed(HelpText(options));
    if (line.isSet("version"))
        return printed("Velliton " VELLITON_VERSION "\n");
    if (line.isSet("list-colors"))
        return printed(colorListText());
    if (line.isSet("from") && !line.isSet("write") && !line.isSet("export-panels"))
        throw BadInput{"--from needs --write FILE, where the changed page is written"};
    if (line.isSet("export-panels") && !line.isSet("from") && !line.isSet("write"))
        throw BadInput{"--export-panels needs --from FILE or --write FILE, whose page's panels it writes"};
    if (!line.isSet("write") && !line.isSet("csp") && !line.isSet("export-panels")) {
        std::string given;
        for (int i = 1; i < argc; ++i) {
            if (i > 1)
                given += ' ';
            given += argv[i];
        }
        throw BadInput{"nothing to do without --write FILE (given: " + escapeControls(given) +
                       "; see velliton --help)"};
    }
    return runWrite(line);
}

}  // namespace
}  // namespace cli

std::optional<int> RunCommandLine(int argc, char **argv)
{
    // "velliton FILE", as a file manager starts it, opens the page in the window.
    if (argc < 2 || (argc == 2 && argv[1][0] != '-'))
        return std::nullopt;
    // Read before any application object exists: writing may need a child
    // that opens the display, which must start from a process without one.
    try {
        const std::vector<cli::OptionSpec> options = cli::ProgramOptions();
        const cli::ParsedLine line = cli::ParseLine(options, argc, argv);
        // --write (or --csp, --from) means no window wherever it stands.
        // Without it, Qt's window options first on the line start the window,
        // as a session manager's restart ("-session ID") expects.
        if (!line.isSet("write") && !line.isSet("csp") && !line.isSet("from") && cli::WindowOptionSpan(argv[1]) > 0)
            return std::nullopt;
        return cli::runCommand(options, line, argc, argv);
    } catch (const cli::BadInput &bad) {
        cli::sayError(bad.message);
        return kExitBadInput;
    } catch (const std::bad_alloc &) {
        std::fputs("velliton: out of memory\n", stderr);
        return kExitBadInput;
    }
}

}  // namespace velliton
