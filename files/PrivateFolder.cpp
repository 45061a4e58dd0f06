#include "ui/BrowserPreview.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "files/FileBytes.h"
#include "platform/ShellExecute.h"

namespace velliton {
namespace {

constexpr char kCharsetLine[] = "<meta charset=\"utf-8\">\r\n";
constexpr char kFolderPattern[] = "velliton-XXXXXX";
constexpr char kFilePrefix[] = "tabs-";
constexpr char kFileSuffix[] = ".html";
constexpr std::size_t kRandomLetters = 6;

std::string addressOf(const std::string &fileName)
{
    return QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(fileName))).toEncoded().toStdString();
}

// Whether the address of a preview in a folder made in base is one the
// opener takes.
bool addressFits(const std::string &base)
{
    const std::string longest = base + '/' + kFolderPattern + '/' + kFilePrefix +
                                std::string(kRandomLetters, 'X') + kFileSuffix;
    return addressOf(longest).size() <= kShellMaxText;
}

// XDG_RUNTIME_DIR is private to the user and emptied at logout; it only
// counts when it names an existing folder by an absolute path.
std::string baseFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QFileInfo info(runtime);
    if (!runtime.isEmpty() && info.isAbsolute() && info.isDir()) {
        const std::string base = QFile::encodeName(runtime).toStdString();
        if (addressFits(base))
            return base;
    }
    return QFile::encodeName(QDir::tempPath()).toStdString();
}

// The folder is private, so the names need only differ; O_EXCL keeps
// whatever is there already.
std::string randomLetters()
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    std::string letters;
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        letters += kLetters[pick(generator)];
    return letters;
}

BrowserPreview::Written failed(int error) { return {{}, std::strerror(error)}; }

}  // namespace

BrowserPreview::BrowserPreview() = default;

BrowserPreview::~BrowserPreview()
{
    // The newest preview may not have been read yet: a browser that already
    // runs gets the address and reads the file later, after the opener ended.
    while (m_files.size() > 1) {
        remove(m_files.front());
        m_files.pop_front();
    }
    if (m_files.empty() && folderNameLeadsHere())
        ::rmdir(m_folderName.c_str());
    if (m_folder >= 0)
        ::close(m_folder);
}

int BrowserPreview::holdFolder()
{
    if (folderNameLeadsHere())
        return 0;
    // Its name leads elsewhere now, where the browser would look.
    if (m_folder >= 0)
        dropFolder();
    const std::string base = baseFolder();
    if (!addressFits(base))
        return ENAMETOOLONG;
    std::string name = base + '/' + kFolderPattern;
    // mkdtemp makes the folder with mode 0700.
    if (!::mkdtemp(name.data()))
        return errno;
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat held;
    if (::fstat(fd, &held) != 0 || held.st_uid != ::geteuid() || (held.st_mode & 077) != 0) {
        ::close(fd);
        return EPERM;
    }
    m_folder = fd;
    m_folderName = name;
    m_folderDevice = held.st_dev;
    m_folderInode = held.st_ino;
    return 0;
}

bool BrowserPreview::folderNameLeadsHere() const
{
    struct stat named;
    return m_folder >= 0 && ::lstat(m_folderName.c_str(), &named) == 0 && named.st_dev == m_folderDevice &&
           named.st_ino == m_folderInode;
}

void BrowserPreview::dropFolder()
{
    for (const File &file : m_files)
        remove(file);
    m_files.clear();
    ::close(m_folder);
    m_folder = -1;
}

void BrowserPreview::remove(const File &file) const
{
    struct stat now;
    if (::fstatat(m_folder, file.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == file.device &&
        now.st_ino == file.inode)
        ::unlinkat(m_folder, file.name.c_str(), 0);
}

BrowserPreview::Written BrowserPreview::writePage(const std::string &page)
{
    if (const int error = holdFolder())
        return failed(error);

    File made;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        made.name = kFilePrefix + randomLetters() + kFileSuffix;
        fd = ::openat(m_folder, made.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST)
            return failed(errno);
    }
    if (fd < 0)
        return failed(EEXIST);
    struct stat info {};
    int error = ::fstat(fd, &info) != 0 ? errno : 0;
    made.device = info.st_dev;
    made.inode = info.st_ino;
    if (!error)
        error = WriteAll(fd, kCharsetLine);
    if (!error)
        error = WriteAll(fd, page);
    // Some file systems report a full disk only when the file is closed.
    if (::close(fd) != 0 && !error && errno != EINTR)
        error = errno;
    if (error) {
        ::unlinkat(m_folder, made.name.c_str(), 0);
        return failed(error);
    }

    m_files.push_back(made);
    while (m_files.size() > kKept) {
        remove(m_files.front());
        m_files.pop_front();
    }
    const std::string fileName = m_folderName + '/' + made.name;
    return {addressOf(fileName), {}};
}

}  // namespace velliton
