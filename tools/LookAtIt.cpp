// A look at it: starts the main window as the program does and writes
// screen shots of it into the folder given as the first argument: each page
// of the editor in front, and each with the bad font size message open. It
// also writes page.html, the page that "Save HTML..." would write for the
// start-up styles and a few titles, wrapped in a whole document, for a look
// in the browser, and a shot of the content window with a panel written in
// it (tools/look.sh does all of it under Xvfb).

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cstdio>

#include "app/Startup.h"
#include "platform/MainWindow.h"
#include "content/ContentReader.h"
#include "tests/browser/PageDocument.h"
#include "ui/ContentEdit.h"
#include "ui/ContentWindow.h"
#include "ui/fMain.h"
#include "ui/frmTabEditor.h"

namespace velliton {
namespace {

// Lets pending layouts and paints reach the screen before a shot.
void settle()
{
    QCoreApplication::processEvents();
    QTest::qWait(150);
}

bool shoot(const QRect &area, const QString &fileName)
{
    const bool saved = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                           .save(fileName);
    std::printf("%s %s (screen area %d,%d %dx%d)\n", saved ? "wrote" : "could not write", qPrintable(fileName),
                area.x(), area.y(), area.width(), area.height());
    return saved;
}

// Types a size text that is no whole number into the panel, which opens the
// message box; shoots the window with the box open, closes the box and puts
// the start-up size text back.
bool shootBadSize(TMain &window, TTabEditor *panel, const QString &fileName)
{
    bool saved = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget *box = QApplication::activeModalWidget();
        if (!box || !box->isVisible())
            return;
        watch.stop();
        settle();
        std::printf("message box at %d,%d %dx%d\n", box->frameGeometry().x(), box->frameGeometry().y(),
                    box->frameGeometry().width(), box->frameGeometry().height());
        saved = shoot(window.frameGeometry().united(box->frameGeometry()), fileName);
        box->close();
    });
    watch.start(20);
    panel->cbxFontSize->setFocus();
    panel->cbxFontSize->setEditText(QStringLiteral("1.5"));
    settle();
    panel->cbxFontSize->setEditText(QStringLiteral("12"));
    settle();
    return saved;
}

}  // namespace
}  // namespace velliton

int main(int argc, char **argv)
{
    using namespace velliton;
    const auto app = CreateApplication(argc, argv);
    InitApplication();
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));

    TMain Main;
    SetMainWindow(&Main);
    Main.show();
    if (!QTest::qWaitForWindowExposed(&Main))
        return 1;
    settle();

    bool ok = true;
    TTabEditor *const panels[] = {Main.TabEditor_Selected, Main.TabEditor_NonSelected};
    for (int page = 0; page < Main.PageControl1->count(); ++page) {
        Main.PageControl1->setCurrentIndex(page);
        settle();
        const QString name = Main.PageControl1->widget(page)->objectName();
        ok = shoot(Main.frameGeometry(), out.filePath(QStringLiteral("main-%1.png").arg(name))) && ok;
        ok = shootBadSize(Main, panels[page], out.filePath(QStringLiteral("main-%1-bad-size.png").arg(name))) && ok;
    }

    Main.Memo1->setPlainText(QStringLiteral("Home\nNews\n<b>x</b>\nGrüße"));
    ok = test::WritePageDocument(out.filePath(QStringLiteral("page.html")).toStdString(),
                                 Main.TabEditor_NonSelected->tabStyle(), Main.TabEditor_Selected->tabStyle(),
                                 TitleList(Main.Memo1->toPlainText().toStdString()))
         && ok;

    Main.showContentWindow();
    ContentWindow *content = Main.contentWindow();
    content->selectTab(1);
    ReadContent("<h2>Opening hours</h2>\r\n<p>We are open <strong>every day</strong> but "
                "<a href=\"#holidays\">holidays</a>.</p>\r\n<ul>\r\n<li>Monday to Friday: 9 to 18</li>\r\n"
                "<li>Saturday and Sunday: 10 to 16</li>\r\n</ul>",
                *content->edtRich->document());
    if (!QTest::qWaitForWindowExposed(content))
        return 1;
    settle();
    ok = shoot(content->frameGeometry(), out.filePath(QStringLiteral("content.png"))) && ok;
    return ok ? 0 : 1;
}
