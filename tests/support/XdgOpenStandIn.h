#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>

namespace velliton::testing {

// A recording stand-in for the desktop's openers, xdg-open and
// sensible-browser, first on PATH while it lives. The one that runs writes
// its name, arguments (NUL-separated), working folder and, last, its process
// id beside itself, so that a test that sees the id and kills it finds the
// rest written; while held, it keeps running (for at most 30 s, so that a
// test that fails cannot leave it behind for good); then it marks itself done and exits
// with the code set by setExitCode (0 if none). Its xdg-mime names a browser
// as the desktop's opener of HTML files, unless setHtmlOpener says otherwise.
// Each of the three keeps a copy of its /proc status (its signal sets among
// it) beside itself; they are bash scripts, since dash, unlike bash, clears
// the blocked set it was started with.
class XdgOpenStandIn {
public:
    XdgOpenStandIn()
    {
        for (const char *opener : {"xdg-open", "sensible-browser"})
            writeScript(QString::fromLatin1(opener),
                        "#!/bin/bash\n"
                        "here=$(dirname \"$0\")\n"
                        "basename \"$0\" > \"$here/program\"\n"
                        "printf '%s\\0' \"$@\" > \"$here/args\"\n"
                        "pwd > \"$here/cwd\"\n"
                        "cat /proc/$$/status > \"$here/status.${0##*/}\"\n"
                        "echo $$ > \"$here/pid.new\" && mv \"$here/pid.new\" \"$here/pid\"\n"
                        "i=0\n"
                        "while [ -e \"$here/hold\" ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i + 1)); done\n"
                        "code=$(cat \"$here/exit-code\" 2>/dev/null || echo 0)\n"
                        ": > \"$here/done\"\n"
                        "exit \"$code\"\n");
        writeScript(QStringLiteral("xdg-mime"),
                    "#!/bin/bash\n"
                    "here=$(dirname \"$0\")\n"
                    "cat /proc/$$/status > \"$here/status.xdg-mime\"\n"
                    "[ \"$*\" = 'query default text/html' ] || exit 1\n"
                    "if [ -e \"$here/html-opener\" ]; then cat \"$here/html-opener\"; else echo firefox-esr.desktop; fi\n");
        m_oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
    }
    ~XdgOpenStandIn()
    {
        release();
        qputenv("PATH", m_oldPath);
    }

    // The desktop entry xdg-mime reports for HTML files; empty for none.
    void setHtmlOpener(const QByteArray &entry) { write(QStringLiteral("html-opener"), entry); }
    void setExitCode(int code) { write(QStringLiteral("exit-code"), QByteArray::number(code)); }
    // A slow opener: once started it runs on until release().
    void hold() { write(QStringLiteral("hold"), QByteArray()); }
    void release() { QFile::remove(m_dir.filePath(QStringLiteral("hold"))); }

    QString path() const { return m_dir.path(); }
    // The opener that ran: "xdg-open" or "sensible-browser".
    QByteArray program() const { return read(QStringLiteral("program")).trimmed(); }
    // Whether it has started and written what it records: the id comes last,
    // renamed into place, while the shell creates "args" before filling it.
    bool called() const { return QFile::exists(m_dir.filePath(QStringLiteral("pid"))); }
    // Its process id once it has started, 0 before.
    qint64 pid() const { return read(QStringLiteral("pid")).trimmed().toLongLong(); }
    // Whether it has run to its end (not killed on the way).
    bool done() const { return QFile::exists(m_dir.filePath(QStringLiteral("done"))); }
    QList<QByteArray> arguments() const
    {
        QList<QByteArray> args = read(QStringLiteral("args")).split('\0');
        args.removeLast();  // after the last terminator
        return args;
    }
    QByteArray workingFolder() const { return read(QStringLiteral("cwd")).trimmed(); }
    // The text of /proc/<pid>/status of the named one, as it started; empty
    // where it has not run.
    QByteArray status(const QString &program) const { return read(QStringLiteral("status.") + program); }

private:
    void writeScript(const QString &name, const char *text) const
    {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void write(const QString &name, const QByteArray &data) const
    {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(data);
    }
    QByteArray read(const QString &name) const
    {
        QFile file(m_dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

}  // namespace velliton::testing
