#pragma once

// A program run to its end for a test: its exit status and everything it
// wrote on standard output and standard error.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <functional>
#include <utility>

namespace velliton::testing {

struct ProgramRun {
    // -1 when the program did not end normally within a minute.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs executable with arguments, input on its standard input, in
// environment; modifier runs in the child before the program starts.
inline ProgramRun RunProgram(const QString &executable, const QStringList &arguments, const QByteArray &input,
                             const QProcessEnvironment &environment, std::function<void()> modifier = {})
{
    QProcess program;
    program.setProcessEnvironment(environment);
    if (modifier)
        program.setChildProcessModifier(std::move(modifier));
    program.start(executable, arguments);
    program.write(input);
    program.closeWriteChannel();
    ProgramRun run;
    if (!program.waitForFinished(60000) || program.exitStatus() != QProcess::NormalExit)
        return run;
    run.exitCode = program.exitCode();
    run.out = program.readAllStandardOutput();
    run.err = program.readAllStandardError();
    return run;
}

}  // namespace velliton::testing
