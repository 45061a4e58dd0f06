// The settings store: values kept in memory, read once from a regular file
// only, written on a thread of their own in the form QSettings reads, and a
// failure to store them reported with its reason.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/UserSettings.h"

namespace velliton {
namespace {

constexpr uid_t kNobody = 65534;

std::string readBytes(const std::string &path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder under /tmp that uid 65534 may enter, removed with everything in it.
class Folder {
public:
    Folder()
    {
        char name[] = "/tmp/velliton-settings-XXXXXX";
        m_path = ::mkdtemp(name);
        ::chmod(m_path.c_str(), 0755);
    }
    ~Folder() { std::filesystem::remove_all(m_path); }
    const std::string &path() const { return m_path; }

private:
    std::string m_path;
};

// Runs what in a child process, as uid 65534 where asked, and returns what
// it gives; nothing when the child did not end by itself within ten seconds
// (it blocked) or could not become that user.
std::optional<std::string> inChild(bool asNobody, const std::function<std::string()> &what)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        ::alarm(10);
        if (asNobody && (::setresgid(kNobody, kNobody, kNobody) != 0 || ::setresuid(kNobody, kNobody, kNobody) != 0))
            ::_exit(3);
        const std::string result = what();
        if (::write(channel[1], result.data(), result.size()) != static_cast<ssize_t>(result.size()))
            ::_exit(4);
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[512];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(got));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return result;
}

TEST(UserSettings, WritesTheFormQSettingsReadsAndReadsItBack)
{
    Folder folder;
    const std::string file = folder.path() + "/config/Velliton/Velliton.conf";
    {
        UserSettings settings(file);
        EXPECT_FALSE(settings.flag("accessibleMarkup", false));
        settings.setFlag("accessibleMarkup", true);
        settings.setValue("other", "x");
        // In memory at once, whatever the file does.
        EXPECT_TRUE(settings.flag("accessibleMarkup", false));
        settings.waitForWrites();
    }
    EXPECT_EQ(readBytes(file), "[General]\naccessibleMarkup=true\nother=x\n");
    struct stat info;
    ASSERT_EQ(::stat((folder.path() + "/config/Velliton").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    const QSettings qt(QString::fromStdString(file), QSettings::IniFormat);
    EXPECT_TRUE(qt.value("accessibleMarkup").toBool());
    EXPECT_EQ(qt.value("other").toString(), "x");
    EXPECT_TRUE(UserSettings(file).flag("accessibleMarkup", false));
}

TEST(UserSettings, ReadsWhatQSettingsWroteAndKeepsWhatItDoesNotKnow)
{
    Folder folder;
    const std::string file = folder.path() + "/Velliton.conf";
    const QString name = QString::fromStdString(file);
    {
        QSettings qt(name, QSettings::IniFormat);
        qt.setValue("accessibleMarkup", true);
        qt.setValue("recent", QStringList{"a b.html", "c,d.html"});
        qt.setValue("Window/size", 12);
        qt.sync();
        ASSERT_EQ(qt.status(), QSettings::NoError);
    }
    {
        UserSettings settings(file);
        EXPECT_TRUE(settings.flag("accessibleMarkup", false));
        settings.setFlag("accessibleMarkup", false);
        settings.waitForWrites();
    }
    const QSettings qt(name, QSettings::IniFormat);
    EXPECT_FALSE(qt.value("accessibleMarkup", true).toBool());
    EXPECT_EQ(qt.value("recent").toStringList(), (QStringList{"a b.html", "c,d.html"}));
    EXPECT_EQ(qt.value("Window/size").toInt(), 12);
}

// A list lives in a section of its own, replaced whole: the other sections
// stay, and an emptied list leaves its section out of the file.
TEST(UserSettings, ListsKeepTheirOrderInASectionOfTheirOwn)
{
    Folder folder;
    const std::string file = folder.path() + "/Velliton.conf";
    writeBytes(file, "[General]\naccessibleMarkup=true\n\n[Recent]\n1=old\n\n[Window]\nsize=12\n");
    {
        UserSettings settings(file);
        EXPECT_EQ(settings.list("Recent"), std::vector<std::string>{"old"});
        settings.setList("Recent", {"b", "a", "c"});
        EXPECT_EQ(settings.list("Recent"), (std::vector<std::string>{"b", "a", "c"}));
        settings.waitForWrites();
    }
    EXPECT_EQ(readBytes(file), "[General]\naccessibleMarkup=true\n\n[Recent]\n1=b\n2=a\n3=c\n\n[Window]\nsize=12\n");
    {
        UserSettings settings(file);
        EXPECT_EQ(settings.list("Recent"), (std::vector<std::string>{"b", "a", "c"}));
        EXPECT_TRUE(settings.list("Window").empty());
        settings.setList("Recent", {});
        settings.waitForWrites();
    }
    EXPECT_EQ(readBytes(file), "[General]\naccessibleMarkup=true\n\n[Window]\nsize=12\n");
}

TEST(UserSettings, BoolsReadAsQSettingsReadsThem)
{
    Folder folder;
    const std::string file = folder.path() + "/Velliton.conf";
    const struct {
        const char *text;
        bool on;
    } cases[] = {{"true", true}, {"TRUE", true}, {"1", true}, {"yes", true},
                 {"false", false}, {"False", false}, {"0", false}, {"", false}};
    for (const auto &c : cases) {
        // Keys before any section are [General]'s; the last of two counts.
        writeBytes(file, std::string("accessibleMarkup=0\n; a comment\n[General]\n  accessibleMarkup = ") + c.text +
                             " \n[Other]\naccessibleMarkup=false\n");
        EXPECT_EQ(UserSettings(file).flag("accessibleMarkup", !c.on), c.on) << c.text;
        const QSettings qt(QString::fromStdString(file), QSettings::IniFormat);
        EXPECT_EQ(qt.value("accessibleMarkup").toBool(), c.on) << c.text;
    }
}

// Every entry is found by its key at once: a list of 150 000 written in the
// reverse order reads back whole and in its order (the settings used to look
// each key up from the start, some 12 s for this file).
TEST(UserSettings, ReadsAHugeListWholeAndInOrder)
{
    Folder folder;
    const std::string file = folder.path() + "/Velliton.conf";
    constexpr std::size_t kCount = 150000;
    std::string text = "[RecentFiles]\n";
    for (std::size_t n = kCount; n > 0; --n)
        text += std::to_string(n) + "=/p/" + std::to_string(n) + '\n';
    text += "[General]\naccessibleMarkup=true\n";
    writeBytes(file, text);
    // More than the program reads, so that the list's reading is what is tried.
    const UserSettings settings(file, 4 * UserSettings::kMaxFileBytes);
    ASSERT_GT(text.size(), UserSettings::kMaxFileBytes);
    EXPECT_FALSE(settings.tooLarge());
    const std::vector<std::string> values = settings.list("RecentFiles");
    ASSERT_EQ(values.size(), kCount);
    for (std::size_t n = 0; n < kCount; ++n)
        ASSERT_EQ(values[n], "/p/" + std::to_string(n + 1)) << n;
    EXPECT_EQ(settings.fileNames("RecentFiles", 2), (std::vector<std::string>{"/p/1", "/p/2"}));
    EXPECT_TRUE(settings.flag("accessibleMarkup", false));
}

// A file larger than the most that is read is taken for none: the values
// start as defaults, and it is never written, whatever changes; a file of
// just that size is read.
TEST(UserSettings, AFileOverTheMostReadIsNeitherReadNorWritten)
{
    const std::string start = "[General]\naccessibleMarkup=true\n;";
    const struct {
        const char *name;
        std::uintmax_t size;  // bytes, sparse beyond the start
        bool read;
    } cases[] = {
        {"the most read", UserSettings::kMaxFileBytes, true},
        {"a byte more", UserSettings::kMaxFileBytes + 1, false},
        {"3 GiB", std::uintmax_t(3) << 30, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const std::string file = folder.path() + "/Velliton.conf";
        writeBytes(file, start);
        // The rest reads as NUL bytes, within the comment line.
        ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(c.size)), 0);
        struct stat before;
        ASSERT_EQ(::stat(file.c_str(), &before), 0);

        std::vector<std::string> reasons;
        {
            UserSettings settings(file);
            settings.setWriteFailed([&reasons](const std::string &reason) { reasons.push_back(reason); });
            EXPECT_EQ(settings.tooLarge(), !c.read);
            EXPECT_EQ(settings.flag("accessibleMarkup", false), c.read);
            if (c.read)
                continue;
            settings.setFlag("accessibleMarkup", false);
            settings.setFileNames("RecentFiles", {"/a.html"});
            settings.waitForWrites();
            // Held in memory for the run all the same.
            EXPECT_FALSE(settings.flag("accessibleMarkup", true));
            EXPECT_EQ(settings.fileNames("RecentFiles", 8), std::vector<std::string>{"/a.html"});
        }
        struct stat after;
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                                std::filesystem::directory_iterator()),
                  1);
        // Telling it is the window's, once; no write was tried to fail.
        EXPECT_TRUE(reasons.empty());
    }
}

// File names are stored percent-encoded as Qt encodes them, so that every
// byte reads back; a name no file can have is passed over on reading and
// does not count among the first ones asked for.
TEST(UserSettings, FileNamesReadBackByteForByteAndNoneThatCannotBe)
{
    const std::string longest = "/" + std::string(PATH_MAX - 2, 'a');  // PATH_MAX with its NUL
    const struct {
        std::string stored;  // as the file spells it
        std::optional<std::string> name;
    } rows[] = {
        {"/home/u/two%0Alines.html", "/home/u/two\nlines.html"},
        {"/%20lead%09tab%25.html", "/ lead\ttab%.html"},
        {"/lower%c3%bc%zz%4", "/lower\xC3\xBC%zz%4"},
        {"", std::nullopt},
        {"/nul%00.html", std::nullopt},
        {longest, longest},
        {longest + "a", std::nullopt},
        {longest + std::string(PATH_MAX, 'a'), std::nullopt},
        {"/last.html", "/last.html"},
        {"/over.html", std::nullopt},  // past the five asked for
    };
    const std::vector<std::string> kNames = {"/two\nlines.html", "/a b/&,=;[x]~-_%.html",
                                             "/Gr\xC3\xBC\xC3\x9F" "e\x01\x7f\xff"};
    Folder folder;
    const std::string file = folder.path() + "/Velliton.conf";
    std::string text = "[RecentFiles]\n";
    std::vector<std::string> expected;
    for (std::size_t n = 0; n < std::size(rows); ++n) {
        text += std::to_string(n + 1) + '=' + rows[n].stored + '\n';
        if (rows[n].name)
            expected.push_back(*rows[n].name);
    }
    writeBytes(file, text);
    {
        UserSettings settings(file);
        EXPECT_EQ(settings.fileNames("RecentFiles", 5), expected);
        EXPECT_TRUE(settings.fileNames("Missing", 5).empty());

        settings.setFileNames("RecentFiles", kNames);
        settings.waitForWrites();
    }
    // In the bytes Qt wrote them in before.
    std::string written = "[RecentFiles]\n";
    for (std::size_t n = 0; n < kNames.size(); ++n)
        written += std::to_string(n + 1) + '=' +
                   QByteArray::fromStdString(kNames[n]).toPercentEncoding("/").toStdString() + '\n';
    EXPECT_EQ(readBytes(file), written);
    EXPECT_EQ(UserSettings(file).fileNames("RecentFiles", 8), kNames);
}

// Whatever stands where the file should be, or whoever the user is: the
// window's thread never blocks, the value holds for the run, and a change
// that could not be stored says why.
TEST(UserSettings, NeverBlocksAndTellsWhyAChangeWasNotStored)
{
    const struct {
        const char *name;
        bool asNobody;
        std::function<void(const std::string &folder)> make;  // of folder/Velliton/Velliton.conf
        std::string reason;                                   // empty: stored
    } cases[] = {
        {"a named pipe", false,
         [](const std::string &folder) { ::mkfifo((folder + "/Velliton/Velliton.conf").c_str(), 0600); },
         "It is a named pipe (FIFO), not a regular file."},
        {"a folder", false,
         [](const std::string &folder) { ::mkdir((folder + "/Velliton/Velliton.conf").c_str(), 0700); },
         "It is a folder, not a file."},
        {"a device", false,
         [](const std::string &folder) { ::symlink("/dev/zero", (folder + "/Velliton/Velliton.conf").c_str()); },
         "It is a device, not a regular file."},
        {"a stale lock file", false,
         [](const std::string &folder) {
             writeBytes(folder + "/Velliton/Velliton.conf.lock", "4242\nVelliton\nanother-host\n");
         },
         ""},
        {"a read-only folder", true,
         [](const std::string &folder) {
             ::chown((folder + "/Velliton").c_str(), kNobody, kNobody);
             ::chmod((folder + "/Velliton").c_str(), 0555);
         },
         "Permission denied"},
        {"an unreadable file", true,
         [](const std::string &folder) {
             const std::string file = folder + "/Velliton/Velliton.conf";
             writeBytes(file, "[General]\naccessibleMarkup=true\n");
             ::chown(file.c_str(), kNobody, kNobody);
             ::chmod(file.c_str(), 0);
             ::chown((folder + "/Velliton").c_str(), kNobody, kNobody);
             ::chmod((folder + "/Velliton").c_str(), 0555);
         },
         "Permission denied"},
        {"a file where the folder goes", false,
         [](const std::string &folder) {
             ::rmdir((folder + "/Velliton").c_str());
             writeBytes(folder + "/Velliton", "");
         },
         "Not a directory"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        ASSERT_EQ(::mkdir((folder.path() + "/Velliton").c_str(), 0755), 0);
        c.make(folder.path());
        const std::string file = folder.path() + "/Velliton/Velliton.conf";
        const std::optional<std::string> told = inChild(c.asNobody, [&file] {
            std::string reasons;
            UserSettings settings(file);
            settings.setWriteFailed([&reasons](const std::string &reason) { reasons += reason + ";"; });
            settings.setFlag("accessibleMarkup", true);
            settings.waitForWrites();
            return std::string(settings.flag("accessibleMarkup", false) ? "on;" : "off;") + reasons;
        });
        ASSERT_TRUE(told) << "blocked or could not run";
        EXPECT_EQ(*told, c.reason.empty() ? "on;" : "on;" + c.reason + ";");
    }
}

}  // namespace
}  // namespace velliton
