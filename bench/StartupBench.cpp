// Start-up benchmark: the whole process, from its start until its main
// window is shown and the first paint is done, for Velliton, for a bare Qt
// Widgets window of the same size and for such a window with one line of
// text, taking turns in one run. All are the benchmark's builds with
// StartupProbe linked in, which reports the moment of the first paint and
// the resident memory at that moment. Beside the time to the first paint it
// reports the processor time each process used in all (user and system,
// from its start to its exit just after that paint), which a busy machine
// disturbs far less than the time on the clock.
//
//     bench_startup VELLITON BARE [RUNS]
//
// Needs a display (bench/startup.sh starts Xvfb for it).

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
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
    double cpuMilliseconds = 0;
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
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    std::istringstream words(line);
    std::string word;
    words >> word >> start.width >> start.height >> start.residentKiB;
    start.milliseconds = std::chrono::duration<double, std::milli>(ended - began).count();
    const auto ms = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    start.cpuMilliseconds = ms(usage.ru_utime) + ms(usage.ru_stime);
    return reported && word == "painted" && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Program {
    const char *name;
    std::vector<std::string> command;
};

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

    // The first start of each also fills the file cache and does not count;
    // Velliton's tells the yardsticks how large to be.
    Start first;
    if (!startOnce({argv[1]}, first)) {
        std::fprintf(stderr, "Velliton did not report its first paint\n");
        return 1;
    }
    const std::string size = std::to_string(first.width) + "x" + std::to_string(first.height);
    const std::vector<Program> programs = {
        {"velliton", {argv[1]}},
        {"bare", {argv[2], size}},
        {"bare+text", {argv[2], size, "Velliton 1.0, the tab row writer."}},
    };
    for (const auto &program : programs) {
        if (!startOnce(program.command, first)) {
            std::fprintf(stderr, "%s did not report its first paint\n", program.name);
            return 1;
        }
    }

    std::vector<std::vector<Start>> starts(programs.size());
    std::printf("window %s, %d runs each, in turns; ms to first paint, processor ms, KiB resident at the paint\n%4s",
                size.c_str(), runs, "run");
    for (const auto &program : programs)
        std::printf(" %10s ms %6s cpu %9s KiB", program.name, "", program.name);
    std::printf("\n");
    for (int run = 0; run < runs; ++run) {
        // Each run starts with another program, so that none always goes first.
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            const std::size_t p = (static_cast<std::size_t>(run) + turn) % programs.size();
            Start start;
            if (!startOnce(programs[p].command, start)) {
                std::fprintf(stderr, "run %d: %s did not report its first paint\n", run + 1, programs[p].name);
                return 1;
            }
            starts[p].push_back(start);
        }
        std::printf("%4d", run + 1);
        for (const auto &each : starts)
            std::printf(" %13.1f %10.1f %13ld", each.back().milliseconds, each.back().cpuMilliseconds,
                        each.back().residentKiB);
        std::printf("\n");
    }

    std::vector<Start> medians(programs.size());
    for (std::size_t p = 0; p < programs.size(); ++p) {
        std::vector<double> times;
        std::vector<double> cpu;
        std::vector<long> memory;
        for (const auto &start : starts[p]) {
            times.push_back(start.milliseconds);
            cpu.push_back(start.cpuMilliseconds);
            memory.push_back(start.residentKiB);
        }
        medians[p] = {median(times), median(cpu), median(memory), 0, 0};
        std::printf("median %-10s %8.1f ms %8.1f cpu ms %8ld KiB\n", programs[p].name, medians[p].milliseconds,
                    medians[p].cpuMilliseconds, medians[p].residentKiB);
    }
    // The target is set against the window with one line of text, which pays
    // what any text costs; the bare window shows what text costs at all.
    for (std::size_t p = 1; p < programs.size(); ++p) {
        const Start &v = medians[0];
        const double timeRatio = v.milliseconds / medians[p].milliseconds;
        const double cpuRatio = v.cpuMilliseconds / medians[p].cpuMilliseconds;
        const double memoryRatio = static_cast<double>(v.residentKiB) / static_cast<double>(medians[p].residentKiB);
        std::printf("velliton / %-10s start %.2f, processor %.2f, resident %.2f", programs[p].name, timeRatio, cpuRatio,
                    memoryRatio);
        if (p == 2)
            std::printf(" (target at most 1.30 each: start %s, resident %s)", timeRatio <= 1.3 ? "met" : "missed",
                        memoryRatio <= 1.3 ? "met" : "missed");
        std::printf("\n");
    }
    return 0;
}
