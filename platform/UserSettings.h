#pragma once

// The user's settings file: read once, kept in memory, written on a thread of its own.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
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
// Sections and keys the program does not know are kept as they were. A file
// larger than the most that is read is neither read nor written.
class UserSettings {
public:
    // The most of the file that is read. The program's own file holds a few
    // hundred bytes; a larger one is not taken in, so that a file grown
    // without bound (or a sparse one of gigabytes) cannot hold up or end
    // the window.
    static constexpr std::size_t kMaxFileBytes = std::size_t(1) << 20;

    // $XDG_CONFIG_HOME/Velliton/Velliton.conf, or ~/.config/Velliton/Velliton.conf
    // where that is not set to an absolute folder.
    static std::string defaultFileName();

    // maxBytes is a seam for tests and benchmarks: the program always reads
    // at most kMaxFileBytes.
    explicit UserSettings(std::string fileName = defaultFileName(), std::size_t maxBytes = kMaxFileBytes);
    // Waits until the last change has been written, or has failed.
    ~UserSettings();
    UserSettings(const UserSettings &) = delete;
    UserSettings &operator=(const UserSettings &) = delete;

    const std::string &fileName() const { return m_fileName; }

    // True when the file was larger than the most that is read: it was not
    // read, the values start as the program's defaults, and nothing is
    // written to the file while this object lives; changes hold in memory.
    bool tooLarge() const { return m_tooLarge; }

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

    // A list of file names (bytes), kept as setList keeps values with each
    // name percent-encoded, as QByteArray::toPercentEncoding("/") writes it,
    // so that every byte a name may hold (a line break, a leading blank)
    // reads back. fileNames gives the first `most` names that can name a
    // file, in their order; one that cannot (empty, holding a NUL, or longer
    // than the system takes: PATH_MAX bytes with its closing NUL) is passed
    // over.
    std::vector<std::string> fileNames(std::string_view section, std::size_t most) const;
    void setFileNames(std::string_view section, const std::vector<std::string> &fileNames);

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
    // Entries in the file's order, each also found by its key at once, so
    // that reading and listing stay linear in the file, however many keys.
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        std::unordered_map<std::string, std::size_t> positions;

        const Entry *find(const std::string &key) const;
        void put(std::string_view key, std::string value);
        void clear();
    };

    void read(std::size_t maxBytes);
    Section &sectionNamed(const std::string &name);
    const Section *findSection(const std::string &name) const;
    std::string fileText() const;
    // Has the file written again with the values as they are now.
    void scheduleWrite();
    void writeLoop();
    std::string write(const std::string &text) const;

    const std::string m_fileName;
    bool m_tooLarge = false;
    // In the file's order; a deque keeps each section in place while others
    // are added at either end, so the index may point at them.
    std::deque<Section> m_sections;
    std::unordered_map<std::string, Section *> m_sectionIndex;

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
