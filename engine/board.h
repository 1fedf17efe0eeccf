// The exact solver's board: a size's bitboards in the narrowest machine word that holds them (64
// bits for 7 x 6, 6 x 7, 7 x 7 and 8 x 7; 128 for 9 x 7), with the height of its columns known to
// the compiler where the solver is built for it, so that the shifts finding lines of four are
// constants. The bits are laid out as Position's (position.h): bit c * (H + 1) + r for column c and
// row r, the bit above each column always empty.
#pragma once

#include <cassert>
#include <cstdint>
#include <type_traits>

#include "engine/position.h"

namespace engine {

template <typename Word>
constexpr int word_bits = static_cast<int>(8 * sizeof(Word));

// Whether a board of that size fits that word.
template <typename Word>
constexpr bool fits_in(Size size) {
    return fits(size) && size.columns * (size.rows + 1) <= word_bits<Word>;
}

// The population count of a word (of either width): by the processor's instruction when Fast
// (code built for a processor that has it), otherwise by adding bits in ever wider fields.
template <bool Fast>
int count_bits(std::uint64_t x) {
    if constexpr (Fast) {
        return __builtin_popcountll(x);
    } else {
        x -= (x >> 1) & 0x5555555555555555ull;
        x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
        return static_cast<int>((x * 0x0101010101010101ull) >> 56);
    }
}
template <bool Fast>
int count_bits(Bits x) {
    return count_bits<Fast>(static_cast<std::uint64_t>(x)) + count_bits<Fast>(static_cast<std::uint64_t>(x >> 64));
}

// The index of the lowest set bit of a word that has one.
inline int lowest_bit(std::uint64_t x) {
    assert(x);
    return __builtin_ctzll(x);
}
inline int lowest_bit(Bits x) {
    assert(x);
    const auto low = static_cast<std::uint64_t>(x);
    return low ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<std::uint64_t>(x >> 64));
}

// A board's size as the solver reads it, in words of that type, for columns of FixedRows rows (or
// of any height given at run time when FixedRows is 0).
template <typename Word, int FixedRows>
struct Shape {
    int columns = 0;
    int rows = 0;
    int cells = 0;
    Word bottom = 0;  // the bottom cell of each column
    Word board = 0;   // every cell
    // Each column's cells, the columns from the centre out (the left of two equally near first);
    // only the first `columns` are set.
    Word by_centre[max_columns];
    int centre_columns[max_columns];

    // Needs fits_in<Word>(size), and size.rows == FixedRows unless FixedRows is 0.
    explicit Shape(Size size) : columns(size.columns), rows(size.rows), cells(size.columns * size.rows) {
        assert(fits_in<Word>(size));
        assert(FixedRows == 0 || size.rows == FixedRows);
        for (int column = 0; column < columns; ++column) {
            bottom |= Word{1} << column * (height() + 1);
            board |= column_mask(column);
        }
        // From the centre out, alternately left and right of it.
        for (int i = 0; i < columns; ++i) {
            const int column = columns % 2 ? (columns - 1) / 2 + (i % 2 ? -(i + 1) / 2 : i / 2)
                                           : (i % 2 ? columns / 2 + i / 2 : columns / 2 - 1 - i / 2);
            centre_columns[i] = column;
            by_centre[i] = column_mask(column);
        }
    }

    // The rows, a constant of the compiler's when FixedRows is given.
    int height() const { return FixedRows ? FixedRows : rows; }
    Word column_mask(int column) const { return ((Word{1} << height()) - 1) << column * (height() + 1); }
    int column_of(Word cell) const { return lowest_bit(cell) / (height() + 1); }

    // The cells where a piece may go now, one a column at the most.
    Word playable(Word mask) const { return (mask + bottom) & board; }

    // The cells of the board, empty or not, that complete a line of four with these pieces: three
    // below, or, across and on the two diagonals, the cell at either end of the four or inside it.
    Word lines(Word pieces) const {
        if constexpr (FixedRows != 0)
            return detail::lines(pieces, std::integral_constant<int, FixedRows>()) & board;
        else
            return detail::lines(pieces, rows) & board;
    }
    // The empty cells completing a line of four for these pieces among every piece (mask).
    Word winning(Word pieces, Word mask) const { return lines(pieces) & ~mask; }
};

}  // namespace engine
