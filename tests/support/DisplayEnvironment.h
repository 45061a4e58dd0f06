#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace velliton::test {

// This process's environment for a child that must find no display, or only
// the given one: every variable that names a display or a platform is gone.
inline QProcessEnvironment environmentWithDisplay(const QString &display)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY"})
        env.remove(QString::fromLatin1(name));
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    return env;
}

}  // namespace velliton::test
