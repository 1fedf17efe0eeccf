// Reference players for the tests and the benchmarks, written apart from the engine's levels and
// sharing none of their search: only the engine's Position, as the board and its rules.
//
//   AlphaBeta  a plain fixed-depth alpha-beta search (7 moves ahead unless told), no table, with a
//              simple evaluation of the lines of four still open; the yardstick difficile is
//              measured against.
//   Plausible  a quick, weak but not silly player: takes a win, blocks the other side's, never
//              plays under a cell where the other side would win, and otherwise plays at random,
//              more often near the centre; the games it plays against itself give positions such
//              as people reach.
//
// Both choose in a position where the game goes on (Position::parse's positions, not full) and
// give a 0-based column that can be played there. Their chance comes only from their seed: the
// same seed and the same positions give the same moves.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/position.h"

namespace players {

class AlphaBeta {
public:
    // Looks `depth` moves ahead (at least 1). Among moves of equal value it takes the one nearest
    // the centre (the left one of two as near), or, with a seed, one of them at random.
    explicit AlphaBeta(int depth = 7, std::optional<std::uint64_t> seed = {});

    // The column it plays. Needs a position where the game goes on.
    int choose(const engine::Position& position);
    // The value of the position for the side to move after searching `depth` moves: above `win`
    // minus 64 for a win it found, below -`win` plus 64 for a loss, otherwise the evaluation's.
    int value(const engine::Position& position);
    // Positions visited by the last choose() or value().
    std::uint64_t nodes() const { return nodes_; }

    // A found win is worth win plus the moves it leaves unsearched: a quicker win more.
    static constexpr int win = 100000;

    // The evaluation of a position for the side to move: for each line of four cells holding
    // pieces of one side only, 1, 4 or 16 for one, two or three of them, counted for that side and
    // against the other; plus one a piece in the middle third of the columns.
    int evaluate(const engine::Position& position) const;

private:
    void prepare(engine::Size size);
    int search(const engine::Position& position, int depth, int alpha, int beta);

    int depth_;
    std::optional<std::mt19937_64> random_;
    std::uint64_t nodes_ = 0;
    engine::Size prepared_{0, 0};
    std::vector<engine::Bits> lines_;  // every line of four cells of the board
    std::vector<int> order_;           // the columns from the centre out, the left one first
    engine::Bits middle_ = 0;          // the cells of the middle third of the columns
};

class Plausible {
public:
    explicit Plausible(std::uint64_t seed) : random_(seed) {}

    // The column it plays. Needs a position where the game goes on.
    int choose(const engine::Position& position);

private:
    std::mt19937_64 random_;
};

// The text Position::parse reads of these moves (0-based columns): one digit a move, '1' the
// leftmost column.
std::string moves_text(const std::vector<int>& columns);

// Positions from plausible games, as move texts: plays game after game, game g between
// Plausible(2g) opening and Plausible(2g + 1), g from first_game up, and gives the moves of the
// position after `pieces` pieces of the first `count` games whose position there is still open: the
// game was not won by then, and the alpha-beta player of depth 7 finds no win for either side within
// its 7 moves (so neither can win at once, and the side to move has a move that does not lose at
// once). A position met before (whatever the order of its moves) is left out. Needs a board of at
// most 9 columns (fits()) and 0 <= pieces < its cells.
std::vector<std::string> plausible_positions(engine::Size size, int pieces, int count, std::uint64_t first_game);

}  // namespace players
