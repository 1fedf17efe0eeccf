// The order the searches try moves in, and what it reads of a board's size: its columns from the
// centre out, and its cells in rings about the centre (which the heuristic search weighs too).
#pragma once

#include "engine/position.h"

namespace engine {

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

}  // namespace engine
