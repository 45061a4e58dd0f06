// A private folder, held open, for files another program reads.

#include "files/PrivateFolder.h"

#include <cerrno>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/FileBytes.h"

namespace velliton {
namespace {

constexpr std::size_t kRandomLetters = 6;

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

PrivateFolder::Made failed(int error) { return {{}, error}; }

}  // namespace

PrivateFolder::PrivateFolder(Names names, std::size_t kept, std::function<Place()> place)
    : m_names(std::move(names)), m_kept(kept), m_place(std::move(place))
{
}

PrivateFolder::~PrivateFolder()
{
    // The newest file may not have been read yet: a browser that already
    // runs is handed its name and reads it later, after the opener ended.
    while (m_files.size() > 1) {
        remove(m_files.front());
        m_files.pop_front();
    }
    if (m_files.empty() && folderNameLeadsHere())
        ::rmdir(m_folderName.c_str());
}

std::string PrivateFolder::longestFileName(const std::string &folder) const
{
    return folder + '/' + m_names.folderPattern + '/' + m_names.filePrefix + std::string(kRandomLetters, 'X') +
           m_names.fileSuffix;
}

int PrivateFolder::holdFolder()
{
    if (folderNameLeadsHere())
        return 0;
    // Its name leads elsewhere now, where the reader would look.
    if (m_folder)
        dropFolder();
    const Place place = m_place();
    if (place.error)
        return place.error;
    std::string name = place.folder + '/' + m_names.folderPattern;
    // mkdtemp makes the folder with mode 0700.
    if (!::mkdtemp(name.data()))
        return errno;
    m_folder.emplace(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!m_folder->isOpen()) {
        const int error = errno;
        m_folder.reset();
        return error;
    }
    struct stat held;
    if (::fstat(m_folder->get(), &held) != 0 || held.st_uid != ::geteuid() || (held.st_mode & 077) != 0) {
        m_folder.reset();
        return EPERM;
    }
    m_folderName = name;
    m_folderDevice = held.st_dev;
    m_folderInode = held.st_ino;
    return 0;
}

bool PrivateFolder::folderNameLeadsHere() const
{
    struct stat named;
    return m_folder && ::lstat(m_folderName.c_str(), &named) == 0 && named.st_dev == m_folderDevice &&
           named.st_ino == m_folderInode;
}

void PrivateFolder::dropFolder()
{
    for (const File &file : m_files)
        remove(file);
    m_files.clear();
    m_folder.reset();
}

void PrivateFolder::remove(const File &file) const
{
    struct stat now;
    if (::fstatat(m_folder->get(), file.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == file.device &&
        now.st_ino == file.inode)
        ::unlinkat(m_folder->get(), file.name.c_str(), 0);
}

PrivateFolder::Made PrivateFolder::makeFile(std::initializer_list<std::string_view> parts)
{
    if (const int error = holdFolder())
        return failed(error);

    File made;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        made.name = m_names.filePrefix + randomLetters() + m_names.fileSuffix;
        fd = ::openat(m_folder->get(), made.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      0600);
        if (fd < 0 && errno != EEXIST)
            return failed(errno);
    }
    if (fd < 0)
        return failed(EEXIST);
    Descriptor file(fd);
    struct stat info {};
    int error = ::fstat(file.get(), &info) != 0 ? errno : 0;
    made.device = info.st_dev;
    made.inode = info.st_ino;
    for (const std::string_view part : parts) {
        if (!error)
            error = WriteAll(file.get(), part);
    }
    // Some file systems report a full disk only when the file is closed.
    const int closed = file.close();
    if (!error && closed != EINTR)
        error = closed;
    if (error) {
        ::unlinkat(m_folder->get(), made.name.c_str(), 0);
        return failed(error);
    }

    m_files.push_back(made);
    while (m_files.size() > m_kept) {
        remove(m_files.front());
        m_files.pop_front();
    }
    return {m_folderName + '/' + made.name, 0};
}

}  // namespace velliton
