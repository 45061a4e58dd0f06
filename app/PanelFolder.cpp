// The panels' folder: each tab's HTML read from its file, or written to it.
#include "app/PanelFolder.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/BadInput.h"
#include "app/InputReaders.h"
#include "files/FileWriter.h"
#include "files/TerminationSignals.h"
#include "page/AccessiblePage.h"

namespace velliton::cli {
namespace {

// The match with ends_with is byte for byte and so case-sensitive: "News.HTML" is not a panel
// file.
constexpr std::string_view kExtension = ".html";

// Whether bytes are UTF-8 throughout: no stray continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool isUtf8(std::string_view bytes)
{
    // The bytes are read as unsigned so that comparisons against 0x80 and above work.
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *const end = p + bytes.size();
    while (p < end) {
        const unsigned char c = *p++;
        if (c < 0x80)
            continue;
        int more = 0;
        // The second byte's range is narrowed for four lead bytes. E0 needs A0 to BF and F0 needs
        // 90 to BF, which refuses overlong forms. ED needs 80 to 9F, which refuses surrogates. F4
        // needs 80 to 8F, which refuses anything above U+10FFFF.
        unsigned char low = 0x80, high = 0xbf;  // the bounds of the second byte
        // C0 and C1 are left out because they could only start overlong forms. They, a stray 80 to
        // BF and F5 to FF all reach the final else.
        if (c >= 0xc2 && c <= 0xdf) {
            more = 1;
        } else if (c >= 0xe0 && c <= 0xef) {
            more = 2;
            low = c == 0xe0 ? 0xa0 : 0x80;
            high = c == 0xed ? 0x9f : 0xbf;
        } else if (c >= 0xf0 && c <= 0xf4) {
            more = 3;
            low = c == 0xf0 ? 0x90 : 0x80;
            high = c == 0xf4 ? 0x8f : 0xbf;
        } else {
            return false;
        }
        // Checks that all continuation bytes are there before reading any of them, so a sequence
        // cut off at the end fails.
        if (end - p < more || *p < low || *p > high)
            return false;
        // The bytes after the second must be plain continuation bytes, 80 to BF.
        for (int i = 1; i < more; ++i)
            if (p[i] < 0x80 || p[i] > 0xbf)
                return false;
        p += more;
    }
    return true;
}

// Whether the title has no ASCII letter or digit, so that its tab's id is
// the fallback one of its position ("tab", "tab-2"). Asked of the id function
// itself: a title after "x" adds to the slug "x" exactly the letters and
// digits it has of its own.
bool positionalId(const std::string &title) { return PanelIds({"x" + title}, {}).front() == "x"; }

}  // namespace

// The whole list of values is read, not just the last, so that a second occurrence can be seen.
std::optional<std::string> FolderOption(const ParsedLine &line, const std::string &name)
{
    const auto given = line.values.find(name);
    if (given == line.values.end())
        return std::nullopt;
    const std::vector<std::string> &folders = given->second;
    const std::string option = "--" + name;
    // A second --panels is refused even when it names the same folder. The message quotes the
    // first two values.
    if (folders.size() > 1)
        throw BadInput{option + " given more than once (" + quoted(folders.at(0)) + ", " + quoted(folders.at(1)) +
                       ")"};
    if (folders.front().empty())
        throw BadInput{option + ": empty folder name"};
    return folders.front();
}

std::string PanelFileName(const std::string &folder, const std::string &id)
{
    std::string name = folder;
    // folder must not be empty. FolderOption refuses an empty folder name before it gets here.
    if (name.back() != '/')
        name += '/';
    name += id;
    name += kExtension;
    return name;
}

PanelFiles ReadPanelFolder(const std::string &folder, const std::vector<std::string> &titles)
{
    const auto cannotRead = [&folder](int error) {
        return BadInput{"--panels: cannot read the folder " + quoted(folder) + ": " + std::strerror(error)};
    };
    DIR *const listing = opendir(folder.c_str());
    if (!listing)
        throw cannotRead(errno);
    std::vector<std::string> names;
    for (;;) {
        // errno is reset before each readdir, since readdir returns null both at the end and on
        // failure, and only errno tells the two apart.
        errno = 0;
        const dirent *const entry = readdir(listing);
        if (!entry)
            break;
        const std::string_view name = entry->d_name;
        // The size check leaves out a file named just ".html". The kept stem is the id, so
        // "news.html" gives "news".
        if (name.size() > kExtension.size() && name.front() != '.' && name.ends_with(kExtension))
            names.emplace_back(name.substr(0, name.size() - kExtension.size()));
    }
    // errno is saved before closedir, which could change it.
    const int listError = errno;
    closedir(listing);
    if (listError)
        throw cannotRead(listError);
    // erase below both checks that a file exists and marks it read. It returns 0 when there is no
    // such file or the file was already taken.
    std::unordered_set<std::string> unread(names.begin(), names.end());

    PanelFiles files;
    // The list is sized by the titles so that index i is tab i. A tab without a file stays empty,
    // and PutPanelFiles then leaves its content alone.
    files.html.resize(titles.size());
    // The empty prefix gives the ids without --id-prefix, which is how the files are named.
    const std::vector<std::string> ids = PanelIds(titles, {});
    std::string positional;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (unread.erase(ids[i]) == 0)
            continue;
        const std::string name = PanelFileName(folder, ids[i]);
        // ReadInputFile applies the same checks and size limit as --titles, and throws when it
        // cannot read the file.
        std::string html = ReadInputFile("--panels", name);
        if (!isUtf8(html))
            files.warnings.push_back("--panels: " + quoted(name) + " is not UTF-8; its bytes are taken as they are");
        // Tabs with positional ids are gathered so that they get one warning between them, not one
        // each.
        if (positionalId(titles[i]))
            positional += (positional.empty() ? "" : ", ") + quoted(name) + " for " + quoted(titles[i]);
        files.html[i] = std::move(html);
    }
    if (!positional.empty())
        files.warnings.push_back("--panels: these tabs' titles have no ASCII letter or digit, so their files follow "
                                 "the tabs' positions, not their titles: " + positional);
    // Sorting gives the warnings about unused files a fixed order, whatever order the folder
    // listing returned.
    std::sort(names.begin(), names.end());
    for (const std::string &name : names)
        if (unread.count(name))
            files.warnings.push_back("--panels: " + quoted(PanelFileName(folder, name)) +
                                     " is no tab's panel (no title gives the id " + quoted(name) +
                                     "); it is not read");
    return files;
}

void PutPanelFiles(PanelContents &contents, const PanelFiles &files)
{
    // contents only ever grows here. Entries beyond the files' count are kept.
    if (contents.size() < files.html.size())
        contents.resize(files.html.size());
    for (std::size_t i = 0; i < files.html.size(); ++i)
        if (files.html[i])
            contents[i] = PanelContent(*files.html[i]);
}

PanelExport PlanPanelExport(const std::string &folder, const std::vector<std::string> &titles,
                            const PanelContents &contents)
{
    PanelExport plan;
    const std::vector<std::string> ids = PanelIds(titles, {});
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string name = PanelFileName(folder, ids[i]);
        // A null pointer, where contents is shorter than the titles, is treated like the
        // placeholder.
        const std::optional<PanelContent> *content = i < contents.size() ? &contents[i] : nullptr;
        if (content && *content && !(*content)->scriptExpression) {
            plan.files.push_back({name, i});
            continue;
        }
        // lstat does not follow symbolic links, so a link left at the file's name, even a dangling
        // one, also gets the "kept" warning.
        struct stat status {};
        if (content && *content)
            plan.warnings.push_back("--export-panels: the tab " + quoted(titles[i]) +
                                    " holds a script expression, not HTML, so " + quoted(name) + " is not written");
        else if (lstat(name.c_str(), &status) == 0)
            plan.warnings.push_back("--export-panels: the tab " + quoted(titles[i]) + " holds the placeholder, not "
                                    "content; " + quoted(name) + " is kept as it is, not removed");
    }
    return plan;
}

void PreparePanelFolder(const std::string &folder)
{
    const auto cannotWrite = [&folder](int error) {
        return BadInput{"--export-panels: cannot write into the folder " + quoted(folder) + ": " +
                        std::strerror(error)};
    };
    // EEXIST is allowed here. The stat that follows then makes sure that what already exists is a
    // directory.
    if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        throw cannotWrite(errno);
    struct stat status {};
    if (stat(folder.c_str(), &status) != 0)
        throw cannotWrite(errno);
    // stat follows symbolic links, so a link to a directory passes this check.
    if (!S_ISDIR(status.st_mode))
        throw cannotWrite(ENOTDIR);
    // The effective ids, which the writer's files are made with.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        throw cannotWrite(errno);
}

std::string WritePanelFiles(const PanelExport &plan, const PanelContents &contents)
{
    for (const PanelExport::File &file : plan.files) {
        // The check runs before each file, so a signal stops the writing between files. The empty
        // string returned then reads the same as success.
        if (TerminationSignalPending())
            return {};
        // file.tab indexes contents as the plan was made, so contents must be the same one given
        // to PlanPanelExport. There, each planned tab holds content.
        const FileWriteResult result = WriteFileKeepingOld(file.name, contents[file.tab]->html);
        if (!result.written)
            return "cannot write " + quoted(file.name) + ": " + result.error;
    }
    return {};
}

}  // namespace velliton::cli
