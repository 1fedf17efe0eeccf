// The exact solver's board: a size's bitboards in the narrowest machine word that holds them (64
// bits for 7 x 6, 6 x 7, 7 x 7 and 8 x 7, and for 9 x 7 packed; 128 for other boards), with the
// height of its columns known to the compiler where the solver is built for it, so that the shifts
// finding lines of four are constants. The bits are laid out as Position's (position.h): bit
// c * (H + 1) + r for column c and row r, the bit above each column always empty; but for 9 x 7
// packed (Packed): bit c * 7 + r, no bit between columns, so that its 63 cells fit one 64-bit word,
// the shifts masked where a line would wrap from one column into the next.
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

// Whether a board of that size is 9 x 7, which fits a 64-bit word only packed (without the bit
// above each column).
constexpr bool packs(Size size) { return size.columns == 9 && size.rows == 7; }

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
// of any height given at run time when FixedRows is 0); Packed: 9 x 7 in 64 bits (packs()).
template <typename Word, int FixedRows, bool Packed = false>
struct Shape {
    static_assert(!Packed || (FixedRows == 7 && sizeof(Word) == 8), "only 9 x 7 is packed, in 64 bits");
    // A position's key for the exact table: Word, or two words for the packed board (a 9 x 7
    // position takes 72 bits to tell apart from every other).
    using Key = std::conditional_t<Packed, Bits, Word>;

    int columns = 0;
    int rows = 0;
    int cells = 0;
    Word bottom = 0;  // the bottom cell of each column
    Word top = 0;     // the top cell of each column
    Word board = 0;   // every cell
    Word even_rows = 0;  // the cells of rows 0, 2, 4... (from the bottom, 0)
    // Each column's cells, the columns from the centre out (the left of two equally near first);
    // only the first `columns` are set.
    Word by_centre[max_columns];
    int centre_columns[max_columns];

    // Needs fits_in<Word>(size) (packs(size) when Packed), and size.rows == FixedRows unless
    // FixedRows is 0.
    explicit Shape(Size size) : columns(size.columns), rows(size.rows), cells(size.columns * size.rows) {
        assert(Packed ? packs(size) : fits_in<Word>(size));
        assert(FixedRows == 0 || size.rows == FixedRows);
        for (int column = 0; column < columns; ++column) {
            bottom |= Word{1} << column * stride();
            top |= Word{1} << (column * stride() + height() - 1);
            board |= column_mask(column);
            for (int row = 0; row < height(); row += 2) even_rows |= Word{1} << (column * stride() + row);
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
    // The bits from one column to the next.
    int stride() const { return Packed ? height() : height() + 1; }
    Word column_mask(int column) const { return ((Word{1} << height()) - 1) << column * stride(); }
    int column_of(Word cell) const { return lowest_bit(cell) / stride(); }

    // A position's bitboard (bits as Position's) in this shape's words.
    Word from_position(Bits bits) const {
        if constexpr (!Packed) {
            return static_cast<Word>(bits);
        } else {
            Word packed = 0;
            for (int column = 0; column < columns; ++column)
                packed |= static_cast<Word>((bits >> column * (height() + 1)) & ((Bits{1} << height()) - 1)) << column * stride();
            return packed;
        }
    }

    // The cells where a piece may go now, one a column at the most.
    Word playable(Word mask) const {
        if constexpr (Packed)
            return ((mask & ~top) + bottom) & ~mask;  // a full column carries nothing into the next
        else
            return (mask + bottom) & board;
    }
    // The cells right under these (none under a bottom cell).
    Word below(Word cells_above) const {
        if constexpr (Packed)
            return (cells_above & ~bottom) >> 1;
        else
            return cells_above >> 1;
    }

    // The cells of the board, empty or not, that complete a line of four with these pieces: three
    // below, or, across and on the two diagonals, the cell at either end of the four or inside it.
    Word lines(Word pieces) const {
        if constexpr (Packed)
            return packed_lines(pieces);
        else if constexpr (FixedRows != 0)
            return detail::lines(pieces, std::integral_constant<int, FixedRows>()) & board;
        else
            return detail::lines(pieces, rows) & board;
    }
    // Whether these pieces hold a line of four: one of them completes a line with three others.
    bool has_four(Word pieces) const { return (lines(pieces) & pieces) != 0; }
    // The empty cells completing a line of four for these pieces among every piece (mask).
    Word winning(Word pieces, Word mask) const { return lines(pieces) & ~mask; }

    // The position's key: different for different positions of the board (the side to move's
    // pieces, and every piece), whichever side is to move. As Position::key() where not packed.
    Key key(Word current, Word mask) const {
        if constexpr (!Packed) {
            return current + mask;
        } else {
            // Each column's pieces plus the side to move's, 8 bits a column (from 0 for an empty
            // one to 254), added at 7 bits from one column to the next: a full column (127 and
            // above) carries into the next. The sum stays below 2^64, and with which of the first
            // eight columns are full it tells every position apart: column by column from the
            // first, its 7 bits and whether it is full give its value and its carry into the next;
            // the last one's value is what is left.
            const Word sum = current + mask;
            // The first eight columns' top cells, down to bits 7c, gathered in two sets of four
            // (7c for even c, 7c + 7 for odd c: 14 bits apart) by a product whose terms never
            // meet: bit 14j times 2^(42 - 13k) lands on 42 + j + 13(j - k), in 42..45 only for
            // j = k.
            constexpr Word firsts = 0x0002'0408'1020'4081ull;  // bits 7c, c < 8
            constexpr Word evens = 0x0000'0400'1000'4001ull;   // bits 14j, j < 4
            constexpr Word gather = (Word{1} << 42) | (Word{1} << 29) | (Word{1} << 16) | (Word{1} << 3);
            const Word full = (mask >> 6) & firsts;
            const Word even_full = ((full & evens) * gather) >> 42 & 15;
            const Word odd_full = (((full >> 7) & evens) * gather) >> 42 & 15;
            return Bits{sum} | Bits{even_full | odd_full << 4} << 64;
        }
    }

    // A bound on the score of the side to move by the other side's answers in the same column,
    // once every column has an even number of empty cells: the other side can answer each move
    // right above it until the board is full, taking every empty cell of every other row from the
    // second lowest up, and leaving this side the others. Without a line of four among its pieces
    // and the cells left to it, this side never makes one: it scores at most 0, and at most -1
    // when the other side's pieces and cells hold one. no_bound (above any score) otherwise.
    static constexpr int no_bound = 1000;
    int answered_above(Word current, Word mask) const {
        const Word mine = height() % 2 == 0 ? even_rows : board & ~even_rows;
        if (playable(mask) & ~mine) return no_bound;
        const Word empty = board & ~mask;
        if (has_four(current | (empty & mine))) return no_bound;
        return has_four((current ^ mask) | (empty & ~mine)) ? -1 : 0;
    }

    // The board seen in a mirror: column c's cells in column columns - 1 - c.
    Word mirror(Word bits) const {
        Word mirrored = 0;
        const Word column = column_mask(0);
        for (int c = 0; c < columns; ++c) mirrored |= ((bits >> c * stride()) & column) << (columns - 1 - c) * stride();
        return mirrored;
    }
    // The key of the position seen in a mirror.
    Key mirrored_key(Word current, Word mask) const {
        if constexpr (!Packed) {
            // Each column's part of the key stays within its own bits (the bit above its top piece
            // marking its height): the key's columns mirrored.
            const Word key_column = (column_mask(0) << 1) | 1;
            const Word sum = current + mask;
            Word mirrored = 0;
            for (int c = 0; c < columns; ++c) mirrored |= ((sum >> c * stride()) & key_column) << (columns - 1 - c) * stride();
            return mirrored;
        } else {
            return key(mirror(current), mirror(mask));
        }
    }

private:
    // lines() of the packed board: the same shifts as detail::lines(), each term kept only on the
    // rows where none of its shifted cells wraps into another column (rows counted from 0).
    Word packed_lines(Word p) const {
        // Rows from `from` to `to`, in every column.
        constexpr auto rows_between = [](int from, int to) {
            Word rows_mask = 0;
            for (int column = 0; column < 9; ++column)
                for (int row = from; row <= to; ++row) rows_mask |= Word{1} << (column * 7 + row);
            return rows_mask;
        };
        constexpr Word from3 = rows_between(3, 6), to3 = rows_between(0, 3), mid_high = rows_between(2, 5),
                       mid_low = rows_between(1, 4), all = rows_between(0, 6);
        // Across (7 bits a column): never wraps, but may run past the last column.
        const detail::Along<Word> across = detail::along(p, 7);
        // Rising to the right (8 bits a step: a column and a row on): the cell with three before
        // it needs row 3 or above, with three after it row 3 or below, and so on; falling to the
        // right (6 bits a step: a column on and a row down), the other way up.
        const detail::Along<Word> rising = detail::along(p, 8), falling = detail::along(p, 6);
        // Up the column: three below.
        const Word high = ((p << 1) & (p << 2) & (p << 3)) | rising.three_before | falling.none_before;
        const Word low = rising.none_before | falling.three_before;
        const Word upper_middle = rising.two_before | falling.one_before;
        const Word lower_middle = rising.one_before | falling.two_before;
        const Word any = across.three_before | across.two_before | across.one_before | across.none_before;
        return ((high & from3) | (low & to3) | (upper_middle & mid_high) | (lower_middle & mid_low) | any) & all;
    }
};

}  // namespace engine
