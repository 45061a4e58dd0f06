/*
 * Drives the built program from outside and checks its exit status, standard output, standard
 * error and the files it leaves, for writing tab pages from the command line. Most tests run the
 * executable through RunProgram, with '@name' arguments turned into files in a QTemporaryDir. They
 * compare the result with fixed text, with a page built directly by BuildAccessiblePageText, or
 * with what the TMain window saves through its file dialog after its controls are set to match.
 * Helpers such as pageWrittenWith, withContent and kPlaces make pages and paste them into host
 * documents, so that reading back with --from is checked both alone and inside a site's page.
 * Signal masks, resource limits, closed descriptors and user changes must hold in the program's
 * own process, so they are set in a child-process modifier, or after fork for the few tests that
 * call RunCommandLine directly.
 */
#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/CommandLine.h"
#include "document/OpenedPage.h"
#include "page/AccessiblePage.h"
#include "page/PageMarkup.h"
#include "files/TerminationSignals.h"
#include "platform/ColorBox.h"
#include "platform/MainWindow.h"
#include "platform/PaletteSysColors.h"
#include "platform/SysColors.h"
#include "tests/support/DisplayEnvironment.h"
#include "tests/support/FileBytes.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/PrivateConfig.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/WindowFontList.h"
#include "ui/fMain.h"
#include "ui/frmTabEditor.h"

using velliton::testing::kFontsWithTheWindowsFont;
using velliton::testing::readFile;
using velliton::testing::writeFile;
using velliton::testing::ModalWatch;

namespace velliton {
namespace {

using Run = testing::ProgramRun;
using testing::RunProgram;

// Runs the real program.
Run runVelliton(const QStringList &arguments, const QByteArray &input = {},
                const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                std::function<void()> modifier = {})
{
    // The modifier is passed on to RunProgram; the tests use it for steps meant for the child
    // process, such as a resource limit, a blocked signal or a closed descriptor, so that they
    // affect the program and not the test.
    return RunProgram(QStringLiteral(VELLITON_EXECUTABLE), arguments, input, environment, std::move(modifier));
}

// Runs a bash script with "$0" the program and "$1"... the arguments: for
// what QProcess cannot set up, such as arguments that are not UTF-8.
Run runInBash(const QString &script, const QStringList &arguments = {}, std::function<void()> modifier = {})
{
    // With bash -c, the first word after the script becomes $0 and the rest become $1 onward, so
    // the script calls the program as "$0" and can build raw byte arguments itself with $'...'.
    return RunProgram(QStringLiteral("bash"), QStringList{"-c", script, QStringLiteral(VELLITON_EXECUTABLE)} + arguments,
                      {}, QProcessEnvironment::systemEnvironment(), std::move(modifier));
}

// Runs the program as the ordinary user, from a copy that user can reach
// wherever the build is.
Run runVellitonAsOrdinaryUser(const QStringList &arguments)
{
    // The copy lives where the ordinary user can run it; an empty path means no copy was made, and
    // a default-constructed Run is returned so that the caller's checks fail instead of the
    // program running.
    const testing::OrdinaryUserProgram copy(VELLITON_EXECUTABLE);
    if (copy.path().empty())
        return {};
    return RunProgram(QFile::decodeName(copy.path().c_str()), arguments, {}, QProcessEnvironment::systemEnvironment(),
                      [] {
                          // Runs in the child before the program starts: the process drops to the
                          // ordinary user, and status 99 marks a failed switch, apart from the
                          // statuses 0, 1 and 2 that the tests expect of the program.
                          if (!testing::becomeOrdinaryUser())
                              _exit(99);
                      });
}

// The page the window saves through its dialog after change has set its
// controls. The window starts with the classic markup, and ends with it.
QByteArray savedByTheWindow(const std::function<void(TMain &)> &change, const QString &path)
{
    TMain window(kFontsWithTheWindowsFont, nullptr);
    // QCOMPARE and QVERIFY return from the enclosing function when they fail, and this function
    // returns a value, so each check sits in a lambda returning void; a failure is recorded and
    // the save still goes on.
    [&] { QCOMPARE(window.pageMarkup(), PageMarkup::Classic); }();
    // The window is registered only while it lives and is cleared just before return, so the
    // registration never outlives the window destroyed at the end of this scope.
    SetMainWindow(&window);
    // The window must be shown and active before its controls change and the dialog opens;
    // qWaitForWindowActive waits until the platform reports the activation.
    window.show();
    QApplication::setActiveWindow(&window);
    [&] { QVERIFY(QTest::qWaitForWindowActive(&window)); }();
    // An empty change leaves every control at its default, which is the 'defaults' case.
    if (change)
        change(window);
    // The watch is armed before the click, because btnCreateClick opens the file dialog modally
    // and only returns once the dialog closes; the handler fills in the path and has the dialog
    // accepted from inside that modal loop.
    ModalWatch watch;
    watch.expect([path](QWidget *widget) {
        auto *chooser = qobject_cast<QFileDialog *>(widget);
        QVERIFY(chooser);
        // fileNameEdit is the object name of the line edit in Qt's own file dialog, where a typed
        // path is taken as the file to save.
        chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(path);
        ModalWatch::acceptLater(chooser);
    });
    window.btnCreateClick();
    // Any modal window the watch did not expect is listed in unexpected; an empty list means only
    // the file dialog appeared.
    [&] { QVERIFY2(watch.unexpected().isEmpty(), qPrintable(watch.unexpected().join('\n'))); }();
    // Unchecked so that the window ends with the classic markup, which the first check of the next
    // call expects; the case that triggers the accessible markup would otherwise leave it on.
    window.actAccessibleMarkup->setChecked(false);
    SetMainWindow(nullptr);
    // The file is read back as raw bytes, so it can be compared byte for byte with the command
    // line's page.
    return readFile(path);
}

// One row of eachOptionChangesThePageAsItsControlDoes: the program's arguments, with '@name'
// standing for a file in the test folder, and change, which sets the window's controls to what
// those arguments mean.
struct OptionCase {
    const char *name;
    QStringList arguments;
    QByteArray input;  // standard input, for --titles -
    // May be empty where the window's defaults already give the page, as for the markup given as
    // Classic.
    std::function<void(TMain &)> change;
};

// The memo holds one title per line, as the window reads them.
void setTitles(TMain &w, const char *text) { w.Memo1->setPlainText(QString::fromUtf8(text)); }

// Standard error for the default colours without -q. Tests that keep those colours expect exactly
// these three lines, with any further warnings appended after them.
const QByteArray kDefaultWarnings =
    "velliton: warning: selected tab: text contrast 4.40:1 fails WCAG AA for 12 px text (needs 4.5:1).\n"
    "velliton: warning: non-selected tabs: text contrast 1.70:1 fails WCAG AA for 12 px text (needs 4.5:1).\n"
    "velliton: warning: the tabs differ only in colour and their backgrounds are 2.80:1 apart, less than 3:1: "
    "make the selected tab bold or underlined.\n";

// The accessible page's options that are bad input, as rows of badInputTouchesNoFile.
void addAccessibleOptionRows()
{
    // The default markup is classic, so giving no --markup at all counts as the classic markup
    // here, just as the explicit "--markup classic" in the next row does.
    QTest::newRow("--history with the classic markup")
        << QStringList{"--write", "@old", "--history", "push"} << QByteArray("--history needs --markup accessible");
    QTest::newRow("--id-prefix with the classic markup")
        << QStringList{"--write", "@old", "--markup", "classic", "--id-prefix", "a"}
        << QByteArray("--id-prefix needs --markup accessible");
    // This row has no --write: --csp alone is accepted with the accessible markup
    // (accessibleOptionsAndThePolicyLine runs it that way), so the only fault left to name is the
    // markup.
    QTest::newRow("--csp with the classic markup")
        << QStringList{"--csp"}
        << QByteArray("--csp needs --markup accessible (the classic page's inline handlers cannot be allowed by hashes)");
    // With --write - the page would share standard output with the policy line that --csp prints
    // there.
    QTest::newRow("--csp with the page on standard output")
        << QStringList{"--markup", "accessible", "--csp", "--write", "-"}
        << QByteArray("--csp cannot go with --write - (the policy line is written to standard output)");
    // Each entry gives an option, a value it does not take and the list of values the message
    // names; the empty value of orientation is refused as unknown too.
    const struct {
        const char *option, *value, *known;
    } unknown[] = {{"history", "sideways", "replace, push or none"},
                   {"narrow", "shrink", "wrap or scroll"},
                   {"orientation", "", "horizontal or vertical"}};
    // The row name and the message are built from the entry: for history it is '--history
    // "sideways"', and the message is '--history: unknown value "sideways" (replace, push or
    // none)'.
    for (const auto &u : unknown)
        QTest::newRow(qPrintable(QStringLiteral("--%1 \"%2\"").arg(u.option, u.value)))
            << QStringList{"--write", "@old", "--markup", "accessible", QStringLiteral("--") + u.option, u.value}
            << "--" + QByteArray(u.option) + ": unknown value \"" + u.value + "\" (" + u.known + ")";
    // A blank lies outside the allowed ASCII letters, digits, '-' and '_', so the prefix is
    // refused before anything is written.
    QTest::newRow("--id-prefix with a space")
        << QStringList{"--write", "@old", "--markup", "accessible", "--id-prefix", "a b"}
        << QByteArray("--id-prefix: \"a b\" has a character other than ASCII letters, digits, - and _");
}

// The text a browser hashes for a policy: the first such element's content,
// every CR LF read as LF.
QByteArray elementText(const QByteArray &page, const QByteArray &tag)
{
    // The text starts just past '<tag>': the index of '<' plus the tag's length plus 2 for '<' and
    // '>'. For 'style' at index 100, the text starts at 107. The page must hold the element;
    // otherwise indexOf gives -1 and the start lands in the wrong place.
    const qsizetype start = page.indexOf("<" + tag + ">") + tag.size() + 2;
    // The length runs up to the first closing tag, which must come after the first opening one.
    QByteArray text = page.mid(start, page.indexOf("</" + tag + ">") - start);
    // A browser's HTML parser turns CR LF into LF before it hashes inline content, so the page's
    // CR LF line ends are changed the same way here.
    return text.replace("\r\n", "\n");
}

QByteArray policySource(const QByteArray &text)
{
    // A CSP hash source: 'sha256-' followed by the Base64 of the SHA-256 digest of the text, all
    // in single quotes, as the policy line writes it.
    return "'sha256-" + QCryptographicHash::hash(text, QCryptographicHash::Sha256).toBase64() + "'";
}

// #RRGGBB of a colour value, a system colour as this process's scheme has it.
QByteArray rgbText(TColor color)
{
    // The value holds red in its low byte, green in the next and blue in the third, so the bytes
    // are printed low first: 0x0080FF prints as #FF8000, and 0xF0CAA6 prints as #A6CAF0.
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(color));
    return QString::asprintf("#%02X%02X%02X", rgb & 0xFF, rgb >> 8 & 0xFF, rgb >> 16 & 0xFF).toLatin1();
}

// Titles for a page many times the size of a pipe's buffer.
QByteArray manyTitles()
{
    // 20000 lines of up to 12 bytes each make about 200 KB of titles, and the page grows with
    // every tab; the non-blocking test requires the page to exceed four times the pipe's capacity.
    QByteArray titles;
    for (int i = 0; i < 20000; ++i)
        titles += "Title " + QByteArray::number(i) + '\n';
    return titles;
}

// A page as the program writes it with arguments and titles (one a line), in
// the classic colour scheme of a machine without a display.
QByteArray pageWrittenWith(const QStringList &arguments, const QByteArray &titles = {})
{
    // Titles come in on standard input and the page goes out on standard output; -q keeps standard
    // error free of the contrast warnings.
    const Run run = runVelliton(QStringList{"--write", "-", "-q", "--titles", "-"} + arguments, titles,
                                test::environmentWithDisplay({}));
    // A failed run gives an empty page, which later checks such as the '<STYLE' prefix test then
    // reject.
    return run.exitCode == 0 ? run.out : QByteArray();
}

// A page with what an author wrote in the panel of its second tab, in place
// of the placeholder: inside the classic script's string, or the accessible
// page's panel.
QByteArray withContent(QByteArray page, const QByteArray &content = "<b>News</b> of the <i>day</i>")
{
    // Replaces the placeholder of the second tab's panel; '(1)' is the second tab and '(2)' the
    // third, as the tests that fill both use them. Markup in the default content shows that it
    // survives reading back.
    return page.replace("Enter your text to this Tab (1)", content);
}

// A site's page that a fragment was pasted into, lines ending in lineEnd,
// the fragment's lines too.
QByteArray inHost(QByteArray page, const QByteArray &lineEnd)
{
    // Every CR LF the program wrote becomes lineEnd, so the whole document uses one style of line
    // end, and reading it back must still find the page in it.
    page.replace("\r\n", lineEnd);
    // The host's text before and after the page is what --from has to keep exactly as it stands.
    return "<!DOCTYPE html>" + lineEnd + "<html><body>" + lineEnd + "<h1>Our site</h1>" + lineEnd + page +
           "<p>Written by hand.</p>" + lineEnd + "</body></html>" + lineEnd;
}

// The document as it stands (the page alone), or pasted into a site's page.
const struct {
    const char *name;
    // Maps a page to the document written to disk for --from; results are placed the same way
    // before they are compared.
    std::function<QByteArray(const QByteArray &)> place;
} kPlaces[] = {
    {"alone", [](const QByteArray &page) { return page; }},
    {"in a host with LF lines", [](const QByteArray &page) { return inHost(page, "\n"); }},
    {"in a host with CR LF lines", [](const QByteArray &page) { return inHost(page, "\r\n"); }},
};

#if defined(__SANITIZE_ADDRESS__)
// Lets titlesInputHasBounds skip its address-space-limit case when AddressSanitizer is built in.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

}  // namespace

// QtTest runs the slots in the order they are declared. Each slot makes its own temporary folder;
// the state they share is the config folder chosen in initMain and the system colours installed in
// initTestCase.
class TestCommandLine : public QObject {
    Q_OBJECT

public:
    // QTEST_MAIN calls initMain before it creates the application object, so the config folder is
    // switched before the application exists.
    static void initMain() { testing::usePrivateConfigFolder(); }

private slots:
    // As the program's start-up does, so system colours look as the desktop shows them.
    void initTestCase() { InstallPaletteSysColors(); }

    // For each case, the program writes cli.html with the case's arguments, the window saves
    // window.html after change, and the two files must be identical byte for byte.
    void eachOptionChangesThePageAsItsControlDoes()
    {
        // Shortcuts to the selected and non-selected tab editors, which hold each style's colour
        // boxes, font combos and flag check boxes.
        const auto s = [](TMain &w) { return w.TabEditor_Selected; };
        const auto n = [](TMain &w) { return w.TabEditor_NonSelected; };
        // Colour values are written with red in the low byte: 0x56AB12 is #12AB56, 0x0000FF is
        // red, and 0xF0CAA6 is Sky Blue. SystemColor(15) is Button Face, the index
        // listColorsGivesEachNameWithItsValueHere gives it.
        const OptionCase cases[] = {
            {"defaults", {}, {}, {}},
            {"titles file", {"--titles", "@titles"}, {}, [](TMain &w) { setTitles(w, "Home\nNews\n\nÄrger"); }},
            {"titles file with other line breaks",
             {"--titles", "@breaks"},
             {},
             [](TMain &w) { setTitles(w, "A\n\nB\nC\u2028D\u2029E\n"); }},
            {"titles from standard input", {"--titles", "-"}, "One\nTwo", [](TMain &w) { setTitles(w, "One\nTwo"); }},
            {"selected background by name, any case",
             {"--selected-background", "sky BLUE"},
             {},
             [s](TMain &w) { s(w)->clbxBackgroundColor->setSelected(0xF0CAA6); }},
            {"non-selected background as #RRGGBB",
             {"--nonselected-background", "#12aB56"},
             {},
             [n](TMain &w) { n(w)->clbxBackgroundColor->setSelected(0x56AB12); }},
            {"selected colour",
             {"--selected-color", "Red"},
             {},
             [s](TMain &w) { s(w)->clbxFontColor->setSelected(0x0000FF); }},
            {"non-selected colour, a system colour",
             {"--nonselected-color", "button face"},
             {},
             [n](TMain &w) { n(w)->clbxFontColor->setSelected(SystemColor(15)); }},
            {"selected font",
             {"--selected-font", "Arial"},
             {},
             [s](TMain &w) { s(w)->cbxFont->setCurrentIndex(s(w)->cbxFont->findText("Arial")); }},
            {"non-selected font",
             {"--nonselected-font", "Tahoma"},
             {},
             [n](TMain &w) { n(w)->cbxFont->setCurrentIndex(n(w)->cbxFont->findText("Tahoma")); }},
            {"selected size", {"--selected-size", "16"}, {}, [s](TMain &w) { s(w)->cbxFontSize->setCurrentText("16"); }},
            {"non-selected size, as typed",
             {"--nonselected-size", "007"},
             {},
             [n](TMain &w) { n(w)->cbxFontSize->setCurrentText("007"); }},
            {"selected attributes",
             {"--selected-bold", "--selected-italic", "--selected-underline"},
             {},
             [s](TMain &w) {
                 // click() toggles each box from its unchecked default and emits its signals, as a
                 // user's click does.
                 for (QCheckBox *box : {s(w)->chbBold, s(w)->chbItalic, s(w)->chbUnderline})
                     box->click();
             }},
            {"non-selected bold", {"--nonselected-bold"}, {}, [n](TMain &w) { n(w)->chbBold->click(); }},
            {"non-selected italic", {"--nonselected-italic"}, {}, [n](TMain &w) { n(w)->chbItalic->click(); }},
            {"non-selected underline",
             {"--nonselected-underline"},
             {},
             [n](TMain &w) { n(w)->chbUnderline->click(); }},
            {"classic markup, any case", {"--markup", "Classic"}, {}, {}},
            {"accessible markup, any case, the last one given",
             {"--markup", "classic", "--markup", "ACCESSIBLE", "--titles", "@titles", "--selected-bold"},
             {},
             [s](TMain &w) {
                 // Titles and bold are set first, then the markup action is triggered; this
                 // matches the arguments, where the last --markup given wins.
                 setTitles(w, "Home\nNews\n\nÄrger");
                 s(w)->chbBold->click();
                 w.actAccessibleMarkup->trigger();
             }},
        };

        QTemporaryDir dir;
        // Ä is written as its UTF-8 bytes and the file has no final newline; the window case types
        // the same text, blank line included.
        writeFile(dir.filePath("titles"), "Home\nNews\n\n\xC3\x84rger");
        // CR LF, a lone CR, U+2028 and U+2029 each end a line, and the window case types them as
        // plain line breaks. The literal is split after \xA8 so that the following 'D' is not read
        // as part of the hex escape.
        writeFile(dir.filePath("breaks"), "A\r\n\r\nB\rC\xE2\x80\xA8" "D\xE2\x80\xA9" "E\r\n");
        for (const OptionCase &c : cases) {
            // '@name' arguments become files in the temporary folder; all other arguments pass
            // through as they are.
            QStringList arguments = {"--write", dir.filePath("cli.html")};
            for (const QString &argument : c.arguments)
                arguments << (argument.startsWith('@') ? dir.filePath(argument.mid(1)) : argument);
            // The page goes to cli.html, so standard output must stay empty.
            const Run run = runVelliton(arguments, c.input);
            QVERIFY2(run.exitCode == 0, c.name);
            QVERIFY2(run.out.isEmpty(), c.name);
            // window.html is removed after each case so that the dialog never meets an existing
            // file, which could bring up an overwrite question the watch does not expect.
            const QByteArray window = savedByTheWindow(c.change, dir.filePath("window.html"));
            QVERIFY2(!window.isEmpty(), c.name);
            QCOMPARE(readFile(dir.filePath("cli.html")), window);
            QVERIFY(QFile::remove(dir.filePath("window.html")));
        }
    }

    void defaultsGiveTheStartPageAndItsWarnings()
    {
        // Without -q, the page goes to standard output and the warnings go to standard error.
        const Run run = runVelliton({"--write", "-"});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, kDefaultWarnings);
        // 1245 bytes is the whole classic start page with no titles; any change to its bytes
        // changes this count. aFailedWriteSaysWhyAndKeepsTheOldFile relies on it being over 1000.
        QCOMPARE(run.out.size(), 1245);
        // The classic page ends its lines in CR LF, as every classic check in this file expects.
        QVERIFY(run.out.contains("  font-family      : \"MS Sans Serif\";\r\n"));
        QVERIFY(run.out.endsWith("<SPAN ID=\"tabsSpan\" NAME=\"tabsSpan\" CLASS=\"tabs\"></SPAN>\r\n"));

        // Both spellings of quiet drop only the warnings and leave the page bytes unchanged.
        for (const char *quiet : {"-q", "--quiet"}) {
            const Run quietRun = runVelliton({"--write", "-", quiet});
            QCOMPARE(quietRun.exitCode, 0);
            QCOMPARE(quietRun.err, QByteArray());
            QCOMPARE(quietRun.out, run.out);
        }
    }

    void accessibleMarkupWritesTheAccessiblePageWithTheSameWarnings()
    {
        // The titles contain markup and a UTF-8 Ä, which both markups must write as they stand.
        const QStringList options = {"--write", "-", "--titles", "-", "--nonselected-font", "Tahoma"};
        const QByteArray titles = "Home\n<b>News</b> \xC3\x84\n";
        const Run classic = runVelliton(options + QStringList{"--markup", "classic"}, titles);
        const Run accessible = runVelliton(options + QStringList{"--markup", "accessible"}, titles);
        QCOMPARE(accessible.exitCode, 0);
        // TabStyle holds background, family, size, text colour and three flags that are all off
        // here. These are the defaults with red in the low byte: 0xF0CAA6 is Sky Blue and 0x808000
        // is #008080, Teal. Only the non-selected family changes, to Tahoma.
        const TabStyle nonSelected{0xF0CAA6, "Tahoma", "12", 0xFFFFFF, false, false, false};
        const TabStyle selected{0x808000, "MS Sans Serif", "12", 0x000000, false, false, false};
        // The program's accessible page must equal what BuildAccessiblePageText makes from the
        // same styles and titles, so the command line adds nothing of its own.
        QCOMPARE(accessible.out, QByteArray::fromStdString(BuildAccessiblePageText(
                                     nonSelected, selected, {"Home", "<b>News</b> \xC3\x84"})));
        // --markup classic gives the same bytes as no --markup, since classic is the default.
        QCOMPARE(classic.out, runVelliton(options, titles).out);
        QVERIFY(classic.out != accessible.out);
        // The contrast warnings depend only on the colours, so both markups give the same three
        // lines.
        QCOMPARE(accessible.err, kDefaultWarnings);
        QCOMPARE(classic.err, kDefaultWarnings);
    }

    // Written, read with --from and written again: the same bytes, the
    // document around the page included, whether the page is written to
    // another file, into its own or to standard output from standard input.
    void aPageReadBackIsWrittenAsItWas()
    {
        // Each page is made by the program, some are then edited the way an author might, and
        // every one must come through read and write with unchanged bytes.
        const struct {
            const char *name;
            QByteArray page;
        } pages[] = {
            {"classic start page, no titles", pageWrittenWith({})},
            {"classic, custom and system colours, every flag, a family no one has, a size as typed",
             withContent(pageWrittenWith({"--selected-background", "#123456", "--nonselected-color", "Button Face",
                                          "--selected-size", "012", "--selected-bold", "--selected-italic",
                                          "--nonselected-underline", "--nonselected-font", "No Such Family"},
                                         "Home\n<b>News</b> \xC3\x84\n&amp; more\n"))},
            {"classic, a size the window lets one type",
             pageWrittenWith({}, "One\n").replace("font-size        : 12px", "font-size        : $Cpx")},
            {"accessible, one panel written", withContent(pageWrittenWith({"--markup", "accessible"}, "Home\nNews\n"))},
            {"accessible, twelve titles",
             pageWrittenWith({"--markup", "accessible", "--selected-underline"},
                             "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n<em>12</em>\n")},
        };
        QTemporaryDir dir;
        const QString in = dir.filePath("in.html");
        const QString out = dir.filePath("out.html");
        for (const auto &page : pages) {
            // The classic stylesheet tag is in capitals and the accessible one in lower case. An
            // empty page from a failed pageWrittenWith fails here, before it could pass the
            // comparisons vacuously.
            QVERIFY2(page.page.startsWith("<STYLE") || page.page.startsWith("<style"), page.name);
            // Each page is tried alone and inside host documents with LF and with CR LF lines.
            for (const auto &place : kPlaces) {
                const QByteArray document = place.place(page.page);
                const QByteArray row = QByteArray(page.name) + ", " + place.name;
                writeFile(in, document);
                // Three routes: to another file, back onto the file just read, and from standard
                // input to standard output. -q leaves standard error for real errors, which the
                // failure message then shows.
                const Run toFile = runVelliton({"--from", in, "--write", out, "-q"});
                QVERIFY2(toFile.exitCode == 0, row + ": " + toFile.err);
                QVERIFY2(readFile(out) == document, row);
                // Read and written through the same path, the file must come out byte for byte as
                // it went in.
                const Run inPlace = runVelliton({"--from", in, "--write", in, "-q"});
                QVERIFY2(inPlace.exitCode == 0, row + ": " + inPlace.err);
                QVERIFY2(readFile(in) == document, row);
                // Through pipes, the whole document read from standard input must come out on
                // standard output.
                const Run piped = runVelliton({"--from", "-", "--write", "-", "-q"}, document);
                QVERIFY2(piped.exitCode == 0, row + ": " + piped.err);
                QVERIFY2(piped.out == document, row);
            }
        }
    }

    // The options given with --from change their own settings, and the page
    // is the one written with the page's options and those given: a system
    // colour stays the value it was written with, though this process's
    // scheme (offscreen) gives it another.
    void optionsGivenWithAPageChangeOnlyTheirOwnSettings()
    {
        // A page with a custom colour, a system colour, a zero-padded size, a flag and a family no
        // machine has, all of which reading back must keep.
        const QStringList page = {"--selected-background", "#123456", "--nonselected-color", "Button Face",
                                  "--selected-size", "012", "--nonselected-bold", "--selected-font", "No Such Family"};
        const QStringList accessible = page + QStringList{"--markup", "accessible"};
        const struct {
            const char *name;
            QStringList page;
            QStringList change;
        } cases[] = {
            {"one colour", page, {"--selected-background", "Navy"}},
            {"font, size and a flag", page, {"--nonselected-font", "Tahoma", "--selected-size", "20", "--selected-underline"}},
            {"a flag turned off", page, {"--no-nonselected-bold"}},
            {"the last of a flag's two options", page, {"--no-selected-italic", "--selected-italic", "--no-nonselected-bold"}},
            {"titles", page, {"--titles", "@titles"}},
            {"the markup", page, {"--markup", "accessible"}},
            {"back to the classic markup", accessible, {"--markup", "classic"}},
            {"the accessible page's options",
             accessible,
             {"--orientation", "vertical", "--history", "push", "--id-prefix", "faq-"}},
            {"the policy line", accessible, {"--csp"}},
        };
        QTemporaryDir dir;
        writeFile(dir.filePath("titles"), "Home\nNews\n");
        // Every '@' in a change becomes the folder path plus '/', so '@titles' names the titles
        // file written above.
        const auto placed = [&dir](QStringList arguments) {
            for (QString &argument : arguments)
                argument.replace('@', dir.path() + '/');
            return arguments;
        };
        const QProcessEnvironment noDisplay = test::environmentWithDisplay({});
        for (const auto &c : cases) {
            // original is written with c.page alone. expected is written from scratch with c.page
            // followed by c.change, later options winning, and it is what reading original and
            // applying c.change must give.
            const QByteArray original = pageWrittenWith(c.page, "One\nTwo\n");
            const Run expected =
                runVelliton(QStringList{"--write", dir.filePath("expected.html"), "-q", "--titles", "-"} + c.page +
                                placed(c.change),
                            "One\nTwo\n", noDisplay);
            QVERIFY2(expected.exitCode == 0, c.name);
            const QByteArray changed = readFile(dir.filePath("expected.html"));
            // Every case must change something, either the page's bytes or standard output; --csp
            // is the one option here that prints to standard output.
            QVERIFY2(changed != original || !expected.out.isEmpty(), c.name);
            for (const auto &place : kPlaces) {
                const QByteArray row = QByteArray(c.name) + ", " + place.name;
                // original is placed in each host form, and the result is compared with changed
                // placed the same way, so the host's text must pass through untouched.
                writeFile(dir.filePath("in.html"), place.place(original));
                const Run run =
                    runVelliton(QStringList{"--from", dir.filePath("in.html"), "--write", dir.filePath("in.html"), "-q"} +
                                placed(c.change));
                QVERIFY2(run.exitCode == 0, row + ": " + run.err);
                // Standard output must match the fresh run's; for --csp it holds the policy line.
                QVERIFY2(run.out == expected.out, row);
                QVERIFY2(readFile(dir.filePath("in.html")) == place.place(changed), row);
            }
        }
    }

    // What the page read holds beyond the one changed is named on standard
    // error: further pages in its document, kept as they are, and panel
    // content dropped with the titles that held it or with the markup.
    void warningsNameWhatThePageWrittenLeavesOut()
    {
        // Colours far enough apart to raise no contrast warning.
        const QStringList look = {"--selected-background", "White", "--selected-color", "Black", "--selected-bold",
                                  "--nonselected-background", "Black", "--nonselected-color", "White"};
        const QByteArray titles = "Home\nNews\nMore\n";
        // The second and third panels get their own text, through the '(1)' and '(2)'
        // placeholders, so it shows which panel's content is kept and which is dropped.
        const QByteArray page =
            withContent(pageWrittenWith(look, titles), "News text").replace("Enter your text to this Tab (2)", "More text");
        // A second tabs page that follows the first one in the document, after an <hr>.
        const QByteArray other = pageWrittenWith({}, "Elsewhere\n");
        // Each case reads document, applies change and writes onto the same file. written is the
        // bytes expected afterwards; warning is the text after 'velliton: warning: ', where '@in'
        // stands for the file's path.
        const struct {
            const char *name;
            QByteArray document;
            QStringList change;
            QByteArray written;
            QByteArray warning;
        } cases[] = {
            {"a second page",
             page + "<hr>\r\n" + other,
             {"--selected-background", "Yellow"},
             withContent(pageWrittenWith(look + QStringList{"--selected-background", "Yellow"}, titles), "News text")
                     .replace("Enter your text to this Tab (2)", "More text") +
                 "<hr>\r\n" + other,
             "\"@in\" holds 2 pages of tabs; the first one is changed, the others are kept as they are"},
            {"a title taken out, another added",
             page,
             {"--titles", "@titles"},
             withContent(pageWrittenWith(look, "Home\nMore\nNew\n"), "More text"),
             "the content written in these tabs' panels is dropped, since their titles are gone: \"News\""},
            // Bytes from the file reach the terminal shown, never as controls.
            {"a title with control characters",
             withContent(pageWrittenWith(look, "Home\nNews\x1b]0;Hi\x07\x7f\nMore\n"), "News text")
                 .replace("Enter your text to this Tab (2)", "More text"),
             {"--titles", "@titles"},
             withContent(pageWrittenWith(look, "Home\nMore\nNew\n"), "More text"),
             "the content written in these tabs' panels is dropped, since their titles are gone: "
             "\"News\\x1b]0;Hi\\x07\\x7f\""},
            // The other markup keeps each panel's HTML, but not a script expression.
            {"the other markup",
             QByteArray(page).replace("'More text'", "moreText"),
             {"--markup", "accessible"},
             withContent(pageWrittenWith(look + QStringList{"--markup", "accessible"}, titles), "News text"),
             "the script expression written in these tabs' panels is dropped, since the accessible markup holds HTML "
             "only: \"More\""},
        };
        QTemporaryDir dir;
        const QString in = dir.filePath("in");
        // The titles file keeps Home and More, drops News and adds New, so the News panel's text
        // has nowhere to go.
        writeFile(dir.filePath("titles"), "Home\nMore\nNew\n");
        for (const auto &c : cases) {
            QStringList change = c.change;
            for (QString &argument : change)
                argument.replace('@', dir.path() + '/');
            // Each case runs once without -q and once with it: the written file is the same either
            // way, and only standard error differs.
            for (const char *quiet : {"", "-q"}) {
                // The document is written again before each run, because the previous run rewrote
                // it.
                writeFile(in, c.document);
                const Run run = runVelliton(QStringList{"--from", in, "--write", in} + change +
                                            (*quiet ? QStringList{quiet} : QStringList{}));
                QVERIFY2(run.exitCode == 0, c.name);
                QVERIFY2(readFile(in) == c.written, c.name);
                const QByteArray warning = *quiet ? QByteArray()
                                                  : "velliton: warning: " +
                                                        QByteArray(c.warning).replace("@in", in.toUtf8()) + "\n";
                QCOMPARE(run.err, warning);
            }
        }
    }

    // Edits made by hand stay when only values change; a new structure
    // writes the page anew with one warning for each kind of edit it drops,
    // and keeps the text after the stylesheet.
    void handEditsAreKeptOrNamed()
    {
        const QStringList look = {"--selected-background", "White", "--selected-color", "Black", "--selected-bold",
                                  "--nonselected-background", "Black", "--nonselected-color", "White"};
        // Three hand edits: an extra declaration in the selected cell's rule set, a statement in
        // the script, and a comment after the stylesheet.
        const auto handEdited = [](QByteArray page) {
            return page.replace("  cursor           : hand;\r\n  text-align       : center;\r\n  color            : #000000;",
                                "  cursor           : hand;\r\n  text-align       : center;\r\n  color            : #000000;\r\n"
                                "  border-radius    : 4px;")
                .replace("var tabsContents;", "var tabsContents;\r\nvar visits = 0;")
                .replace("</STYLE>\r\n", "</STYLE>\r\n<!-- tabs -->\r\n");
        };
        const QByteArray document = handEdited(pageWrittenWith(look, "Home\nNews\n"));
        // Confirms that all three replacements matched, since otherwise the cases would compare
        // pages that hold no hand edits at all.
        QVERIFY(document.contains("border-radius") && document.contains("visits") && document.contains("<!-- tabs"));
        const QStringList yellow = {"--selected-background", "Yellow"};
        // A colour change keeps every edit. An added title makes the page be written anew, which
        // keeps only the comment after the stylesheet and gives one warning each for the
        // declaration and the script statement.
        const struct {
            const char *name;
            QStringList change;
            QByteArray written;
            QByteArray warnings;
        } cases[] = {
            {"no option", {}, document, ""},
            {"a colour", yellow, handEdited(pageWrittenWith(look + yellow, "Home\nNews\n")), ""},
            {"a title added", {"--titles", "@titles"},
             pageWrittenWith(look, "Home\nNews\nMore\n").replace("</STYLE>\r\n", "</STYLE>\r\n<!-- tabs -->\r\n"),
             "velliton: warning: the page is written anew, which drops what was edited by hand: an extra declaration "
             "in TD.selected\n"
             "velliton: warning: the page is written anew, which drops what was edited by hand: a statement in the "
             "script\n"},
        };
        QTemporaryDir dir;
        const QString in = dir.filePath("in");
        writeFile(dir.filePath("titles"), "Home\nNews\nMore\n");
        for (const auto &c : cases) {
            QStringList change = c.change;
            for (QString &argument : change)
                argument.replace('@', dir.path() + '/');
            writeFile(in, document);
            const Run run = runVelliton(QStringList{"--from", in, "--write", in} + change);
            QVERIFY2(run.exitCode == 0, c.name);
            QVERIFY2(readFile(in) == c.written, c.name);
            QCOMPARE(run.err, c.warnings);
        }

        // --csp hashes the accessible page's style as it stands in the
        // document, the author's rule set included.
        QByteArray access = pageWrittenWith(look + QStringList{"--markup", "accessible"}, "Home\nNews\n");
        // An author's rule set is added to the accessible style just before its print rules; --csp
        // must hash the style with it included.
        access.replace("@media print {", ".tabs-panel p { margin: 0; }\r\n@media print {");
        writeFile(in, access);
        const Run run = runVelliton({"--from", in, "--write", in, "-q", "--csp", "--selected-background", "Yellow"});
        QCOMPARE(run.exitCode, 0);
        const QByteArray saved = readFile(in);
        QVERIFY(saved.contains(".tabs-panel p { margin: 0; }"));
        // 7 is the length of '<style>'. The text runs up to '</style>' with its CR LF turned into
        // LF, as elementText does.
        const qsizetype start = saved.indexOf("<style>") + 7;
        const QByteArray style = saved.mid(start, saved.indexOf("</style>") - start).replace("\r\n", "\n");
        QVERIFY2(run.out.contains("style-src 'sha256-" + QCryptographicHash::hash(style, QCryptographicHash::Sha256).toBase64()
                                  + "'"),
                 run.out.constData());
    }

    // A document changed after it was read and before the write could lock
    // it is not written over: the write fails with the change kept. The test
    // holds the write's lock until it has seen the program read the file.
    void aDocumentChangedMeanwhileIsKept()
    {
        QTemporaryDir dir;
        const QString in = dir.filePath("in.html");
        writeFile(in, pageWrittenWith({}, "Home\n"));
        // The test opens the file itself in order to hold a write lock on it.
        const int fd = ::open(QFile::encodeName(in).constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(fd >= 0);
        // An open-file-description lock over the whole file, since l_start and l_len are zero; it
        // belongs to this descriptor and not to the process, so a write lock the program asks for
        // conflicts with it and has to wait.
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        QCOMPARE(::fcntl(fd, F_OFD_SETLK, &lock), 0);
        // IN_CLOSE_NOWRITE fires when a descriptor opened without write access is closed, which
        // here is the program finishing its read; the test's own descriptor is read-write and
        // raises no such event.
        const int watch = inotify_init1(IN_CLOEXEC);
        QVERIFY(watch >= 0);
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(in).constData(), IN_CLOSE_NOWRITE) >= 0);

        // Started with QProcess directly rather than through runVelliton, because the test must
        // act while the program is still running.
        QProcess program;
        program.start(QStringLiteral(VELLITON_EXECUTABLE),
                      {"--from", in, "--write", in, "-q", "--selected-background", "Navy"});
        pollfd read{watch, POLLIN, 0};
        // Waits up to 60 s for the program's read to finish.
        QCOMPARE(::poll(&read, 1, 60000), 1);
        const QByteArray edited = "<p>Edited elsewhere</p>\n";
        // With the program past its read and held by the lock, the file is changed behind it: the
        // new text is written at offset 0 and the file is cut to that length. Closing fd after
        // this releases the lock.
        QCOMPARE(::pwrite(fd, edited.constData(), edited.size(), 0), edited.size());
        QCOMPARE(::ftruncate(fd, edited.size()), 0);
        ::close(fd);
        ::close(watch);

        QVERIFY(program.waitForFinished(60000));
        // Status 1, as for the other failed writes here, against 2 for bad input.
        QCOMPARE(program.exitCode(), 1);
        // kDocumentChanged is the reason text the program gives for a document that changed after
        // it was read.
        QCOMPARE(program.readAllStandardError(),
                 "velliton: cannot write \"" + in.toUtf8() + "\": " + QByteArray(kDocumentChanged) + "\n");
        QCOMPARE(readFile(in), edited);
    }

    void badInputTouchesNoFile_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        // Each row gives the arguments and the message that follows 'velliton: '. '@old' becomes a
        // file that must stay untouched, and '@missing' a name that is never created.
        QTest::newRow("unknown option") << QStringList{"--write", "@old", "--bold"}
                                        << QByteArray("unknown option 'bold' (see velliton --help)");
        QTest::newRow("missing value") << QStringList{"--write", "@old", "--selected-size"}
                                       << QByteArray("missing value after '--selected-size' (see velliton --help)");
        QTest::newRow("stray argument") << QStringList{"--write", "@old", "Teal"}
                                        << QByteArray("unexpected argument \"Teal\" (see velliton --help)");
        QTest::newRow("no --write") << QStringList{"--selected-bold"}
                                    << QByteArray("nothing to do without --write FILE (given: --selected-bold; see "
                                                  "velliton --help)");
        // Control characters in echoed arguments are shown as \xHH escapes, so the newline in
        // 'a\nb' appears as \x0a.
        QTest::newRow("no --write, arguments holding control characters")
            << QStringList{"--titles", "\x1b]0;Hi\x07", "--id-prefix", "a\nb"}
            << QByteArray("nothing to do without --write FILE (given: --titles \\x1b]0;Hi\\x07 --id-prefix a\\x0ab; "
                          "see velliton --help)");
        // Names compare ignoring case but not blanks; #RGB and #RRGGBB have no alpha.
        for (const char *colour : {"Sky-Blue", "SkyBlue ", "sky  blue", " navy", "Sky", "#12345", "#fa", "#ffaa00ff",
                                   "#fa0f", "#ggg", "transparent", "currentcolor"})
            QTest::newRow(qPrintable(QStringLiteral("unknown colour \"%1\"").arg(colour)))
                << QStringList{"--write", "@old", "--quiet", "--nonselected-color", colour}
                << "--nonselected-color: unknown colour \"" + QByteArray(colour) +
                       "\" (a name from the colour list, such as \"Sky Blue\", a CSS colour name, such as "
                       "\"orange\", #RRGGBB, #RGB or rgb(R G B))";
        // rgb() takes three whole numbers from 0 to 255, separated either by blanks or by commas
        // but not by a mix of the two. Percentages, alpha, a fourth value, signs, decimals,
        // exponents, empty parts and a missing parenthesis are each refused.
        for (const char *colour : {"rgb(100%, 0%, 0%)", "rgb(255 0 0 / 0.5)", "rgb(255, 0, 0, 1)", "rgba(255, 0, 0, 1)",
                                   "rgb(256 0 0)", "rgb(1.5 0 0)", "rgb(-1 0 0)", "rgb(+1 0 0)", "rgb(1, 2 3)",
                                   "rgb(1 2)", "rgb(1 2 3", "rgb()", "rgb(1,,2,3)", "rgb(1e2 0 0)"})
            QTest::newRow(qPrintable(QStringLiteral("bad colour \"%1\"").arg(colour)))
                << QStringList{"--write", "@old", "--selected-background", colour}
                << "--selected-background: bad colour \"" + QByteArray(colour) +
                       "\" (rgb(R G B) or rgb(R, G, B) takes three whole numbers from 0 to 255, without percentages "
                       "or alpha)";
        // A size must be a whole number of 1 or more, with no sign, blank, unit or fraction.
        // 2147483648 is one past the largest 32-bit int, so an overflowing size is refused too.
        for (const char *size : {"0", "-3", "+12", " 12", "12px", "1.5", "", "2147483648"})
            QTest::newRow(qPrintable(QStringLiteral("size \"%1\"").arg(size)))
                << QStringList{"--write", "@old", "--selected-size", size}
                << "--selected-size: bad size \"" + QByteArray(size) + "\" (a whole number of 1 or more)";
        // The classic page writes the family exactly as given, so a value holding '</style' would
        // end its stylesheet; the match ignores case, as the next row shows.
        QTest::newRow("a font name that would end the classic stylesheet")
            << QStringList{"--write", "@old", "--selected-font", "</style><script>alert(1)</script>"}
            << QByteArray("--selected-font: \"</style><script>alert(1)</script>\" holds \"</style\", which would end "
                          "the classic page's stylesheet");
        QTest::newRow("a font name that would end the classic stylesheet, in capitals")
            << QStringList{"--write", "@old", "--markup", "classic", "--nonselected-font", "Ink</STYLE"}
            << QByteArray("--nonselected-font: \"Ink</STYLE\" holds \"</style\", which would end the classic page's "
                          "stylesheet");
        // '@missing' is never created, and '@' alone names the temporary folder itself, so the
        // second row reads a folder.
        QTest::newRow("missing titles file")
            << QStringList{"--write", "@old", "--titles", "@missing"}
            << QByteArray("--titles: cannot read \"@missing\": No such file or directory");
        QTest::newRow("titles file is a folder")
            << QStringList{"--write", "@old", "--titles", "@"}
            << QByteArray("--titles: cannot read \"@\": Is a directory");
        // The markup name matches only apart from case: a trailing blank or an empty value is
        // refused.
        for (const char *markup : {"aria", "accessible ", ""})
            QTest::newRow(qPrintable(QStringLiteral("markup \"%1\"").arg(markup)))
                << QStringList{"--write", "@old", "--markup", markup}
                << "--markup: unknown markup \"" + QByteArray(markup) + "\" (accessible or classic)";
        QTest::newRow("--write twice") << QStringList{"--write", "@old", "--write", "@new"}
                                       << QByteArray("--write given more than once (\"@old\", \"@new\")");
        QTest::newRow("--from without --write")
            << QStringList{"--from", "@old"} << QByteArray("--from needs --write FILE, where the changed page is written");
        // Only one of the two can read standard input, so asking both to is refused before
        // anything is read.
        QTest::newRow("--from - with --titles -")
            << QStringList{"--from", "-", "--titles", "-", "--write", "@old"}
            << QByteArray("--from - and --titles - cannot both read standard input");
        // '@old' holds only 'old content', which has no stylesheet with the tabs' rule sets.
        QTest::newRow("--from a file with no page")
            << QStringList{"--from", "@old", "--write", "@old", "--selected-bold"}
            << QByteArray("--from: no page read from \"@old\": no tabs page is in the document (no stylesheet with "
                          "the tabs' rule sets)");
        QTest::newRow("--from standard input with no page")
            << QStringList{"--from", "-", "--write", "@old"}
            << QByteArray("--from: no page read from standard input: no tabs page is in the document (no stylesheet "
                          "with the tabs' rule sets)");
        QTest::newRow("--from a missing file")
            << QStringList{"--from", "@missing", "--write", "@old"}
            << QByteArray("--from: no page read from \"@missing\": No such file or directory");
        QTest::newRow("--from a folder") << QStringList{"--from", "@", "--write", "@old"}
                                         << QByteArray("--from: no page read from \"@\": It is a folder, not a file.");
        addAccessibleOptionRows();
    }
    void badInputTouchesNoFile()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        const QString old = dir.filePath("old");
        writeFile(old, "old content");
        // The modification time is kept as well, to show the file was not rewritten even with the
        // same bytes.
        const QDateTime modified = QFileInfo(old).lastModified();
        // "@name" stands for a file in the temporary folder, in the arguments and the message alike.
        const auto place = [&dir](QString text) {
            // '@' and the word characters after it, possibly none, become the folder path, '/' and
            // the name: '@old' gives DIR/old, and '@' alone gives DIR/.
            return text.replace(QRegularExpression("@(\\w*)"), dir.path() + "/\\1");
        };
        for (QString &argument : arguments)
            argument = place(argument);
        message = place(QString::fromUtf8(message)).toUtf8();

        const Run run = runVelliton(arguments);
        // Bad input exits with 2 before any file is made, so the folder must still hold only
        // 'old', hidden temporary files included.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err, "velliton: " + message + "\n");
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"old"});
        QCOMPARE(readFile(old), QByteArray("old content"));
        QCOMPARE(QFileInfo(old).lastModified(), modified);
    }

    // A quote that breaks a panel's literal refuses the page, naming the tab,
    // its place and the mend, and the file stays as it was.
    void aBrokenPanelLiteralIsBadInput()
    {
        QTemporaryDir dir;
        const QString in = dir.filePath("in.html");
        // The classic page keeps a panel's text inside a single-quoted script string, so the
        // apostrophe ends that string early.
        const QByteArray page = withContent(pageWrittenWith({}, "Home\nNews\n"), "<p>It's here</p>");
        writeFile(in, page);
        const Run run = runVelliton({"--from", in, "--write", in, "--selected-bold"});
        QCOMPARE(run.exitCode, 2);
        // The message names the tab by number and title, gives the quote's line and column in the
        // page, and says how to mend it; the position depends on the classic page's layout.
        QCOMPARE(run.err, "velliton: --from: no page read from \"" + in.toUtf8()
                              + "\": tab 2 (News): the quote at line 60, column 26 ends the text early; write a quote "
                                "inside the text as \\'\n");
        QCOMPARE(readFile(in), page);
    }

    // The accessible page writes any family, as an escaped CSS string; taken
    // to the classic page, which writes it as it stands, one that would end
    // the stylesheet is refused and nothing is written.
    void aFamilyThatWouldEndTheClassicStylesheetIsRefused()
    {
        // The accessible page writes '<' in a family as the CSS escape \3C followed by a space, so
        // its stylesheet holds only one '</style>', its own.
        const Run accessible =
            runVelliton({"--write", "-", "--markup", "accessible", "--nonselected-font", "Ink</STYLE><script>"});
        QCOMPARE(accessible.exitCode, 0);
        QVERIFY(accessible.out.contains("  font-family     : \"Ink\\3C /STYLE>\\3C script>\";\r\n"));
        QCOMPARE(accessible.out.count("</style>"), 1);

        QTemporaryDir dir;
        const QString target = dir.filePath("classic.html");
        // The accessible page is read from standard input and converted to the classic markup,
        // which would write the family unescaped, so it is refused before the target file exists.
        const Run classic = runVelliton({"--from", "-", "--markup", "classic", "--write", target}, accessible.out);
        QCOMPARE(classic.exitCode, 2);
        QCOMPARE(classic.err, QByteArray("velliton: the font name \"Ink</STYLE><script>\" of the non-selected tabs "
                                         "(read with --from) holds \"</style\", which would end the classic page's "
                                         "stylesheet\n"));
        QVERIFY(!QFileInfo::exists(target));
    }

    // A family list or a generic keyword: the accessible page writes it as
    // CSS reads it, and reads it back; the classic page writes it whole, in
    // quotes, and says what a browser makes of that.
    void familyListsAndGenericKeywords()
    {
        const QStringList list = {"--markup", "accessible", "--selected-font", "system-ui, sans-serif"};
        const Run accessible = runVelliton(QStringList{"--write", "-"} + list);
        QCOMPARE(accessible.exitCode, 0);
        QCOMPARE(accessible.err, kDefaultWarnings);
        // A list of families is written unquoted in the accessible page, while the unchanged
        // single family stays in double quotes.
        QVERIFY(accessible.out.contains("\r\n  font-family     : system-ui, sans-serif;\r\n"));
        QVERIFY(accessible.out.contains("\r\n  font-family     : \"MS Sans Serif\";\r\n"));
        const Run same = runVelliton({"--from", "-", "--write", "-", "-q"}, accessible.out);
        QCOMPARE(same.exitCode, 0);
        QCOMPARE(same.out, accessible.out);
        // A new list mixing a bare name, a single-quoted name and a keyword: each name is written
        // in double quotes, and the keyword keeps its case and stays unquoted.
        const QStringList changed = {"--nonselected-font", "Georgia, 'DejaVu Serif', SERIF"};
        const Run edited = runVelliton(QStringList{"--from", "-", "--write", "-", "-q"} + changed, accessible.out);
        QCOMPARE(edited.exitCode, 0);
        QVERIFY(edited.out.contains("\r\n  font-family     : \"Georgia\", \"DejaVu Serif\", SERIF;\r\n"));
        // Reading back and changing must equal writing from scratch with both options.
        QCOMPARE(edited.out, runVelliton(QStringList{"--write", "-", "-q"} + list + changed).out);

        const QByteArray generic =
            "velliton: warning: --selected-font: \"sans-serif\" is a generic family, which the classic page writes "
            "in quotes as a family's name: browsers look for a family of that name (--markup accessible writes the "
            "generic)\n";
        const QByteArray listed =
            "velliton: warning: --nonselected-font: \"Arial, serif\" is a list of families, which the classic page "
            "writes in quotes as one family's name: browsers look for a family of that name (--markup accessible "
            "writes the list)\n";
        // A keyword in double quotes names a family called 'serif' and raises no warning; a blank
        // inside one name does not make it a list.
        const struct {
            const char *name;
            QStringList arguments;
            QByteArray warnings;
        } cases[] = {
            {"a generic", {"--selected-font", "sans-serif"}, kDefaultWarnings + generic},
            {"a list", {"--nonselected-font", "Arial, serif"}, kDefaultWarnings + listed},
            {"both", {"--nonselected-font", "Arial, serif", "--selected-font", "sans-serif"},
             kDefaultWarnings + generic + listed},
            {"quiet", {"-q", "--selected-font", "sans-serif"}, ""},
            {"a quoted keyword, a family of that name", {"--selected-font", "\"serif\""}, kDefaultWarnings},
            {"one name", {"--selected-font", "Sans Serif"}, kDefaultWarnings},
        };
        for (const auto &c : cases) {
            const Run classic = runVelliton(QStringList{"--write", "-"} + c.arguments);
            QVERIFY2(classic.exitCode == 0, c.name);
            QCOMPARE(classic.err, c.warnings);
            const qsizetype font = c.arguments.indexOf("--selected-font");
            // Where a case sets the selected family, the classic page must hold it whole in double
            // quotes, right after the default Teal background #008080 in the selected cell's rule
            // set.
            if (font >= 0)
                QVERIFY2(classic.out.contains("TD.selected {\r\n  background-color : #008080;\r\n  font-family      : \"" +
                                              c.arguments.at(font + 1).toUtf8() + "\";\r\n"),
                         c.name);
        }
        // A classic page written quietly with a generic keyword is read back without -q; the
        // warning comes again, now naming the page read with --from rather than the option.
        const Run read = runVelliton({"--from", "-", "--write", "-"},
                                     runVelliton({"--write", "-", "-q", "--selected-font", "monospace"}).out);
        QCOMPARE(read.exitCode, 0);
        QCOMPARE(read.err, kDefaultWarnings +
                               "velliton: warning: the font name \"monospace\" of the selected tab (read with --from) is "
                               "a generic family, which the classic page writes in quotes as a family's name: browsers "
                               "look for a family of that name (--markup accessible writes the generic)\n");
    }

    // A panel's content the accessible page cannot hold is refused with the
    // tab named, and nothing is written: here an id that new titles give a
    // panel. Content of ids of its own is written.
    void aPanelContentTheAccessiblePageCannotHoldIsRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QByteArray>("refusal");
        QTest::newRow("a panel's id") << QByteArray("<p id=\"contact\">Write to us</p>")
                                      << QByteArray("velliton: the page is not written, as the accessible page cannot "
                                                    "hold a panel's content: tab 1 (Home): an element in its content "
                                                    "has the id \"contact\", which is the id of the panel of tab 2 "
                                                    "(Contact); give the element an id of its own\n");
        QTest::newRow("an id of its own") << QByteArray("<p id=\"write-to-us\">Write to us</p>") << QByteArray();
    }
    void aPanelContentTheAccessiblePageCannotHoldIsRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(QByteArray, refusal);
        // The page has content only in the first panel; std::nullopt leaves the second panel's
        // content unset.
        const TabStyle nonSelected{0xF0CAA6, "MS Sans Serif", "12", 0xFFFFFF, false, false, false};
        const TabStyle selected{0x808000, "MS Sans Serif", "12", 0x000000, false, false, false};
        const QByteArray page = QByteArray::fromStdString(BuildAccessiblePageText(
            nonSelected, selected, {"Home", "News"}, {}, PanelContents{content.toStdString(), std::nullopt}));
        QTemporaryDir dir;
        const QString in = dir.filePath("in.html");
        writeFile(in, page);
        // The new titles rename the second tab to Contact, whose panel id would be 'contact'
        // (titles give ids in lower case, as 'news' does for News), and that id is already used
        // inside the first panel.
        const Run run = runVelliton({"--from", in, "--titles", "-", "--write", in, "-q"}, "Home\nContact\n");
        QCOMPARE(run.err, refusal);
        QCOMPARE(run.exitCode, refusal.isEmpty() ? 0 : 2);
        if (refusal.isEmpty()) {
            QVERIFY(readFile(in).contains("<p id=\"write-to-us\">Write to us</p>"));
            QVERIFY(readFile(in).contains(">Contact</div>"));
        } else {
            QCOMPARE(readFile(in), page);
        }
    }

    // A title that would break the page, so that it could not be opened
    // again, is refused with its tab named, and nothing is written: in a new
    // page, or into one read with --from. Markup that keeps to its tab is
    // written as it stands.
    void aTitleThatWouldBreakThePageIsRefused()
    {
        QTemporaryDir dir;
        const QString out = dir.filePath("out.html");
        // A title '<TD>' would add a cell to the classic tab row; the program finds that reading
        // its own page back would fail, and writes nothing.
        const Run fresh = runVelliton({"--write", out, "--titles", "-", "-q"}, "Home\n<TD>\n");
        QCOMPARE(fresh.err, QByteArray("velliton: the page is not written, as it could not be opened again: tab 2 "
                                       "(<TD>): its title would break the classic page's structure (read back, the "
                                       "page is refused: the tab row holds more than its tabs); write its \"<\" as "
                                       "\"&lt;\"\n"));
        QCOMPARE(fresh.exitCode, 2);
        QVERIFY(!QFileInfo::exists(out));

        const TabStyle nonSelected{0xF0CAA6, "MS Sans Serif", "12", 0xFFFFFF, false, false, false};
        const TabStyle selected{0x808000, "MS Sans Serif", "12", 0x000000, false, false, false};
        const QByteArray page =
            QByteArray::fromStdString(BuildAccessiblePageText(nonSelected, selected, {"Home", "News"}));
        const QString in = dir.filePath("in.html");
        writeFile(in, page);
        // '</div>' as a title would close the accessible tab box early, so reading the page back
        // would not find the tabs' script at its end.
        const Run into = runVelliton({"--from", in, "--titles", "-", "--write", in, "-q"}, "Home\n</div>\n");
        QCOMPARE(into.err, QByteArray("velliton: the page is not written, as it could not be opened again: tab 2 "
                                      "(</div>): its title would break the accessible page's structure (read back, "
                                      "the page is refused: the tabs' script is missing at the end of the tab box); "
                                      "write its \"<\" as \"&lt;\"\n"));
        QCOMPARE(into.exitCode, 2);
        QCOMPARE(readFile(in), page);

        // Markup that opens and closes within the title is written as it stands.
        const Run taken = runVelliton({"--from", in, "--titles", "-", "--write", in, "-q"}, "Home\n<b>News</b>\n");
        QCOMPARE(taken.err, QByteArray());
        QCOMPARE(taken.exitCode, 0);
        QVERIFY(readFile(in).contains("<div class=\"tabs-title\"><b>News</b></div>"));
    }

    // The accessible page's options, their values in any case, and the policy
    // line, whose hashes are those of the written page's script and style.
    void accessibleOptionsAndThePolicyLine()
    {
        // Values are taken whatever their case: PUSH, Scroll and Vertical.
        const Run mixedCase = runVelliton({"--write", "-", "--markup", "accessible", "--history", "PUSH", "--narrow",
                                           "Scroll", "--orientation", "Vertical", "--id-prefix", "faq-"});
        QCOMPARE(mixedCase.exitCode, 0);
        AccessibleOptions options;
        options.history = TabHistory::Push;
        options.narrow = NarrowRow::Scroll;
        options.orientation = TabOrientation::Vertical;
        options.idPrefix = "faq-";
        const TabStyle nonSelected{0xF0CAA6, "MS Sans Serif", "12", 0xFFFFFF, false, false, false};
        const TabStyle selected{0x808000, "MS Sans Serif", "12", 0x000000, false, false, false};
        // No titles, the default styles and these options: the page must equal
        // BuildAccessiblePageText's result.
        QCOMPARE(mixedCase.out, QByteArray::fromStdString(BuildAccessiblePageText(nonSelected, selected, {}, options)));

        QTemporaryDir dir;
        const QString page = dir.filePath("page.html");
        // A non-ASCII family and vertical tabs change the style's text, so the hash is checked on
        // text other than the defaults.
        const QStringList arguments = {"--markup", "accessible", "--selected-font", "Grüße", "--orientation",
                                       "vertical", "--csp"};
        const Run written = runVelliton(arguments + QStringList{"--write", page, "--titles", "-"}, "Home\nNews\n");
        QCOMPARE(written.exitCode, 0);
        const QByteArray bytes = readFile(page);
        // The News title gives its panel the id 'news'.
        QVERIFY(bytes.contains("id=\"news\""));
        // With the page in a file, standard output holds only the policy line: script-src and
        // style-src, each the hash of that element's text in the file as written.
        QCOMPARE(written.out, "script-src " + policySource(elementText(bytes, "script")) + "; style-src " +
                                  policySource(elementText(bytes, "style")) + "\n");
        QCOMPARE(written.err, kDefaultWarnings);

        // --csp without --write prints the same policy for the page it would write, yet writes no
        // file; the folder still holds only page.html.
        const Run alone = runVelliton(arguments);
        QCOMPARE(alone.exitCode, 0);
        QCOMPARE(alone.out, written.out);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"page.html"});
    }

    void titlesAnOrdinaryUserCannotReadAreBadInput()
    {
        // A folder the ordinary user may write in, so that only the titles file's mode stands in the way.
        const testing::OrdinaryUserFolder folder(0777);
        QVERIFY(!folder.path().empty());
        const QDir dir(QFile::decodeName(folder.path().c_str()));
        writeFile(dir.filePath("readable"), "Home\n");
        const QString titles = dir.filePath("titles");
        writeFile(titles, "Home\n");
        // Only the owner may read or write, and the owner is the test's user, so the ordinary user
        // cannot read the titles.
        QVERIFY(QFile::setPermissions(titles, QFile::ReadOwner | QFile::WriteOwner));

        // That user reaches the program and the folder: with titles it may read, the page is written.
        const Run readable = runVellitonAsOrdinaryUser({"--write", dir.filePath("readable.html"), "--titles",
                                                        dir.filePath("readable")});
        QCOMPARE(readable.exitCode, 0);
        QVERIFY(readFile(dir.filePath("readable.html")).contains("Home"));

        // The same run with the unreadable titles must fail as bad input, with the system's own
        // error text, before any page is made.
        const Run run = runVellitonAsOrdinaryUser({"--write", dir.filePath("out.html"), "--titles", titles});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err, "velliton: --titles: cannot read \"" + titles.toUtf8() + "\": Permission denied\n");
        QVERIFY(!QFile::exists(dir.filePath("out.html")));
    }

    void aFailedWriteSaysWhyAndKeepsTheOldFile()
    {
        QTemporaryDir dir;
        const QString page = dir.filePath("page.html");
        writeFile(page, "old content");
        // A file size limit below the page's size makes the write fail.
        const Run tooLarge = runVelliton({"--write", page}, {}, QProcessEnvironment::systemEnvironment(), [] {
            // 1000 bytes is below the 1245-byte default page, so writing it exceeds the file size
            // limit and fails with 'File too large'; the old file must keep its content.
            const rlimit small{1000, 1000};
            setrlimit(RLIMIT_FSIZE, &small);
        });
        QCOMPARE(tooLarge.exitCode, 1);
        QVERIFY(tooLarge.err.endsWith("velliton: cannot write \"" + page.toUtf8() + "\": File too large\n"));
        QCOMPARE(readFile(page), QByteArray("old content"));

        const QString missing = dir.filePath("missing/page.html");
        // The parent folder does not exist, so the program cannot create the file at all.
        const Run noFolder = runVelliton({"--write", missing});
        QCOMPARE(noFolder.exitCode, 1);
        QVERIFY(noFolder.err.contains("velliton: cannot write \"" + missing.toUtf8() + "\": "));
        // Four lines of standard error: the three default contrast warnings and then the failure.
        QCOMPARE(noFolder.err.count('\n'), 4);
    }

    // A page larger than the reader takes (600 000 tabs, over 256 MB) is
    // refused before it is made: nothing is written, the status is 2.
    void aPageTooLargeToReadIsNotWritten()
    {
        QTemporaryDir dir;
        const QString page = dir.filePath("page.html");
        // 600 000 lines of 'T\n' make 1.2 MB of titles, but the page they would give is over 256
        // MB; it is refused by size before it is built.
        const QByteArray titles = QByteArray("T\n").repeated(600'000);
        const QByteArray refusal =
            "velliton: the page is not written, as it could not be opened again: the document is larger than 256 "
            "MB\n";
        // Refused alike for a file and for standard output, where nothing at all may appear.
        for (const QString &target : {page, QStringLiteral("-")}) {
            const Run run = runVelliton({"--write", target, "-q", "--titles", "-"}, titles);
            QCOMPARE(run.exitCode, 2);
            QCOMPARE(run.err, refusal);
            QCOMPARE(run.out, QByteArray());
        }
        QVERIFY(!QFile::exists(page));
    }

    // A termination signal that comes while the page is written ends the
    // program with 128 + its number once the file is whole, and says so. The
    // signal is sent before the program starts, blocked, so that it is there
    // from the first step, whichever way the file is written.
    void aTerminationSignalEndsTheWriteWithTheFileWhole_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<bool>("hardLinked");
        QTest::newRow("SIGTERM, replacing") << SIGTERM << false;
        QTest::newRow("SIGINT, in place") << SIGINT << true;
    }
    void aTerminationSignalEndsTheWriteWithTheFileWhole()
    {
        QFETCH(int, signalNumber);
        QFETCH(bool, hardLinked);
        QTemporaryDir dir;
        const QString page = dir.filePath("page.html");
        writeFile(page, "old page");
        // The row names tell how the file is written: with a second hard link, in place; without
        // one, by replacing it. Either way the old page must survive.
        if (hardLinked)
            QCOMPARE(::link(QFile::encodeName(page).constData(), QFile::encodeName(dir.filePath("other")).constData()),
                     0);
        // In the child before the program starts, the signal is blocked and then sent to itself. A
        // blocked pending signal and the mask both carry across exec, so the signal is waiting
        // from the program's first step.
        const Run run = runVelliton({"--write", page}, {}, QProcessEnvironment::systemEnvironment(), [signalNumber] {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, signalNumber);
            sigprocmask(SIG_BLOCK, &set, nullptr);
            kill(getpid(), signalNumber);
        });
        // Status 128 plus the signal's number, as a shell reports death by a signal: 143 for
        // SIGTERM (15), and 130 for SIGINT (2).
        QCOMPARE(run.exitCode, 128 + signalNumber);
        // strsignal gives the system's own name for the signal; the message says the file was kept
        // whole with its old page.
        QCOMPARE(run.err, kDefaultWarnings + "velliton: stopped by signal " + QByteArray::number(signalNumber) + " ("
                              + strsignal(signalNumber) + "); \"" + page.toUtf8()
                              + "\" was kept whole, with its old page\n");
        QCOMPARE(readFile(page), QByteArray("old page"));
        // Only the page and, in the linked row, its second name remain, so no temporary file is
        // left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
                 hardLinked ? 2 : 1);
    }

    // Outside a save the signal is not lost either: the program ends by it
    // once the work in hand is done.
    void aTerminationSignalEndsWritingToStandardOutputWithItsStatus()
    {
        // SIGHUP is pending from the start; with the page going to standard output there is no
        // file to keep, and the program still ends with 128 + SIGHUP, which is 129.
        const Run run = runVelliton({"--write", "-"}, {}, QProcessEnvironment::systemEnvironment(), [] {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGHUP);
            sigprocmask(SIG_BLOCK, &set, nullptr);
            kill(getpid(), SIGHUP);
        });
        QCOMPARE(run.exitCode, 128 + SIGHUP);
    }

    // Ten writers of one hard-linked file at once take turns: the file ends
    // as one whole page of theirs, and each says it wrote it.
    void writersAtOnceLeaveOneWholePage()
    {
        QTemporaryDir dir;
        const QString page = dir.filePath("same.html");
        // 300 000 old bytes and a tail: a writer that left the file longer than its own page would
        // leave old bytes at the end, and the file would then match no page.
        writeFile(page, QByteArray(300000, 'o') + "OLD-TAIL");
        // The second link makes this the in-place case, as in the linked row of
        // aTerminationSignalEndsTheWriteWithTheFileWhole.
        QCOMPARE(::link(QFile::encodeName(page).constData(), QFile::encodeName(dir.filePath("other")).constData()), 0);
        QSet<QByteArray> pagesAlone;
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int writer = 0; writer < 10; ++writer) {
            QByteArray titles;
            // Writers get 2000, 2300, up to 4700 titles, so each page differs from all the others.
            for (int i = 0; i < 2000 + 300 * writer; ++i)
                titles += "Tab " + QByteArray::number(i) + "\n";
            const QString titlesFile = dir.filePath(QStringLiteral("titles-%1").arg(writer));
            writeFile(titlesFile, titles);
            // Each writer's page written alone to standard output; the set must end up holding 10
            // distinct pages.
            pagesAlone.insert(runVelliton({"--write", "-", "--titles", titlesFile}).out);
            writers.push_back(std::make_unique<QProcess>());
            writers.back()->setProgram(QStringLiteral(VELLITON_EXECUTABLE));
            writers.back()->setArguments({"--write", page, "--titles", titlesFile});
        }
        // All ten are started before any is waited on, so their writes overlap.
        for (const auto &writer : writers)
            writer->start();
        for (const auto &writer : writers) {
            QVERIFY(writer->waitForFinished(60000));
            QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
            QCOMPARE(writer->exitCode(), 0);
        }
        QCOMPARE(pagesAlone.size(), 10);
        // The final file must equal one writer's page exactly.
        QVERIFY2(pagesAlone.contains(readFile(page)), "one whole page, not a mixture");
    }

    void helpListsEveryOptionWithItsDefault()
    {
        const Run help = runVelliton({"--help"});
        QCOMPARE(help.exitCode, 0);
        QCOMPARE(help.err, QByteArray());
        QVERIFY(help.out.startsWith("Usage: velliton [options] [FILE]\n"));
        QVERIFY2(help.out.endsWith("\n\nExamples:\n"
                                   "  velliton --titles titles.txt --write page.html\n"
                                   "      Writes a page with a tab for each line of titles.txt.\n"
                                   "  velliton --from index.html --write index.html --selected-background orange\n"
                                   "      Changes one colour of the page in an existing site page; the rest stays.\n"
                                   "  velliton --titles titles.txt --panels panels/ --write page.html\n"
                                   "      Builds a page whose panels hold panels/ID.html, ID from each tab's title\n"
                                   "      (panels/news.html for \"News\").\n"),
                 help.out.constData());
        // simplified() folds line breaks and runs of blanks into single spaces, so wrapped help
        // text can be matched as one line.
        const QString text = QString::fromUtf8(help.out).simplified();
        const char *options[] = {"--write <FILE>", "--from <FILE>", "--titles <FILE>", "at most 256 MiB", "(default: no titles)",
                                 "--markup <STYLE>",
                                 "accessible for tabs that keyboards and screen readers can use (default: classic)",
                                 "-q, --quiet", "Prints no warnings", "--list-colors", "(see --list-colors)",
                                 "then CSS's colour names, each as name, tab, #RRGGBB, tab and \"css\".",
                                 "a CSS colour name", "#RRGGBB, #RGB, or rgb(R G B) or rgb(R, G, B)",
                                 "\"Sky Blue\" is #A6CAF0, \"skyblue\" CSS's #87CEEB",
                                 "a list such as \"system-ui, sans-serif\""};
        for (const char *option : options)
            QVERIFY2(text.contains(option), option);
        // For each tab state, the option names and the defaults of background and text colour:
        // Teal and Black for the selected tab, Sky Blue and White for the others.
        const struct {
            const char *state, *background, *color;
        } states[] = {{"selected", "Teal", "Black"}, {"nonselected", "Sky Blue", "White"}};
        for (const auto &state : states) {
            const QString p = QStringLiteral("--%1-").arg(state.state);
            const QString expected[] = {
                p + "background <C> ", QStringLiteral("(default: %1)").arg(state.background),
                p + "color <C> ",      QStringLiteral("(default: %1)").arg(state.color),
                p + "font <NAME> ",    p + "size <N> ",
                p + "bold ",           p + "italic ",
                p + "underline ",
            };
            for (const QString &piece : expected)
                QVERIFY2(text.contains(piece), qPrintable(piece));
        }
        // Each state has one family default and one size default, and three 'off' defaults for
        // bold, italic and underline, which makes six in all.
        QCOMPARE(text.count("(default: \"MS Sans Serif\")"), 2);
        QCOMPARE(text.count("(default: 12)"), 2);
        QCOMPARE(text.count("(default: off)"), 6);

        const Run version = runVelliton({"--version"});
        QCOMPARE(version.exitCode, 0);
        QCOMPARE(version.out, QByteArray("Velliton 1.0.1.200\n"));
        QCOMPARE(version.err, QByteArray());
    }

    // No display at all, or one that cannot be reached: the page is written
    // all the same, system colours in the classic scheme.
    void writesWithoutADisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("no DISPLAY") << QString();
        QTest::newRow("unreachable DISPLAY") << QStringLiteral(":4711");
    }
    void writesWithoutADisplay()
    {
        QFETCH(QString, display);
        const QProcessEnvironment env = test::environmentWithDisplay(display);

        const Run plain = runVelliton({"--write", "-"}, {}, env);
        QCOMPARE(plain.exitCode, 0);
        QCOMPARE(plain.err, kDefaultWarnings);
        // The page without a display equals the one made with the test's display, since the
        // default colours hold no system colour.
        QCOMPARE(plain.out, runVelliton({"--write", "-"}).out);

        // Qt's window options, as a session manager's restart passes them, still mean the window.
        const Run restart = runVelliton({"-session", "1a2b3c"}, {}, env);
        // With no --write, -session means the window, so the program tries to open a display and
        // fails with status 1.
        QCOMPARE(restart.exitCode, 1);
        QVERIFY(restart.err.startsWith("velliton: cannot open a display"));

        // Without a display, system colours take the classic scheme: Button Face becomes #D4D0C8.
        const Run system = runVelliton({"--write", "-", "--selected-background", "Button Face", "--selected-color",
                                        "window text", "--selected-bold"},
                                       {}, env);
        QCOMPARE(system.exitCode, 0);
        QVERIFY(system.out.contains("TD.selected {\r\n  background-color : #D4D0C8;\r\n"));
        QVERIFY(system.out.contains("A.selected {\r\n  font-weight     : bold;\r\n"));
        // Only the non-selected warning remains: the selected tab's new colours pass, and bold
        // takes away the colour-only warning, which asks for bold or underline.
        QCOMPARE(system.err, QByteArray("velliton: warning: non-selected tabs: text contrast 1.70:1 fails WCAG AA "
                                        "for 12 px text (needs 4.5:1).\n"));
    }

    void listColorsGivesEachNameWithItsValueHere()
    {
        // The colour list's fixed names and their #RRGGBB values, in the order the program prints
        // them.
        const std::pair<const char *, const char *> plain[] = {
            {"Black", "#000000"},       {"Maroon", "#800000"},   {"Green", "#008000"},  {"Olive", "#808000"},
            {"Navy", "#000080"},        {"Purple", "#800080"},   {"Teal", "#008080"},   {"Gray", "#808080"},
            {"Silver", "#C0C0C0"},      {"Red", "#FF0000"},      {"Lime", "#00FF00"},   {"Yellow", "#FFFF00"},
            {"Blue", "#0000FF"},        {"Fuchsia", "#FF00FF"},  {"Aqua", "#00FFFF"},   {"White", "#FFFFFF"},
            {"Money Green", "#C0DCC0"}, {"Sky Blue", "#A6CAF0"}, {"Cream", "#FFFBF0"}, {"Medium Gray", "#A0A0A4"},
        };
        // The desktop's colours by the display element each one is.
        const std::pair<const char *, int> system[] = {
            {"Active Border", 10},
            {"Active Caption", 2},
            {"Application Workspace", 12},
            {"Background", 1},
            {"Button Face", 15},
            {"Button Highlight", 20},
            {"Button Shadow", 16},
            {"Button Text", 18},
            {"Caption Text", 9},
            {"Gradient Active Caption", 27},
            {"Gradient Inactive Caption", 28},
            {"Gray Text", 17},
            {"Highlight Background", 13},
            {"Highlight Text", 14},
            {"Hot Light", 26},
            {"Inactive Border", 11},
            {"Inactive Caption", 3},
            {"Inactive Caption Text", 19},
            {"Info Background", 24},
            {"Info Text", 23},
            {"Menu Background", 4},
            {"Menu Bar", 30},
            {"Menu Highlight", 29},
            {"Menu Text", 7},
            {"Scroll Bar", 0},
            {"3D Dark Shadow", 21},
            {"3D Light", 22},
            {"Window Background", 5},
            {"Window Frame", 6},
            {"Window Text", 8},
        };
        // Each line is name, tab, #RRGGBB. System colours go through rgbText at the given index,
        // so the expected lines follow whichever scheme systemValue returns.
        const auto expected = [&](const std::function<TColor(int)> &systemValue) {
            QByteArray lines;
            for (const auto &[name, value] : plain)
                lines += QByteArray(name) + '\t' + value + '\n';
            for (const auto &[name, index] : system)
                lines += QByteArray(name) + '\t' + rgbText(systemValue(index)) + '\n';
            return lines;
        };

        const Run here = runVelliton({"--list-colors"});
        QCOMPARE(here.exitCode, 0);
        QCOMPARE(here.err, QByteArray());
        // Under the palette installed at start, Button Face differs from the classic scheme, so
        // the display-less check at the end can tell the two apart.
        QVERIFY(GetSysColor(15) != ClassicSysColors()[15]);
        const QByteArray velliton = expected([](int index) { return GetSysColor(index); });
        QVERIFY2(here.out.startsWith(velliton), here.out.constData());

        // Then CSS's 148 names, in its order, those it shares with the colour
        // list at the same values.
        const QByteArrayList css = here.out.mid(velliton.size()).split('\n');
        QCOMPARE(css.size(), 149);
        QCOMPARE(css.back(), QByteArray());
        QByteArray previous;
        for (qsizetype i = 0; i + 1 < css.size(); ++i) {
            const QByteArrayList fields = css[i].split('\t');
            QCOMPARE(fields.size(), 3);
            QVERIFY2(QRegularExpression("^[a-z]+$").match(QString::fromLatin1(fields[0])).hasMatch(), css[i]);
            // Each name must sort after the one before it, so the list is in ascending byte order
            // with no duplicates.
            QVERIFY2(previous < fields[0], css[i]);
            previous = fields[0];
            QVERIFY2(QRegularExpression("^#[0-9A-F]{6}$").match(QString::fromLatin1(fields[1])).hasMatch(), css[i]);
            QCOMPARE(fields[2], QByteArray("css"));
            // A CSS name that equals a list name ignoring case, such as navy and Navy, must have
            // the same value.
            for (const auto &[name, value] : plain)
                if (QByteArray(name).toLower() == fields[0])
                    QCOMPARE(fields[1], QByteArray(value));
        }
        for (const char *line : {"aliceblue\t#F0F8FF\tcss", "orange\t#FFA500\tcss", "rebeccapurple\t#663399\tcss",
                                 "skyblue\t#87CEEB\tcss", "navy\t#000080\tcss", "grey\t#808080\tcss",
                                 "yellowgreen\t#9ACD32\tcss"})
            QVERIFY2(css.contains(line), line);

        const Run noDisplay = runVelliton({"--list-colors"}, {}, test::environmentWithDisplay({}));
        QCOMPARE(noDisplay.exitCode, 0);
        // Without a display, system colours take ClassicSysColors's values, and the CSS part is
        // the same bytes as before.
        QCOMPARE(noDisplay.out, expected([](int index) { return ClassicSysColors()[index]; }) + here.out.mid(velliton.size()));
    }

    // A colour is also a CSS colour name, #RGB or rgb(), on every colour
    // option; the colour list's names come first and keep their blanks.
    void coloursTakeCssNamesShortHexAndRgb()
    {
        // Names from the colour list match first and ignoring case, so 'Sky Blue' is #A6CAF0 while
        // CSS's 'skyblue' is #87CEEB. #RGB doubles each digit (#123 gives #112233), and rgb()
        // accepts blanks, tabs, newlines, commas and leading zeros (007 gives 07).
        const struct {
            const char *given;
            const char *written;
        } cases[] = {
            {"orange", "#FFA500"},           {"RebeccaPurple", "#663399"},    {"skyblue", "#87CEEB"},
            {"Sky Blue", "#A6CAF0"},         {"SKY BLUE", "#A6CAF0"},         {"navy", "#000080"},
            {"Fuchsia", "#FF00FF"},          {"magenta", "#FF00FF"},          {"lightgoldenrodyellow", "#FAFAD2"},
            {"#fa0", "#FFAA00"},             {"#FA0", "#FFAA00"},             {"#123", "#112233"},
            {"#ffaa00", "#FFAA00"},          {"rgb(255 170 0)", "#FFAA00"},   {"rgb(255, 170, 0)", "#FFAA00"},
            {"RGB( 1 ,2,  3 )", "#010203"},  {"rgb(0\t0\n0)", "#000000"},     {"rgb(007 255 10)", "#07FF0A"},
        };
        for (const auto &c : cases) {
            // Each value is given both as a background and as a text colour.
            for (const char *option : {"--selected-background", "--selected-color"}) {
                const Run run = runVelliton({"--write", "-", "-q", option, c.given});
                QVERIFY2(run.exitCode == 0, run.err.constData());
                // The text colour is the last declaration of the selected cell's rule set, just
                // before the A.selected rule set; the background is its first declaration.
                const QByteArray declaration =
                    QByteArray(option) == "--selected-color"
                        ? "  color            : " + QByteArray(c.written) + ";\r\n}\r\nA.selected {"
                        : "TD.selected {\r\n  background-color : " + QByteArray(c.written) + ";\r\n";
                QVERIFY2(run.out.contains(declaration), c.given);
            }
        }
    }

    void fileAndFontNamesAreBytes()
    {
        QTemporaryDir dir;
        // $'...' makes raw bytes 0xFF and 0xE9 in file and font names. The first run must write
        // page\xff.html. The second fails on a missing titles file, so the && chain ends with
        // status 2 and standard error shows the raw name.
        const Run run = runInBash("cd \"$1\" && printf 'A\\nB\\n' > $'titles\\xff' && "
                                  "\"$0\" -q --write $'page\\xff.html' --titles $'titles\\xff' "
                                  "--selected-font $'Caf\\xe9' && "
                                  "\"$0\" -q --write - --titles $'missing\\xff'",
                                  {dir.path()});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err, QByteArray("velliton: --titles: cannot read \"missing\xff\": No such file or directory\n"));

        QByteArrayList names;
        // std::filesystem gives the names as raw bytes, with no decoding.
        for (const auto &entry : std::filesystem::directory_iterator(dir.path().toStdString()))
            names << QByteArray::fromStdString(entry.path().filename().native());
        std::sort(names.begin(), names.end());
        QCOMPARE(names, (QByteArrayList{"page\xff.html", "titles\xff"}));
        std::ifstream in(dir.path().toStdString() + "/page\xff.html", std::ios::binary);
        const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // The family is written as its raw byte, not converted to UTF-8.
        QVERIFY(page.find("  font-family      : \"Caf\xe9\";\r\n") != std::string::npos);
        // The titles file's second line became the last tab.
        QVERIFY(page.find(">B</A>") != std::string::npos);
        // QDir cannot name these files to remove them.
        std::filesystem::remove_all(dir.path().toStdString());
    }

    void titlesComeFromPipesAndFifos()
    {
        const QByteArray expected = runVelliton({"-q", "--write", "-", "--titles", "-"}, "One\nTwo\n").out;
        QVERIFY(expected.contains(">Two</A>"));
        // Process substitution hands the program the path of a pipe as --titles; exec makes the
        // shell's exit status the program's.
        const Run substituted = runInBash("exec \"$0\" -q --write - --titles <(printf 'One\\nTwo\\n')");
        QCOMPARE(substituted.exitCode, 0);
        QCOMPARE(substituted.out, expected);

        // A FIFO whose writer comes once the program has opened it.
        QTemporaryDir dir;
        const QByteArray fifo = QFile::encodeName(dir.filePath("fifo"));
        QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
        QProcess program;
        program.start(QStringLiteral(VELLITON_EXECUTABLE), {"-q", "--write", "-", "--titles", dir.filePath("fifo")});
        int writer = -1;
        // Opening a FIFO to write without waiting succeeds once it has a reader.
        const auto openWriter = [&writer, &fifo] {
            if (writer < 0)
                writer = open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            return writer >= 0;
        };
        // Retried for up to 30 s until the program has the FIFO open for reading.
        QTRY_VERIFY_WITH_TIMEOUT(openWriter(), 30000);
        // Closing the only writer after the 8 bytes is the end of the titles.
        QCOMPARE(write(writer, "One\nTwo\n", 8), 8);
        close(writer);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(program.readAllStandardOutput(), expected);
    }

    void titlesInputHasBounds()
    {
        QTemporaryDir dir;
        const auto path = [&dir](const char *name) { return dir.filePath(name).toUtf8(); };
        // Sparse files: the sizes without the disk space.
        for (const auto &[name, size] : {std::pair{"over", (qint64{256} << 20) + 1}, std::pair{"large", qint64{200} << 20}}) {
            // 256 MiB plus one byte, just over the limit, and 200 MiB, under it. resize extends
            // each file without writing its data.
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
        }
        QCOMPARE(mkfifo(path("fifo").constData(), 0600), 0);
        // Every case must fail as bad input (status 2) before a page exists: a device, input over
        // 256 MiB from a file or from an endless standard input, a FIFO no one writes to, and a
        // file under a small address-space limit.
        const struct {
            const char *name;
            QByteArray titles;
            std::function<void()> modifier;
            QByteArray message;
        } cases[] = {
            {"a device", "/dev/zero", {}, "--titles: cannot read \"/dev/zero\": a device, not a file"},
            {"a file over the limit",
             path("over"),
             {},
             "--titles: \"" + path("over") + "\" is larger than 256 MiB, the most that is read"},
            {"standard input over the limit",
             "-",
             [] { dup2(open("/dev/zero", O_RDONLY), STDIN_FILENO); },
             "--titles: standard input is larger than 256 MiB, the most that is read"},
            {"a FIFO no one writes to",
             path("fifo"),
             {},
             "--titles: cannot read \"" + path("fifo") + "\": nothing was written to it within 5 seconds"},
            {"too little memory for the titles",
             path("large"),
             [] {
                 // 300 << 20 is 300 MiB of address space, too little for the program once it has
                 // read a 200 MiB file.
                 const rlimit small{300 << 20, 300 << 20};
                 setrlimit(RLIMIT_AS, &small);
             },
             "out of memory"},
        };
        for (const auto &c : cases) {
            // AddressSanitizer's shadow memory alone is far beyond such a limit.
            if (kAddressSanitizer && c.message == "out of memory")
                continue;
            const QString page = dir.filePath("page.html");
            const Run run = runVelliton({"--write", page, "--titles", QString::fromUtf8(c.titles)}, {},
                                        QProcessEnvironment::systemEnvironment(), c.modifier);
            QVERIFY2(run.exitCode == 2, c.name);
            QCOMPARE(run.err, "velliton: " + c.message + "\n");
            QCOMPARE(run.out, QByteArray());
            QVERIFY2(!QFile::exists(page), c.name);
        }
    }

    // --write means no window wherever it stands; Qt's window options, with
    // the value each takes, go unused.
    void windowOptionsGoUnusedWhenWriting_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("-platform first") << QStringList{"-platform", "offscreen", "--write", "@"};
        QTest::newRow("-session first") << QStringList{"-session", "1a2b3c", "--write", "@"};
        QTest::newRow("after --write") << QStringList{"--write", "@", "-display", ":0", "--style", "fusion"};
        QTest::newRow("joined value and switches") << QStringList{"-style=fusion", "-reverse", "--sync", "--write", "@"};
        // '-qwindowtitle' takes the next argument as its value, so the first '--write' is that
        // value and the second is the real option.
        QTest::newRow("a value that looks like an option")
            << QStringList{"-qwindowtitle", "--write", "--write", "@"};
    }
    void windowOptionsGoUnusedWhenWriting()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        const QString page = dir.filePath("page.html");
        // '@' marks the place of the page's path.
        arguments.replace(arguments.indexOf("@"), page);
        // Without a display, so that a window could not start.
        const Run run = runVelliton(arguments, {}, test::environmentWithDisplay({}));
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, kDefaultWarnings);
        // The page is the default one, so no window option was taken as a page setting.
        QCOMPARE(readFile(page), runVelliton({"--write", "-"}).out);
    }

    void systemColoursAreTheDesktopsWithStandardInputAndOutputClosed()
    {
        // Button Face as the palette installed at start gives it; it must differ from the classic
        // value for this test to show anything.
        const TColor desktop = GetSysColor(15);
        QVERIFY(desktop != ClassicSysColors()[15]);
        QTemporaryDir dir;
        const QString page = dir.filePath("page.html");
        // Standard input and output are closed in the child before the program starts, so files it
        // opens may take descriptors 0 and 1; it must still take system colours from the desktop
        // and not from the classic scheme.
        const Run run = runVelliton({"-q", "--write", page, "--selected-background", "Button Face"}, {},
                                    QProcessEnvironment::systemEnvironment(), [] {
                                        close(STDIN_FILENO);
                                        close(STDOUT_FILENO);
                                    });
        QCOMPARE(run.exitCode, 0);
        QVERIFY(readFile(page).contains("TD.selected {\r\n  background-color : " + rgbText(desktop) + ";\r\n"));
    }

    void aNonBlockingStandardOutputGetsTheWholePage()
    {
        QTemporaryDir dir;
        const QString titles = dir.filePath("titles");
        writeFile(titles, manyTitles());
        const QString page = dir.filePath("page.html");
        QCOMPARE(runVelliton({"-q", "--write", page, "--titles", titles}).exitCode, 0);
        const QByteArray expected = readFile(page);

        int fds[2];
        // The same page written to a file, above, gives the bytes to expect here.
        QCOMPARE(pipe2(fds, O_CLOEXEC), 0);
        // As a reader that made its pipe non-blocking hands it on.
        QCOMPARE(fcntl(fds[1], F_SETFL, O_NONBLOCK), 0);
        const int writeEnd = fds[1];
        QProcess program;
        // The pipe's non-blocking write end becomes the program's standard output; O_NONBLOCK
        // belongs to the open file description, so it goes with the descriptor.
        program.setChildProcessModifier([writeEnd] { dup2(writeEnd, STDOUT_FILENO); });
        program.start(QStringLiteral(VELLITON_EXECUTABLE), {"-q", "--write", "-", "--titles", titles});
        QVERIFY(program.waitForStarted());
        // Closing the test's copy of the write end leaves the program as the only writer, so read
        // sees end of file once it exits.
        close(fds[1]);
        // Nothing is read until the pipe is full and the program's next write cannot go in.
        const int capacity = fcntl(fds[0], F_GETPIPE_SZ);
        // The page must be much larger than the pipe, so the program meets a full non-blocking
        // pipe again and again.
        QVERIFY(expected.size() > 4 * capacity);
        const auto queued = [&fds] {
            int bytes = 0;
            return ioctl(fds[0], FIONREAD, &bytes) == 0 ? bytes : -1;
        };
        // FIONREAD gives the bytes waiting in the pipe; once that equals the capacity, the pipe is
        // full and the program's next write cannot go in.
        QTRY_COMPARE_WITH_TIMEOUT(queued(), capacity, 30000);
        QByteArray got;
        char buffer[65536];
        // Reads until end of file, which comes only when the program closes its end by exiting.
        for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
            got.append(buffer, n);
        close(fds[0]);
        QVERIFY(program.state() == QProcess::NotRunning || program.waitForFinished(60000));
        QCOMPARE(program.readAllStandardError(), QByteArray());
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(got.size(), expected.size());
        QVERIFY(got == expected);
    }

    // With the termination signals blocked, as the program's start-up blocks
    // them, a signal still ends a wait for titles at once, with nothing written.
    void aSignalEndsTheWaitForTitles()
    {
        // input carries the titles, output receives any page, and ready tells the parent that the
        // child is about to run the command line.
        int input[2], output[2], ready[2];
        for (int *fds : {input, output, ready})
            QCOMPARE(pipe2(fds, O_CLOEXEC), 0);
        // The child calls RunCommandLine in this test binary instead of starting the program, so
        // BlockTerminationSignals sets the mask that the command line runs with.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            BlockTerminationSignals();
            // Closes the ends the child does not use; if input's write end stayed open, the
            // child's standard input could never reach end of file.
            for (int fd : {input[1], output[0], ready[0]})
                close(fd);
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            const char byte = 1;
            // 98 marks a failed handshake and 99 a RunCommandLine that returned no status, both
            // apart from the status the test expects.
            if (write(ready[1], &byte, 1) != 1)
                _exit(98);
            // execv-style argv entries must be writable char arrays; 16 bytes is enough for each
            // word.
            char arguments[][16] = {"velliton", "--write", "-", "--titles", "-"};
            char *argv[] = {arguments[0], arguments[1], arguments[2], arguments[3], arguments[4], nullptr};
            const std::optional<int> status = RunCommandLine(5, argv);
            _exit(status ? *status : 99);
        }
        // The parent closes the child's ends. input[1] stays open, so the child waits on standard
        // input for titles.
        for (int fd : {input[0], output[1], ready[1]})
            close(fd);
        char byte = 0;
        // Waits for the child to be ready before the signal is sent.
        QCOMPARE(read(ready[0], &byte, 1), ssize_t{1});
        QCOMPARE(kill(child, SIGTERM), 0);
        // The end of the titles comes after the signal: it must not be taken instead.
        close(input[1]);
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 128 + SIGTERM);
        char page[16];
        // Nothing reached standard output: read returns 0 at once, since the only writer has
        // exited.
        QCOMPARE(read(output[0], page, sizeof page), ssize_t{0});
        close(output[0]);
        close(ready[0]);
    }

    // A reader that takes nothing leaves the pipe full and the page half
    // written: a signal still ends the program at once.
    void aSignalEndsAWriteToAFullPipe()
    {
        QTemporaryDir dir;
        const QByteArray titles = QFile::encodeName(dir.filePath("titles"));
        QByteArray list;
        // 20000 tabs make a page far larger than the 64 KiB the pipe holds.
        for (int i = 0; i < 20000; ++i)
            list += "Tab " + QByteArray::number(i) + "\n";
        writeFile(QString::fromLocal8Bit(titles), list);
        int output[2], ready[2];
        for (int *fds : {output, ready})
            QCOMPARE(pipe2(fds, O_CLOEXEC), 0);
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            BlockTerminationSignals();
            close(output[0]);
            close(ready[0]);
            dup2(output[1], STDOUT_FILENO);
            const char byte = 1;
            if (write(ready[1], &byte, 1) != 1)
                _exit(98);
            // Five fixed words, then the titles path, which points into the titles buffer because
            // it may not fit the 16-byte rows.
            char arguments[][16] = {"velliton", "--write", "-", "-q", "--titles"};
            char *argv[] = {arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                            const_cast<char *>(titles.constData()), nullptr};
            const std::optional<int> status = RunCommandLine(6, argv);
            _exit(status ? *status : 99);
        }
        close(output[1]);
        close(ready[1]);
        char byte = 0;
        QCOMPARE(read(ready[0], &byte, 1), ssize_t{1});
        close(ready[0]);
        // Until the pipe is full; then the page waits for room.
        int queued = 0;
        // Polls every 10 ms for up to 2 s until 65536 bytes wait in the pipe, the usual default
        // capacity, at which point the child's next write blocks.
        for (int i = 0; i < 200 && queued < 65536; ++i) {
            QTest::qWait(10);
            ioctl(output[0], FIONREAD, &queued);
        }
        QCOMPARE(queued, 65536);
        QCOMPARE(kill(child, SIGTERM), 0);
        int status = 0;
        pid_t ended = 0;
        // Waits about 10 s for the child to end; if it has not, it is killed so the test does not
        // hang, and the check below then fails.
        for (int i = 0; i < 1000 && ended == 0; ++i) {
            ended = waitpid(child, &status, WNOHANG);
            if (ended == 0)
                QTest::qWait(10);
        }
        if (ended == 0) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        close(output[0]);
        QVERIFY2(ended == child, "the program went on waiting for the pipe to take the page");
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 128 + SIGTERM);
    }

    // A reader that leaves early ends the program by SIGPIPE, as it ends cat.
    void aReaderThatLeavesEndsThePageBySigpipe()
    {
        QTemporaryDir dir;
        const QString titles = dir.filePath("titles");
        writeFile(titles, manyTitles());
        // PIPESTATUS[0] is the program's status within the pipeline. head exits after one byte,
        // the program's next write raises SIGPIPE, and death by signal 13 shows as 128 + 13 = 141.
        // The shell's SIGPIPE is reset to its default first, since an ignored signal stays ignored
        // across exec.
        const Run run = runInBash("\"$0\" -q --write - --titles \"$1\" | head -c 1 >/dev/null; echo \"${PIPESTATUS[0]}\"",
                                  {titles}, [] { std::signal(SIGPIPE, SIG_DFL); });
        // No error text: the program dies by the signal without printing anything.
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.out, QByteArray("141\n"));
    }
};

}  // namespace velliton

// QTEST_MAIN makes main: it calls initMain, creates the application, and then runs the slots in
// order.
QTEST_MAIN(velliton::TestCommandLine)
#include "TestCommandLine.moc"
