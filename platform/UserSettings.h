#pragma once

#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace velliton {

// The user's settings: Velliton/Velliton.conf in the desktop's configuration
// folder, in the ini form QSettings reads and writes ("[General]", then one
// "key=value" line each). The values live in memory. The file is read once,
// when the object is made, and only if it is a regular file: a named pipe or
// a device in its place is never opened in a way that blocks. Each change is
// written on a thread of its own with the careful writer, so a slow or hung
// file system never holds up the window; no lock file is used or waited for.
// Sections and keys the program does not know are kept as they were.
class UserSettings {
public:
    // $XDG_CONFIG_HOME/Velliton/Velliton.conf, or ~/.config/Velliton/Velliton.conf
    // where that is not set to an absolute folder.
    static std::string defaultFileName();

    explicit UserSettings(std::string fileName = defaultFileName());
    // Waits until the last change has been written, or has failed.
    ~UserSettings();
    UserSettings(const UserSettings &) = delete;
    UserSettings &operator=(const UserSettings &) = delete;

    const std::string &fileName() const { return m_fileName; }

    // A value of the [General] section as the file spells it.
    std::optional<std::string> value(std::string_view key) const;
    // A value read as QSettings reads a bool: false for "", "0" and "false"
    // (in any case), true for anything else.
    bool flag(std::string_view key, bool fallback) const;

    // Keeps the value and has the whole file written again, off this thread.
    void setValue(std::string_view key, std::string text);
    // The same for several values at once, in the order given: one write.
    void setValues(std::initializer_list<std::pair<std::string_view, std::string>> values);
    void setFlag(std::string_view key, bool on);

    // A list of values kept in a section of its own under the keys "1", "2",
    // ...: the values in their order, as the file spells them.
    std::vector<std::string> list(std::string_view section) const;
    // Replaces the section's values and has the file written, as setValue does;
    // an empty list leaves the section out of the file.
    void setList(std::string_view section, const std::vector<std::string> &values);

    // Called for each change that could not be written, with the system's
    // reason, on the writing thread (or the caller's, where no thread could
    // be started); the values in memory stay.
    using WriteFailed = std::function<void(const std::string &reason)>;
    void setWriteFailed(WriteFailed onFailure);

    // Test seam: waits until every change made so far is written or failed.
    void waitForWrites();

private:
    struct Entry {
        std::string key;
        std::string value;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
    };

    void read();
    Section &sectionNamed(const std::string &name);
    static void put(Section &section, std::string_view key, std::string value);
    std::string fileText() const;
    // Has the file written again with the values as they are now.
    void scheduleWrite();
    void writeLoop();
    std::string write(const std::string &text) const;

    const std::string m_fileName;
    std::vector<Section> m_sections;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<std::string> m_pending;  // the latest file text not yet taken by the thread
    unsigned long m_requested = 0;
    unsigned long m_finished = 0;
    bool m_stopping = false;
    WriteFailed m_onFailure;
    std::thread m_writer;
};

}  // namespace velliton
