// The command line's panels folder: --panels reads each tab's HTML from its
// file, --export-panels writes it there, and the two give the page back.
#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <map>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/DisplayEnvironment.h"
#include "tests/support/FileBytes.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/ProgramRun.h"

using velliton::testing::readFile;
using velliton::testing::writeFile;

namespace velliton {
namespace {

using Run = testing::ProgramRun;

// Runs the program without a display; modifier runs in the child before it starts.
Run runVelliton(const QStringList &arguments, const QString &program = QStringLiteral(VELLITON_EXECUTABLE),
                std::function<void()> modifier = {})
{
    // Every test here runs the program through this helper except pageWith, which starts its own
    // QProcess so it can write to standard input. The modifier is moved into RunProgram, and
    // foldersAnOrdinaryUserCannotUseAreBadInput uses it to change the child's user.
    return testing::RunProgram(program, arguments, {}, test::environmentWithDisplay({}), std::move(modifier));
}

// Colours far enough apart to raise no contrast warning.
const QStringList kLook = {"--selected-background", "White", "--selected-color", "Black", "--selected-bold",
                           "--nonselected-background", "Black", "--nonselected-color", "White"};

// A folder's files and their bytes, the files of its subfolders by their
// relative names, folders marked by a trailing "/".
std::map<QString, QByteArray> folderFiles(const QString &folder)
{
    // The map is ordered by name, so two listings compare equal with QCOMPARE exactly when they
    // hold the same names with the same bytes, in any creation order.
    std::map<QString, QByteArray> files;
    // Hidden and System are included so that names like ".#home.html", FIFOs and dangling or
    // device links are listed too. Otherwise the "nothing changed" comparisons could miss them.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QDir(folder).relativeFilePath(path);
        // Links and anything that is not a regular file are recorded by name only, so the listing
        // never opens the FIFO or follows the link to /dev/zero. A folder is named with a trailing
        // "/", so "a/" and a file "a" differ.
        if (it.fileInfo().isSymLink() || !it.fileInfo().isFile())
            files[name + (it.fileInfo().isDir() ? "/" : "")] = QByteArray();
        else
            files[name] = it.fileInfo().size() > 1024 ? QByteArray("(large)") : readFile(path);
    }
    // A file over 1024 bytes is recorded only as "(large)", so the 256 MiB fixture is never read
    // into memory. Two large files of equal name therefore compare equal whatever their bytes.
    return files;
}

// mkpath creates missing parents and succeeds on an existing folder. An empty map still leaves an
// empty folder, which folderFiles then lists as an empty map.
void makeFolder(const QString &path, const std::map<QString, QByteArray> &files)
{
    QVERIFY(QDir().mkpath(path));
    for (const auto &[name, bytes] : files)
        writeFile(path + '/' + name, bytes);
}

// "@name" is a name in the folder, in arguments and messages alike.
QString placed(QString text, const QTemporaryDir &dir)
{
    // Each "@" with the word characters, slashes, dots and hyphens after it becomes the temporary
    // folder's path plus "/" plus those characters. For example, "@in/old.html" becomes
    // "<dir>/in/old.html", and a bare "@" becomes "<dir>/".
    return text.replace(QRegularExpression("@([\\w/.-]*)"), dir.path() + "/\\1");
}

QStringList placed(QStringList arguments, const QTemporaryDir &dir)
{
    // Each argument is rewritten on the copy taken by value, and the caller's list is left as it
    // was.
    for (QString &argument : arguments)
        argument = placed(argument, dir);
    return arguments;
}

// The classic script's placeholder literal of tab n, and the accessible page's sentence.
QByteArray classicPlaceholder(int n) { return "'Enter your text to this Tab (" + QByteArray::number(n) + ")'"; }
// Tabs are counted from 0, so placeholder(0) is the first title's tab. The unquoted sentence is
// also a substring of the classic quoted literal, so contains(placeholder(n)) matches in both
// markups.
QByteArray placeholder(int n) { return "Enter your text to this Tab (" + QByteArray::number(n) + ")"; }

}  // namespace

// Each slot runs the built executable as a child process and checks its exit code, its standard
// output and error, and the files it leaves. QtTest runs the private slots in declaration order,
// and badInputWritesNothing runs once per row of its _data slot.
class TestPanelFolder : public QObject {
    Q_OBJECT

private slots:
    // Each tab with a file of its id gets that file's HTML, in the classic
    // page as an escaped literal, in the accessible one as it stands; a tab
    // without one keeps the placeholder, or its content from --from.
    void panelsFillEitherMarkup()
    {
        // One temporary folder serves both markups. from.html and out.html from the classic pass
        // are overwritten by the accessible pass.
        QTemporaryDir dir;
        // "News" appears twice, and the second one's file is news-2.html. "More" has no file, so
        // tab 3 must keep its placeholder, and so must tab 1, because there is no news.html.
        writeFile(dir.filePath("titles"), "Home\nNews\nNews\nMore\n");
        // home.html ends in a newline, and news-2.html holds an apostrophe and double quotes.
        // Together they exercise the classic literal's escaping: "<" becomes \x3C, a newline
        // becomes \n and ' becomes \', while " is left alone.
        makeFolder(dir.filePath("panels"), {{"home.html", "<p>Welcome</p>\n"}, {"news-2.html", "<p>It's \"new\"</p>"}});
        // home and news2 are how the two files must appear in the page for that markup. newsFrom
        // and oldHome are the contents put into the --from page for tabs 1 and 0.
        const struct {
            const char *name;
            QStringList markup;
            QByteArray (*placeholder)(int);
            QByteArray home, news2, newsFrom, oldHome;
        } cases[] = {
            {"classic", {}, classicPlaceholder, "'\\x3Cp>Welcome\\x3C/p>\\n'", "'\\x3Cp>It\\'s \"new\"\\x3C/p>'",
             "'News text'", "'Old home'"},
            {"accessible", {"--markup", "accessible"}, placeholder, "<p>Welcome</p>\n", "<p>It's \"new\"</p>",
             "News text", "Old home"},
        };
        for (const auto &c : cases) {
            const QStringList base = QStringList{"-q", "--titles", dir.filePath("titles")} + kLook + c.markup;
            // Without --panels every tab holds its placeholder, and this output is the reference
            // that the other runs are compared against.
            const Run empty = runVelliton(QStringList{"--write", "-"} + base);
            QVERIFY2(empty.exitCode == 0, c.name);
            // This checks that the fourth tab's placeholder exists, so the byte-for-byte
            // replacements below act on text that is really present.
            QVERIFY2(empty.out.contains(c.placeholder(3)), c.name);

            const Run filled = runVelliton(QStringList{"--write", "-", "--panels", dir.filePath("panels")} + base);
            QVERIFY2(filled.exitCode == 0, c.name);
            // QByteArray(empty.out) copies before replace, which works in place. Apart from tabs 0
            // and 2 the page must be byte-identical, so tabs 1 and 3 keep their placeholders.
            QCOMPARE(filled.out,
                     QByteArray(empty.out).replace(c.placeholder(0), c.home).replace(c.placeholder(2), c.news2));

            // With --from, only the tabs with a file change; the panel's
            // trailing slash names the same folder.
            const QByteArray from =
                QByteArray(empty.out).replace(c.placeholder(0), c.oldHome).replace(c.placeholder(1), c.newsFrom);
            writeFile(dir.filePath("from.html"), from);
            // No --titles, look or --markup options are given, so titles and markup come from the
            // --from page. There is no -q either, yet err must be empty, so this run must raise no
            // warning.
            const Run changed = runVelliton({"--from", dir.filePath("from.html"), "--write", dir.filePath("out.html"),
                                             "--panels", dir.filePath("panels") + "/"});
            QVERIFY2(changed.exitCode == 0, c.name);
            QCOMPARE(changed.err, QByteArray());
            // Tab 0's old content gives way to home.html and tab 2's placeholder to news-2.html.
            // "News text" in tab 1 stays, since there is no news.html.
            QCOMPARE(readFile(dir.filePath("out.html")),
                     QByteArray(from).replace(c.oldHome, c.home).replace(c.placeholder(2), c.news2));
        }
    }

    // What --export-panels writes, --panels reads back to the same page,
    // hostile contents included, in both markups: a page built from
    // files, exported, and built again from the export.
    void exportedPanelsGiveTheSamePageAgain()
    {
        // The bytes cover the escaping edge cases: both quote kinds, backslashes, a backslash
        // right before a quote, CRLF, the line separator the text names, a tab, and </script> in
        // two spellings.
        const QByteArray common = "<p>It's \"quoted\", a \\ back\\slash and \\' one before a quote</p>\r\n"
                                  "<p>A line\xE2\x80\xA8separator, a tab\t, a stray </script> and </SCRIPT ></p>";
        // The bytes are not valid UTF-8, so the round trip must carry them through unchanged
        // rather than re-encode them.
        const QByteArray notUtf8 = "<p>caf\xE9 \xFF\xFE \xC3</p>\n";
        // Each map is both the input folder and the exact expected export. The tabs More, and in
        // the accessible case News #2, have no file, so the export must write no file for a
        // placeholder tab. empty.html must come back as an empty file rather than be left out.
        const struct {
            const char *name;
            QStringList markup;
            std::map<QString, QByteArray> files;
        } cases[] = {
            {"classic",
             {},
             {{"home.html", common},
              {"news.html", notUtf8},
              {"news-2.html", "<!-- note --><script>var s = '</script>';</script>]]>"},
              {"empty.html", ""}}},
            {"accessible", {"--markup", "accessible"}, {{"home.html", common}, {"news.html", notUtf8}, {"empty.html", ""}}},
        };
        for (const auto &c : cases) {
            QTemporaryDir dir;
            writeFile(dir.filePath("titles"), "Home\nNews\nNews\nMore\nEmpty\n");
            makeFolder(dir.filePath("in"), c.files);
            const QStringList base = QStringList{"-q", "--titles", dir.filePath("titles")} + c.markup;
            const Run built = runVelliton(QStringList{"--write", dir.filePath("page.html"), "--panels", dir.filePath("in")} +
                                          base);
            QVERIFY2(built.exitCode == 0, built.err.constData());
            const QByteArray page = readFile(dir.filePath("page.html"));
            // Tab 3 ("More") has no file in either case, so its placeholder must still be in the
            // built page.
            QVERIFY2(page.contains(placeholder(3)), c.name);

            // Only --from is given, so the page alone supplies titles and markup. The export
            // folder does not exist yet and must be made, trailing slash and all.
            const Run exported = runVelliton({"--from", dir.filePath("page.html"), "--export-panels",
                                              dir.filePath("out/"), "-q"});
            QVERIFY2(exported.exitCode == 0, exported.err.constData());
            // With --from and no --write, no page goes to standard output.
            QCOMPARE(exported.out, QByteArray());
            // Exact equality catches any rewritten byte, for example CRLF or the invalid UTF-8,
            // and any extra file.
            QCOMPARE(folderFiles(dir.filePath("out")), c.files);
            // Exporting must leave the --from page itself untouched.
            QCOMPARE(readFile(dir.filePath("page.html")), page);

            // This run uses the same titles and markup as the first build but reads the exported
            // files, and it must rebuild the identical page.
            const Run again = runVelliton(QStringList{"--write", "-", "--panels", dir.filePath("out")} + base);
            QVERIFY2(again.exitCode == 0, c.name);
            QVERIFY2(again.out == page, c.name);
            // Filling the page's own tabs from their exported contents must change nothing.
            const Run into =
                runVelliton({"--from", dir.filePath("page.html"), "--panels", dir.filePath("out"), "--write", "-", "-q"});
            QVERIFY2(into.exitCode == 0, c.name);
            QVERIFY2(into.out == page, c.name);
        }
    }

    // Each warning as it stands, and none with --quiet; nothing it names is
    // read, removed or written.
    void warningsNameWhatIsNotTaken()
    {
        // in and out are cleared on each pass, but from.html, titles and page.html carry over
        // between cases.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // "--titles -" makes the program read titles from standard input, which pageWith feeds.
        const QStringList classic = kLook + QStringList{"-q", "--write", "-", "--titles", "-"};
        // Closing the write channel ends the program's input. Only standard output is kept, and
        // the exit code is not checked.
        const auto pageWith = [&](const QByteArray &titles) {
            QProcess program;
            program.setProcessEnvironment(test::environmentWithDisplay({}));
            program.start(QStringLiteral(VELLITON_EXECUTABLE), classic);
            program.write(titles);
            program.closeWriteChannel();
            program.waitForFinished(60000);
            return program.readAllStandardOutput();
        };
        // Tab 0 gets a quoted literal. Tab 1 ("More") keeps its placeholder. Tab 2 ("Last") gets
        // the bare word lastText, which is a script expression rather than a string literal, and
        // the export case warns about it.
        writeFile(dir.filePath("from.html"), pageWith("Home\nMore\nLast\n")
                                                   .replace(classicPlaceholder(0), "'Home text'")
                                                   .replace(classicPlaceholder(2), "lastText"));
        // in is the panels folder, which must end as it began. out is the export folder's start.
        // exported is what out must hold afterwards, and empty means unchanged. warnings is the
        // exact standard error, with @ names placed. The test expects warnings only for old.html
        // and zz.html, in that order, and none for notes.txt or .#home.html.
        const struct {
            const char *name;
            QByteArray titles;
            std::map<QString, QByteArray> in, out;
            QStringList arguments;
            QByteArray warnings;
            std::map<QString, QByteArray> exported;
        } cases[] = {
            {"files no tab has",
             "Home\n",
             {{"home.html", "Home"}, {"zz.html", "z"}, {"old.html", "o"}, {"notes.txt", "n"}, {".#home.html", "h"}},
             {},
             {"--panels", "@in"},
             "velliton: warning: --panels: \"@in/old.html\" is no tab's panel (no title gives the id \"old\"); it is "
             "not read\n"
             "velliton: warning: --panels: \"@in/zz.html\" is no tab's panel (no title gives the id \"zz\"); it is "
             "not read\n",
             {}},
            {"a file that is not UTF-8",
             "Home\nMore\n",
             {{"home.html", "caf\xE9"}, {"more.html", "caf\xC3\xA9"}},
             {},
             {"--panels", "@in"},
             "velliton: warning: --panels: \"@in/home.html\" is not UTF-8; its bytes are taken as they are\n",
             {}},
            {"titles without ASCII letters or digits",
             "\xE2\x98\x85\nHome\n\xE2\x98\x86\n--\n",
             {{"tab.html", "1"}, {"tab-2.html", "2"}, {"home.html", "3"}},
             {},
             {"--panels", "@in"},
             "velliton: warning: --panels: these tabs' titles have no ASCII letter or digit, so their files follow "
             "the tabs' positions, not their titles: \"@in/tab.html\" for \"\xE2\x98\x85\", \"@in/tab-2.html\" for "
             "\"\xE2\x98\x86\"\n",
             {}},
            {"a placeholder tab with an old file, and a script expression",
             {},
             {},
             {{"more.html", "stale"}, {"last.html", "older"}},
             {"--from", "@from.html", "--export-panels", "@out"},
             "velliton: warning: --export-panels: the tab \"More\" holds the placeholder, not content; "
             "\"@out/more.html\" is kept as it is, not removed\n"
             "velliton: warning: --export-panels: the tab \"Last\" holds a script expression, not HTML, so "
             "\"@out/last.html\" is not written\n",
             {{"home.html", "Home text"}, {"more.html", "stale"}, {"last.html", "older"}}},
            // The accessible markup cannot hold the expression, but it is not
            // lost: its tab gets the file.
            {"a script expression replaced by its file in the accessible markup",
             {},
             {{"last.html", "<p>Last</p>"}},
             {},
             {"--from", "@from.html", "--markup", "accessible", "--panels", "@in", "--write", "@page.html"},
             "",
             {}},
        };
        for (const auto &c : cases) {
            for (const bool quiet : {false, true}) {
                const QByteArray row = QByteArray(c.name) + (quiet ? ", quiet" : "");
                // Both folders are rebuilt on each pass so that files exported by one run cannot
                // show up in the next comparison.
                QDir(dir.filePath("in")).removeRecursively();
                QDir(dir.filePath("out")).removeRecursively();
                makeFolder(dir.filePath("in"), c.in);
                makeFolder(dir.filePath("out"), c.out);
                writeFile(dir.filePath("titles"), c.titles);
                // Cases with titles build a fresh page from them. Cases without titles take theirs
                // from from.html, so the export case runs with --from and no --write.
                QStringList arguments = placed(c.arguments, dir) + kLook;
                if (!c.titles.isEmpty())
                    arguments += QStringList{"--titles", dir.filePath("titles"), "--write", dir.filePath("page.html")};
                if (quiet)
                    arguments += "-q";
                const Run run = runVelliton(arguments);
                // Warnings do not fail the run, so exit code 0 is expected with or without them.
                QVERIFY2(run.exitCode == 0, row + ": " + run.err);
                QCOMPARE(run.err, quiet ? QByteArray() : placed(QString::fromUtf8(c.warnings), dir).toUtf8());
                QCOMPARE(folderFiles(dir.filePath("in")), c.in);
                // In the export case only home.html is written. more.html ("stale") and last.html
                // ("older") must survive exactly as warned.
                QCOMPARE(folderFiles(dir.filePath("out")), c.exported.empty() ? c.out : c.exported);
            }
        }
    }

    // Most rows share write, so a run that got past checking would create page.html and the new
    // folder. The test asserts that neither appears.
    void badInputWritesNothing_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("message");
        const QStringList write = {"--titles", "@titles", "--write", "@page.html", "--export-panels", "@new"};
        // Even identical values are refused, and the message lists both in order.
        QTest::newRow("--panels twice") << write + QStringList{"--panels", "@ok", "--panels", "@ok"}
                                        << QByteArray("--panels given more than once (\"@ok\", \"@ok\")");
        QTest::newRow("--panels without a name")
            << write + QStringList{"--panels", ""} << QByteArray("--panels: empty folder name");
        QTest::newRow("--panels, no such folder")
            << write + QStringList{"--panels", "@missing"}
            << QByteArray("--panels: cannot read the folder \"@missing\": No such file or directory");
        QTest::newRow("--panels, a file") << write + QStringList{"--panels", "@titles"}
                                          << QByteArray("--panels: cannot read the folder \"@titles\": Not a directory");
        QTest::newRow("a panel that is a folder")
            << write + QStringList{"--panels", "@folder"}
            << QByteArray("--panels: cannot read \"@folder/home.html\": Is a directory");
        // device/home.html is a link to /dev/zero, which can never end.
        QTest::newRow("a panel that is a device")
            << write + QStringList{"--panels", "@device"}
            << QByteArray("--panels: cannot read \"@device/home.html\": a device, not a file");
        // The fixture is 256 MiB plus one byte, (256 << 20) + 1 = 268435457, so this is the
        // smallest size that must be refused.
        QTest::newRow("a panel over the limit")
            << write + QStringList{"--panels", "@large"}
            << QByteArray("--panels: \"@large/home.html\" is larger than 256 MiB, the most that is read");
        // Opening the FIFO for reading finds no writer, and the message gives the 5-second wait.
        QTest::newRow("a panel that is a FIFO no one writes to")
            << write + QStringList{"--panels", "@fifo"}
            << QByteArray("--panels: cannot read \"@fifo/home.html\": nothing was written to it within 5 seconds");
        // These rows leave out write so that --export-panels is named only once.
        QTest::newRow("--export-panels, a file")
            << QStringList{"-q", "--titles", "@titles", "--write", "@page.html", "--export-panels", "@titles"}
            << QByteArray("--export-panels: cannot write into the folder \"@titles\": Not a directory");
        QTest::newRow("--export-panels, no parent folder")
            << QStringList{"-q", "--titles", "@titles", "--write", "@page.html", "--export-panels", "@missing/panels"}
            << QByteArray("--export-panels: cannot write into the folder \"@missing/panels\": No such file or "
                          "directory");
        QTest::newRow("--export-panels twice")
            << write + QStringList{"--export-panels", "@other"}
            << QByteArray("--export-panels given more than once (\"@new\", \"@other\")");
        // There is neither --from nor --write, so there is no page to export from.
        QTest::newRow("--export-panels with no page")
            << QStringList{"--titles", "@titles", "--export-panels", "@new"}
            << QByteArray("--export-panels needs --from FILE or --write FILE, whose page's panels it writes");
    }
    // Every row's fixtures are built each time, so every row finds its folder whichever one it
    // names.
    void badInputWritesNothing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        writeFile(dir.filePath("titles"), "Home\n");
        makeFolder(dir.filePath("ok"), {{"home.html", "<p>Home</p>"}});
        QVERIFY(QDir().mkpath(dir.filePath("folder/home.html")));
        QVERIFY(QDir().mkpath(dir.filePath("device")));
        QVERIFY(QFile::link("/dev/zero", dir.filePath("device/home.html")));
        QVERIFY(QDir().mkpath(dir.filePath("large")));
        QFile large(dir.filePath("large/home.html"));
        // open and resize are joined with && so that resize runs only on an open file.
        QVERIFY(large.open(QIODevice::WriteOnly) && large.resize((qint64{256} << 20) + 1));
        large.close();
        QVERIFY(QDir().mkpath(dir.filePath("fifo")));
        // The FIFO has owner-only permissions. folderFiles lists it without opening it, so the
        // snapshot does not block.
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("fifo/home.html")).constData(), 0600), 0);
        const std::map<QString, QByteArray> before = folderFiles(dir.path());

        const Run run = runVelliton(placed(arguments, dir));
        // Bad input exits with 2, unlike the 1 for a failed panel write in
        // aPanelThatCannotBeWrittenSaysWhy.
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.err, "velliton: " + placed(QString::fromUtf8(message), dir).toUtf8() + "\n");
        QCOMPARE(run.out, QByteArray());
        // The tree must match the snapshot taken before the run: no page.html, no new folder, and
        // no fixture touched.
        QCOMPARE(folderFiles(dir.path()), before);
    }

    // A folder the user may not read, or not write into, is bad input with
    // the system's reason; nothing is written, standard output included.
    void foldersAnOrdinaryUserCannotUseAreBadInput()
    {
        const testing::OrdinaryUserProgram program(VELLITON_EXECUTABLE);
        const testing::OrdinaryUserFolder folder(0755);
        // Both helpers must have produced a path, otherwise the test stops here.
        QVERIFY(!program.path().empty() && !folder.path().empty());
        const QString root = QFile::decodeName(folder.path().c_str());
        writeFile(root + "/titles", "Home\n");
        makeFolder(root + "/closed", {{"home.html", "<p>Home</p>"}});
        // Mode 0700 leaves the folder to its owner only, and a child running as another user is
        // expected to get Permission denied.
        QCOMPARE(::chmod(QFile::encodeName(root + "/closed").constData(), 0700), 0);
        QVERIFY(QDir().mkpath(root + "/mine"));
        const struct {
            const char *name;
            QStringList arguments;
            QByteArray message;
        } cases[] = {
            {"--panels, a folder the user may not read",
             {"--panels", root + "/closed"},
             "--panels: cannot read the folder \"" + QFile::encodeName(root) + "/closed\": Permission denied"},
            {"--export-panels, a folder the user may not make",
             {"--export-panels", root + "/new"},
             "--export-panels: cannot write into the folder \"" + QFile::encodeName(root) +
                 "/new\": Permission denied"},
            {"--export-panels, a folder the user may not write into",
             {"--export-panels", root + "/mine"},
             "--export-panels: cannot write into the folder \"" + QFile::encodeName(root) +
                 "/mine\": Permission denied"},
        };
        for (const auto &c : cases) {
            // The modifier runs in the child before the program starts. _exit skips the parent's
            // atexit handlers and buffered output in the forked child, and exit code 99 makes the
            // exitCode == 2 check fail.
            const Run run = runVelliton(QStringList{"-q", "--titles", root + "/titles", "--write", "-"} + c.arguments,
                                        QFile::decodeName(program.path().c_str()), [] {
                                            if (!testing::becomeOrdinaryUser())
                                                _exit(99);
                                        });
            QVERIFY2(run.exitCode == 2, c.name);
            QCOMPARE(run.err, "velliton: " + c.message + "\n");
            QCOMPARE(run.out, QByteArray());
            // Each case must leave no new folder and nothing inside mine.
            QVERIFY2(!QFile::exists(root + "/new"), c.name);
            QVERIFY2(QDir(root + "/mine").isEmpty(), c.name);
        }
    }

    void helpNamesBothOptions()
    {
        const Run help = runVelliton({"--help"});
        QCOMPARE(help.exitCode, 0);
        // simplified() collapses line wrapping and indentation, so each piece matches however the
        // help text is wrapped.
        const QString text = QString::fromUtf8(help.out).simplified();
        for (const char *piece : {"--panels <DIR> Sets each tab's panel content from DIR/ID.html, the panel's HTML "
                                  "in either markup, its bytes as they are (at most 256 MiB; one not UTF-8 gets a "
                                  "warning).", "without --id-prefix: \"news\" for \"News\"",
                                  "--export-panels <DIR> Writes each tab's panel content to DIR/ID.html (DIR made if "
                                  "needed)", "With --from it needs no --write."})
            QVERIFY2(text.contains(piece), piece);
    }

    // A panel the writer cannot write ends the run with its reason (exit 1),
    // after the page itself was written.
    void aPanelThatCannotBeWrittenSaysWhy()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("titles"), "Home\n");
        makeFolder(dir.filePath("in"), {{"home.html", "<p>Home</p>"}});
        // A folder stands where home.html would be written, so writing that panel must fail.
        QVERIFY(QDir().mkpath(dir.filePath("out/home.html")));
        const Run run = runVelliton({"-q", "--titles", dir.filePath("titles"), "--panels", dir.filePath("in"),
                                     "--write", dir.filePath("page.html"), "--export-panels", dir.filePath("out")});
        QCOMPARE(run.exitCode, 1);
        // Only the prefix with the path is fixed. The system's reason after it is not compared.
        QVERIFY2(run.err.startsWith("velliton: cannot write \"" + QFile::encodeName(dir.filePath("out/home.html")) + "\": "),
                 run.err.constData());
        // The page was written, in classic markup, before the panel write failed.
        QVERIFY(readFile(dir.filePath("page.html")).contains("\\x3Cp>Home\\x3C/p>"));
        QVERIFY(QFileInfo(dir.filePath("out/home.html")).isDir());
    }
};

}  // namespace velliton

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(velliton::TestPanelFolder)
#include "TestPanelFolder.moc"
