// Start-up time and peak memory of the game's window against a bare Qt window of the same size, and
// against that window furnished as the game's is (Qt's menu bar with the game's menus and
// shortcuts, a label, a status bar with one message).
//
//   bench_startup [RUNS]
//
// Runs bench_game_window, bench_bare_window and bench_furnished_window (found beside this program)
// in turn, RUNS times each
// (30 unless given) after one warm-up run each, on the display of the environment. Each run is
// timed from just before the child is spawned to the moment it reports its first painted frame on
// its standard output; its peak resident memory is the child's ru_maxrss once it has exited, and its
// processor time (user and system, which other work on the machine disturbs less than the clock)
// is read from the same place. Prints one "result NAME VALUE" line for each figure: the medians of
// the programs and the game's ratios to each of the others.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double milliseconds;      // from spawn to the "painted" report
    long peak_kib;            // the child's ru_maxrss
    double cpu_milliseconds;  // the child's user and system time, to its exit
};

// Spawns the program, waits for its "painted" line, then for its exit. Throws when it fails to
// start, exits before painting, or exits with a failure status.
Run run(const std::string& program) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(failed));
    }

    std::string said;
    char buffer[256];
    std::chrono::steady_clock::time_point painted{};
    bool seen = false;
    for (;;) {
        const ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        said.append(buffer, static_cast<std::size_t>(got));
        if (!seen && said.find("painted\n") != std::string::npos) {
            painted = std::chrono::steady_clock::now();
            seen = true;
        }
    }
    close(out[0]);

    int status = 0;
    rusage usage{};
    while (wait4(child, &status, 0, &usage) < 0)
        if (errno != EINTR) throw std::runtime_error(std::string("wait4: ") + std::strerror(errno));
    if (!seen) throw std::runtime_error(program + " ended before its first frame was painted");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " ended with status " + std::to_string(status));
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return {std::chrono::duration<double, std::milli>(painted - start).count(), usage.ru_maxrss,
            ms(usage.ru_utime) + ms(usage.ru_stime)};
}

template <class T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const int runs = argc > 1 ? std::atoi(argv[1]) : 30;
        if (runs < 1) throw std::invalid_argument("RUNS must be 1 or more");
        const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
        const std::string game = (here / "bench_game_window").string(), bare = (here / "bench_bare_window").string();
        const std::string furnished = (here / "bench_furnished_window").string();

        run(game);  // warm-up: libraries, fonts and translations into the page cache
        run(bare);
        run(furnished);
        std::vector<double> furnished_ms, furnished_cpu;
        std::vector<long> furnished_kib;
        std::vector<double> game_ms, bare_ms;
        std::vector<long> game_kib, bare_kib;
        std::vector<double> game_cpu, bare_cpu;
        for (int i = 0; i < runs; ++i) {
            const Run g = run(game), b = run(bare), f = run(furnished);
            furnished_ms.push_back(f.milliseconds);
            furnished_kib.push_back(f.peak_kib);
            furnished_cpu.push_back(f.cpu_milliseconds);
            game_ms.push_back(g.milliseconds);
            game_kib.push_back(g.peak_kib);
            bare_ms.push_back(b.milliseconds);
            bare_kib.push_back(b.peak_kib);
            game_cpu.push_back(g.cpu_milliseconds);
            bare_cpu.push_back(b.cpu_milliseconds);
        }
        const double gm = median(game_ms), bm = median(bare_ms);
        const double gk = static_cast<double>(median(game_kib)), bk = static_cast<double>(median(bare_kib));
        std::printf("result startup_runs %d\n", runs);
        std::printf("result startup_game_ms %.2f\n", gm);
        std::printf("result startup_bare_ms %.2f\n", bm);
        std::printf("result startup_ratio %.3f\n", gm / bm);
        std::printf("result startup_game_ms_min %.2f\n", *std::min_element(game_ms.begin(), game_ms.end()));
        std::printf("result startup_bare_ms_min %.2f\n", *std::min_element(bare_ms.begin(), bare_ms.end()));
        std::printf("result startup_game_cpu_ms %.2f\n", median(game_cpu));
        std::printf("result startup_bare_cpu_ms %.2f\n", median(bare_cpu));
        std::printf("result memory_game_kib %.0f\n", gk);
        std::printf("result memory_bare_kib %.0f\n", bk);
        std::printf("result memory_ratio %.3f\n", gk / bk);
        const double fm = median(furnished_ms), fk = static_cast<double>(median(furnished_kib));
        std::printf("result startup_furnished_ms %.2f\n", fm);
        std::printf("result startup_furnished_ratio %.3f\n", gm / fm);
        std::printf("result startup_furnished_cpu_ms %.2f\n", median(furnished_cpu));
        std::printf("result memory_furnished_kib %.0f\n", fk);
        std::printf("result memory_furnished_ratio %.3f\n", gk / fk);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_startup: %s\n", error.what());
        return 1;
    }
}
