#include <QtTest>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QTemporaryDir>

#include "app/Startup.h"
#include "platform/Application.h"
#include "platform/SysColors.h"

namespace velliton {

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initSetsTitleVersionIconAndColourScheme()
    {
        InitApplication();
        QCOMPARE(ApplicationTitle(), std::string("Velliton"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.1.200"));
        const QIcon icon = QApplication::windowIcon();
        QCOMPARE(icon.availableSizes(), QList<QSize>({QSize(32, 32)}));
        const QPalette palette = QApplication::palette();
        const auto value = [](const QColor &c) { return TColor(c.red() | c.green() << 8 | c.blue() << 16); };
        QCOMPARE(GetSysColor(15), value(palette.color(QPalette::Button)));
        QCOMPARE(GetSysColor(8), value(palette.color(QPalette::WindowText)));
        QCOMPARE(GetSysColor(13), value(palette.color(QPalette::Highlight)));
        QCOMPARE(GetSysColor(2), ClassicSysColors()[2]);
    }

    void withoutADisplayItSaysSoInOneLine_data()
    {
        QTest::addColumn<QString>("display");
        QTest::newRow("no DISPLAY") << QString();
        QTest::newRow("unreachable DISPLAY") << QStringLiteral(":4711");
    }
    void withoutADisplayItSaysSoInOneLine()
    {
        QFETCH(QString, display);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"})
            env.remove(QString::fromLatin1(name));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(VELLITON_EXECUTABLE), {});
        QVERIFY(program.waitForFinished());
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(program.readAllStandardError(),
                 QByteArray("velliton: cannot open a display; start it from a graphical desktop session "
                            "(is DISPLAY set?)\n"));
        QCOMPARE(program.readAllStandardOutput(), QByteArray());
    }

    void installPutsProgramDesktopEntryAndIcon()
    {
        QTemporaryDir prefix;
        QProcess install;
        install.start(QStringLiteral(CMAKE_COMMAND),
                      {"--install", QStringLiteral(BUILD_DIR), "--prefix", prefix.path()});
        QVERIFY(install.waitForFinished(120000));
        QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
        const QDir root(prefix.path());
        QVERIFY(QFileInfo(root.filePath("bin/velliton")).isExecutable());
        QFile icon(root.filePath("share/icons/hicolor/32x32/apps/velliton.png"));
        QVERIFY(icon.open(QIODevice::ReadOnly));
        QCOMPARE(QImage::fromData(icon.readAll()).size(), QSize(32, 32));
        QFile entry(root.filePath("share/applications/velliton.desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = entry.readAll().split('\n');
        QVERIFY(lines.contains("[Desktop Entry]"));
        QVERIFY(lines.contains("Type=Application"));
        QVERIFY(lines.contains("Exec=velliton"));
        QVERIFY(lines.contains("Icon=velliton"));
    }
};

}  // namespace velliton

QTEST_MAIN(velliton::TestStartup)
#include "TestStartup.moc"
