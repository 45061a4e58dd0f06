// Reading titles and the page to change: which kinds of file are read, how
// much of them, and how long a silent FIFO is waited for.
#include "app/InputReaders.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include "app/BadInput.h"
#include "app/WaitFor.h"
#include "files/Descriptor.h"
#include "files/FileBytes.h"
#include "page/TitleList.h"

namespace velliton::cli {
namespace {

// What is read of a titles file or standard input at most (as much as the
// page reader takes of a document), and how long a FIFO may keep silent
// before it counts as one that no one writes to.
constexpr std::size_t kInputLimit = kMaxDocumentBytes;
constexpr int kFifoWaitSeconds = 5;

// All of fd, at most kInputLimit bytes, for the option named (as "--titles")
// and the source named in messages. Where firstWaitMs is not -1, nothing at
// all arriving within that time (no byte, no end) means no one writes to it.
std::string readInputBytes(const std::string &option, int fd, const std::string &source, int firstWaitMs)
{
    int waitMs = firstWaitMs;
    const WaitReady wait = [&waitMs](int ready, short events) {
        const int result = WaitFor(ready, events, waitMs);
        if (result > 0)
            waitMs = -1;  // someone writes to it: then wait for them as long as it takes
        return result;
    };
    std::string bytes;
    switch (const int error = ReadAll(fd, bytes, kInputLimit, wait)) {
    case 0:
        return bytes;
    case EFBIG:
        throw BadInput{option + ": " + source + " is larger than " + InputLimitText() + ", the most that is read"};
    case ETIMEDOUT:
        throw BadInput{option + ": cannot read " + source + ": nothing was written to it within " +
                       std::to_string(kFifoWaitSeconds) + " seconds"};
    default:
        throw BadInput{option + ": cannot read " + source + ": " + std::strerror(error)};
    }
}

}  // namespace

std::string InputLimitText() { return std::to_string(kInputLimit >> 20) + " MiB"; }

std::string ReadInputFile(const std::string &option, const std::string &name)
{
    if (name == "-")
        return readInputBytes(option, STDIN_FILENO, "standard input", -1);
    const std::string source = quoted(name);
    const auto cannotRead = [&option, &source](const char *reason) {
        return BadInput{option + ": cannot read " + source + ": " + reason};
    };
    struct stat status {};
    if (stat(name.c_str(), &status) != 0)
        throw cannotRead(std::strerror(errno));
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        throw cannotRead("a device, not a file");
    if (S_ISDIR(status.st_mode))
        throw cannotRead(std::strerror(EISDIR));
    // Non-blocking, so that opening a FIFO does not wait for a writer.
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        throw cannotRead(std::strerror(errno));
    const Descriptor closer(fd);
    if (fstat(fd, &status) != 0)
        throw cannotRead(std::strerror(errno));
    if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > kInputLimit)
        throw BadInput{option + ": " + source + " is larger than " + InputLimitText() + ", the most that is read"};
    // A pipe (as "<(command)" gives) has its writer from the start and ends
    // when it closes; a named FIFO may never get one.
    int firstWaitMs = -1;
    struct statfs fileSystem {};
    if (S_ISFIFO(status.st_mode) && fstatfs(fd, &fileSystem) == 0 && fileSystem.f_type != PIPEFS_MAGIC)
        firstWaitMs = kFifoWaitSeconds * 1000;
    return readInputBytes(option, fd, source, firstWaitMs);
}

std::vector<std::string> ReadTitles(const std::string &name)
{
    return TitleListFromFile(ReadInputFile("--titles", name));
}

std::optional<OpenedPage> ReadFromPage(const ParsedLine &line)
{
    const auto given = line.values.find("from");
    if (given == line.values.end())
        return std::nullopt;
    const std::vector<std::string> &names = given->second;
    if (names.size() > 1)
        throw BadInput{"--from given more than once (" + quoted(names.at(0)) + ", " + quoted(names.at(1)) + ")"};
    const std::string &name = names.front();
    if (name.empty())
        throw BadInput{"--from: empty file name"};
    if (name != "-") {
        OpenResult opened = OpenPageFile(name);
        if (!opened.opened)
            throw BadInput{"--from: no page read from " + quoted(name) + ": " + opened.error};
        return std::move(opened.opened);
    }
    if (line.isSet("titles") && line.last("titles", "") == "-")
        throw BadInput{"--from - and --titles - cannot both read standard input"};
    std::string document = readInputBytes("--from", STDIN_FILENO, "standard input", -1);
    PageReadResult read = ReadPageText(document);
    if (!read.page)
        throw BadInput{"--from: no page read from standard input: " + read.error};
    return OpenedPage{{}, std::move(document), std::move(*read.page)};
}

}  // namespace velliton::cli
