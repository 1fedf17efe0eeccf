/*
 * Builds positions from a size, a move string, a picture or two sets of pieces, and finds lines of
 * four. from_rows() only turns its picture into two sets; from_pieces() then judges whether they
 * make a position. parse() instead replays its moves one by one. Bad moves or pieces give nullopt,
 * but parse() throws on a size that does not fit, through the constructor.
 */
#include "engine/position.h"

#include <stdexcept>

namespace engine {

using detail::down;
using detail::up;

Position::Position(Size size) : size_(size) {
    if (!fits(size)) throw std::invalid_argument("no board of that size fits");
    for (int column = 0; column < size.columns; ++column) {
        bottom_ |= bottom_of(column);
        board_ |= column_mask(column);
    }
}

std::optional<Position> Position::parse(Size size, std::string_view moves) {
    Position position(size);
    for (const char move : moves) {
        const int column = move - '1';
        if (column < 0 || column >= max_parsed_columns || !position.can_play(column)) return std::nullopt;
        position.play(column);
        // The side that moved made four: the game is over.
        if (position.has_four(position.current_ ^ position.mask_)) return std::nullopt;
    }
    return position;
}

std::optional<Position> Position::from_rows(Size size, std::span<const std::string_view> rows, char first, char second) {
    if (!fits(size) || static_cast<int>(rows.size()) != size.rows) return std::nullopt;
    Bits firsts = 0, seconds = 0;
    for (int row = 0; row < size.rows; ++row) {
        // The picture starts at the top while row 0 is the bottom, so the strings are read from
        // the last.
        const std::string_view line = rows[static_cast<std::size_t>(size.rows - 1 - row)];
        if (static_cast<int>(line.size()) != size.columns) return std::nullopt;
        for (int column = 0; column < size.columns; ++column) {
            const char piece = line[static_cast<std::size_t>(column)];
            const Bits cell = Bits{1} << (column * (size.rows + 1) + row);
            if (piece == first)
                firsts |= cell;
            else if (piece == second)
                seconds |= cell;
            else if (piece != '.')
                return std::nullopt;
        }
    }
    return from_pieces(size, firsts, seconds);
}

std::optional<Position> Position::from_pieces(Size size, Bits first, Bits second) {
    if (!fits(size)) return std::nullopt;
    Position position(size);
    const Bits pieces = first | second;
    if ((first & second) || (pieces & ~position.board_)) return std::nullopt;
    // Every piece on the bottom row or on another piece.
    if (pieces & ~(up(pieces, 1) | position.bottom_)) return std::nullopt;
    const int difference = count_bits(first) - count_bits(second);
    if (difference != 0 && difference != 1) return std::nullopt;
    if (position.has_four(first) || position.has_four(second)) return std::nullopt;
    position.mask_ = pieces;
    // One piece more for the opener means the other side moves next.
    position.current_ = difference == 0 ? first : second;
    position.moves_ = count_bits(pieces);
    return position;
}

namespace {

template <typename Word>
bool four_in(Word pieces, int h) {
    for (const int step : {1, h + 1, h, h + 2}) {
        // Each bit of pair marks two neighbours along the step, and two such pairs 2 * step apart
        // make four: 1111 gives pair 0111, which meets itself shifted by two at 0001, while 111
        // gives 011 and nothing. down() yields zero when a tall column's shift passes the word.
        const Word pair = pieces & down(pieces, step);
        if (pair & down(pair, 2 * step)) return true;
    }
    return false;
}

}  // namespace

bool Position::has_four(Bits pieces) const {
    // In one 64-bit word where the board fits (7 x 6 does): a position read from its moves asks
    // after each move.
    if (size_.columns * (size_.rows + 1) <= 64) return four_in(static_cast<std::uint64_t>(pieces), size_.rows);
    return four_in(pieces, size_.rows);
}

}  // namespace engine
