#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <linux/magic.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>
#include <QString>
#include <QStringList>

#include "page/AccessiblePage.h"
#include "page/Contrast.h"
#include "page/OpenedPage.h"
#include "page/PageFile.h"
#include "page/PageMarkup.h"
#include "page/StartStyles.h"
#include "files/Descriptor.h"
#include "files/FileBytes.h"
#include "files/TerminationSignals.h"
#include "page/TitleList.h"
#include "platform/AsciiCase.h"
#include "platform/ColorList.h"
#include "platform/PaletteSysColors.h"
#include "platform/ShownBytes.h"

namespace velliton {
namespace {

// A line on standard error, prefixed with the program's name.
void sayError(const std::string &line) { std::fprintf(stderr, "velliton: %s\n", line.c_str()); }

struct BadInput {
    std::string message;
};

// What is read of a titles file or standard input at most (as much as the
// page reader takes of a document), and how long a FIFO may keep silent
// before it counts as one that no one writes to.
constexpr std::size_t kInputLimit = kMaxDocumentBytes;
std::string inputLimitText() { return std::to_string(kInputLimit >> 20) + " MiB"; }
constexpr int kFifoWaitSeconds = 5;

// One option: its names without dashes (the last is the one it is looked up
// by), the name of its value (empty for a switch) and its line in --help.
struct OptionSpec {
    std::vector<std::string> names;
    std::string valueName;
    std::string description;
};

// One tab state's options: the option names carry the state's prefix.
struct StateOptions {
    const char *prefix;  // "selected" or "nonselected"
    const char *tabs;    // "the selected tab", "the non-selected tabs"
    TabStyle (*start)();  // the state's start values, as the window has them
};

constexpr StateOptions kStates[] = {
    {"selected", "the selected tab", StartSelectedStyle},
    {"nonselected", "the non-selected tabs", StartNonSelectedStyle},
};

// The colour list's name for a start colour, for --help.
std::string colorName(TColor color)
{
    for (const NamedColor &entry : NamedColors())
        if (entry.value == color)
            return entry.name;
    return ColorToHtml(color);
}

std::string optionName(const StateOptions &state, const char *setting)
{
    std::string name = state.prefix;
    name += '-';
    name += setting;
    return name;
}

// Every option of the program, in the order --help lists them.
std::vector<OptionSpec> programOptions()
{
    std::vector<OptionSpec> options = {
        {{"h", "help"}, "", "Shows this help."},
        {{"version"}, "", "Shows the version."},
        {{"list-colors"},
         "",
         "Lists the colour names, one a line: the name, a tab and its #RRGGBB value (the desktop's colours as "
         "they are here)."},
        {{"write"}, "FILE", "Writes the page to FILE without a window; \"-\" is standard output."},
        {{"from"},
         "FILE",
         "Reads a page Velliton wrote from FILE (\"-\" is standard input), alone or in a larger HTML document, "
         "to change it: needs --write, which gets the whole document with only the page replaced. The options "
         "given change their own settings; the rest stay as read."},
        {{"titles"},
         "FILE",
         std::string("Tab titles, one per line, at most ") + inputLimitText() +
             "; \"-\" is standard input (default: no titles)."},
        {{"markup"},
         "STYLE",
         "The page's markup: classic, or accessible for tabs that keyboards and screen readers can use "
         "(default: classic)."},
        {{"q", "quiet"}, "", "Prints no warnings; errors are still printed."},
        // The accessible page's own options: given with the classic markup
        // they are an error, as is --csp with the page on standard output.
        {{"history"},
         "MODE",
         "What choosing a tab does to the address: replace (default) puts the panel's id in it, push adds a "
         "history entry for a click so Back returns to the tab before, none leaves it alone."},
        {{"narrow"},
         "MODE",
         "How a tab row too wide for the window fits: wrap onto further lines (default) or scroll sideways on "
         "one line."},
        {{"orientation"},
         "DIR",
         "Tabs in a row above the panels (horizontal, default) or in a column beside them (vertical)."},
        {{"id-prefix"}, "P", "Text before every panel's id: ASCII letters, digits, - and _ (default: none)."},
        {{"csp"},
         "",
         "Prints the Content Security Policy sources that allow the page's inline script and style; with "
         "--write FILE the page is written too."},
    };
    for (const StateOptions &state : kStates) {
        const std::string tabs = state.tabs;
        options.push_back({{optionName(state, "background")},
                           "C",
                           "Background of " + tabs + " (default: " + colorName(state.start().BackgroundColor) + ")."});
        options.push_back(
            {{optionName(state, "color")}, "C", "Text colour of " + tabs + " (default: " + colorName(state.start().FontColor) + ")."});
        options.push_back({{optionName(state, "font")},
                           "NAME",
                           "Font family of " + tabs + " (default: \"" + state.start().FontName + "\")."});
        options.push_back({{optionName(state, "size")},
                           "N",
                           "Font size of " + tabs + " in CSS pixels, a whole number of 1 or more (default: " +
                               state.start().FontSizeText + ")."});
        options.push_back({{optionName(state, "bold")}, "", "Bold text for " + tabs + " (default: off)."});
        options.push_back({{optionName(state, "italic")}, "", "Italic text for " + tabs + " (default: off)."});
        options.push_back(
            {{optionName(state, "underline")}, "", "Underlined text for " + tabs + " (default: off)."});
        // Turning a style off matters for a page read with --from.
        for (const auto &[flag, styled] : {std::pair{"bold", "bold"}, {"italic", "italic"}, {"underline", "underlined"}})
            options.push_back({{"no-" + optionName(state, flag)},
                               "",
                               "Text of " + tabs + " not " + styled + ", where the page read with --from has it; of --" +
                                   optionName(state, flag) + " and this, the last given counts."});
    }
    return options;
}

// Options Qt reads for a window of its own, "-name" or "--name", some with
// the argument that follows as their value, some also as "-name=VALUE".
struct WindowOption {
    const char *name;
    bool takesNext;
    bool takesJoined;
};

constexpr WindowOption kWindowOptions[] = {
    {"platform", true, false},      {"platformpluginpath", true, false}, {"platformtheme", true, false},
    {"plugin", true, false},        {"session", true, false},            {"display", true, false},
    {"name", true, false},          {"visual", true, false},             {"qwindowgeometry", true, false},
    {"geometry", true, false},      {"qwindowtitle", true, false},       {"title", true, false},
    {"qwindowicon", true, false},   {"icon", true, false},               {"style", true, true},
    {"stylesheet", true, true},     {"qmljsdebugger", false, true},      {"reverse", false, false},
    {"widgetcount", false, false},  {"testability", false, false},       {"sync", false, false},
    {"nograb", false, false},       {"dograb", false, false},
};

// The dashes' word of an option argument ("-name", "--name", "--name=value").
std::string_view optionWord(std::string_view argument)
{
    return argument.substr(argument.size() > 1 && argument[1] == '-' ? 2 : 1);
}

// How many arguments one of Qt's window options starting at argument spans:
// 1, or 2 with the value that follows; 0 when argument is none of them.
int windowOptionSpan(std::string_view argument)
{
    if (argument.size() < 2 || argument[0] != '-')
        return 0;
    const std::string_view word = optionWord(argument);
    const std::size_t equals = word.find('=');
    for (const WindowOption &option : kWindowOptions) {
        if (word == option.name)
            return option.takesNext ? 2 : 1;
        if (option.takesJoined && equals != std::string_view::npos && word.substr(0, equals) == option.name)
            return 1;
    }
    return 0;
}

// The command line as read: each option's values under its last name, in the
// order given, and the first mistake, worded to follow "velliton: ".
struct ParsedLine {
    std::map<std::string, std::vector<std::string>, std::less<>> values;
    // Where on the line each option was given last, so that of two switches
    // that undo each other the later one counts.
    std::map<std::string, int, std::less<>> lastAt;
    std::vector<std::string> positional;
    std::string error;

    bool isSet(std::string_view name) const { return values.find(name) != values.end(); }

    // The value of an option given once or more: the last one counts.
    std::string last(std::string_view name, const char *fallback) const
    {
        const auto found = values.find(name);
        return found == values.end() || found->second.empty() ? std::string(fallback) : found->second.back();
    }
};

// Reads argv as QCommandLineParser would ("--name VALUE", "--name=VALUE",
// "-name" alike, "--" ending the options), skipping Qt's window options.
// Values keep argv's bytes, so file and font names reach the file system and
// the page unchanged; only the help text passes through Qt.
ParsedLine parseLine(const std::vector<OptionSpec> &options, int argc, char **argv)
{
    ParsedLine line;
    const auto fail = [&line](std::string message) {
        if (line.error.empty())
            line.error = std::move(message);
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            line.positional.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (const int span = windowOptionSpan(argument)) {
            i += span - 1;
            continue;
        }
        std::string_view word = optionWord(argument);
        std::string_view typed = argument;
        const std::size_t equals = word.find('=');
        const bool joined = equals != std::string_view::npos;
        if (joined) {
            typed = argument.substr(0, argument.size() - word.size() + equals);
            word = word.substr(0, equals);
        }
        const auto known = std::find_if(options.begin(), options.end(), [word](const OptionSpec &option) {
            return std::find(option.names.begin(), option.names.end(), word) != option.names.end();
        });
        if (known == options.end()) {
            fail("unknown option '" + std::string(word) + "'");
            continue;
        }
        std::vector<std::string> &values = line.values[known->names.back()];
        line.lastAt[known->names.back()] = i;
        if (known->valueName.empty()) {
            if (joined)
                fail("unexpected value after '" + std::string(typed) + "'");
            values.emplace_back();
        } else if (joined) {
            values.emplace_back(argument.substr(typed.size() + 1));
        } else if (i + 1 < argc) {
            values.emplace_back(argv[++i]);
        } else {
            fail("missing value after '" + std::string(typed) + "'");
        }
    }
    return line;
}

std::string helpText(const std::vector<OptionSpec> &options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes a row of clickable HTML tabs with their stylesheet and switching script.\n"
        "Without arguments it opens its window. A colour C is a name from the colour list\n"
        "(see --list-colors), ignoring case (\"Sky Blue\", \"sky blue\"), or #RRGGBB."));
    for (const OptionSpec &option : options) {
        QStringList names;
        for (const std::string &name : option.names)
            names << QString::fromStdString(name);
        parser.addOption({names, QString::fromStdString(option.description), QString::fromStdString(option.valueName)});
    }
    // The usage line names the program as the application's first argument.
    int appArgc = 1;
    char name[] = "velliton";
    char *appArgv[] = {name, nullptr};
    const QCoreApplication app(appArgc, appArgv);
    return parser.helpText().toStdString();
}

// A name from the colour list, ignoring case, or #RRGGBB.
TColor parseColor(const std::string &option, const std::string &text)
{
    if (const std::optional<TColor> named = NamedColorValue(text))
        return *named;
    if (const std::optional<TColor> rgb = ColorFromHtml(text))
        return *rgb;
    throw BadInput{"--" + option + ": unknown colour " + quoted(text) +
                   " (a name from the colour list, such as \"Sky Blue\", or #RRGGBB)"};
}

// A whole number of 1 or more, kept as typed: it goes into the page as text.
std::string parseSize(const std::string &option, const std::string &text)
{
    bool ok = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (ok) {
        errno = 0;
        const unsigned long long number = std::strtoull(text.c_str(), nullptr, 10);
        ok = errno == 0 && number >= 1 && number <= INT_MAX;
    }
    if (!ok)
        throw BadInput{"--" + option + ": bad size " + quoted(text) + " (a whole number of 1 or more)"};
    return text;
}

// The value of a choice option, ignoring case, or fallback when it is not
// given; `names` lists the choices in the order of `values`, and an unknown
// one is named as `what` in the error.
template <typename Choice, std::size_t N>
Choice readChoice(const ParsedLine &line, const char *option, const char *const (&names)[N],
                  const Choice (&values)[N], Choice fallback, const char *what = "value")
{
    if (!line.isSet(option))
        return fallback;
    const std::string value = line.last(option, "");
    std::string known;
    for (std::size_t i = 0; i < N; ++i) {
        if (EqualsIgnoringAsciiCase(value, names[i]))
            return values[i];
        known += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::string(names[i]);
    }
    throw BadInput{"--" + std::string(option) + ": unknown " + what + " " + quoted(value) + " (" + known + ")"};
}

// options with the accessible page's options given on the line in place of
// their own settings.
AccessibleOptions readAccessibleOptions(const ParsedLine &line, PageMarkup markup, AccessibleOptions options)
{
    if (markup == PageMarkup::Classic) {
        for (const char *option : {"history", "narrow", "orientation", "id-prefix", "csp"}) {
            if (line.isSet(option))
                throw BadInput{"--" + std::string(option) + " needs --markup accessible" +
                               (std::strcmp(option, "csp") == 0
                                    ? " (the classic page's inline handlers cannot be allowed by hashes)"
                                    : "")};
        }
    }
    if (line.isSet("csp") && line.isSet("write")) {
        const std::vector<std::string> &targets = line.values.find("write")->second;
        if (std::find(targets.begin(), targets.end(), "-") != targets.end())
            throw BadInput{"--csp cannot go with --write - (the policy line is written to standard output)"};
    }
    options.history = readChoice(line, "history", kTabHistoryWords,
                                 {TabHistory::Replace, TabHistory::Push, TabHistory::None}, options.history);
    options.narrow = readChoice(line, "narrow", kNarrowRowWords, {NarrowRow::Wrap, NarrowRow::Scroll}, options.narrow);
    options.orientation = readChoice(line, "orientation", kTabOrientationWords,
                                     {TabOrientation::Horizontal, TabOrientation::Vertical}, options.orientation);
    options.idPrefix = line.last("id-prefix", options.idPrefix.c_str());
    if (!IsIdPrefix(options.idPrefix))
        throw BadInput{"--id-prefix: " + quoted(options.idPrefix) +
                       " has a character other than ASCII letters, digits, - and _"};
    return options;
}

// A style flag: on after --NAME, off after --no-NAME, the later of the two
// where both are given; else as it was.
bool readFlag(const ParsedLine &line, const std::string &name, bool current)
{
    const auto on = line.lastAt.find(name);
    const auto off = line.lastAt.find("no-" + name);
    if (on == line.lastAt.end() && off == line.lastAt.end())
        return current;
    if (off == line.lastAt.end())
        return true;
    return on != line.lastAt.end() && on->second > off->second;
}

// style with the options given for its tab state in place of their own
// settings.
TabStyle readStyle(const ParsedLine &line, const StateOptions &state, TabStyle style)
{
    const std::string background = optionName(state, "background");
    const std::string color = optionName(state, "color");
    const std::string font = optionName(state, "font");
    const std::string size = optionName(state, "size");
    if (line.isSet(background))
        style.BackgroundColor = parseColor(background, line.last(background, ""));
    if (line.isSet(color))
        style.FontColor = parseColor(color, line.last(color, ""));
    if (line.isSet(font))
        style.FontName = line.last(font, "");
    if (line.isSet(size))
        style.FontSizeText = parseSize(size, line.last(size, ""));
    style.Bold = readFlag(line, optionName(state, "bold"), style.Bold);
    style.Italic = readFlag(line, optionName(state, "italic"), style.Italic);
    style.Underline = readFlag(line, optionName(state, "underline"), style.Underline);
    return style;
}

// Waits until fd is ready for events, as poll() does, and reports as it
// does: 0 when timeoutMs (unless -1) passed first. SIGINT, SIGTERM and SIGHUP
// are blocked while the program runs, so they are watched here as well and
// end the program at once.
int waitFor(int fd, short events, int timeoutMs)
{
    for (;;) {
        pollfd fds[] = {{fd, events, 0}, {TerminationSignalFd(), POLLIN, 0}};
        const int ready = poll(fds, 2, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
            if (const int signal = TakeTerminationSignal())
                EndByTerminationSignal(signal);
            continue;
        }
        return ready;
    }
}

// All of fd, at most kInputLimit bytes, for the option named (as "--titles")
// and the source named in messages. Where firstWaitMs is not -1, nothing at
// all arriving within that time (no byte, no end) means no one writes to it.
std::string readInputBytes(const std::string &option, int fd, const std::string &source, int firstWaitMs)
{
    int waitMs = firstWaitMs;
    const WaitReady wait = [&waitMs](int ready, short events) {
        const int result = waitFor(ready, events, waitMs);
        if (result > 0)
            waitMs = -1;  // someone writes to it: then wait for them as long as it takes
        return result;
    };
    std::string bytes;
    switch (const int error = ReadAll(fd, bytes, kInputLimit, wait)) {
    case 0:
        return bytes;
    case EFBIG:
        throw BadInput{option + ": " + source + " is larger than " + inputLimitText() + ", the most that is read"};
    case ETIMEDOUT:
        throw BadInput{option + ": cannot read " + source + ": nothing was written to it within " +
                       std::to_string(kFifoWaitSeconds) + " seconds"};
    default:
        throw BadInput{option + ": cannot read " + source + ": " + std::strerror(error)};
    }
}

// Titles from standard input ("-"), a regular file, or a pipe or FIFO; never
// from a device, which may not end (/dev/zero) or may act on being opened.
std::vector<std::string> readTitles(const std::string &name)
{
    if (name == "-")
        return TitleListFromFile(readInputBytes("--titles", STDIN_FILENO, "standard input", -1));
    const std::string source = quoted(name);
    const auto cannotRead = [&source](const char *reason) {
        return BadInput{"--titles: cannot read " + source + ": " + reason};
    };
    struct stat status {};
    if (stat(name.c_str(), &status) != 0)
        throw cannotRead(std::strerror(errno));
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        throw cannotRead("a device, not a file");
    if (S_ISDIR(status.st_mode))
        throw cannotRead(std::strerror(EISDIR));
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        throw cannotRead(std::strerror(errno));
    const Descriptor closer(fd);
    if (fstat(fd, &status) != 0)
        throw cannotRead(std::strerror(errno));
    if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > kInputLimit)
        throw BadInput{"--titles: " + source + " is larger than " + inputLimitText() + ", the most that is read"};
    // A pipe (as "<(command)" gives) has its writer from the start and ends
    // when it closes; a named FIFO may never get one.
    int firstWaitMs = -1;
    struct statfs fileSystem {};
    if (S_ISFIFO(status.st_mode) && fstatfs(fd, &fileSystem) == 0 && fileSystem.f_type != PIPEFS_MAGIC)
        firstWaitMs = kFifoWaitSeconds * 1000;
    return TitleListFromFile(readInputBytes("--titles", fd, source, firstWaitMs));
}

// The page --from names, with the whole document around it: from a regular
// file, which the write reads again under its lock to see that no one changed
// it meanwhile, or from standard input ("-"), read as titles are. A page from
// standard input has no file name, so there is nothing to read again.
std::optional<OpenedPage> readFromPage(const ParsedLine &line)
{
    const auto given = line.values.find("from");
    if (given == line.values.end())
        return std::nullopt;
    const std::vector<std::string> &names = given->second;
    if (names.size() > 1)
        throw BadInput{"--from given more than once (" + quoted(names.at(0)) + ", " + quoted(names.at(1)) + ")"};
    const std::string &name = names.front();
    if (name.empty())
        throw BadInput{"--from: empty file name"};
    if (name != "-") {
        OpenResult opened = OpenPageFile(name);
        if (!opened.opened)
            throw BadInput{"--from: no page read from " + quoted(name) + ": " + opened.error};
        return std::move(opened.opened);
    }
    if (line.isSet("titles") && line.last("titles", "") == "-")
        throw BadInput{"--from - and --titles - cannot both read standard input"};
    std::string document = readInputBytes("--from", STDIN_FILENO, "standard input", -1);
    PageReadResult read = ReadPageText(document);
    if (!read.page)
        throw BadInput{"--from: no page read from standard input: " + read.error};
    return OpenedPage{{}, std::move(document), std::move(*read.page)};
}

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
void warnAboutReadPage(const ParsedLine &line, const ReadPage &read, PageMarkup markup, const ContentMatch &contents)
{
    const std::string name = line.last("from", "");
    if (read.fragmentCount > 1)
        sayWarning((name == "-" ? std::string("standard input") : quoted(name)) + " holds " +
                   std::to_string(read.fragmentCount) +
                   " pages of tabs; the first one is changed, the others are kept as they are");
    if (contents.dropped.empty())
        return;
    const char *why = markup != read.markup ? "the other markup holds it in a form of its own" : "their titles are gone";
    sayWarning(std::string("the content written in these tabs' panels is dropped, since ") + why + ": " +
               quotedList(contents.dropped));
}

bool usesSystemColor(const TabStyle &style)
{
    return IsSystemColor(style.BackgroundColor) || IsSystemColor(style.FontColor);
}

bool hasEnvironment(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

void quietFatal(QtMsgType type, const QMessageLogContext &, const QString &)
{
    if (type == QtFatalMsg)
        _exit(1);
}

// Moves fd to a descriptor above standard error. With the standard
// descriptors closed a new pipe may get 0, 1 or 2, which a child redirecting
// its own standard descriptors would overwrite.
bool moveAboveStandardDescriptors(int &fd)
{
    if (fd > STDERR_FILENO)
        return true;
    const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    close(fd);
    fd = moved;
    return moved >= 0;
}

// The desktop scheme's system colours, read by a child process that opens the
// display: a platform that cannot connect aborts the process that tries, and
// this one must carry on with the classic colours. Nothing when there is no
// display to ask, or the child could not tell within a few seconds.
std::optional<SysColorTable> desktopSysColors()
{
    if (!hasEnvironment("DISPLAY") && !hasEnvironment("WAYLAND_DISPLAY") && !hasEnvironment("QT_QPA_PLATFORM"))
        return std::nullopt;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    const bool movedRead = moveAboveStandardDescriptors(fds[0]);
    const bool movedWrite = moveAboveStandardDescriptors(fds[1]);
    if (!movedRead || !movedWrite) {
        for (const int fd : fds)
            if (fd >= 0)
                close(fd);
        return std::nullopt;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(fds[0]);
        const int devNull = open("/dev/null", O_RDWR);
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            dup2(devNull, fd);
        qInstallMessageHandler(quietFatal);
        int argc = 1;
        char name[] = "velliton";
        char *argv[] = {name, nullptr};
        const QGuiApplication app(argc, argv);
        const SysColorTable table = SysColorsFromPalette(QGuiApplication::palette());
        const std::string_view bytes(reinterpret_cast<const char *>(table.data()), sizeof table);
        _exit(WriteAll(fds[1], bytes) == 0 ? 0 : 1);
    }
    close(fds[1]);

    // The whole table, then the end of the pipe as the child exits.
    std::string bytes;
    const WaitReady waitForChild = [](int fd, short events) { return waitFor(fd, events, 10000); };
    const bool whole = ReadAll(fds[0], bytes, sizeof(SysColorTable), waitForChild) == 0 &&
                       bytes.size() == sizeof(SysColorTable);
    close(fds[0]);
    if (!whole)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    SysColorTable table;
    std::memcpy(table.data(), bytes.data(), sizeof table);
    return table;
}

void useDesktopSysColors()
{
    if (const std::optional<SysColorTable> desktop = desktopSysColors())
        SetSysColorTable(*desktop);
}

// Writes all of text to standard output: the exit status, with the reason
// told on a write error. A reader may have made the pipe non-blocking: then
// wait until it has room. A reader that has gone ends the program by SIGPIPE,
// as with other Unix tools.
int printed(std::string_view text)
{
    const WriteHooks waitForRoom{.wait = [](int fd, short events) { return waitFor(fd, events, -1); }};
    if (const int error = WriteAll(STDOUT_FILENO, text, waitForRoom)) {
        sayError("cannot write to standard output: " + std::string(std::strerror(error)));
        return kExitWriteFailed;
    }
    return kExitOk;
}

// Each colour of the colour list as "Name<TAB>#RRGGBB", system colours in
// the scheme that writing a page here would use.
std::string colorListText()
{
    useDesktopSysColors();
    std::string text;
    for (const NamedColor &entry : NamedColors()) {
        text += entry.name;
        text += '\t';
        text += ColorToHtml(entry.value);
        text += '\n';
    }
    return text;
}

// With --csp, the policy line on standard output.
int printPolicy(const ParsedLine &line, const TabStyle &nonSelected, const TabStyle &selected,
                const AccessibleOptions &options)
{
    if (!line.isSet("csp"))
        return kExitOk;
    return printed(AccessiblePagePolicy(nonSelected, selected, options) + "\n");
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
    std::optional<OpenedPage> from = readFromPage(line);
    const ReadPage *read = from ? &from->page : nullptr;
    const PageMarkup markup = readChoice(line, "markup", {"accessible", "classic"},
                                         {PageMarkup::Accessible, PageMarkup::Classic},
                                         read ? read->markup : PageMarkup::Classic, "markup");
    const AccessibleOptions accessible =
        readAccessibleOptions(line, markup, read ? read->options : AccessibleOptions{});
    const TabStyle selected = readStyle(line, kStates[0], read ? read->selected.style : kStates[0].start());
    const TabStyle nonSelected =
        readStyle(line, kStates[1], read ? read->nonSelected.style : kStates[1].start());
    std::vector<std::string> titles;
    if (line.isSet("titles"))
        titles = readTitles(line.last("titles", ""));
    else if (read)
        titles = read->titles;
    const ContentMatch contents = read ? KeepPanelContents(*read, markup, titles) : ContentMatch{};

    if (usesSystemColor(selected) || usesSystemColor(nonSelected))
        useDesktopSysColors();
    if (!line.isSet("quiet")) {
        if (read)
            warnAboutReadPage(line, *read, markup, contents);
        for (const std::string &warning : ContrastWarnings(nonSelected, selected))
            sayWarning(warning);
    }

    if (targets.empty())
        return printPolicy(line, nonSelected, selected, accessible);
    const auto pageText = [&] {
        return BuildPageText(markup, nonSelected, selected, titles, accessible, contents.contents);
    };
    if (target == "-")
        return printed(from ? SpliceFragment(from->document, from->page.place, pageText()) : pageText());
    const AskFileName askTarget = [&target] { return target; };
    const SaveOutcome outcome = from ? SavePageInto(*from, pageText(), askTarget)
                                     : SavePageAs(markup, nonSelected, selected, titles, askTarget, accessible);
    endIfSignalled(outcome, target);
    if (outcome.status != SaveOutcome::Status::Saved) {
        sayError("cannot write " + quoted(target) + ": " + outcome.error);
        return kExitWriteFailed;
    }
    return printPolicy(line, nonSelected, selected, accessible);
}

int runCommand(const std::vector<OptionSpec> &options, const ParsedLine &line, int argc, char **argv)
{
    if (!line.error.empty())
        throw BadInput{line.error + " (see velliton --help)"};
    if (!line.positional.empty())
        throw BadInput{"unexpected argument " + quoted(line.positional.front()) + " (see velliton --help)"};
    if (line.isSet("help"))
        return printed(helpText(options));
    if (line.isSet("version"))
        return printed("Velliton " VELLITON_VERSION "\n");
    if (line.isSet("list-colors"))
        return printed(colorListText());
    if (line.isSet("from") && !line.isSet("write"))
        throw BadInput{"--from needs --write FILE, where the changed page is written"};
    if (!line.isSet("write") && !line.isSet("csp")) {
        std::string given;
        for (int i = 1; i < argc; ++i) {
            if (i > 1)
                given += ' ';
            given += argv[i];
        }
        throw BadInput{"nothing to do without --write FILE (given: " + given + "; see velliton --help)"};
    }
    return runWrite(line);
}

}  // namespace

std::optional<int> RunCommandLine(int argc, char **argv)
{
    // "velliton FILE", as a file manager starts it, opens the page in the window.
    if (argc < 2 || (argc == 2 && argv[1][0] != '-'))
        return std::nullopt;
    // Read before any application object exists: writing may need a child
    // that opens the display, which must start from a process without one.
    try {
        const std::vector<OptionSpec> options = programOptions();
        const ParsedLine line = parseLine(options, argc, argv);
        // --write (or --csp, --from) means no window wherever it stands.
        // Without it, Qt's window options first on the line start the window,
        // as a session manager's restart ("-session ID") expects.
        if (!line.isSet("write") && !line.isSet("csp") && !line.isSet("from") && windowOptionSpan(argv[1]) > 0)
            return std::nullopt;
        return runCommand(options, line, argc, argv);
    } catch (const BadInput &bad) {
        sayError(bad.message);
        return kExitBadInput;
    } catch (const std::bad_alloc &) {
        std::fputs("velliton: out of memory\n", stderr);
        return kExitBadInput;
    }
}

}  // namespace velliton
