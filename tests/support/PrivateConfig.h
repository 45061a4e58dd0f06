#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace velliton::testing {

// Points the user's configuration folder (XDG_CONFIG_HOME) at an empty folder
// of this test process, removed at its exit, so that settings the window
// reads or writes are the test's own and never the user's. Call it from the
// test class's static initMain(), which runs before the application object
// exists: Qt fixes the settings' location on first use.
inline QString usePrivateConfigFolder()
{
    static const QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    return folder.path();
}

// The window's settings file under that folder.
inline QString settingsFile() { return usePrivateConfigFolder() + QStringLiteral("/Velliton/Velliton.conf"); }

}  // namespace velliton::testing
