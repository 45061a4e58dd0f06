// Linked into the start-up benchmark's builds only, never into the program.
// From the moment the application object exists it watches for the first
// paint of a top-level window; once that paint and its flush are over it
// writes one line, "painted <width> <height> <resident KiB>", to standard
// output and ends the event loop. The start-up code itself is untouched.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmRSS:"))
            return std::stol(line.substr(6));
    }
    return -1;
}

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow())
            return false;
        qApp->removeEventFilter(this);
        // A zero timer runs once the repaint that this paint event belongs
        // to, children and flush to the display included, has returned.
        const QSize size = widget->size();
        QTimer::singleShot(0, qApp, [size] {
            std::printf("painted %d %d %ld\n", size.width(), size.height(), residentKiB());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        return false;
    }
};

void installFirstPaintProbe()
{
    qApp->installEventFilter(new FirstPaintProbe(qApp));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstPaintProbe)
