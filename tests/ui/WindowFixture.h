#pragma once

#include <memory>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

#include "platform/MainWindow.h"
#include "tests/support/ModalWatch.h"
#include "tests/support/WindowFontList.h"
#include "ui/fMain.h"

namespace velliton::testing {

// The main window as the window tests start it: with kFontsWithTheWindowsFont,
// the owner of message boxes, shown. Then activate it.
inline std::unique_ptr<TMain> shownMainWindow()
{
    auto main = std::make_unique<TMain>(kFontsWithTheWindowsFont, nullptr);
    SetMainWindow(main.get());
    main->show();
    return main;
}

// Makes window the active one and waits until it is: the offscreen platform
// has no window manager to give the activation back after a dialog.
[[nodiscard]] inline bool activate(QWidget *window)
{
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// The caption as the desktop shows it: Qt's "[*]" replaced by the modified
// mark, or by nothing while there are no changes.
inline QString shownCaption(const QWidget *window) { return window->windowHandle()->title(); }

// Types fileName into a file dialog (opening or saving), picks filter where
// one is given, and accepts it. The name is selected as well as typed: a
// dialog offering the name saved last selects that again once it has read
// the folder, over a name only typed before then.
inline ModalWatch::Handler chooseFile(const QString &fileName, const QString &filter = {})
{
    return [fileName, filter](QWidget *widget) {
        auto *chooser = qobject_cast<QFileDialog *>(widget);
        QVERIFY(chooser);
        if (!filter.isEmpty())
            chooser->selectNameFilter(filter);
        chooser->selectFile(fileName);
        chooser->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(fileName);
        ModalWatch::acceptLater(chooser);
    };
}

}  // namespace velliton::testing
