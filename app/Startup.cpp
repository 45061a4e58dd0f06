// Start-up: the process's signals and limits, the application object, and the window's run.

#include "app/Startup.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <signal.h>

#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include "files/FileWriter.h"
#include "files/TerminationSignals.h"
#include "platform/ApplicationTitle.h"
#include "platform/MainWindow.h"
#include "platform/PaletteSysColors.h"
#include "platform/WindowTranslations.h"
#include "ui/fMain.h"

namespace velliton {
namespace {

// Messages Qt reports while the application object is being created. Held
// back so that an unreachable display comes out as our one line instead of
// Qt's several, and handed on unchanged once creation has succeeded.
struct HeldMessage {
    QtMsgType type;
    QString text;
    QByteArray category;
};
std::vector<HeldMessage> g_heldMessages;

// The platform plugins' own words for a display server they cannot reach
// (the X11 one, and the Wayland one where it is installed).
bool saysDisplayUnreachable(const HeldMessage &held)
{
    return (held.category == "qt.qpa.xcb" && held.text.startsWith(QLatin1String("could not connect to display")))
           || (held.category.startsWith("qt.qpa.wayland") && held.text.contains(QLatin1String("wl_display")));
}

void writeLine(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    HeldMessage message{type, text, QByteArray(context.category ? context.category : "")};
    if (type != QtFatalMsg) {
        g_heldMessages.push_back(std::move(message));
        return;
    }
    if (std::any_of(g_heldMessages.begin(), g_heldMessages.end(), saysDisplayUnreachable)) {
        writeLine(QCoreApplication::translate("Startup", "velliton: cannot open a display; start it from a "
                                                         "graphical desktop session (is DISPLAY set?)"));
    } else {
        // Anything else (a platform plugin that is missing or will not load)
        // is best told in Qt's own words.
        g_heldMessages.push_back(std::move(message));
        for (const HeldMessage &held : g_heldMessages) {
            const QMessageLogContext heldContext(nullptr, 0, nullptr, held.category.constData());
            writeLine(qFormatLogMessage(held.type, heldContext, held.text));
        }
    }
    std::fflush(stderr);
    std::_Exit(1);
}

// The window waits a few seconds at most for another program writing the
// same file, then says so; the command line waits as long as it takes.
constexpr std::chrono::seconds kWindowLockWait{5};

// SIGINT, SIGTERM and SIGHUP end the window the ordinary way, through the end
// of the event loop, so that its clean-ups run. A save runs to its end in the
// window's thread before this can be handled.
void endOnTerminationSignals(QApplication &app)
{
    if (TerminationSignalFd() < 0)
        return;
    auto *notifier = new QSocketNotifier(TerminationSignalFd(), QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        if (const int signalNumber = TakeTerminationSignal())
            QCoreApplication::exit(128 + signalNumber);
    });
}

void dropSignal(int) {}

}  // namespace

void InitProcess()
{
    BlockTerminationSignals();
    // Caught and dropped rather than ignored: an ignored signal stays ignored
    // in every program this one starts, a caught one is back to its default.
    struct sigaction drop = {};
    drop.sa_handler = dropSignal;
    drop.sa_flags = SA_RESTART;
    sigemptyset(&drop.sa_mask);
    sigaction(SIGXFSZ, &drop, nullptr);
}

std::unique_ptr<QApplication> CreateApplication(int &argc, char **argv)
{
    const QtMessageHandler previous = qInstallMessageHandler(holdStartupMessage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage &held : std::exchange(g_heldMessages, {})) {
        const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
        qt_message_output(held.type, context, held.text);
    }
    return app;
}

void InitApplication()
{
    SetApplicationTitle("Velliton");
    QCoreApplication::setApplicationVersion(QStringLiteral(VELLITON_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VELLITON_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velliton/velliton.png")));
    InstallPaletteSysColors();
    LoadWindowTranslations();
}

int RunApplication(int &argc, char **argv)
{
    const auto app = CreateApplication(argc, argv);
    InitApplication();
    endOnTerminationSignals(*app);
    SetLockWait(kWindowLockWait);
    TMain Main;
    SetMainWindow(&Main);
    ShowMainWindow(Main, argc, argv);
    return app->exec();
}

void ShowMainWindow(TMain &main, int argc, char **argv)
{
    main.show();
    if (argc < 2)
        return;
    const std::string fileName = argv[1];
    QTimer::singleShot(0, &main, [&main, fileName] { main.openPage(fileName); });
}

}  // namespace velliton
