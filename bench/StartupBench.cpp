// Start-up benchmark: the whole process, from its start until its main
// window is shown and the first paint is done, for Velliton and for a bare
// Qt Widgets window of the same size, alternating the two in one run.
// Both are the benchmark's builds with StartupProbe linked in, which reports
// the moment of the first paint and the resident memory at that moment.
//
//     bench_startup VELLITON BARE [RUNS]
//
// Needs a display (bench/startup.sh starts Xvfb for it).

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Start {
    double milliseconds = 0;
    long residentKiB = 0;
    int width = 0;
    int height = 0;
};

// Runs one program until it reports its first paint, and lets it exit; false
// when it reported nothing, said something else or failed.
bool startOnce(const std::vector<std::string> &command, Start &start)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char *> argv;
    for (const auto &word : command)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);

    const auto began = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return false;
    }

    std::string line;
    bool reported = false;
    while (!reported) {
        pollfd ready{out[0], POLLIN, 0};
        if (poll(&ready, 1, 30000) <= 0)
            break;
        char buffer[256];
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        line.append(buffer, static_cast<std::size_t>(got));
        reported = line.find('\n') != std::string::npos;
    }
    const auto ended = std::chrono::steady_clock::now();
    if (!reported)
        kill(pid, SIGKILL);
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);

    std::istringstream words(line);
    std::string word;
    words >> word >> start.width >> start.height >> start.residentKiB;
    start.milliseconds = std::chrono::duration<double, std::milli>(ended - began).count();
    return reported && word == "painted" && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <typename Value>
Value median(std::vector<Value> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s VELLITON BARE [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 15;

    // The first start of each also fills the file cache; its size tells the
    // bare window how large to be. Neither counts.
    Start probe;
    if (!startOnce({argv[1]}, probe)) {
        std::fprintf(stderr, "Velliton did not report its first paint\n");
        return 1;
    }
    const std::vector<std::string> velliton{argv[1]};
    const std::vector<std::string> bare{argv[2], std::to_string(probe.width) + "x" + std::to_string(probe.height)};
    Start unused;
    if (!startOnce(bare, unused)) {
        std::fprintf(stderr, "the bare window did not report its first paint\n");
        return 1;
    }

    std::vector<double> vellitonMs, bareMs;
    std::vector<long> vellitonKiB, bareKiB;
    std::printf("window %dx%d, %d runs each, alternating\n", probe.width, probe.height, runs);
    std::printf("%4s %12s %12s %14s %14s\n", "run", "velliton ms", "bare ms", "velliton KiB", "bare KiB");
    for (int run = 0; run < runs; ++run) {
        Start v, b;
        // Swap the order every run, so that neither always goes first.
        const bool vellitonFirst = run % 2 == 0;
        const bool ok = vellitonFirst ? startOnce(velliton, v) && startOnce(bare, b)
                                      : startOnce(bare, b) && startOnce(velliton, v);
        if (!ok) {
            std::fprintf(stderr, "run %d: a start did not report its first paint\n", run + 1);
            return 1;
        }
        vellitonMs.push_back(v.milliseconds);
        bareMs.push_back(b.milliseconds);
        vellitonKiB.push_back(v.residentKiB);
        bareKiB.push_back(b.residentKiB);
        std::printf("%4d %12.1f %12.1f %14ld %14ld\n", run + 1, v.milliseconds, b.milliseconds, v.residentKiB,
                    b.residentKiB);
    }

    const double timeRatio = median(vellitonMs) / median(bareMs);
    const double memoryRatio = static_cast<double>(median(vellitonKiB)) / static_cast<double>(median(bareKiB));
    std::printf("median start: velliton %.1f ms, bare %.1f ms, ratio %.2f (target at most 1.30: %s)\n",
                median(vellitonMs), median(bareMs), timeRatio, timeRatio <= 1.3 ? "met" : "missed");
    std::printf("median resident: velliton %ld KiB, bare %ld KiB, ratio %.2f (target at most 1.30: %s)\n",
                median(vellitonKiB), median(bareKiB), memoryRatio, memoryRatio <= 1.3 ? "met" : "missed");
    return 0;
}
