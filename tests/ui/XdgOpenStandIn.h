#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace velliton::testing {

// A recording stand-in for xdg-open, first on PATH while it lives: it writes
// its arguments (NUL-separated) and working folder beside itself, waits for
// a line on its FIFO when there is one, and exits with the code in exit-code.
class XdgOpenStandIn {
public:
    XdgOpenStandIn()
    {
        const QString script = m_dir.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n"
                   "here=$(dirname \"$0\")\n"
                   "printf '%s\\0' \"$@\" > \"$here/args\"\n"
                   "pwd > \"$here/cwd\"\n"
                   "if [ -p \"$here/fifo\" ]; then read line < \"$here/fifo\"; fi\n"
                   "exit \"$(cat \"$here/exit-code\" 2>/dev/null || echo 0)\"\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
    }
    ~XdgOpenStandIn() { qputenv("PATH", m_oldPath); }

    void setExitCode(int code) { write(QStringLiteral("exit-code"), QByteArray::number(code)); }
    QString fifoPath() const { return m_dir.filePath(QStringLiteral("fifo")); }
    bool called() const { return QFile::exists(m_dir.filePath(QStringLiteral("args"))); }
    QList<QByteArray> arguments() const
    {
        QList<QByteArray> args = read(QStringLiteral("args")).split('\0');
        args.removeLast();  // after the last terminator
        return args;
    }
    QByteArray workingFolder() const { return read(QStringLiteral("cwd")).trimmed(); }

private:
    void write(const QString &name, const QByteArray &data) const
    {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(data);
    }
    QByteArray read(const QString &name) const
    {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

}  // namespace velliton::testing
