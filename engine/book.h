// The book: what was proven offline on the game's board (9 x 7) in positions where difficile's own
// search, within its second, went wrong in games it lost (scripts/find-mistakes finds them):
// a column that keeps the position's result (a win, or a draw) for the side to move, or where that
// proof did not finish, the columns proven to lose. The mirrored position has the mirrored
// columns.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/position.h"

namespace engine {

struct BookEntry {
    std::string_view moves;  // the position, as varlune-solve reads it
    int column;              // 1 to 9: a column that keeps the result; 0: none proven
    int result;              // what the column keeps for the side to move: 1 a win, 0 a draw
    std::string_view loses;  // columns proven to lose there, as digits (with no column)
};

// The entries, for the tests and the tools.
std::span<const BookEntry> book_entries();

// What the book knows of a position: the column to play (0-based), or the columns that lose (bit
// c for column c), or neither.
struct Booked {
    std::optional<int> column;
    std::uint32_t loses = 0;
};

// What the book knows of the position: only of positions of the game's board, which are in the
// book or mirror one of it; nothing of others.
Booked book_move(const Position& position);

}  // namespace engine
