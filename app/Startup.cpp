#include "app/Startup.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <QApplication>
#include <QIcon>
#include <QString>

#include "platform/Application.h"

namespace velliton {
namespace {

// Messages Qt reports while the application object is being created. Held
// back so that a missing display comes out as our one line instead of Qt's
// several, and handed on unchanged once creation has succeeded.
struct HeldMessage {
    QtMsgType type;
    QString text;
    QByteArray category;
};
std::vector<HeldMessage> g_heldMessages;

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        // The only fatal error of creation is a platform plugin that cannot
        // connect to any display.
        const QByteArray line = QCoreApplication::translate(
                                    "Startup", "velliton: cannot open a display; start it from a graphical "
                                               "desktop session (is DISPLAY set?)")
                                    .toLocal8Bit();
        std::fprintf(stderr, "%s\n", line.constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    g_heldMessages.push_back({type, text, QByteArray(context.category ? context.category : "")});
}

}  // namespace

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
    QGuiApplication::setDesktopFileName(QStringLiteral("velliton"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/velliton/velliton.png")));
    InstallPaletteSysColors();
}

}  // namespace velliton
