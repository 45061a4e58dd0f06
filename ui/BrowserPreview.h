#pragma once

// The page written for the desktop's browser to show.

#include <cstddef>
#include <string>

#include "files/PrivateFolder.h"

namespace velliton {

// Each preview is a file of its own in a private folder under
// XDG_RUNTIME_DIR, or the temporary folder where that is not set or its
// addresses would be longer than the opener takes; the runtime folder is
// emptied at logout, and with it the newest preview, which is left for a
// browser that has not read it yet.
class BrowserPreview {
public:
    BrowserPreview();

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
    // Where a new folder of previews goes, chosen when one is made.
    PrivateFolder::Place place() const;

    PrivateFolder m_folder;
};

}  // namespace velliton
