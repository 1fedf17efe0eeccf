// The order the searches try moves in, and what it reads of a board's size: its columns from the
// centre out, and its cells in rings about the centre (which the heuristic search weighs too). The
// heuristic search's order on positions (order()), and the exact search's on its own boards
// (order_exact()).
#pragma once

#include <cstdint>

#include "engine/position.h"

namespace engine {

// The rank of the move given first: above any count of threats (at most the board's cells).
constexpr int given_first = 1000;
static_assert(given_first > board_bits);

// A board size's columns and cells by nearness to the centre.
struct Centre {
    static constexpr int ring_count = 3;

    Size size{0, 0};  // the size it was made for; none yet
    // The columns from the centre out, the left of two equally near first.
    int columns[max_columns] = {};
    // Ring r: the cells of the columns at most r + 1/2 columns from the centre.
    Bits rings[ring_count] = {};

    // Makes it for that size, unless it is made for it already. Needs fits(size).
    void prepare(Size for_size);
};

// Puts the moves (playable cells) in the order to try them: the one in the column given first (a
// column, or -1 for none), then those making the most threats, the centre first among equals.
// Writes them to sorted, which has room for max_columns, and returns how many. Needs a centre
// made for the position's size.
int order(const Position& position, const Centre& centre, Bits moves, int first, Bits* sorted);

// A move of the exact search: its cell, the side to move's winning cells after it, and what the
// search keeps beside it (the place of the position after it in the table).
template <typename Word, typename Place>
struct ExactMove {
    Word cell;
    Word wins;
    Place place;
};

// The exact search's order, on a board in a Shape's words (board.h): the moves (playable cells of
// `moves`), the column `first` (or -1) first, then those making the most winning cells for the side
// to move, the centre first among equals. Writes each move to `moves_out` in the order of the
// columns from the centre out, calling place(cell) on each as it goes, before ranking any (so that
// what it asks of the memory is on its way while the moves are ranked), and the order to try them
// in to `order`, as indices into moves_out. Both have room for max_columns; returns how many.
template <bool Fast, typename Shape, typename Word, typename Place, typename Placing>
int order_exact(const Shape& shape, Word current, Word mask, Word moves, int first, ExactMove<Word, Place>* moves_out,
                std::uint8_t* order, Placing place) {
    int n = 0;
    int columns[max_columns];
    for (int i = 0; i < shape.columns; ++i) {
        const Word cell = moves & shape.by_centre[i];
        if (!cell) continue;
        moves_out[n].cell = cell;
        moves_out[n].place = place(cell);
        columns[n++] = shape.centre_columns[i];
    }
    int ranks[max_columns];
    for (int k = 0; k < n; ++k) {
        const Word cell = moves_out[k].cell;
        const Word mine = shape.winning(current | cell, mask | cell);
        moves_out[k].wins = mine;
        const int rank = columns[k] == first ? given_first : count_bits<Fast>(mine);
        int j = k;
        for (; j > 0 && ranks[j - 1] < rank; --j) {
            ranks[j] = ranks[j - 1];
            order[j] = order[j - 1];
        }
        ranks[j] = rank;
        order[j] = static_cast<std::uint8_t>(k);
    }
    return n;
}

}  // namespace engine
