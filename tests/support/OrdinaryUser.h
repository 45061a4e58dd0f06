#pragma once

#include <grp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <system_error>

namespace velliton::testing {

// Tests run as root (as CI does); to meet what a user without privileges
// meets, a forked child turns into this one: uid and gid 65534, "nobody".
constexpr uid_t kOrdinaryUid = 65534;
constexpr gid_t kOrdinaryGid = 65534;

// Drops the calling process's privileges for good: its uid and gid become the
// ordinary user's and its supplementary groups the given ones alone (root's
// own would still open files its groups may read). False if a step fails.
inline bool becomeOrdinaryUser(std::initializer_list<gid_t> groups = {})
{
    return ::setgroups(groups.size(), groups.begin()) == 0 &&
           ::setresgid(kOrdinaryGid, kOrdinaryGid, kOrdinaryGid) == 0 &&
           ::setresuid(kOrdinaryUid, kOrdinaryUid, kOrdinaryUid) == 0;
}

// A fresh folder with the given mode, removed with all it holds when this
// object goes. It is made under /tmp, which every user may enter: the
// checkout, the build and TMPDIR may all lie in a folder only root may enter
// (root's home is one).
class OrdinaryUserFolder {
public:
    explicit OrdinaryUserFolder(mode_t mode = 0755)
    {
        char name[] = "/tmp/velliton-test-XXXXXX";
        if (::mkdtemp(name) != nullptr) {
            m_path = name;
            if (::chmod(name, mode) != 0)
                remove();
        }
    }
    OrdinaryUserFolder(const OrdinaryUserFolder &) = delete;
    OrdinaryUserFolder &operator=(const OrdinaryUserFolder &) = delete;
    ~OrdinaryUserFolder() { remove(); }

    // Empty when the folder could not be made.
    const std::filesystem::path &path() const { return m_path; }

private:
    void remove()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
        m_path.clear();
    }

    std::filesystem::path m_path;
};

// A copy of a program in a folder of its own as above, so that the ordinary
// user can start it wherever the build is. Our programs link our libraries
// statically, so the copy needs nothing from the build folder.
class OrdinaryUserProgram {
public:
    explicit OrdinaryUserProgram(const std::filesystem::path &program)
    {
        if (m_folder.path().empty())
            return;
        const std::filesystem::path copy = m_folder.path() / program.filename();
        std::error_code error;
        if (std::filesystem::copy_file(program, copy, error) && ::chmod(copy.c_str(), 0755) == 0)
            m_path = copy;
    }

    // Empty when the copy could not be made.
    const std::filesystem::path &path() const { return m_path; }

private:
    OrdinaryUserFolder m_folder;
    std::filesystem::path m_path;
};

}  // namespace velliton::testing
