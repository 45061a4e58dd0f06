// Handing a document or an address to the desktop's opener, and what it made of it.

#include "platform/ShellExecute.h"

#include <cstring>
#include <functional>
#include <memory>
#include <utility>

#include <QDir>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>

#include "platform/ChildProcess.h"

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

// Tells finished, from the event loop and outside any signal of QProcess
// (so that what the caller does with it, a modal box, runs on its own), how
// the target fared.
void tell(const ShellFinished &finished, ShellResult result)
{
    if (finished)
        QTimer::singleShot(0, openerHome(), [finished, result] { finished(result); });
}

// Starts program with the target as its one argument: kShellAccepted once
// it runs, and finished (if given) is told how it ended.
ShellResult startOpener(const QString &program, const QString &target, const QString &folder,
                        ShellFinished finished)
{
    auto *process = new QProcess(openerHome());
    PrepareChildProcess(*process);
    process->setProgram(program);
    process->setArguments({target});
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
                         tell(finished, resultOfExit(exitCode, status));
                     });
    return kShellAccepted;
}

// Asks xdg-mime, without waiting for it, which desktop entry the desktop
// opens HTML files with; answered gets it once, or an empty name where it
// names none, cannot be asked, or takes longer than two seconds to answer.
void askHtmlOpener(std::function<void(const QByteArray &)> answered)
{
    auto *query = new QProcess(openerHome());
    PrepareChildProcess(*query);
    query->setProgram(QStringLiteral("xdg-mime"));
    query->setArguments({QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    query->setStandardInputFile(QProcess::nullDevice());
    query->setStandardErrorFile(QProcess::nullDevice());
    const auto answer = [query, pending = std::make_shared<decltype(answered)>(std::move(answered))](
                            const QByteArray &entry) {
        if (!*pending)
            return;
        const auto reply = std::move(*pending);
        *pending = nullptr;
        query->deleteLater();
        reply(entry);
    };
    QObject::connect(query, &QProcess::finished, query, [query, answer](int exitCode, QProcess::ExitStatus status) {
        const bool told = status == QProcess::NormalExit && exitCode == 0;
        answer(told ? query->readAllStandardOutput().split('\n').value(0).trimmed() : QByteArray());
    });
    QObject::connect(query, &QProcess::errorOccurred, query, [answer](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            answer({});
    });
    QTimer::singleShot(2000, query, [query] { query->kill(); });
    query->start();
}

// A local page that the desktop would hand back to this program, whose
// desktop entry offers to open HTML files, goes to the system's web browser
// instead, as Debian's sensible-browser finds it ($BROWSER, then
// x-www-browser): so a preview never opens as a document in a second window
// of this program. The desktop would do so where this program's entry is the
// default, or where no default is set and it picks one of the entries that
// take HTML.
void openLocalPage(const QString &target, const QString &folder, ShellFinished finished)
{
    askHtmlOpener([target, folder, finished = std::move(finished)](const QByteArray &entry) {
        const bool ours = entry.isEmpty() || entry == VELLITON_DESKTOP_ENTRY;
        const QString program = ours ? QStringLiteral("sensible-browser") : QStringLiteral("xdg-open");
        if (startOpener(program, target, folder, finished) != kShellAccepted)
            tell(finished, kShellNoAssociation);
    });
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
    const QString target = QString::fromLocal8Bit(file ? file : "");
    if (isLocalPage(file)) {
        openLocalPage(target, folder, std::move(finished));
        return kShellAccepted;
    }
    return startOpener(QStringLiteral("xdg-open"), target, folder, std::move(finished));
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
