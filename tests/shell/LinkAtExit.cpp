#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "platform/MainWindow.h"
#include "shell/ClewIO.h"

// Opens a link through the desktop and closes its window at once, as a user
// who clicks the link and then closes the program. Run by TestClewIO.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    velliton::SetMainWindow(&window);
    window.show();
    QTimer::singleShot(0, &window, [&window] {
        velliton::OpenLinkOrWarn("https://velliton.example/", "Web-site not found:(");
        window.close();
    });
    return app.exec();
}
