#pragma once

#include <memory>
#include <string>

class QTemporaryDir;

namespace velliton {

// Pages written for the desktop's browser to show: each in a new file (mode
// 0600) in a private folder (mode 0700) under XDG_RUNTIME_DIR, or the
// temporary folder where that is not set. The folder and every file in it
// are removed with this object.
class BrowserPreview {
public:
    BrowserPreview();
    ~BrowserPreview();
    BrowserPreview(const BrowserPreview &) = delete;
    BrowserPreview &operator=(const BrowserPreview &) = delete;

    struct Written {
        std::string fileName;  // the file's full name; empty when it failed
        std::string error;     // the system's reason, when it failed
    };
    // Writes a <meta charset="utf-8"> line, so a browser reads non-ASCII
    // titles right, then the page's bytes.
    Written writePage(const std::string &page);

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

}  // namespace velliton
