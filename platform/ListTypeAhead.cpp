// Typing to select in a drop-down list, open or closed.

#include "platform/ListTypeAhead.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>

#include <chrono>

namespace velliton {
namespace {

std::int64_t steadyMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

ListTypeAhead::ListTypeAhead(QComboBox *box)
    : QObject(box), m_box(box), m_clock(steadyMilliseconds)
{
    box->installEventFilter(this);
    box->view()->installEventFilter(this);
}

void ListTypeAhead::setClockForTesting(Clock clock) { m_clock = std::move(clock); }

int ListTypeAhead::search(const QString &typed)
{
    const std::int64_t now = m_clock();
    if (m_typed.isEmpty() || now - m_lastKey >= kPause)
        m_typed.clear();
    m_typed += typed;
    m_lastKey = now;
    for (int row = 0; row < m_box->count(); ++row) {
        if (m_box->itemText(row).startsWith(m_typed, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}

bool ListTypeAhead::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    const QString text = key.text();
    if (text.isEmpty() || !text.front().isPrint()
        || (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // A space opens the closed list, as Qt has it, unless it continues a name
    // being typed ("Money Green").
    const bool continuing = !m_typed.isEmpty() && m_clock() - m_lastKey < kPause;
    if (text == QLatin1String(" ") && !continuing && watched == m_box)
        return false;

    const int row = search(text);
    if (row < 0)
        return true;
    if (watched == m_box->view()) {
        m_box->view()->setCurrentIndex(m_box->model()->index(row, m_box->modelColumn(), m_box->rootModelIndex()));
    } else if (row != m_box->currentIndex()) {
        // The same notifications as an arrow key that moves the selection.
        m_box->setCurrentIndex(row);
        emit m_box->activated(row);
        emit m_box->textActivated(m_box->itemText(row));
    }
    return true;
}

}  // namespace velliton
