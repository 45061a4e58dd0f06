// The table of the command line's options, and --help written from it.
#include "app/OptionTable.h"

#include <utility>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "app/InputReaders.h"
#include "platform/ColorList.h"

namespace velliton::cli {
namespace {

// The colour list's name for a start colour, for --help.
std::string colorName(TColor color)
{
    // Walks the colour list in its own order, so when two listed names share a value, --help shows
    // whichever comes first.
    for (const NamedColor &entry : NamedColors())
        if (entry.value == color)
            return entry.name;
    // A start colour with no listed name is shown in the form ColorToHtml writes, so the default
    // line still gives a value.
    return ColorToHtml(color);
}

// The end of --help: the three things most asked for.
constexpr char kExamples[] = R"(
Examples:
  velliton --titles titles.txt --write page.html
      Writes a page with a tab for each line of titles.txt.
  velliton --from index.html --write index.html --selected-background orange
      Changes one colour of the page in an existing site page; the rest stays.
  velliton --titles titles.txt --panels panels/ --write page.html
      Builds a page whose panels hold panels/ID.html, ID from each tab's title
      (panels/news.html for "News").
)";

}  // namespace

// Joins the state's prefix and the setting with a dash: "selected" and "font" give
// "selected-font". ProgramOptions builds the names here, and OptionValues looks the same options
// up through this function, so the help and the reading use the same spelling.
std::string OptionName(const StateOptions &state, const char *setting)
{
    std::string name = state.prefix;
    name += '-';
    name += setting;
    return name;
}

// Builds the list anew on each call. The fixed options come first and each tab state's options
// follow, so --help lists them in this order.
std::vector<OptionSpec> ProgramOptions()
{
    // Names are written without dashes. An empty value name marks a switch that takes no value. Of
    // two names, such as "h" and "help", the last is the one the option is looked up by.
    std::vector<OptionSpec> options = {
        {{"h", "help"}, "", "Shows this help."},
        {{"version"}, "", "Shows the version."},
        {{"list-colors"},
         "",
         "Lists the colour names, one a line: the name, a tab and its #RRGGBB value (the desktop's colours as "
         "they are here); then CSS's colour names, each as name, tab, #RRGGBB, tab and \"css\"."},
        {{"write"}, "FILE", "Writes the page to FILE without a window; \"-\" is standard output."},
        {{"from"},
         "FILE",
         "Reads a page Velliton wrote from FILE (\"-\" is standard input), alone or in a larger HTML document, "
         "to change it: needs --write, which gets the whole document with only the page replaced. The options "
         "given change their own settings; the rest stay as read."},
        {{"titles"},
         "FILE",
         std::string("Tab titles, one per line, at most ") + InputLimitText() +
             "; \"-\" is standard input (default: no titles)."},
        {{"panels"},
         "DIR",
         std::string("Sets each tab's panel content from DIR/ID.html, the panel's HTML in either markup, its bytes as "
                     "they are (at most ") +
             InputLimitText() +
             "; one not UTF-8 gets a warning). ID is the tab's id as the accessible page makes it from the title, "
             "without --id-prefix: \"news\" for \"News\", \"news-2\" for a second one; titles without ASCII "
             "letters or digits get \"tab\", \"tab-2\" and so on, which follow the tabs' positions (a warning). A "
             "tab without a file keeps its content from --from, or the placeholder; other *.html files are named in "
             "a warning."},
        {{"export-panels"},
         "DIR",
         "Writes each tab's panel content to DIR/ID.html (DIR made if needed), to edit and read again with "
         "--panels; a tab with the placeholder gets no file, and neither does a classic script expression. With "
         "--from it needs no --write."},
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
    // The order of kStates decides the order in --help. Each state adds seven options and then
    // three "no-" switches, so the two states give twenty options.
    for (const StateOptions &state : kStates) {
        const std::string tabs = state.tabs;
        // The default shown is read from state.start() while the list is built. colorName turns it
        // into the colour list's name where it has one.
        options.push_back({{OptionName(state, "background")},
                           "C",
                           "Background of " + tabs + " (default: " + colorName(state.start().BackgroundColor) + ")."});
        options.push_back(
            {{OptionName(state, "color")}, "C", "Text colour of " + tabs + " (default: " + colorName(state.start().FontColor) + ")."});
        // The start font name is put in quotes. The accessible page's CSS reading of a family list
        // is only described here; ClassicFamilyWarning in OptionValues deals with it for the
        // classic markup.
        options.push_back({{OptionName(state, "font")},
                           "NAME",
                           "Font family of " + tabs + " (default: \"" + state.start().FontName +
                               "\"). The accessible page reads it as CSS does: a list such as \"system-ui, "
                               "sans-serif\", each name in quotes, the generic families (serif, sans-serif, "
                               "monospace, system-ui and the like) without."});
        // The start size is shown as the text the start style holds, not as a number that was
        // parsed.
        options.push_back({{OptionName(state, "size")},
                           "N",
                           "Font size of " + tabs + " in CSS pixels, a whole number of 1 or more (default: " +
                               state.start().FontSizeText + ")."});
        options.push_back({{OptionName(state, "bold")}, "", "Bold text for " + tabs + " (default: off)."});
        options.push_back({{OptionName(state, "italic")}, "", "Italic text for " + tabs + " (default: off)."});
        // The "no-" switches built next pair each flag with its adjective, for example
        // "no-selected-bold" with "bold". readFlag in OptionValues decides which of the two forms
        // counts when both are given.
        options.push_back(
            {{OptionName(state, "underline")}, "", "Underlined text for " + tabs + " (default: off)."});
        // Turning a style off matters for a page read with --from.
        for (const auto &[flag, styled] : {std::pair{"bold", "bold"}, {"italic", "italic"}, {"underline", "underlined"}})
            options.push_back({{"no-" + OptionName(state, flag)},
                               "",
                               "Text of " + tabs + " not " + styled + ", where the page read with --from has it; of --" +
                                   OptionName(state, flag) + " and this, the last given counts."});
    }
    return options;
}

// Uses the parser only to format text. Nothing is parsed here, and the given argv plays no part.
std::string HelpText(const std::vector<OptionSpec> &options)
{
    QCommandLineParser parser;
    // These lines come before the options in Qt's help text. The colour forms described here are
    // the ones parseColor in OptionValues accepts, in that order.
    parser.setApplicationDescription(QStringLiteral(
        "Writes a row of clickable HTML tabs with their stylesheet and switching script.\n"
        "Without arguments it opens its window; with FILE, the window with that page open.\n"
        "A colour C is a name from the colour list or a CSS colour name (see --list-colors),\n"
        "ignoring case but not blanks (\"Sky Blue\" is #A6CAF0, \"skyblue\" CSS's #87CEEB),\n"
        "#RRGGBB, #RGB, or rgb(R G B) or rgb(R, G, B) with whole numbers from 0 to 255."));
    // The third argument is the syntax shown in the usage line, which makes FILE optional there.
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A page to open in the window."),
                                 QStringLiteral("[FILE]"));
    // Each spec becomes a QCommandLineOption. An empty valueName gives Qt a switch, so no value
    // placeholder appears after its names.
    for (const OptionSpec &option : options) {
        QStringList names;
        for (const std::string &name : option.names)
            names << QString::fromStdString(name);
        // The names keep the spec's order, and Qt prints each one with one dash or two by its
        // length.
        parser.addOption({names, QString::fromStdString(option.description), QString::fromStdString(option.valueName)});
    }
    // The usage line names the program as the application's first argument.
    int appArgc = 1;
    // A writable char array is needed because QCoreApplication takes char**. appArgc and this
    // array must outlive app, and both live until the function returns, after app is gone.
    char name[] = "velliton";
    char *appArgv[] = {name, nullptr};
    // The application exists only while helpText runs, so the usage line takes the program's name
    // from appArgv. Qt allows one application object at a time, which is why the header says to
    // call this only where no other exists.
    const QCoreApplication app(appArgc, appArgv);
    // The examples come after Qt's text. kExamples starts with a newline, so they are set apart
    // from the option list.
    return parser.helpText().toStdString() + kExamples;
}

}  // namespace velliton::cli
