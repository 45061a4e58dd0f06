#include "platform/ShellExecute.h"

#include <cstring>
#include <utility>

#include <QDir>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

namespace velliton {
namespace {

ShellExecuteFunction &testOverride()
{
    static ShellExecuteFunction fn;
    return fn;
}

// The parent of the openers that are still running. Never destroyed: an
// opener still at work when the program ends is left to finish on its own,
// where destroying its QProcess would kill it and complain on stderr.
QObject *openerHome()
{
    static QObject *const home = new QObject;
    return home;
}

std::size_t textLength(const char *text) { return text ? std::strlen(text) : 0; }

bool isEmpty(const char *text) { return textLength(text) == 0; }

ShellResult resultOfExit(int exitCode, QProcess::ExitStatus status)
{
    if (status != QProcess::NormalExit)
        return kShellNoAssociation;
    switch (exitCode) {
    case 0:
        return kShellAccepted;
    case 2:  // xdg-open: the file does not exist
        return kShellFileNotFound;
    default:
        return kShellNoAssociation;
    }
}

// Whether the target is a local page: a path or a file: address whose name
// ends in .html or .htm, any case.
bool isLocalPage(const char *file)
{
    const QString target = QString::fromLocal8Bit(file ? file : "");
    if (!target.startsWith(u'/') && !target.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return false;
    return target.endsWith(QLatin1String(".html"), Qt::CaseInsensitive) ||
           target.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

// The desktop entry that the desktop opens HTML files with, as xdg-mime
// reports it; empty when it names none, cannot be asked, or takes longer
// than two seconds to answer.
QByteArray htmlOpenerEntry()
{
    QProcess query;
    query.setProgram(QStringLiteral("xdg-mime"));
    query.setArguments({QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    query.setStandardInputFile(QProcess::nullDevice());
    query.setStandardErrorFile(QProcess::nullDevice());
    query.start();
    if (!query.waitForStarted())
        return {};
    if (!query.waitForFinished(2000)) {
        query.kill();
        query.waitForFinished();
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    return query.readAllStandardOutput().split('\n').value(0).trimmed();
}

// What opens the target: xdg-open, the desktop's default action, except for
// a local page that the desktop would hand back to this program, whose
// desktop entry offers to open HTML files. That happens where its entry is
// the default, or where no default is set and the desktop picks one of the
// entries that take HTML. Such a page goes to the system's web browser, as
// Debian's sensible-browser finds it ($BROWSER, then x-www-browser), so that
// a preview never opens as a document in a second window of this program.
QString openerFor(const char *file)
{
    if (isLocalPage(file)) {
        const QByteArray entry = htmlOpenerEntry();
        if (entry.isEmpty() || entry == VELLITON_DESKTOP_ENTRY)
            return QStringLiteral("sensible-browser");
    }
    return QStringLiteral("xdg-open");
}

ShellResult openWithDesktop(const char *operation, const char *file, const char *parameters,
                            const char *directory, ShellFinished finished)
{
    for (const char *text : {operation, file, parameters, directory})
        if (textLength(text) > kShellMaxText)
            return kShellFileNotFound;
    if (!isEmpty(operation) && std::strcmp(operation, "open") != 0)
        return kShellNoAssociation;
    QString folder;
    if (!isEmpty(directory)) {
        folder = QString::fromLocal8Bit(directory);
        if (!QDir(folder).exists())
            return kShellPathNotFound;
    }

    auto *process = new QProcess(openerHome());
    process->setProgram(openerFor(file));
    process->setArguments({QString::fromLocal8Bit(file ? file : "")});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->setWorkingDirectory(folder);
    process->start();
    // Only as long as the exec takes; no events are handled meanwhile.
    if (!process->waitForStarted()) {
        if (process->state() == QProcess::NotRunning)
            delete process;
        else
            QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return kShellNoAssociation;
    }

    QObject::connect(process, &QProcess::finished, process,
                     [process, finished = std::move(finished)](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (!finished)
                             return;
                         // Posted, so that whatever the caller does with the
                         // result (a modal box) runs outside QProcess's signal.
                         QTimer::singleShot(0, openerHome(), [finished, result = resultOfExit(exitCode, status)] {
                             finished(result);
                         });
                     });
    return kShellAccepted;
}

}  // namespace

ShellResult ShellExecute(QWidget *owner, const char *operation, const char *file, const char *parameters,
                         const char *directory, std::int32_t showCmd, ShellFinished finished)
{
    if (const ShellExecuteFunction &fn = testOverride())
        return fn(owner, operation, file, parameters, directory, showCmd, std::move(finished));
    return openWithDesktop(operation, file, parameters, directory, std::move(finished));
}

void SetShellExecuteForTesting(ShellExecuteFunction fn) { testOverride() = std::move(fn); }

}  // namespace velliton
