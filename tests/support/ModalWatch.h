#pragma once

#include <deque>
#include <functional>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace velliton::testing {

// Answers the modal widgets that open while it lives, one handler each, in
// the order given. A handler must not block: it fills the widget and posts
// what closes it. A modal widget with no handler left is recorded as
// unexpected and rejected, so a stray box fails the test instead of hanging
// it. Polls from a zero-interval timer, i.e. on every turn of whichever
// event loop runs.
class ModalWatch {
public:
    using Handler = std::function<void(QWidget *)>;

    ModalWatch()
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }

    void expect(Handler handler) { m_handlers.push_back(std::move(handler)); }

    // A message box: its text is recorded in messages(), then it is answered.
    void expectMessageBox(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        expect([this, answer](QWidget *widget) {
            auto *box = qobject_cast<QMessageBox *>(widget);
            if (!box) {
                m_unexpected << QStringLiteral("not a message box: %1").arg(widget->metaObject()->className());
                rejectLater(widget);
                return;
            }
            m_boxes << Box{box->windowTitle(), box->text(), box->icon(), box->buttons().size()};
            QAbstractButton *button = box->button(answer);
            if (button)
                QTimer::singleShot(0, button, &QAbstractButton::click);
            else
                rejectLater(box);
        });
    }

    struct Box {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        qsizetype buttonCount;

        friend bool operator==(const Box &, const Box &) = default;
        // Shown by QCOMPARE when two boxes differ.
        friend char *toString(const Box &box)
        {
            return QTest::toString(QStringLiteral("\"%1\" \"%2\" icon %3, %4 button(s)")
                                       .arg(box.title, box.text)
                                       .arg(int(box.icon))
                                       .arg(box.buttonCount));
        }
    };
    // The plain box and the error box, each with one button.
    static Box plainBox(const QString &text) { return {QStringLiteral("Velliton"), text, QMessageBox::NoIcon, 1}; }
    static Box errorBox(const QString &text) { return {QStringLiteral("Error"), text, QMessageBox::Critical, 1}; }
    const QList<Box> &boxes() const { return m_boxes; }
    int handled() const { return m_handled; }
    bool allHandled() const { return m_handlers.empty(); }
    // Descriptions of modal widgets that nobody expected.
    const QStringList &unexpected() const { return m_unexpected; }

    // Through QDialog, whose accept() is public; the dialog's own override runs.
    static void acceptLater(QDialog *dialog)
    {
        QTimer::singleShot(0, dialog, [dialog] { dialog->accept(); });
    }

    static void rejectLater(QWidget *widget)
    {
        if (auto *dialog = qobject_cast<QDialog *>(widget))
            QTimer::singleShot(0, dialog, &QDialog::reject);
        else
            QTimer::singleShot(0, widget, &QWidget::close);
    }

private:
    void poll()
    {
        QWidget *widget = QApplication::activeModalWidget();
        if (!widget)
            return;
        // A widget stays seen while it lives, so a dialog that is active again
        // after a box it opened has closed is not answered twice.
        for (const QPointer<QWidget> &seen : m_seen)
            if (seen == widget)
                return;
        m_seen.push_back(widget);
        if (m_handlers.empty()) {
            QString text;
            if (auto *box = qobject_cast<QMessageBox *>(widget))
                text = box->text();
            m_unexpected << QStringLiteral("%1 \"%2\" %3")
                                .arg(widget->metaObject()->className(), widget->windowTitle(), text);
            rejectLater(widget);
            return;
        }
        Handler handler = std::move(m_handlers.front());
        m_handlers.pop_front();
        ++m_handled;
        handler(widget);
    }

    QTimer m_timer;
    std::deque<Handler> m_handlers;
    QList<QPointer<QWidget>> m_seen;
    QList<Box> m_boxes;
    QStringList m_unexpected;
    int m_handled = 0;
};

}  // namespace velliton::testing
