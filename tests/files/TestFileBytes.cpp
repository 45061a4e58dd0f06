/*
 * Checks WriteAll, ReadAll and ReadRegularFile on pipes, FIFOs and files. The tests cover a 3 MiB
 * transfer between non-blocking pipe ends, a stop hook that cancels a write between slices, the
 * read limit, and a caller's wait hook that holds a FIFO read until its first writer.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

#include "files/FileBytes.h"

namespace velliton {
namespace {

// A pattern that shows a lost, doubled or reordered piece.
std::string numberedBytes(std::size_t size)
{
    std::string bytes;
    // The last number may run past size before the resize cuts it back, so 16 spare bytes avoid a
    // regrowth.
    bytes.reserve(size + 16);
    for (std::size_t i = 0; bytes.size() < size; ++i)
        bytes += std::to_string(i) + ',';
    bytes.resize(size);
    return bytes;
}

class TempFolder {
public:
    TempFolder()
    {
        char name[] = "/tmp/velliton-bytes-XXXXXX";
        // mkdtemp fills in the XXXXXX in name, which is then copied into m_path.
        m_path = ::mkdtemp(name) ? name : "";
    }
    ~TempFolder() { std::system(("rm -rf '" + m_path + "'").c_str()); }
    std::string path(const char *name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// A pipe holds 64 KiB: several megabytes through it, with both ends
// non-blocking, meet full and empty pipes many times over.
TEST(FileBytes, WholeBytesPassANonBlockingPipe)
{
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    // 3 << 20 is 3 MiB, 48 times the 64 KiB a pipe holds.
    const std::string sent = numberedBytes(3 << 20);
    int writeError = -1;
    // The writer must run beside the reader, or the full pipe would stall it; closing its end
    // afterwards gives the reader its end of file.
    std::thread writer([&] {
        writeError = WriteAll(fds[1], sent);
        ::close(fds[1]);
    });
    std::string received;
    const int readError = ReadAll(fds[0], received);
    writer.join();
    ::close(fds[0]);
    EXPECT_EQ(writeError, 0);
    EXPECT_EQ(readError, 0);
    // A plain comparison keeps gtest from printing megabytes on failure; the sizes are printed
    // instead.
    EXPECT_TRUE(received == sent) << received.size() << " bytes of " << sent.size();
}

TEST(FileBytes, AWriteStopsBetweenSlicesWhenAsked)
{
    TempFolder folder;
    const std::string name = folder.path("slices");
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    int asked = 0;
    // The first ask returns false and the second true, so exactly one slice is written, 1 MiB by
    // the size checked below.
    const WriteHooks stopAfterOne{.stop = [&asked] { return ++asked > 1; }};
    EXPECT_EQ(WriteAll(fd, numberedBytes(3 << 20), stopAfterOne), ECANCELED);
    ::close(fd);
    struct stat info;
    ASSERT_EQ(::stat(name.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 1 << 20);
}

TEST(FileBytes, AReadHoldsAtMostItsLimit)
{
    TempFolder folder;
    const std::string name = folder.path("limit");
    const std::string content = numberedBytes(200000);
    {
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_EQ(WriteAll(fd, content), 0);
        ::close(fd);
    }
    // 200000 reads the whole file, while 199999 stops with EFBIG; neither holds more than its
    // limit.
    for (const std::size_t limit : {content.size(), content.size() - 1}) {
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        std::string bytes;
        const int error = ReadAll(fd, bytes, limit);
        ::close(fd);
        EXPECT_EQ(error, limit == content.size() ? 0 : EFBIG) << limit;
        EXPECT_LE(bytes.size(), limit);
    }
    // A whole file is read under the same limit.
    EXPECT_EQ(ReadRegularFile(name, content.size()).status, RegularFileRead::Status::Read);
    EXPECT_EQ(ReadRegularFile(name, content.size() - 1).status, RegularFileRead::Status::TooLarge);
}

// Without a wait, a FIFO that nobody has opened for writing reads as ended;
// the caller's wait holds the read until the first writer, or gives up.
TEST(FileBytes, AReadWaitsForAFifosFirstWriter)
{
    TempFolder folder;
    const std::string name = folder.path("fifo");
    ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0);
    // A non-blocking open for reading succeeds with no writer yet, which a blocking open would
    // not.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Builds a wait hook that polls the given descriptor for the asked events, returning 0 when ms
    // pass first.
    const auto waitMs = [](int ms) {
        return [ms](int ready, short events) {
            pollfd entry{ready, events, 0};
            return ::poll(&entry, 1, ms);
        };
    };
    std::string bytes;
    EXPECT_EQ(ReadAll(fd, bytes, 1 << 20, waitMs(50)), ETIMEDOUT);

    std::thread writer([&name] {
        // This open blocks until a reader exists; fd is already open, so it goes on at once.
        const int out = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
        WriteAll(out, "Home\nNews\n");
        ::close(out);
    });
    EXPECT_EQ(ReadAll(fd, bytes, 1 << 20, waitMs(10000)), 0);
    writer.join();
    ::close(fd);
    EXPECT_EQ(bytes, "Home\nNews\n");
}

}  // namespace
}  // namespace velliton
