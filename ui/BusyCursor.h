#pragma once

// The busy cursor over the whole program while a large document is read or
// saved; a small one is done before the user would see it.

#include <cstddef>

#include <QApplication>
#include <QCursor>

namespace velliton {

class BusyCursor {
public:
    // Documents of more bytes than this show the busy cursor.
    static constexpr std::size_t kFromBytes = std::size_t{4} << 20;

    explicit BusyCursor(std::size_t documentBytes) : m_shown(documentBytes > kFromBytes)
    {
        if (m_shown)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
    ~BusyCursor()
    {
        if (m_shown)
            QApplication::restoreOverrideCursor();
    }

private:
    bool m_shown;
};

}  // namespace velliton
