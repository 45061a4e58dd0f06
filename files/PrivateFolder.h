#pragma once

// A private folder held open, in which files for another program to read
// are made, written and removed; only the newest few are kept.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "files/Descriptor.h"

namespace velliton {

// Each file is new (mode 0600) in a folder of this object's own (mode 0700).
// The folder is held open and every file is made, written and removed
// relative to it, so a name that comes to point elsewhere (a folder swapped
// for a link) is never followed: the next file goes to a new folder instead.
// The newest files are kept; when this object ends, the newest stays for a
// reader that has not read it yet, left to the clean-up of the folder it is
// in, and the older ones are removed.
class PrivateFolder {
public:
    struct Names {
        std::string folderPattern;  // for mkdtemp(): ends in "XXXXXX"
        std::string filePrefix;     // a file's name is these around random letters
        std::string fileSuffix;
    };
    // Where a new folder is made: an existing folder, or the errno value
    // saying why there is none. Asked each time a folder is made.
    struct Place {
        std::string folder;
        int error = 0;
    };
    PrivateFolder(Names names, std::size_t kept, std::function<Place()> place);
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    struct Made {
        std::string fileName;  // the file's full name; empty when it failed
        int error = 0;         // the errno value, when it failed
    };
    // Makes a new file with the parts' bytes, in order; a file that cannot
    // be written whole is removed.
    Made makeFile(std::initializer_list<std::string_view> parts);

    // The longest full name a file in a folder made in folder can have.
    std::string longestFileName(const std::string &folder) const;

private:
    // A file this object made, known by its place on disk as well as its
    // name, so that a file put there in its stead is left alone.
    struct File {
        std::string name;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };
    // Makes the folder unless the one held is still where its name says;
    // 0 or the errno value.
    int holdFolder();
    // Whether the folder's name still leads to the folder held, not followed
    // if it has become a link.
    bool folderNameLeadsHere() const;
    // Removes this object's files from the folder held and lets it go.
    void dropFolder();
    void remove(const File &file) const;

    const Names m_names;
    const std::size_t m_kept;
    const std::function<Place()> m_place;
    std::optional<Descriptor> m_folder;
    std::string m_folderName;
    std::uint64_t m_folderDevice = 0;
    std::uint64_t m_folderInode = 0;
    std::deque<File> m_files;  // oldest first
};

}  // namespace velliton
