#pragma once

// Typing to select in a drop-down list, open or closed.

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QComboBox;

namespace velliton {

// Typing in a closed or open drop-down list: selects the first entry that
// begins with the characters typed so far, ignoring case; a pause of
// kPause or more between two keys starts a new search.
class ListTypeAhead : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::int64_t()>;  // milliseconds, never going back
    static constexpr std::int64_t kPause = 500;

    explicit ListTypeAhead(QComboBox *box);

    // Test seam: replaces the clock that measures the pause between keys.
    void setClockForTesting(Clock clock);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int search(const QString &typed);

    QComboBox *m_box;
    Clock m_clock;
    QString m_typed;
    std::int64_t m_lastKey = 0;
};

}  // namespace velliton
