#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velliton::test {

// Test-only: a test that links velliton_fault_shim is linked with --wrap for
// read, write, fsync, close and rename (and fstat and lstat), so that these
// calls go through this shim. It passes every call on, except the ones armed
// here, which fail the way a network share or a FUSE file system fails late
// (a close that reports a full disk, a sync that reports an I/O error), come
// with a signal, or are followed by what another program does meanwhile.
enum class Call { Read, Write, Fsync, Close, Rename };

// Makes the next calls of one kind on files inside `folder` fail, one error
// each, in turn; later calls go through again. A failing close still closes.
void FailCalls(Call call, const std::string &folder, std::vector<int> errors);

// Raises `signalNumber` in the calling thread just before the first call of
// one kind on a file inside `folder`, then lets the call go on.
void RaiseSignalAt(Call call, const std::string &folder, int signalNumber);

// Runs `action` once, just after the first call of one kind on a file inside
// `folder` has returned (errno as the call left it), as another program that
// takes no lock might act at that moment. The action's own calls go through.
void ActAfter(Call call, const std::string &folder, std::function<void()> action);

// Makes fstat and lstat of files inside `folder` report every time as zero,
// as a file system that keeps none does, so that a change leaves them equal.
void ReportNoTimes(const std::string &folder);

}  // namespace velliton::test
