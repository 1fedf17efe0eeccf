// The levels playing whole games on the game's board (9 x 7), several games at once:
//
//   bench_play [--moyen N] [--alphabeta N] [--facile N] [--jobs J] [--threads T]
//
// Plays N games (200 unless given) of difficile against moyen, N (40 unless given) of difficile
// against the reference alpha-beta player of depth 7 (tests/players.h), and N (200 unless given) of
// moyen against facile, each match alternating who opens, J games at a time (2 unless given: one
// core a game under `taskset -c 0,1`), difficile solving on T threads (one unless given: the game's
// own engine solves on as many as the machine has cores, up to four). In game g the stronger level takes 2g as its seed, the
// weaker 2g + 1, and the alpha-beta player g, for its choice among equal moves. Prints "result
// NAME VALUE" lines: each match's wins, draws and losses of the stronger side, and difficile's
// longest move in it and how many of its moves took longer than its budget (1000 ms); the time of
// difficile's moves over its two matches (median, 95th percentile, longest, in milliseconds); and
// the longest of 20 stops of a Thinker searching the empty board (from stop() to its return). Each game the stronger side lost is printed as "lost MATCH MOVES",
// MOVES as varlune-solve reads them.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "tests/players.h"

namespace {

using engine::Level;

// A side of a game: its move in a position where the game goes on.
using Player = std::function<int(const engine::Position&)>;

// The levels' budget for a move.
constexpr int budget_ms = 1000;

// A level as a side, its engine its own solving on that many threads, the game's number its seed;
// difficile's move times added to `difficile_ms`.
Player level(Level which, std::uint64_t seed, std::vector<double>& difficile_ms, int threads) {
    auto engine = std::make_shared<engine::Engine>(engine::ExactTable::playing_bytes, threads);
    return [engine, which, seed, &difficile_ms](const engine::Position& position) {
        const engine::Settings settings{which, std::chrono::milliseconds(budget_ms), seed};
        const auto start = std::chrono::steady_clock::now();
        const int column = engine->choose(position, settings).column;
        if (which == Level::difficile)
            difficile_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        return column;
    };
}

Player alphabeta(std::uint64_t seed) {
    auto player = std::make_shared<players::AlphaBeta>(7, seed);
    return [player](const engine::Position& position) { return player->choose(position); };
}

struct Outcome {
    int wins = 0, draws = 0, losses = 0;  // of the stronger side
    double longest_ms = 0;                // difficile's longest move
    int over_budget = 0;                  // difficile's moves longer than its budget
};

// Plays one game, the stronger side opening when told; returns 1 when it wins, 0 for a draw, -1 when
// it loses, and the moves.
int play(const Player& strong, const Player& weak, bool strong_opens, std::vector<int>& moves) {
    engine::Position position;
    bool strong_to_move = strong_opens;
    while (!position.full()) {
        const int column = (strong_to_move ? strong : weak)(position);
        if (!position.can_play(column)) {
            std::fprintf(stderr, "bench_play: an illegal move\n");
            std::exit(1);
        }
        moves.push_back(column);
        if (position.wins(column)) return strong_to_move ? 1 : -1;
        position.play(column);
        strong_to_move = !strong_to_move;
    }
    return 0;
}

// A match of `games` games, `jobs` at a time: make(game, difficile_ms) gives the two sides of a game;
// with difficile as the stronger one, its longest move is printed too.
using Sides = std::function<std::pair<Player, Player>(std::uint64_t, std::vector<double>&)>;
Outcome match(const char* name, const Sides& make, int games, int jobs, std::vector<double>& difficile_ms, bool difficile) {
    Outcome outcome;
    std::atomic<int> next = 0;
    std::mutex lock;
    std::vector<std::jthread> threads;
    for (int j = 0; j < jobs; ++j)
        threads.emplace_back([&] {
            for (int game; (game = next++) < games;) {
                std::vector<double> ms;
                std::vector<int> moves;
                const auto [strong, weak] = make(static_cast<std::uint64_t>(game), ms);
                const int result = play(strong, weak, game % 2 == 0, moves);
                const std::scoped_lock hold(lock);
                (result > 0 ? outcome.wins : result < 0 ? outcome.losses : outcome.draws) += 1;
                if (result < 0) {
                    std::printf("lost %s %s\n", name, players::moves_text(moves).c_str());
                    std::fflush(stdout);
                }
                for (const double m : ms) {
                    outcome.longest_ms = std::max(outcome.longest_ms, m);
                    outcome.over_budget += m > budget_ms;
                }
                difficile_ms.insert(difficile_ms.end(), ms.begin(), ms.end());
            }
        });
    threads.clear();
    std::printf("result %s_wins %d\nresult %s_draws %d\nresult %s_losses %d\n", name, outcome.wins, name, outcome.draws,
                name, outcome.losses);
    if (difficile) std::printf("result %s_longest_ms %.1f\nresult %s_over_budget %d\n", name, outcome.longest_ms, name, outcome.over_budget);
    std::fflush(stdout);
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    int moyen_games = 200, alphabeta_games = 40, facile_games = 200, jobs = 2, threads = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::max(0, std::atoi(argv[i + 1]));
        if (option == "--moyen") {
            moyen_games = value;
        } else if (option == "--alphabeta") {
            alphabeta_games = value;
        } else if (option == "--facile") {
            facile_games = value;
        } else if (option == "--jobs") {
            jobs = std::max(1, value);
        } else if (option == "--threads") {
            threads = std::max(1, value);
        } else {
            std::fprintf(stderr, "usage: bench_play [--moyen N] [--alphabeta N] [--facile N] [--jobs J] [--threads T]\n");
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "usage: bench_play [--moyen N] [--alphabeta N] [--facile N] [--jobs J] [--threads T]\n");
        return 2;
    }
    std::vector<double> difficile_ms, unused;
    match("match_difficile_alphabeta",
          [threads](std::uint64_t game, std::vector<double>& ms) {
              return std::pair(level(Level::difficile, 2 * game, ms, threads), alphabeta(game));
          },
          alphabeta_games, jobs, difficile_ms, true);
    match("match_difficile_moyen",
          [threads](std::uint64_t game, std::vector<double>& ms) {
              return std::pair(level(Level::difficile, 2 * game, ms, threads), level(Level::moyen, 2 * game + 1, ms, 1));
          },
          moyen_games, jobs, difficile_ms, true);
    match("match_moyen_facile",
          [](std::uint64_t game, std::vector<double>& ms) {
              return std::pair(level(Level::moyen, 2 * game, ms, 1), level(Level::facile, 2 * game + 1, ms, 1));
          },
          facile_games, jobs, unused, false);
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
    if (difficile_ms.empty()) return 0;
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
