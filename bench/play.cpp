// The levels playing whole games on the game's board (9 x 7), several games at once:
//
//   bench_play [GAMES] [JOBS]
//
// Plays GAMES games (200 unless given) of difficile against moyen and as many of moyen against
// facile, each pair alternating who opens, JOBS games at a time (2 unless given: one core a game
// under `taskset -c 0,1`). moyen and facile take the game's number as their seed. Prints "result
// NAME VALUE" lines: each match's wins, draws and losses of the stronger level, the time of
// difficile's moves over its games (median, 95th percentile, longest, in milliseconds), and the
// longest of 20 stops of a Thinker searching the empty board (from stop() to its return).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/engine.h"

namespace {

using engine::Level;

struct Outcome {
    int wins = 0, draws = 0, losses = 0;  // of the first level named
};

// Plays one game of `strong` against `weak`, `strong` opening when told; returns 1 when strong
// wins, 0 for a draw, -1 when it loses, and adds the time of each of difficile's moves.
int play(Level strong, Level weak, bool strong_opens, std::uint64_t seed, std::vector<double>& difficile_ms) {
    engine::Engine engines[2];  // [0] strong, [1] weak
    engine::Position position;
    bool strong_to_move = strong_opens;
    while (!position.full()) {
        const Level level = strong_to_move ? strong : weak;
        const engine::Settings settings{level, std::chrono::milliseconds(1000), seed * 2 + (strong_to_move ? 0 : 1)};
        const auto start = std::chrono::steady_clock::now();
        const int column = engines[strong_to_move ? 0 : 1].choose(position, settings).column;
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (level == Level::difficile) difficile_ms.push_back(ms);
        if (!position.can_play(column)) {
            std::fprintf(stderr, "bench_play: an illegal move\n");
            std::exit(1);
        }
        if (position.wins(column)) return strong_to_move ? 1 : -1;
        position.play(column);
        strong_to_move = !strong_to_move;
    }
    return 0;
}

Outcome match(Level strong, Level weak, int games, int jobs, std::vector<double>& difficile_ms) {
    Outcome outcome;
    std::atomic<int> next = 0;
    std::mutex lock;
    std::vector<std::jthread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back([&] {
            for (int game; (game = next++) < games;) {
                std::vector<double> ms;
                const int result = play(strong, weak, game % 2 == 0, static_cast<std::uint64_t>(game), ms);
                const std::scoped_lock hold(lock);
                (result > 0 ? outcome.wins : result < 0 ? outcome.losses : outcome.draws) += 1;
                difficile_ms.insert(difficile_ms.end(), ms.begin(), ms.end());
            }
        });
    threads.clear();
    return outcome;
}

void print(const char* name, const Outcome& outcome) {
    std::printf("result %s_wins %d\nresult %s_draws %d\nresult %s_losses %d\n", name, outcome.wins, name, outcome.draws,
                name, outcome.losses);
}

}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const int jobs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;
    std::vector<double> difficile_ms, unused;
    print("match_difficile_moyen", match(Level::difficile, Level::moyen, games, jobs, difficile_ms));
    print("match_moyen_facile", match(Level::moyen, Level::facile, games, jobs, unused));
    double longest_stop_ms = 0;
    for (int i = 0; i < 20; ++i) {
        engine::Thinker thinker;
        thinker.start(engine::Position(), {Level::difficile, std::chrono::seconds(60), {}}, [](const engine::Choice&) {});
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 10 * i));
        const auto start = std::chrono::steady_clock::now();
        thinker.stop();
        longest_stop_ms = std::max(longest_stop_ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::printf("result stop_max_ms %.2f\n", longest_stop_ms);
    std::sort(difficile_ms.begin(), difficile_ms.end());
    const auto at = [&](double fraction) {
        return difficile_ms[static_cast<std::size_t>(fraction * static_cast<double>(difficile_ms.size() - 1))];
    };
    std::printf("result difficile_moves %zu\n", difficile_ms.size());
    std::printf("result difficile_median_ms %.1f\n", at(0.5));
    std::printf("result difficile_p95_ms %.1f\n", at(0.95));
    std::printf("result difficile_max_ms %.1f\n", difficile_ms.back());
    return 0;
}
