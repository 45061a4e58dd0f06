// The user's settings file: read once, kept in memory, written on a thread of its own.

#include "platform/UserSettings.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/FileBytes.h"
#include "files/FileWriter.h"
#include "platform/HexDigits.h"

namespace velliton {
namespace {

// The section that keys read before any header land in, and the only one that value, flag and
// setValue use; sectionNamed always puts it at the front of the file.
constexpr char kGeneral[] = "General";
constexpr char kFolder[] = "Velliton";
constexpr char kFile[] = "Velliton.conf";

// Strips spaces, tabs and CR from both ends. Because read splits lines on LF alone, dropping CR
// here lets a file with CRLF line ends read the same. A line of blanks gives an empty view.
std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Uses HOME when it is set and not empty, else the password database entry for this user. It
// returns an empty string when neither is available, so defaultFileName then gives
// "/.config/Velliton/Velliton.conf".
std::string homeFolder()
{
    if (const char *home = std::getenv("HOME"); home && *home)
        return home;
    const passwd *user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

// Makes folder and the folders above it that are missing, private to the
// user as the desktop's folder rules ask (mode 0700). 0 or the reason.
int makeFolders(const std::string &folder)
{
    struct stat info;
    if (folder.empty() || ::stat(folder.c_str(), &info) == 0)
        return 0;
    // A stat that fails for another reason, such as no permission or a file in the way, is
    // returned as is, and nothing is made.
    if (errno != ENOENT)
        return errno;
    // Recursion makes the parents first and stops at the root: for "/a", slash is 0, so nothing
    // above "/a" is tried.
    const std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0)
        if (const int error = makeFolders(folder.substr(0, slash)))
            return error;
    // EEXIST counts as success, since a folder made by someone else between the stat and the mkdir
    // is just as good.
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

// Percent-encoding as QByteArray::toPercentEncoding("/") does it: letters,
// digits, "-._~" and "/" as they are, every other byte as %XX.
std::string percentEncoded(std::string_view bytes)
{
    // Upper-case hex, as Qt writes it. percentDecoded accepts either case.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            text += c;
        } else {
            text += '%';
            text += kHex[byte >> 4];
            text += kHex[byte & 15];
        }
    }
    return text;
}

// The bytes of %XX in either case; a "%" not followed by two hex digits
// stands for itself.
std::string percentDecoded(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // i + 2 must still be inside the text. For example, "a%2Fb" decodes to "a/b", while a
        // trailing "%4" or "%zz" is copied byte for byte.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexDigitValue(text[i + 1]);
            const int low = HexDigitValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                bytes += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        bytes += text[i];
    }
    return bytes;
}

// Whether the system can take bytes as a file name at all.
bool canNameAFile(const std::string &name)
{
    // PATH_MAX counts the closing NUL, so a name must be strictly shorter than it. A NUL inside
    // the name would cut it short for the system.
    return !name.empty() && name.size() < PATH_MAX && name.find('\0') == std::string::npos;
}

}  // namespace

std::string UserSettings::defaultFileName()
{
    const char *config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME is used. An empty or relative value falls back to
    // ~/.config.
    const std::string base = config && config[0] == '/' ? std::string(config) : homeFolder() + "/.config";
    return base + '/' + kFolder + '/' + kFile;
}

// m_fileName is set before the body runs, so read sees the name. The writer thread is not started
// here; it starts on the first change.
UserSettings::UserSettings(std::string fileName, std::size_t maxBytes) : m_fileName(std::move(fileName))
{
    read(maxBytes);
}

// The flag is set under the lock so writeLoop cannot miss it between its check and its wait.
// writeLoop writes any pending text before it sees m_stopping, so the last change still reaches
// the file before the join returns.
UserSettings::~UserSettings()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_writer.joinable())
        m_writer.join();
}

void UserSettings::read(std::size_t maxBytes)
{
    // Only a regular file; a named pipe in its place is not waited on. A file
    // that cannot be read leaves the start values.
    const RegularFileRead file = ReadRegularFile(m_fileName, maxBytes);
    // A larger file is left alone: read in part and written over, it would
    // lose the rest.
    m_tooLarge = file.status == RegularFileRead::Status::TooLarge;
    // The views below point into file.bytes, which lives until the end of read.
    const std::string &text = file.bytes;

    Section *section = nullptr;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        // When no LF follows, the last line runs to the end, so a file without a final line break
        // loses nothing.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = &sectionNamed(std::string(line.substr(1, line.size() - 2)));
            continue;
        }
        const std::size_t equals = line.find('=');
        // Lines without "=", like the comment lines skipped above, are not stored, so they are
        // gone once the file is next written.
        if (equals == std::string_view::npos)
            continue;
        // Keys before any section header belong to [General], as QSettings reads them.
        if (!section)
            section = &sectionNamed(kGeneral);
        // Splits at the first "=", so a value may itself hold "=". A repeated key keeps its first
        // place and takes the later value.
        section->put(trimmed(line.substr(0, equals)), std::string(trimmed(line.substr(equals + 1))));
    }
}

const UserSettings::Entry *UserSettings::Section::find(const std::string &key) const
{
    const auto found = positions.find(key);
    return found == positions.end() ? nullptr : &entries[found->second];
}

void UserSettings::Section::put(std::string_view key, std::string value)
{
    // The new entry's index is entries.size() before the push. If the key already exists,
    // try_emplace leaves its old index, and only the value is replaced.
    const auto [found, added] = positions.try_emplace(std::string(key), entries.size());
    if (added)
        entries.push_back({std::string(key), std::move(value)});
    else
        entries[found->second].value = std::move(value);
}

void UserSettings::Section::clear()
{
    // Both are cleared together so no position can point past the end of entries.
    entries.clear();
    positions.clear();
}

UserSettings::Section &UserSettings::sectionNamed(const std::string &name)
{
    if (const auto found = m_sectionIndex.find(name); found != m_sectionIndex.end())
        return *found->second;
    // QSettings writes [General] first.
    Section &section = name == kGeneral ? m_sections.emplace_front() : m_sections.emplace_back();
    section.name = name;
    m_sectionIndex.emplace(name, &section);
    return section;
}

const UserSettings::Section *UserSettings::findSection(const std::string &name) const
{
    const auto found = m_sectionIndex.find(name);
    return found == m_sectionIndex.end() ? nullptr : found->second;
}

std::optional<std::string> UserSettings::value(std::string_view key) const
{
    if (const Section *general = findSection(kGeneral))
        if (const Entry *entry = general->find(std::string(key)))
            return entry->value;
    return std::nullopt;
}

bool UserSettings::flag(std::string_view key, bool fallback) const
{
    const std::optional<std::string> text = value(key);
    if (!text)
        return fallback;
    // strcasecmp matches "false", "False", "FALSE" and so on.
    return !(text->empty() || *text == "0" || ::strcasecmp(text->c_str(), "false") == 0);
}

void UserSettings::setValue(std::string_view key, std::string text) { setValues({{key, std::move(text)}}); }

void UserSettings::setValues(std::initializer_list<std::pair<std::string_view, std::string>> values)
{
    Section &general = sectionNamed(kGeneral);
    // All values go in first and only one scheduleWrite follows, so the file never holds half of
    // the set.
    for (const auto &[key, text] : values)
        general.put(key, text);
    scheduleWrite();
}

std::vector<std::string> UserSettings::list(std::string_view section) const
{
    std::vector<std::string> values;
    if (const Section *kept = findSection(std::string(section)))
        for (std::size_t n = 1; const Entry *entry = kept->find(std::to_string(n)); ++n)
            values.push_back(entry->value);
    return values;
}

void UserSettings::setList(std::string_view section, const std::vector<std::string> &values)
{
    Section &kept = sectionNamed(std::string(section));
    // Old keys are dropped first, so a shorter list leaves no stale higher numbers behind. An
    // empty section is skipped by fileText.
    kept.clear();
    for (std::size_t n = 0; n < values.size(); ++n)
        kept.put(std::to_string(n + 1), values[n]);
    scheduleWrite();
}

std::vector<std::string> UserSettings::fileNames(std::string_view section, std::size_t most) const
{
    std::vector<std::string> names;
    if (const Section *kept = findSection(std::string(section))) {
        for (std::size_t n = 1; names.size() < most; ++n) {
            const Entry *entry = kept->find(std::to_string(n));
            if (!entry)
                break;
            // A name that fails canNameAFile is passed over, but counting goes on, so later names
            // still count toward most.
            if (std::string name = percentDecoded(entry->value); canNameAFile(name))
                names.push_back(std::move(name));
        }
    }
    return names;
}

void UserSettings::setFileNames(std::string_view section, const std::vector<std::string> &fileNames)
{
    std::vector<std::string> texts;
    texts.reserve(fileNames.size());
    for (const std::string &name : fileNames)
        texts.push_back(percentEncoded(name));
    setList(section, texts);
}

void UserSettings::scheduleWrite()
{
    // A file that was too large is never written, and no failure is reported for it.
    if (m_tooLarge)
        return;
    std::unique_lock lock(m_mutex);
    // The whole text is taken now, on the caller's thread, replacing any text the thread has not
    // taken yet. Changes in quick succession therefore end in one write of the latest state.
    m_pending = fileText();
    ++m_requested;
    if (!m_writer.joinable()) {
        try {
            m_writer = std::thread(&UserSettings::writeLoop, this);
        } catch (const std::system_error &error) {
            // No thread to be had: not written, and said so.
            m_pending.reset();
            --m_requested;
            const WriteFailed onFailure = m_onFailure;
            lock.unlock();
            if (onFailure)
                onFailure(std::strerror(error.code().value()));
            return;
        }
    }
    lock.unlock();
    m_wake.notify_all();
}

void UserSettings::setFlag(std::string_view key, bool on) { setValue(key, on ? "true" : "false"); }

void UserSettings::setWriteFailed(WriteFailed onFailure)
{
    const std::lock_guard lock(m_mutex);
    m_onFailure = std::move(onFailure);
}

void UserSettings::waitForWrites()
{
    std::unique_lock lock(m_mutex);
    m_wake.wait(lock, [this] { return m_finished == m_requested; });
}

std::string UserSettings::fileText() const
{
    std::string text;
    for (const Section &section : m_sections) {
        if (section.entries.empty())
            continue;
        if (!text.empty())
            text += '\n';
        text += '[' + section.name + "]\n";
        for (const Entry &entry : section.entries)
            text += entry.key + '=' + entry.value + '\n';
    }
    return text;
}

void UserSettings::writeLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        // m_pending is checked before m_stopping, so a pending text is written even while the
        // object is being destroyed.
        m_wake.wait(lock, [this] { return m_pending || m_stopping; });
        if (!m_pending)
            return;
        const std::string text = std::move(*m_pending);
        m_pending.reset();
        // Changes that came while the last write ran are all in this text.
        const unsigned long covered = m_requested;
        // The lock is released during the write so setValue on the window's thread never waits on
        // the file system.
        lock.unlock();
        const std::string error = write(text);
        lock.lock();
        if (!error.empty() && m_onFailure) {
            const WriteFailed onFailure = m_onFailure;
            lock.unlock();
            onFailure(error);
            lock.lock();
        }
        // m_finished is set only after the failure callback has run, so waitForWrites returns
        // after the failure has been reported.
        m_finished = covered;
        m_wake.notify_all();
    }
}

std::string UserSettings::write(const std::string &text) const
{
    const std::size_t slash = m_fileName.find_last_of('/');
    if (slash != std::string::npos)
        if (const int error = makeFolders(m_fileName.substr(0, slash)))
            return std::strerror(error);
    const FileWriteResult result = WriteFileKeepingOld(m_fileName, text);
    return result.written ? std::string() : result.error;
}

}  // namespace velliton
