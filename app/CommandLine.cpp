#include "app/CommandLine.h"

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QString>
#include <QStringList>

#include "page/Contrast.h"
#include "page/PageFile.h"
#include "page/PageText.h"
#include "page/TerminationSignals.h"
#include "page/TitleList.h"
#include "platform/ColorList.h"
#include "platform/PaletteSysColors.h"

namespace velliton {
namespace {

// A line on standard error, prefixed with the program's name.
void sayError(const std::string &line) { std::fprintf(stderr, "velliton: %s\n", line.c_str()); }

std::string quoted(const QString &value)
{
    // Appended piece by piece: GCC 12 gives a false -Wrestrict warning for
    // "\"" + std::string in an optimised build.
    std::string text(1, '"');
    text += value.toStdString();
    text += '"';
    return text;
}

// Qt's "Unknown option 'x'." worded to follow "velliton: ".
std::string qtParserError(const QString &text)
{
    QString line = text;
    if (line.endsWith(QLatin1Char('.')))
        line.chop(1);
    if (!line.isEmpty())
        line[0] = line[0].toLower();
    return line.toStdString();
}

struct BadInput {
    std::string message;
};

// One tab state's options: the option names carry the state's prefix.
struct StateOptions {
    const char *prefix;  // "selected" or "nonselected"
    const char *tabs;    // "the selected tab", "the non-selected tabs"
    const char *background;
    const char *color;
};

constexpr StateOptions kStates[] = {
    {"selected", "the selected tab", "Teal", "Black"},
    {"nonselected", "the non-selected tabs", "Sky Blue", "White"},
};

constexpr char kDefaultFont[] = "MS Sans Serif";
constexpr char kDefaultSize[] = "12";

QString optionName(const StateOptions &state, const char *setting)
{
    return QStringLiteral("%1-%2").arg(QLatin1String(state.prefix), QLatin1String(setting));
}

void addStateOptions(QCommandLineParser &parser, const StateOptions &state)
{
    const QString tabs = QLatin1String(state.tabs);
    parser.addOption({optionName(state, "background"),
                      QStringLiteral("Background of %1 (default: %2).").arg(tabs, QLatin1String(state.background)),
                      QStringLiteral("C")});
    parser.addOption({optionName(state, "color"),
                      QStringLiteral("Text colour of %1 (default: %2).").arg(tabs, QLatin1String(state.color)),
                      QStringLiteral("C")});
    parser.addOption({optionName(state, "font"),
                      QStringLiteral("Font family of %1 (default: \"%2\").").arg(tabs, QLatin1String(kDefaultFont)),
                      QStringLiteral("NAME")});
    parser.addOption({optionName(state, "size"),
                      QStringLiteral("Font size of %1 in CSS pixels, a whole number of 1 or more (default: %2).")
                          .arg(tabs, QLatin1String(kDefaultSize)),
                      QStringLiteral("N")});
    parser.addOption({optionName(state, "bold"), QStringLiteral("Bold text for %1 (default: off).").arg(tabs)});
    parser.addOption({optionName(state, "italic"), QStringLiteral("Italic text for %1 (default: off).").arg(tabs)});
    parser.addOption(
        {optionName(state, "underline"), QStringLiteral("Underlined text for %1 (default: off).").arg(tabs)});
}

// The value of an option given once or more: the last one counts.
QString lastValue(const QCommandLineParser &parser, const QString &name, const char *fallback)
{
    const QStringList values = parser.values(name);
    return values.isEmpty() ? QString::fromUtf8(fallback) : values.last();
}

// A name from the colour list, ignoring case, or #RRGGBB.
TColor parseColor(const QString &option, const QString &value)
{
    const std::string text = value.toStdString();
    if (const std::optional<TColor> named = NamedColorValue(text))
        return *named;
    if (text.size() == 7 && text[0] == '#' &&
        text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
        const auto rgb = static_cast<std::uint32_t>(std::strtoul(text.c_str() + 1, nullptr, 16));
        return static_cast<TColor>((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
    }
    throw BadInput{"--" + option.toStdString() + ": unknown colour " + quoted(value) +
                   " (a name from the colour list, such as \"Sky Blue\", or #RRGGBB)"};
}

// A whole number of 1 or more, kept as typed: it goes into the page as text.
std::string parseSize(const QString &option, const QString &value)
{
    const std::string text = value.toStdString();
    bool ok = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (ok) {
        errno = 0;
        const unsigned long long number = std::strtoull(text.c_str(), nullptr, 10);
        ok = errno == 0 && number >= 1 && number <= INT_MAX;
    }
    if (!ok)
        throw BadInput{"--" + option.toStdString() + ": bad size " + quoted(value) +
                       " (a whole number of 1 or more)"};
    return text;
}

PageMarkup readMarkup(const QCommandLineParser &parser)
{
    const QString value = lastValue(parser, QStringLiteral("markup"), "classic");
    if (value == QLatin1String("classic"))
        return PageMarkup::Classic;
    if (value == QLatin1String("accessible"))
        return PageMarkup::Accessible;
    throw BadInput{"--markup: unknown markup " + quoted(value) + " (accessible or classic)"};
}

TabStyle readStyle(const QCommandLineParser &parser, const StateOptions &state)
{
    TabStyle style;
    const QString background = optionName(state, "background");
    const QString color = optionName(state, "color");
    const QString size = optionName(state, "size");
    style.BackgroundColor = parseColor(background, lastValue(parser, background, state.background));
    style.FontColor = parseColor(color, lastValue(parser, color, state.color));
    style.FontName = lastValue(parser, optionName(state, "font"), kDefaultFont).toStdString();
    style.FontSizeText = parseSize(size, lastValue(parser, size, kDefaultSize));
    style.Bold = parser.isSet(optionName(state, "bold"));
    style.Italic = parser.isSet(optionName(state, "italic"));
    style.Underline = parser.isSet(optionName(state, "underline"));
    return style;
}

// Reads all of fd; false on a read error, with errno set.
bool readAll(int fd, std::string &bytes)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n > 0)
            bytes.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0)
            return true;
        else if (errno != EINTR)
            return false;
    }
}

std::vector<std::string> readTitles(const QString &fileName)
{
    std::string bytes;
    if (fileName == QLatin1String("-")) {
        if (!readAll(STDIN_FILENO, bytes))
            throw BadInput{"--titles: cannot read standard input: " + std::string(std::strerror(errno))};
        return TitleListFromFile(bytes);
    }
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = open(path.constData(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0;
    if (ok) {
        // A folder opens, but reading it fails with EISDIR.
        ok = readAll(fd, bytes);
        const int savedErrno = errno;
        close(fd);
        errno = savedErrno;
    }
    if (!ok)
        throw BadInput{"--titles: cannot read " + quoted(fileName) + ": " + std::strerror(errno)};
    return TitleListFromFile(bytes);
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
        const bool written = write(fds[1], table.data(), sizeof table) == static_cast<ssize_t>(sizeof table);
        _exit(written ? 0 : 1);
    }
    close(fds[1]);

    SysColorTable table{};
    auto *out = reinterpret_cast<char *>(table.data());
    std::size_t got = 0;
    constexpr int kWaitMs = 10000;
    while (got < sizeof table) {
        pollfd wait{fds[0], POLLIN, 0};
        const int ready = poll(&wait, 1, kWaitMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        const ssize_t n = read(fds[0], out + got, sizeof table - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    close(fds[0]);
    if (got < sizeof table)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (got < sizeof table || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return table;
}

bool writeToStandardOutput(const std::string &page)
{
    const char *data = page.data();
    std::size_t remaining = page.size();
    while (remaining > 0) {
        const ssize_t n = write(STDOUT_FILENO, data, remaining);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        remaining -= static_cast<std::size_t>(n);
    }
    return true;
}

void setUpParser(QCommandLineParser &parser)
{
    parser.setApplicationDescription(QStringLiteral(
        "Writes a row of clickable HTML tabs with their stylesheet and switching script.\n"
        "Without arguments it opens its window. A colour C is a name from the colour list,\n"
        "ignoring case (\"Sky Blue\", \"sky blue\"), or #RRGGBB."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help.")});
    parser.addOption({QStringLiteral("version"), QStringLiteral("Shows the version.")});
    parser.addOption({QStringLiteral("write"),
                      QStringLiteral("Writes the page to FILE without a window; \"-\" is standard output."),
                      QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("titles"),
         QStringLiteral("Tab titles, one per line; \"-\" is standard input (default: no titles)."),
         QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("markup"),
                      QStringLiteral("The page's markup: classic, or accessible for tabs that keyboards and screen "
                                     "readers can use (default: classic)."),
                      QStringLiteral("STYLE")});
    for (const StateOptions &state : kStates)
        addStateOptions(parser, state);
}

// A termination signal that came while the page was written ends the program
// now that the file is whole again, with the status the signal gives.
void endIfSignalled(const SaveOutcome &outcome, const QString &target)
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

int runWrite(const QCommandLineParser &parser)
{
    const QStringList targets = parser.values(QStringLiteral("write"));
    if (targets.size() > 1)
        throw BadInput{"--write given more than once (" + quoted(targets.at(0)) + ", " + quoted(targets.at(1)) +
                       ")"};
    const QString target = targets.first();
    if (target.isEmpty())
        throw BadInput{"--write: empty file name"};
    const PageMarkup markup = readMarkup(parser);
    const TabStyle selected = readStyle(parser, kStates[0]);
    const TabStyle nonSelected = readStyle(parser, kStates[1]);
    const std::vector<std::string> titles =
        parser.isSet(QStringLiteral("titles")) ? readTitles(lastValue(parser, QStringLiteral("titles"), ""))
                                                : std::vector<std::string>{};

    if (usesSystemColor(selected) || usesSystemColor(nonSelected)) {
        if (const std::optional<SysColorTable> desktop = desktopSysColors())
            SetSysColorTable(*desktop);
    }
    for (const std::string &warning : ContrastWarnings(nonSelected, selected))
        std::fprintf(stderr, "velliton: warning: %s\n", warning.c_str());

    if (target == QLatin1String("-")) {
        if (!writeToStandardOutput(BuildPageText(markup, nonSelected, selected, titles))) {
            sayError("cannot write to standard output: " + std::string(std::strerror(errno)));
            return kExitWriteFailed;
        }
        return kExitOk;
    }
    const std::string fileName = QFile::encodeName(target).toStdString();
    const SaveOutcome outcome = SavePageAs(markup, nonSelected, selected, titles, [&fileName] { return fileName; });
    endIfSignalled(outcome, target);
    if (outcome.status != SaveOutcome::Status::Saved) {
        sayError("cannot write " + quoted(target) + ": " + outcome.error);
        return kExitWriteFailed;
    }
    return kExitOk;
}

// Options Qt reads for a window of its own. A session manager restarts the
// program with "-session ID"; that, and Qt's other window options, start the
// window as they always have.
bool isWindowOption(const char *argument)
{
    static constexpr const char *kWindowOptions[] = {
        "session",    "platform",      "platformtheme",   "platformpluginpath", "plugin",       "style",
        "stylesheet", "display",       "geometry",        "qwindowgeometry",    "qwindowtitle", "qwindowicon",
        "reverse",    "name",          "title",           "widgetcount",        "nograb",       "dograb",
        "sync",
    };
    if (argument[0] != '-')
        return false;
    const char *name = argument + (argument[1] == '-' ? 2 : 1);
    for (const char *option : kWindowOptions)
        if (std::strcmp(name, option) == 0)
            return true;
    return false;
}

}  // namespace

std::optional<int> RunCommandLine(int argc, char **argv)
{
    // "velliton FILE", as a file manager starts it, opens the page in the window.
    if (argc < 2 || isWindowOption(argv[1]) || (argc == 2 && argv[1][0] != '-'))
        return std::nullopt;
    // Parsed before any application object exists: writing may need a child
    // that opens the display, which must start from a process without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    setUpParser(parser);
    try {
        if (!parser.parse(arguments))
            throw BadInput{qtParserError(parser.errorText()) + " (see velliton --help)"};
        if (!parser.positionalArguments().isEmpty())
            throw BadInput{"unexpected argument " + quoted(parser.positionalArguments().first()) +
                           " (see velliton --help)"};
        if (parser.isSet(QStringLiteral("help"))) {
            // The usage line names the program as the application's first argument.
            int appArgc = 1;
            char name[] = "velliton";
            char *appArgv[] = {name, nullptr};
            const QCoreApplication app(appArgc, appArgv);
            std::fputs(parser.helpText().toLocal8Bit().constData(), stdout);
            return std::fflush(stdout) == 0 ? kExitOk : kExitWriteFailed;
        }
        if (parser.isSet(QStringLiteral("version"))) {
            std::fputs("Velliton " VELLITON_VERSION "\n", stdout);
            return std::fflush(stdout) == 0 ? kExitOk : kExitWriteFailed;
        }
        if (!parser.isSet(QStringLiteral("write")))
            throw BadInput{"nothing to do without --write FILE (given: " +
                           arguments.mid(1).join(QLatin1Char(' ')).toStdString() + "; see velliton --help)"};
        return runWrite(parser);
    } catch (const BadInput &bad) {
        sayError(bad.message);
        return kExitBadInput;
    }
}

}  // namespace velliton
