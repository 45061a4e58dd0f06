#pragma once

// A file descriptor owned by one scope: closed when the scope ends, or
// earlier on request with the close's own error checked.

#include <unistd.h>

#include <cerrno>

namespace velliton {

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }

    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }

    // Returns 0 or the error. Linux releases the descriptor even when close
    // fails, so it is never closed twice.
    int close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

}  // namespace velliton
