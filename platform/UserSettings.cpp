#include "platform/UserSettings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/FileBytes.h"
#include "files/FileWriter.h"

namespace velliton {
namespace {

constexpr char kGeneral[] = "General";
constexpr char kFolder[] = "Velliton";
constexpr char kFile[] = "Velliton.conf";

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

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
    if (errno != ENOENT)
        return errno;
    const std::size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0)
        if (const int error = makeFolders(folder.substr(0, slash)))
            return error;
    return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

}  // namespace

std::string UserSettings::defaultFileName()
{
    const char *config = std::getenv("XDG_CONFIG_HOME");
    const std::string base = config && config[0] == '/' ? std::string(config) : homeFolder() + "/.config";
    return base + '/' + kFolder + '/' + kFile;
}

UserSettings::UserSettings(std::string fileName) : m_fileName(std::move(fileName)) { read(); }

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

void UserSettings::read()
{
    // Only a regular file; a named pipe in its place is not waited on. A file
    // that cannot be read leaves the start values.
    const RegularFileRead file = ReadRegularFile(m_fileName);
    const std::string &text = file.bytes;

    Section *section = nullptr;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            section = &sectionNamed(std::string(line.substr(1, line.size() - 2)));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        // Keys before any section header belong to [General], as QSettings reads them.
        if (!section)
            section = &sectionNamed(kGeneral);
        put(*section, trimmed(line.substr(0, equals)), std::string(trimmed(line.substr(equals + 1))));
    }
}

UserSettings::Section &UserSettings::sectionNamed(const std::string &name)
{
    for (Section &section : m_sections)
        if (section.name == name)
            return section;
    // QSettings writes [General] first.
    if (name == kGeneral)
        return *m_sections.insert(m_sections.begin(), Section{name, {}});
    return m_sections.emplace_back(Section{name, {}});
}

void UserSettings::put(Section &section, std::string_view key, std::string value)
{
    for (Entry &entry : section.entries) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return;
        }
    }
    section.entries.push_back({std::string(key), std::move(value)});
}

std::optional<std::string> UserSettings::value(std::string_view key) const
{
    for (const Section &section : m_sections) {
        if (section.name != kGeneral)
            continue;
        for (const Entry &entry : section.entries) {
            if (entry.key == key)
                return entry.value;
        }
    }
    return std::nullopt;
}

bool UserSettings::flag(std::string_view key, bool fallback) const
{
    const std::optional<std::string> text = value(key);
    if (!text)
        return fallback;
    return !(text->empty() || *text == "0" || ::strcasecmp(text->c_str(), "false") == 0);
}

void UserSettings::setValue(std::string_view key, std::string text) { setValues({{key, std::move(text)}}); }

void UserSettings::setValues(std::initializer_list<std::pair<std::string_view, std::string>> values)
{
    Section &general = sectionNamed(kGeneral);
    for (const auto &[key, text] : values)
        put(general, key, text);
    scheduleWrite();
}

std::vector<std::string> UserSettings::list(std::string_view section) const
{
    std::vector<std::string> values;
    for (const Section &candidate : m_sections) {
        if (candidate.name != section)
            continue;
        for (std::size_t n = 1;; ++n) {
            const std::string key = std::to_string(n);
            const auto entry = std::find_if(candidate.entries.begin(), candidate.entries.end(),
                                            [&key](const Entry &e) { return e.key == key; });
            if (entry == candidate.entries.end())
                break;
            values.push_back(entry->value);
        }
    }
    return values;
}

void UserSettings::setList(std::string_view section, const std::vector<std::string> &values)
{
    Section &kept = sectionNamed(std::string(section));
    kept.entries.clear();
    for (std::size_t n = 0; n < values.size(); ++n)
        kept.entries.push_back({std::to_string(n + 1), values[n]});
    scheduleWrite();
}

void UserSettings::scheduleWrite()
{
    std::unique_lock lock(m_mutex);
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
        m_wake.wait(lock, [this] { return m_pending || m_stopping; });
        if (!m_pending)
            return;
        const std::string text = std::move(*m_pending);
        m_pending.reset();
        // Changes that came while the last write ran are all in this text.
        const unsigned long covered = m_requested;
        lock.unlock();
        const std::string error = write(text);
        lock.lock();
        if (!error.empty() && m_onFailure) {
            const WriteFailed onFailure = m_onFailure;
            lock.unlock();
            onFailure(error);
            lock.lock();
        }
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
