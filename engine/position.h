// A position of four in a row on a board of any size: W columns of H rows, pieces falling to the
// lowest empty cell of their column, four of one side in a row across, up and down or on either
// diagonal winning. Boards up to W * (H + 1) <= 128 fit, among them 9 x 7 and 7 x 6.
//
// The board is two bitboards in one 128-bit word each: bit c * (H + 1) + r is the cell of column c
// (0 is the leftmost) and row r (0 is the bottom). The bit above each column's top row is never
// set, so that shifting a line across a column's edge always meets an empty bit: no line wraps
// from the top of one column into the bottom of the next.
#pragma once

#include <cassert>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

__extension__ typedef unsigned __int128 Bits;

// A board's size: columns across, rows up.
struct Size {
    int columns = 9;
    int rows = 7;
    friend bool operator==(Size, Size) = default;
};

// The bits of a bitboard, and so of a board with the bit above each column.
constexpr int board_bits = 128;
// The most columns a board can have: each takes at least two bits (a row and the bit above it).
// Arrays of one entry a column are this long.
constexpr int max_columns = board_bits / 2;

// The most columns Position::parse() reads moves for: one digit a move, from '1'.
constexpr int max_parsed_columns = 9;

// Whether a board of that size fits the bitboards: at least 1 x 1, at most 128 bits with the bit
// above each column, and a position key that fits in the transposition table.
constexpr bool fits(Size size) {
    return size.columns >= 1 && size.rows >= 1 && size.columns <= max_columns && size.rows < board_bits &&
           size.columns * (size.rows + 1) <= board_bits;
}

// The population count of a word of 64 bits or of a bitboard: by the processor's instruction when
// Fast (code built for a processor that has it: solver_fast.cpp), otherwise by adding bits in ever
// wider fields (the library's call, without a processor instruction to assume, costs more).
template <bool Fast = false>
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
template <bool Fast = false>
int count_bits(Bits x) {
    return count_bits<Fast>(static_cast<std::uint64_t>(x)) + count_bits<Fast>(static_cast<std::uint64_t>(x >> 64));
}

// The lowest set bit of a bitboard (none of an empty one).
inline Bits lowest(Bits bits) { return bits & (~bits + 1); }

namespace detail {

// Shifts that give nothing for a shift past the word, as boards of one tall column need.
template <typename Word>
Word up(Word bits, int by) {
    return by < static_cast<int>(8 * sizeof(Word)) ? bits << by : 0;
}
template <typename Word>
Word down(Word bits, int by) {
    return by < static_cast<int>(8 * sizeof(Word)) ? bits >> by : 0;
}

// The cells completing a line of four with these pieces along one step of the bits (a column on
// across, a column and a row on along a diagonal), by where the cell stands in its four: with all
// three pieces before it, two before and one after, one before and two after, or all three after.
template <typename Word>
struct Along {
    Word three_before, two_before, one_before, none_before;
};
template <typename Word>
Along<Word> along(Word pieces, int step) {
    const Word before = up(pieces, step) & up(pieces, 2 * step), after = down(pieces, step) & down(pieces, 2 * step);
    return {before & up(pieces, 3 * step), before & down(pieces, step), after & up(pieces, step),
            after & down(pieces, 3 * step)};
}

// The cells completing a line of four with these pieces, on or off the board, for columns of that
// height (with the bit above): three below, or, across and on the two diagonals, the cell at either
// end of the four or inside it.
template <typename Word, typename Height>
Word lines(Word pieces, Height h) {
    Word cells = up(pieces, 1) & up(pieces, 2) & up(pieces, 3);
    const int steps[] = {h + 1, h + 0, h + 2};
    for (const int step : steps) {
        const Along<Word> ends = along(pieces, step);
        cells |= ends.three_before | ends.two_before | ends.one_before | ends.none_before;
    }
    return cells;
}

}  // namespace detail

class Position {
public:
    // The empty board of that size. Needs fits(size) (throws std::invalid_argument otherwise).
    explicit Position(Size size = {});

    // The position reached by playing those columns from the empty board, the first player first,
    // one character a move, '1' for the leftmost column up to the digit of the last (so only boards
    // of at most max_parsed_columns). Nothing when a character is no such digit, a column is full,
    // or a move is played after a line of four, or the last move makes one: the game is over there.
    static std::optional<Position> parse(Size size, std::string_view moves);

    // The position of a board picture: one string a row, the top row first, one character a
    // column, the leftmost first: `first` for a piece of the side that opened the game, `second`
    // for one of the other side, '.' for an empty cell. The side to move is the opener when both
    // have as many pieces. Nothing when the picture is not of that size or holds another
    // character, a piece is above an empty cell, the opener has neither as many pieces as the
    // other side nor one more, or either side has a line of four (the game is over).
    static std::optional<Position> from_rows(Size size, std::span<const std::string_view> rows, char first, char second);

    // The position of those pieces: `first` the cells (bits as in the class's comment) of the side
    // that opened the game, `second` the other side's. The side to move is the opener when both
    // have as many pieces. Nothing under the same conditions as from_rows (a bit off the board or in
    // both sets counts as a wrong character). The order the pieces came in is not looked for: a
    // board no game reaches this way (a column whose pieces cannot alternate with the others') is
    // still searched as it stands.
    static std::optional<Position> from_pieces(Size size, Bits first, Bits second);

    Size size() const { return size_; }
    // The pieces on the board, the cells of the board, and whether every cell holds a piece.
    int moves() const { return moves_; }
    int cells() const { return size_.columns * size_.rows; }
    bool full() const { return moves_ == cells(); }

    // Whether a piece may go into that column (0-based): a column of the board that is not full.
    bool can_play(int column) const {
        return column >= 0 && column < size_.columns && (mask_ & top_of(column)) == 0;
    }
    // Whether playing that column (can_play) makes a line of four for the side to move.
    bool wins(int column) const {
        assert(can_play(column));
        return (winning_cells(current_) & playable() & column_mask(column)) != 0;
    }
    // Plays that column (needs can_play); the other side is to move after it.
    void play(int column) {
        assert(can_play(column));
        play_cell((mask_ + bottom_of(column)) & column_mask(column));
    }

    // A number for the position, the same for the same pieces on the same board whatever the
    // order they were played in, different for different ones: the side to move's pieces plus
    // every piece, one bit above each column's pieces marking its height.
    Bits key() const { return current_ + mask_; }

    // ---- For the searches: sets of cells as bitboards.

    // The cells where a piece may go now, one a column at the most.
    Bits playable() const { return (mask_ + bottom_) & board_; }
    // The empty cells (anywhere, playable or not) that would complete a line of four for these
    // pieces.
    Bits winning_cells(Bits pieces) const { return lines_of(pieces) & ~mask_; }
    // The cells of the board, empty or not, that complete a line of four with these pieces.
    Bits lines_of(Bits pieces) const {
        // The two boards played most with shifts the compiler knows, in one 64-bit word when the
        // board fits there (7 x 6 does; 9 x 7 needs the two).
        using Height6 = std::integral_constant<int, 6>;
        using Height7 = std::integral_constant<int, 7>;
        if (size_.rows == 6 && size_.columns <= 9)
            return detail::lines(static_cast<std::uint64_t>(pieces), Height6()) & board_;
        if (size_.rows == 7) return detail::lines(pieces, Height7()) & board_;
        return detail::lines(pieces, size_.rows) & board_;
    }
    // How many empty cells would complete a line of four for the side to move after it plays that
    // cell (one of playable()): the threats the move makes.
    int threats_after(Bits cell) const { return count_bits(lines_of(current_ | cell) & ~(mask_ | cell)); }
    Bits own_winning_cells() const { return winning_cells(current_); }
    Bits their_winning_cells() const { return winning_cells(current_ ^ mask_); }
    // Whether the side to move can make four in a row with this move.
    bool can_win_now() const { return (own_winning_cells() & playable()) != 0; }
    // The playable cells after which the other side cannot win at once: the one cell that blocks
    // the other side's only immediate win if it has one, none if it has two, and never the cell
    // under one of the other side's winning cells.
    Bits safe_moves() const {
        Bits moves = playable();
        const Bits theirs = their_winning_cells();
        const Bits forced = moves & theirs;
        if (forced) {
            if (forced & (forced - 1)) return 0;
            moves = forced;
        }
        return moves & ~(theirs >> 1);
    }
    // Plays the cell of that bit (one of playable()).
    void play_cell(Bits cell) {
        assert(cell && !(cell & (cell - 1)) && (cell & playable()));
        current_ ^= mask_;
        mask_ |= cell;
        ++moves_;
    }
    // The bits of a column, and its bottom cell.
    Bits column_mask(int column) const { return ((Bits{1} << size_.rows) - 1) << column * (size_.rows + 1); }
    Bits bottom_of(int column) const { return Bits{1} << column * (size_.rows + 1); }
    Bits top_of(int column) const { return Bits{1} << (size_.rows - 1 + column * (size_.rows + 1)); }
    // The column (0-based) of a cell of the board.
    int column_of(Bits cell) const {
        assert(cell & board_);
        const auto low = static_cast<std::uint64_t>(cell);
        const int bit = low ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<std::uint64_t>(cell >> 64));
        return bit / (size_.rows + 1);
    }
    Bits current() const { return current_; }  // the side to move's pieces
    Bits mask() const { return mask_; }        // every piece

    // Whether these pieces hold a line of four (on a board of this size).
    bool has_four(Bits pieces) const;

private:
    Size size_;
    Bits bottom_ = 0;  // the bottom cell of each column
    Bits board_ = 0;   // every cell
    Bits current_ = 0;
    Bits mask_ = 0;
    int moves_ = 0;
};

}  // namespace engine
