#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace velliton {

// Pages written for the desktop's browser to show: each in a new file (mode
// 0600) in a private folder (mode 0700) under XDG_RUNTIME_DIR, or the
// temporary folder where that is not set or its addresses would be longer
// than the opener takes. The folder is held open and every file is made,
// written and removed relative to it, so a name that comes to point elsewhere
// (a folder swapped for a link) is never followed. The last three previews
// are kept; when this object ends, the newest stays for a browser that has not
// read it yet, left to the clean-up of the folder it is in (the runtime folder
// is emptied at logout), and the older ones are removed.
class BrowserPreview {
public:
    BrowserPreview();
    ~BrowserPreview();
    BrowserPreview(const BrowserPreview &) = delete;
    BrowserPreview &operator=(const BrowserPreview &) = delete;

    struct Written {
        std::string address;  // the file's file:// address, for the browser; empty when it failed
        std::string error;    // the system's reason, when it failed
    };
    // Writes a <meta charset="utf-8"> line, so a browser reads non-ASCII
    // titles right, then the page's bytes.
    Written writePage(const std::string &page);

    // How many previews are kept.
    static constexpr std::size_t kKept = 3;

private:
    // A file this object wrote, known by its place on disk as well as its
    // name, so that a file put there in its stead is left alone.
    struct File {
        std::string name;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
    };
    // Makes the folder unless the one held is still where its name says;
    // 0 or the system's reason.
    int holdFolder();
    // Whether the folder's name still leads to the folder held, not followed
    // if it has become a link.
    bool folderNameLeadsHere() const;
    // Removes this object's files from the folder held and lets it go.
    void dropFolder();
    void remove(const File &file) const;

    int m_folder = -1;
    std::string m_folderName;
    std::uint64_t m_folderDevice = 0;
    std::uint64_t m_folderInode = 0;
    std::deque<File> m_files;  // oldest first
};

}  // namespace velliton
