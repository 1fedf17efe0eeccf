// Exact solving of a set of positions, one a line, "moves score" as the sets in tests/data/c4 or
// the moves alone where the score is not known (as some of tests/data/9x7), the empty board as no
// moves (" 1": the empty board, of score 1), each position from a forgotten table, on a 7 x 6
// board unless told:
//
//   bench_solve FILE [COLUMNSxROWS] [COUNT] [CAP_MS] [THREADS]
//
// Prints "result NAME VALUE" lines, NAME from the file's name: the mean microseconds and the mean
// positions searched per position, how many of the first COUNT (all unless given) got their known
// score, how many were read, how many had a score, and how many of these were solved (all without a
// cap). With CAP_MS, each search is stopped after
// that many milliseconds, and it also prints that cap, how many were solved within 1 s and within
// it, and the median time in milliseconds (">CAP_MS" when more than half were not solved within the
// cap); the means then count the stopped searches up to their stop. The table is allocated before
// the first timing. With THREADS, the engine solves on that many threads (one unless given).
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"

namespace {

using Clock = std::chrono::steady_clock;

// The score of a search stopped after `cap`, or nothing; the whole search without a cap.
std::optional<int> solve(engine::Engine& engine, const engine::Position& position, std::optional<std::chrono::milliseconds> cap) {
    if (!cap) return engine.solve(position);
    std::stop_source stop;
    const std::jthread timer([&stop, cap](std::stop_token done) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        if (!wake.wait_for(lock, done, *cap, [] { return false; }) && !done.stop_requested()) stop.request_stop();
    });
    return engine.solve(position, false, stop.get_token());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: bench_solve FILE [COLUMNSxROWS] [COUNT] [CAP_MS] [THREADS]\n";
        return 2;
    }
    engine::Size size{7, 6};
    if (argc > 2 && std::sscanf(argv[2], "%dx%d", &size.columns, &size.rows) != 2) return 2;
    const long limit = argc > 3 ? std::atol(argv[3]) : -1;
    std::optional<std::chrono::milliseconds> cap;
    if (argc > 4 && std::atol(argv[4]) > 0) cap = std::chrono::milliseconds(std::atol(argv[4]));
    const int threads = argc > 5 ? std::max(1, std::atoi(argv[5])) : 1;
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "bench_solve: no file " << argv[1] << '\n';
        return 1;
    }
    struct Case {
        engine::Position position;
        std::optional<int> score;
    };
    std::vector<Case> cases;
    std::string line;
    while (std::getline(in, line) && (limit < 0 || long(cases.size()) < limit)) {
        // The moves up to the first space (none for the empty board: a line starting with one).
        const std::string moves = line.substr(0, line.find(' '));
        std::istringstream fields(line.substr(moves.size()));
        std::optional<int> score;
        if (int known; fields >> known) score = known;
        const auto position = engine::Position::parse(size, moves);
        if (!position) {
            std::cerr << "bench_solve: not a position: " << line << '\n';
            return 1;
        }
        cases.push_back({*position, score});
    }
    engine::Engine engine(engine::ExactTable::solving_bytes, threads);  // the larger table of a program that only solves
    engine.reserve(false);  // takes the table's memory, out of the timing
    std::uint64_t nodes = 0;
    int exact = 0, known = 0, checked = 0, within_1s = 0, solved = 0;
    std::vector<double> ms;  // each position's, a stopped one's as infinite
    Clock::duration took{};
    for (const Case& c : cases) {
        engine.forget();
        const auto start = Clock::now();
        const auto score = solve(engine, c.position, cap);
        const auto spent = Clock::now() - start;
        took += spent;
        nodes += engine.nodes();
        known += c.score.has_value();
        if (score && c.score && *score != *c.score)
            std::cerr << "bench_solve: a wrong score " << *score << " for a position of " << *c.score << '\n';
        checked += score && c.score;
        exact += score && c.score && *score == *c.score;
        const double spent_ms = std::chrono::duration<double, std::milli>(spent).count();
        solved += score.has_value();
        within_1s += score && spent_ms <= 1000;
        ms.push_back(score ? spent_ms : 1e300);
    }
    std::string name = argv[1];
    name = name.substr(name.find_last_of('/') + 1);
    const double n = cases.empty() ? 1.0 : double(cases.size());
    std::printf("result solve_%s_us %.2f\n", name.c_str(), std::chrono::duration<double, std::micro>(took).count() / n);
    std::printf("result solve_%s_nodes %.1f\n", name.c_str(), double(nodes) / n);
    std::printf("result solve_%s_exact %d\n", name.c_str(), exact);
    std::printf("result solve_%s_positions %zu\n", name.c_str(), cases.size());
    std::printf("result solve_%s_known %d\n", name.c_str(), known);
    std::printf("result solve_%s_checked %d\n", name.c_str(), checked);
    if (cap && !ms.empty()) {
        std::sort(ms.begin(), ms.end());
        // Of an even count, the mean of the two middle ones (beyond the cap if the upper is).
        const std::size_t half = ms.size() / 2;
        const double median = ms.size() % 2 ? ms[half] : ms[half] > 1e299 ? ms[half] : (ms[half - 1] + ms[half]) / 2;
        std::printf("result solve_%s_cap_ms %ld\n", name.c_str(), static_cast<long>(cap->count()));
        std::printf("result solve_%s_within_1s %d\n", name.c_str(), within_1s);
        std::printf("result solve_%s_solved %d\n", name.c_str(), solved);
        if (median > 1e299)
            std::printf("result solve_%s_median_ms >%ld\n", name.c_str(), static_cast<long>(cap->count()));
        else
            std::printf("result solve_%s_median_ms %.1f\n", name.c_str(), median);
    }
    return 0;
}
