/*
 * Ranks a position's moves for the heuristic search by insertion sort, at most one cell a column.
 * Centre::prepare() must have run for the same board size, because order() walks the columns in
 * the sequence it stores.
 */
#include "engine/order.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace engine {

void Centre::prepare(Size for_size) {
    assert(fits(for_size));
    if (for_size == size) return;
    size = for_size;
    // Twice a column's distance from the centre.
    const auto distance = [&](int column) { return std::abs(2 * column - (size.columns - 1)); };
    for (int i = 0; i < size.columns; ++i) columns[i] = i;
    // Stability keeps the left of two equally near columns first: 7 columns give 3, 2, 4, 1, 5, 0,
    // 6.
    std::stable_sort(columns, columns + size.columns, [&](int a, int b) { return distance(a) < distance(b); });
    const Position empty(size);
    for (int ring = 0; ring < ring_count; ++ring) {
        rings[ring] = 0;
        for (int column = 0; column < size.columns; ++column) {
            // With 7 columns, ring 0 (limit 1) is column 3 and ring 1 (limit 3) columns 2 to 4.
            if (distance(column) <= 2 * ring + 1) rings[ring] |= empty.column_mask(column);
        }
    }
}

int order(const Position& position, const Centre& centre, Bits moves, int first, Bits* sorted) {
    assert(centre.size == position.size());
    assert((moves & ~position.playable()) == 0);
    int scores[max_columns];
    int n = 0;
    const int columns = position.size().columns;
    for (int i = 0; i < columns; ++i) {
        const int column = centre.columns[i];
        const Bits cell = moves & position.column_mask(column);
        if (!cell) continue;
        const int score = column == first ? given_first : position.threats_after(cell);
        int j = n++;
        // Strictly less, so an equal score stays behind the move nearer the centre.
        for (; j > 0 && scores[j - 1] < score; --j) {
            scores[j] = scores[j - 1];
            sorted[j] = sorted[j - 1];
        }
        scores[j] = score;
        sorted[j] = cell;
    }
    return n;
}

}  // namespace engine
