// The Engine: the transposition tables, the limits and the chance its searches share, and the two
// questions it answers: a position's exact score, and a level's move.
//
// Memory: an Engine allocates nothing when made. Its first heuristic search allocates the heuristic
// search's table (Table::bytes, 24 MiB); its first exact solving reserves the exact table
// (ExactTable::bytes(): ExactTable::playing_bytes and its smaller tiers unless told, 21.25 MiB), which
// takes memory page by page as it is written (all at once after reserve()); on more than one
// thread, its first solving that shares the table starts the helpers, each with a near tier of its
// own (ExactTable::near_bytes, 1 MiB). It keeps them all until it is destroyed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <stop_token>
#include <utility>

#include "engine/crew.h"
#include "engine/exact_table.h"
#include "engine/levels.h"
#include "engine/limits.h"
#include "engine/order.h"
#include "engine/position.h"
#include "engine/search.h"
#include "engine/solver.h"
#include "engine/table.h"

namespace engine {

class Engine {
public:
    // Makes an engine; allocates nothing until its first search. The exact table's largest tier
    // takes ExactTable::playing_bytes (the game's), or the bytes given (ExactTable::solving_bytes
    // for a program that only solves).
    // Its exact solving runs on that many threads (the caller's and helpers beside it, started by
    // the first solving that uses them), where the board's table allows.
    Engine();
    explicit Engine(std::size_t exact_table_bytes, int threads = 1);

    // The exact score of the position (with weak: only its sign, 1, 0 or -1), or nothing if the
    // stop token was raised first (checked every Limits::check_every positions, so within a
    // millisecond). Needs a position where the game goes on or the board is full (what
    // Position::parse gives).
    std::optional<int> solve(const Position& position, bool weak = false, std::stop_token stop = {}) {
        return narrow(position, weak, std::move(stop)).score;
    }
    // As solve(), and when the stop token came first, the bounds on the score (not on its sign)
    // that the finished searches had proven: "at least 0", "at most -2", both or neither.
    Solved narrow(const Position& position, bool weak = false, std::stop_token stop = {});

    // The column the level plays in the position, within the settings' budget, or sooner when the
    // stop token is raised (returning within a few milliseconds with the best move found so far).
    // Every level plays a win in one; those that search block a win in one of the other side and
    // never play under its winning cell when another move exists; difficile plays the exact best
    // move (the fastest win, or the longest defence) when it proves the score in time, a move that
    // keeps the win or the draw when it proves only that, and otherwise the best move of its
    // deepest completed search (whose proven wins and losses are exact too). Needs a position
    // where the game goes on; on a full board, gives column -1.
    Choice choose(const Position& position, const Settings& settings, std::stop_token stop = {});

    // Positions searched by the last solve() or choose().
    std::uint64_t nodes() const { return limits_.nodes; }
    // Forgets what earlier searches learnt (the next search starts as from a new engine).
    void forget() {
        table_.forget();
        exact_.forget();
        crew_.forget();
    }
    // Allocates the exact table now and takes all of its memory from the system (see
    // ExactTable::reserve), and when searching the heuristic search's table too: for a program
    // whose searches' figures and budgets should leave that out.
    void reserve(bool searching) {
        exact_.reserve();
        if (searching) table_.reserve();
    }
    // Whether a transposition table has been allocated (by a first search or by reserve()).
    bool allocated() const { return table_.allocated() || exact_.allocated(); }

private:
    Table table_;
    ExactTable exact_;
    std::mt19937_64 random_;
    Limits limits_;    // the running or last search's
    Crew crew_;
    Centre centre_;    // for the last search's board size
};

}  // namespace engine
