// The heuristic search: a depth-limited alpha-beta search that values the positions at its horizon
// by their threats and their pieces near the centre, and the iterative deepening that runs it one
// move deeper at a time while the time allows, keeping the best move of the deepest search done.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <random>

#include "engine/limits.h"
#include "engine/order.h"
#include "engine/position.h"
#include "engine/table.h"

namespace engine {

// A level's move and what the search knew of it.
struct Choice {
    int column = -1;                 // 0-based; -1 only for a full board
    std::optional<int> score;        // the position's exact score when the search proved it
    int depth = 0;                   // moves looked ahead by the deepest completed search (0: none)
    std::uint64_t nodes = 0;         // positions searched
    bool stopped = false;            // cut short by the stop token or the budget
};

// How far a deepening goes.
struct Deepening {
    // The most moves it looks ahead (no more than the moves left).
    int depth = 0;
    // Whether it values every move fully and picks at random among the best (those within one of
    // the best value), rather than the first best.
    bool picks_among_equals = false;
    // It starts no deeper search that it expects to end later than this after it began.
    std::chrono::milliseconds time{0};
};

// No limit on a deepening's depth but the moves left.
constexpr int to_the_end = 1 << 20;

class Search {
public:
    // The heuristic scale: a proven result is `proven` plus or minus its exact score, so that any
    // win ranks above any unproven value and a faster win above a slower one; evaluate() stays
    // well inside (-proven, proven).
    static constexpr int proven = 10000;
    static constexpr int infinity = 30000;

    // A search storing into that table, ordering and valuing by that centre (made for the
    // positions' size), within those limits (which it counts against, and never restarts).
    Search(Table& table, const Centre& centre, Limits& limits) : table_(table), centre_(centre), limits_(limits) {}

    // Iterative deepening over the moves that do not lose at once, as the deepening says, keeping
    // the best move of the deepest completed search, and its exact score once a search proves it;
    // picks among equals with that generator. Needs a position whose side to move cannot win at
    // once and that has a move that does not lose at once.
    Choice deepen(const Position& position, const Deepening& deepening, std::mt19937_64& random);

    // The value of the position within (alpha, beta), as for Solver::negamax(), on the heuristic
    // scale: proven results exact (a proven win or loss is the fastest win or the longest
    // defence), unproven ones evaluate()'s after that many moves. Void (0) when the limits stopped
    // it. Needs a position whose side to move cannot win at once, and alpha < beta.
    int value(const Position& position, int depth, int alpha, int beta);

    // A value of the position for the side to move, between -proven and proven: the empty cells
    // that would complete its lines against the other side's, and its pieces near the centre.
    int evaluate(const Position& position) const;

private:
    Table& table_;
    const Centre& centre_;
    Limits& limits_;
};

}  // namespace engine
