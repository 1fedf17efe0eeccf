// The engine: exact scores of positions, and a move for a position at one of three levels under a
// time budget, stoppable at any moment from another thread.
//
// Scores are from the side to move: 0 when perfect play draws; when the side to move wins,
// (W * H + 1 - m) / 2 rounded down, where m is the number of pieces on the board just before its
// fastest winning piece; when the other side wins, minus the same for the other side's fastest win
// (the longest defence). On 7 x 6: 1 is a win with one's last possible piece, 18 a win with one's
// fourth.
//
// Memory: an Engine allocates nothing when made; its first search allocates its transposition
// table (Table::bytes, 24 MiB), which it keeps until it is destroyed.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <stop_token>
#include <string_view>
#include <thread>

#include "engine/position.h"
#include "engine/table.h"

namespace engine {

enum class Level { facile, moyen, difficile };

// The level of that name ("facile", "moyen", "difficile"), or nothing.
std::optional<Level> level_named(std::string_view name);

struct Settings {
    Level level = Level::difficile;
    // The longest a move may take: every level's search ends a twentieth of it early. difficile
    // past the first third of the board gives most of it to solving the position exactly, and
    // otherwise stops deepening at about 3/10 of it (most of its moves take a fraction of it).
    std::chrono::milliseconds budget{1000};
    // The seed of the levels' chance (facile's mistakes, moyen's choice among equal moves); unset,
    // the engine goes on with its own generator, seeded at random when it was made.
    std::optional<std::uint64_t> seed;
};

// A level's move and what the search knew of it.
struct Choice {
    int column = -1;                 // 0-based; -1 only for a full board
    std::optional<int> score;        // the position's exact score when the search proved it
    int depth = 0;                   // moves looked ahead by the deepest completed search (0: none)
    std::uint64_t nodes = 0;         // positions searched
    bool stopped = false;            // cut short by the stop token or the budget
};

class Engine {
public:
    // Makes an engine; allocates nothing until its first search.
    Engine();

    // The exact score of the position (with weak: only its sign, 1, 0 or -1), or nothing if the
    // stop token was raised first (checked every 1024 positions, so within a millisecond). Needs a
    // position where the game goes on or the board is full (what Position::parse gives).
    std::optional<int> solve(const Position& position, bool weak = false, std::stop_token stop = {});

    // The column the level plays in the position, within the settings' budget, or sooner when the
    // stop token is raised (returning within a few milliseconds with the best move found so far).
    // Every level plays a win in one; moyen and difficile block a win in one of the other side and
    // never play under its winning cell when another move exists; difficile plays the exact best
    // move (the fastest win, or the longest defence) when it proves the score in time, a move that
    // keeps the win or the draw when it proves only that, and otherwise the best move of its
    // deepest completed search (whose proven wins and losses are exact too). Needs a
    // position where the game goes on; on a full board, gives column -1.
    Choice choose(const Position& position, const Settings& settings, std::stop_token stop = {});

    // Positions searched by the last solve() or choose().
    std::uint64_t nodes() const { return nodes_; }
    // Forgets what earlier searches learnt (the next search starts as from a new engine).
    void forget() { table_.forget(); }
    // Whether the transposition table has been allocated (by a first search).
    bool allocated() const { return table_.allocated(); }

private:
    struct Plan;  // a search's limits
    int negamax(const Position& position, int alpha, int beta);
    std::optional<int> narrow(const Position& position);
    std::optional<int> keeping(const Position& position, int score, bool weak);
    std::optional<Choice> solve_and_play(const Position& position, const Settings& settings);
    int search(const Position& position, int depth, int alpha, int beta);
    int evaluate(const Position& position) const;
    bool interrupted();
    int order(const Position& position, Bits moves, int first, Bits* sorted) const;
    Choice facile(const Position& position);
    Choice deepen(const Position& position, const Settings& settings, bool pick_among_equals);
    void prepare(Size size);

    Table table_;
    std::mt19937_64 random_;
    std::uint64_t nodes_ = 0;
    // The running search's limits.
    std::stop_token stop_;
    std::chrono::steady_clock::time_point deadline_ = std::chrono::steady_clock::time_point::max();
    bool stopped_ = false;
    // Per board size: the columns from the centre out, and cells weighted by nearness to it.
    Size prepared_{0, 0};
    int centre_order_[64] = {};
    Bits centre_[3] = {};
};

// A search on a thread of its own, for a window that must stay responsive: start() it, and its
// result reaches the given function on the search's thread; stop() ends it at once. Owns an Engine
// (whose table is allocated by the first search) and at most one thread. Call its functions from one
// thread only (the window's).
class Thinker {
public:
    using Done = std::function<void(const Choice&)>;

    // Starts nothing and allocates nothing.
    Thinker() = default;
    // Stops any search and waits for its thread (as stop()).
    ~Thinker() { stop(); }
    Thinker(const Thinker&) = delete;
    Thinker& operator=(const Thinker&) = delete;

    // Stops any running search (as stop()), then chooses the settings' move in a copy of the
    // position on a new thread and calls done with it there, unless stop() was called first.
    void start(const Position& position, const Settings& settings, Done done);
    // Asks the running search, if any, to stop, and waits for its thread: returns within a few
    // milliseconds. After it, done is not called for that search. A done that had already begun
    // when stop() was called has finished when it returns: a window that posts the choice to its
    // event loop from done must itself drop a choice that arrives after it stopped the search.
    void stop();
    // Whether a search was started and has not yet called its done or been stopped.
    bool thinking() const { return thread_.joinable() && !finished_.test(); }

private:
    Engine engine_;
    std::atomic_flag finished_;
    std::jthread thread_;
};

}  // namespace engine
