// Exact solving: a negamax search with alpha-beta pruning over the moves that do not lose at once,
// whose bounds it keeps in the exact table; the null-window searches that narrow down a position's
// exact score; and the move that keeps a score. Scores are on the scale engine.h gives. The search
// itself (exact.h) is built for each kind of board: in 64-bit words where the board fits them.
#pragma once

#include <optional>

#include "engine/crew.h"
#include "engine/exact_table.h"
#include "engine/limits.h"
#include "engine/position.h"

namespace engine {

// What solving learnt of a position's score (or, weak, of its sign): the score itself; or, when the
// limits stopped it first, the bounds on it that its finished null-window searches had proven, if
// any (the score is at least at_least, at most at_most).
struct Solved {
    std::optional<int> score = {};
    std::optional<int> at_least = {}, at_most = {};  // only while the score is not known
};

// Whether the processor counts bits itself, so that the search built for it (solver_fast.cpp, on
// x86 with -mpopcnt) runs here: the solver's searches take that one where it does.
bool counts_bits_itself();

class Solver {
public:
    // A solver storing into that table, searching within those limits (which it counts against,
    // and never restarts), alone or with that crew's helpers beside it.
    Solver(ExactTable& table, Limits& limits, Crew& crew = alone()) : table_(table), limits_(limits), crew_(crew) {}

    // The exact score of the position (with weak: only its sign, 1, 0 or -1), or nothing if the
    // limits stopped the search first. Needs a position where the game goes on or the board is
    // full.
    std::optional<int> solve(const Position& position, bool weak) { return narrow(position, weak).score; }
    // As solve(), with the bounds on the score (not on its sign) that the null-window searches
    // finished by then had proven, when the limits stopped it.
    Solved narrow(const Position& position, bool weak);

    // The exact score if it lies inside (alpha, beta); otherwise a bound on the side the window
    // was missed: at most alpha when the score is, at least beta when it is. Void (0) when the
    // limits stopped it. Needs a position whose side to move cannot win at once, and alpha < beta.
    int negamax(const Position& position, int alpha, int beta);

    // The exact score, or nothing when stopped: null-window searches narrow [low, high] around it,
    // each asking whether the score is above a value: first whether it is above or below 0, then
    // halving towards the ends. Needs a position whose side to move cannot win at once.
    std::optional<int> score(const Position& position);

    // The column of a move that keeps the position's score (or, weak, its sign, 1, 0 or -1): one
    // after which the other side's score is at most the opposite; or nothing when stopped first.
    // Needs a position whose side to move cannot win at once, and its score (or sign).
    std::optional<int> keeping(const Position& position, int score, bool weak);

private:
    // A crew of no helpers.
    static Crew& alone();

    ExactTable& table_;
    Limits& limits_;
    Crew& crew_;
};

}  // namespace engine
