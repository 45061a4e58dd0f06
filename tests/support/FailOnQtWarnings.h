#pragma once

#include <QString>
#include <QTest>
#include <QtGlobal>

namespace velliton::testing {

// Makes every Qt warning or critical message fail the test function that is
// running, so a new warning is caught where it starts; the message still goes
// to Qt Test's log. The offscreen platform's notes on window features it lacks
// ("This plugin does not support raise()") are let through: a desktop's
// platform has those features, and they say nothing about the program.
// A warning a test expects cannot be declared with QTest::ignoreMessage()
// while this is installed. Call once, from initTestCase().
inline void FailOnQtWarnings()
{
    static QtMessageHandler previous = nullptr;
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (previous)
            previous(type, context, message);
        if (type != QtWarningMsg && type != QtCriticalMsg)
            return;
        if (message.startsWith(QLatin1String("This plugin does not support ")) || !QTest::currentTestFunction())
            return;
        const QByteArray text = "Qt wrote a " + QByteArray(type == QtWarningMsg ? "warning" : "critical message")
                                + ": " + message.toLocal8Bit();
        QTest::qFail(text.constData(), context.file ? context.file : __FILE__, context.file ? context.line : __LINE__);
    });
}

}  // namespace velliton::testing
