#include "platform/ShellExecute.h"

#include <cstring>

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace velliton {
namespace {

ShellExecuteFunction &testOverride()
{
    static ShellExecuteFunction fn;
    return fn;
}

std::size_t textLength(const char *text) { return text ? std::strlen(text) : 0; }

bool isEmpty(const char *text) { return textLength(text) == 0; }

ShellResult openWithDesktop(const char *operation, const char *file, const char *parameters,
                            const char *directory)
{
    for (const char *text : {operation, file, parameters, directory})
        if (textLength(text) > kShellMaxText)
            return kShellFileNotFound;
    if (!isEmpty(operation) && std::strcmp(operation, "open") != 0)
        return kShellNoAssociation;

    QProcess process;
    process.setProgram(QStringLiteral("xdg-open"));
    process.setArguments({QString::fromLocal8Bit(file ? file : "")});
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!isEmpty(directory)) {
        const QString folder = QString::fromLocal8Bit(directory);
        if (!QDir(folder).exists())
            return kShellPathNotFound;
        process.setWorkingDirectory(folder);
    }

    // Waiting in a local event loop keeps the window painting and responsive
    // while the opener runs, yet the caller still gets the result.
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, [&loop](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            loop.quit();
    });
    process.start();
    if (process.state() != QProcess::NotRunning)
        loop.exec();

    if (process.error() == QProcess::FailedToStart)
        return kShellNoAssociation;
    if (process.exitStatus() != QProcess::NormalExit)
        return kShellNoAssociation;
    switch (process.exitCode()) {
    case 0:
        return kShellAccepted;
    case 2:  // xdg-open: the file does not exist
        return kShellFileNotFound;
    default:
        return kShellNoAssociation;
    }
}

}  // namespace

ShellResult ShellExecute(QWidget *owner, const char *operation, const char *file, const char *parameters,
                         const char *directory, std::int32_t showCmd)
{
    if (const ShellExecuteFunction &fn = testOverride())
        return fn(owner, operation, file, parameters, directory, showCmd);
    return openWithDesktop(operation, file, parameters, directory);
}

void SetShellExecuteForTesting(ShellExecuteFunction fn) { testOverride() = std::move(fn); }

}  // namespace velliton
