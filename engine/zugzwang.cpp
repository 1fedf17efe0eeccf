#include "engine/zugzwang.h"

#include <cstdint>

namespace engine {

namespace {

constexpr int most_rows = 30;

// The lowest set bit's row of a column's bits (some set).
int lowest_row(std::uint32_t bits) { return __builtin_ctz(bits); }

}  // namespace

int zugzwang(const Position& position) {
    const Size size = position.size();
    const int rows = size.rows, columns = size.columns;
    if (rows > most_rows) return 0;
    const int stride = rows + 1;
    const std::uint32_t column_bits = (std::uint32_t{1} << rows) - 1;
    // Each column's height and each side's threats in it (row r is bit r): 0 the side to move, 1
    // the other side.
    int height[max_columns];
    std::uint32_t threats[2][max_columns];
    const Bits mine = position.own_winning_cells(), theirs = position.their_winning_cells(), mask = position.mask();
    for (int c = 0; c < columns; ++c) {
        const int shift = c * stride;
        height[c] = count_bits(static_cast<std::uint64_t>(static_cast<std::uint32_t>(mask >> shift) & column_bits));
        threats[0][c] = static_cast<std::uint32_t>(mine >> shift) & column_bits;
        threats[1][c] = static_cast<std::uint32_t>(theirs >> shift) & column_bits;
    }
    const auto result = [](int side) { return side == 0 ? 1 : -1; };
    // The threats of a column from that row up.
    const auto from = [&](int c, int row) {
        const std::uint32_t above = row >= rows ? 0 : column_bits & ~((std::uint32_t{1} << row) - 1);
        return (threats[0][c] | threats[1][c]) & above;
    };
    int mover = 0;
    // Each turn of the loop fills at least one cell: it ends.
    for (;;) {
        // Threats that can be played now.
        int block = -1, blocks = 0;
        for (int c = 0; c < columns; ++c) {
            if (height[c] >= rows) continue;
            const std::uint32_t cell = std::uint32_t{1} << height[c];
            if (threats[mover][c] & cell) return result(mover);
            if (threats[1 - mover][c] & cell) {
                block = c;
                ++blocks;
            }
        }
        if (blocks >= 2) return result(1 - mover);
        if (blocks == 1) {
            ++height[block];
            mover = 1 - mover;
            continue;
        }
        // Each column's lowest threat (rows when none).
        int low[max_columns];
        int harmless = 0;
        bool threatened = false;
        for (int c = 0; c < columns; ++c) {
            const std::uint32_t any = from(c, height[c]);
            if (any) {
                low[c] = lowest_row(any);
                harmless += low[c] - 1 - height[c];
                threatened = true;
            } else {
                low[c] = rows;
                harmless += rows - height[c];
            }
        }
        if (!threatened) return 0;
        // Two threats of one side, one above the other.
        for (const int side : {mover, 1 - mover}) {
            for (int c = 0; c < columns; ++c) {
                const int t = low[c];
                if (t + 1 < rows && (threats[side][c] >> t & 1) && !(threats[1 - side][c] >> t & 1) && (threats[side][c] >> (t + 1) & 1))
                    return result(side);
            }
        }
        const int stuck = harmless % 2 == 0 ? mover : 1 - mover;
        int pick = -1;
        bool pick_odd = false;
        for (int c = 0; c < columns; ++c) {
            const int t = low[c];
            if (t >= rows || !(threats[stuck][c] >> t & 1) || (threats[1 - stuck][c] >> t & 1)) continue;
            const std::uint32_t next = from(c, t + 1);
            const int left = next ? lowest_row(next) - 1 - (t + 1) : rows - (t + 1);
            const bool odd = left > 0 && left % 2 == 1;
            if (pick < 0 || (odd && !pick_odd)) {
                pick = c;
                pick_odd = odd;
            }
        }
        if (pick < 0) return result(1 - stuck);
        for (int c = 0; c < columns; ++c) height[c] = low[c] < rows ? low[c] - 1 : rows;
        height[pick] = low[pick] + 1;
        mover = stuck;
    }
}

}  // namespace engine
