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

// What the heuristic search counts in a position at its horizon, for the side to move against the
// other side: each threat (an empty cell completing a line of four) `threat`, `shadowed` less for
// one above a threat of the other side in its column (the lower one is met first, and the upper
// one then seldom matters); each piece near the centre one a ring about it; and `zugzwang` for the
// side the threats give the end of the game to, as zugzwang() plays it out (engine/zugzwang.h):
// which side's threats, on which rows, force the other side to play under them once the board
// fills. The default counts threats alike wherever they are, and no zugzwang.
struct Evaluation {
    int threat = 6;
    int shadowed = 0;
    int zugzwang = 0;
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
    // How it values the positions at its horizon.
    Evaluation evaluation;
    // Whether it values every move fully (as when it picks among equals) and tries them in the
    // order of their values, best first, in the next search: the order ranking() gives.
    bool ranks = false;
};

// The moves of a position as a deepening last ordered them (by their values, best first, when it
// ranks; otherwise its best first), with their values (each move's own when it ranks or picks
// among equals; otherwise only the first's, the others' bounds).
struct Ranking {
    int count = 0;
    int columns[max_columns] = {};
    int values[max_columns] = {};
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
    // Its evaluation is the default Evaluation until a deepening or use() says otherwise.
    Search(Table& table, const Centre& centre, Limits& limits);

    // Values the positions at the horizon as that evaluation says, from now on.
    void use(const Evaluation& evaluation) { evaluation_ = evaluation; }

    // Iterative deepening over the moves that do not lose at once, as the deepening says, keeping
    // the best move of the deepest completed search, and its exact score once a search proves it;
    // picks among equals with that generator; values positions with the deepening's evaluation (as
    // use()). Needs a position whose side to move cannot win at once and that has a move that does
    // not lose at once.
    Choice deepen(const Position& position, const Deepening& deepening, std::mt19937_64& random);
    // The moves of the last deepening's position after its deepest completed search, in the order
    // the next would have tried them, with their values there (none before a search completed).
    const Ranking& ranking() const { return ranking_; }

    // The value of the position within (alpha, beta), as for Solver::negamax(), on the heuristic
    // scale: proven results exact (a proven win or loss is the fastest win or the longest
    // defence), unproven ones evaluate()'s after that many moves. Void (0) when the limits stopped
    // it. Needs a position whose side to move cannot win at once, and alpha < beta.
    int value(const Position& position, int depth, int alpha, int beta);

    // A value of the position for the side to move, between -proven and proven, as the evaluation
    // in use says: the empty cells that would complete its lines against the other side's, its
    // pieces near the centre, and the side its threats give the end of the game to.
    int evaluate(const Position& position) const;

private:
    // The cells above any of those cells in their columns.
    Bits above(Bits cells) const;

    Table& table_;
    const Centre& centre_;
    Limits& limits_;
    Evaluation evaluation_;
    Ranking ranking_;
    Bits board_ = 0;  // every cell of the centre's size
    int rows_ = 0;
};

}  // namespace engine
