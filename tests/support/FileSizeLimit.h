#pragma once

#include <sys/resource.h>

#include <csignal>

namespace velliton::testing {

// Limits the size of files this process writes for as long as it lives, so
// a write past the limit fails with "File too large" instead of raising
// SIGXFSZ; the old limit and signal handling come back when it ends, also
// when a check in between fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_oldHandler(std::signal(SIGXFSZ, SIG_IGN))
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        struct rlimit small = m_saved;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    struct rlimit m_saved {};
    void (*m_oldHandler)(int);
};

}  // namespace velliton::testing
