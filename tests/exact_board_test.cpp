// The exact solver's board for 9 x 7 packed in one 64-bit word (engine/board.h): the cells that
// complete lines where a shift would wrap into another column, keys that tell apart positions whose
// sums of pieces meet, and the packed search's scores against the search in 128-bit words.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"
#include "engine/exact.h"
#include "engine/exact_table.h"
#include "engine/limits.h"
#include "engine/position.h"

namespace {

using engine::Bits;
using engine::Position;
using engine::Size;

constexpr Size game_board{9, 7};
using Packed = engine::Shape<std::uint64_t, 7, true>;

// The cells of a picture holding that character, as Position lays out its bits (bit c * 8 + r);
// the top row first.
Bits cells_of(const std::vector<std::string>& rows, char piece) {
    Bits cells = 0;
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 9; ++column)
            if (rows[static_cast<std::size_t>(6 - row)][static_cast<std::size_t>(column)] == piece) cells |= Bits{1} << (column * 8 + row);
    return cells;
}

Position pictured(const std::vector<std::string>& rows) {
    const std::vector<std::string_view> views(rows.begin(), rows.end());
    const auto position = Position::from_rows(game_board, views, 'a', 'b');
    if (!position) throw std::invalid_argument("not a position");
    return *position;
}

// ---- Lines: 'X' pieces, '*' every empty cell that completes a line of four with them (none
// elsewhere); '.' an empty cell that completes none.

struct Lines {
    const char* name;
    std::vector<std::string> rows;
};

const Lines lines[] = {
    {"up_the_first_column",
     {".........", ".........", ".........", "*........", "X........", "X........", "X........"}},
    {"up_from_the_top_of_one_column_into_the_next",
     {".X.......", ".X.......", "XX.......", "X........", ".........", ".........", "........."}},
    {"up_the_last_column_to_the_top",
     {"........*", "........X", "........X", "........X", ".........", ".........", "........."}},
    {"across_the_top_row_to_the_last_column",
     {"....*XXX*", ".........", ".........", ".........", ".........", ".........", "........."}},
    {"across_with_a_gap_on_the_bottom_row",
     {".........", ".........", ".........", ".........", ".........", ".........", "XX*X....."}},
    {"rising_to_the_top_right_corner",
     {"........*", ".......X.", "......X..", ".....X...", "....*....", ".........", "........."}},
    {"rising_past_the_top_would_wrap_into_the_bottom_row",
     {"..X......", ".X.......", "X........", ".........", ".........", ".........", "........."}},
    {"rising_below_the_bottom_would_wrap_into_the_top_row",
     {".........", ".........", ".........", ".......*.", "......X..", ".....X...", "....X...."}},
    {"rising_with_a_gap",
     {".........", ".........", ".........", "....X....", "...*.....", "..X......", ".X......."}},
    {"falling_to_the_bottom_right_corner",
     {".........", ".........", "....*....", ".....X...", "......X..", ".......X.", "........*"}},
    {"falling_past_the_bottom_would_wrap_into_the_top_row",
     {".........", ".........", ".........", ".........", "X........", ".X.......", "..X......"}},
    {"falling_past_the_top_would_wrap_into_the_bottom_row",
     {"......X..", ".......X.", "........X", ".........", ".........", ".........", "........."}},
    {"falling_from_the_top_left_corner",
     {"*........", ".X.......", "..X......", "...X.....", "....*....", ".........", "........."}},
};

void PrintTo(const Lines& line, std::ostream* out) { *out << line.name; }

class PackedLines : public testing::TestWithParam<Lines> {};

TEST_P(PackedLines, CompleteOnlyTheCellsMarked) {
    const Packed shape(game_board);
    const Bits pieces = cells_of(GetParam().rows, 'X');
    const Bits marked = cells_of(GetParam().rows, '*');
    EXPECT_EQ(shape.winning(shape.from_position(pieces), shape.from_position(pieces)), shape.from_position(marked));
}

INSTANTIATE_TEST_SUITE_P(Board, PackedLines, testing::ValuesIn(lines), [](const auto& line) { return std::string(line.param.name); });

// Any set of cells: the same lines as the position's, the same cells under them.
TEST(PackedBoard, FindsThePositionsLinesInAnyCells) {
    const Packed shape(game_board);
    const Position empty(game_board);
    Bits board = 0;
    for (int column = 0; column < 9; ++column) board |= empty.column_mask(column);
    std::mt19937_64 random(11);
    for (int i = 0; i < 20000; ++i) {
        const Bits cells = (Bits{random()} << 64 | random()) & (Bits{random()} << 64 | random()) & board;
        ASSERT_EQ(shape.lines(shape.from_position(cells)), shape.from_position(empty.lines_of(cells)))
            << std::hex << static_cast<std::uint64_t>(cells >> 64) << " " << static_cast<std::uint64_t>(cells);
        ASSERT_EQ(shape.below(shape.from_position(cells)), shape.from_position((cells >> 1) & board));
    }
}

// ---- Keys and moves on positions: every position of many random games to their end.

// Every position of random games to their end, each move one of those `allowed` lets be played
// (all the playable columns but a win), chosen at random; a game also ends when none is allowed.
template <class Allowed>
std::vector<Position> played_by(int games, std::uint64_t seed, Allowed allowed) {
    std::mt19937_64 random(seed);
    std::vector<Position> positions;
    for (int game = 0; game < games; ++game) {
        Position position(game_board);
        while (!position.full()) {
            positions.push_back(position);
            std::vector<int> columns;
            for (int column = 0; column < 9; ++column)
                if (position.can_play(column) && allowed(position, column)) columns.push_back(column);
            if (columns.empty()) break;
            const int column = columns[random() % columns.size()];
            if (position.wins(column)) break;
            position.play(column);
        }
    }
    return positions;
}

// Every position of random games to their end.
std::vector<Position> played(int games, std::uint64_t seed) {
    return played_by(games, seed, [](const Position&, int) { return true; });
}

// Every position of random games where neither side wins nor lets the other win at once while it
// can help it: long games, most of them to a full board.
std::vector<Position> played_long(int games, std::uint64_t seed) {
    return played_by(games, seed, [](const Position& position, int column) {
        return !position.wins(column) && (position.safe_moves() & position.column_mask(column));
    });
}

TEST(PackedBoard, PlaysWhereThePositionDoes) {
    const Packed shape(game_board);
    for (const Position& position : played(300, 3))
        ASSERT_EQ(shape.playable(shape.from_position(position.mask())), shape.from_position(position.playable()));
}

TEST(PackedBoard, KeysTellEveryPositionApart) {
    const Packed shape(game_board);
    std::map<Bits, Bits> positions_by_key;
    int full_columns = 0;
    std::vector<Position> positions = played(3000, 5);
    for (const Position& position : played_long(300, 7)) positions.push_back(position);
    for (const Position& position : positions) {
        const Bits key = shape.key(shape.from_position(position.current()), shape.from_position(position.mask()));
        const auto [it, added] = positions_by_key.emplace(key, position.key());
        ASSERT_EQ(it->second, position.key()) << "two positions, one key";
        full_columns += added && (position.mask() & position.top_of(0));
    }
    EXPECT_GT(full_columns, 1000);  // the walks met full columns
}

// Two positions whose pieces, added column by column at 7 bits apart, give the same sum: the first
// column full and the second column's piece the side to move's in one, the other's in the other.
TEST(PackedBoard, KeysTellApartPositionsWhoseSumsMeet) {
    const Position full_first = pictured({"b........", "a........", "b........", "b........", "a........", "a........", "baa......"});
    const Position not_full = pictured({".........", "b........", "a........", "a........", "b........", "b........", "aab......"});
    const Packed shape(game_board);
    const auto packed = [&](const Position& position) { return shape.from_position(position.current()); };
    const auto pieces = [&](const Position& position) { return shape.from_position(position.mask()); };
    ASSERT_EQ(packed(full_first) + pieces(full_first), packed(not_full) + pieces(not_full));  // the sums meet
    EXPECT_NE(shape.key(packed(full_first), pieces(full_first)), shape.key(packed(not_full), pieces(not_full)));
}

// ---- The packed search against the search in 128-bit words, position by position, late in
// random games (full columns and all), each on a table of its own.

template <typename Exact>
int full_window(Exact& exact, const Position& position) {
    const auto current = exact.shape().from_position(position.current());
    const auto mask = exact.shape().from_position(position.mask());
    return exact.negamax(current, mask, position.moves(), -40, 40);
}

TEST(PackedSearch, ScoresAsTheWideSearch) {
    engine::ExactTable packed_table(std::array<std::size_t, engine::ExactTable::tier_count>{1024, 4096, 1 << 16}, 1024);
    engine::ExactTable wide_table(std::array<std::size_t, engine::ExactTable::tier_count>{1024, 4096, 1 << 16}, 1024);
    engine::Limits limits;
    int compared = 0;
    for (const Position& position : played_long(200, 23)) {
        if (position.moves() < 40 || position.can_win_now()) continue;
        limits.restart({}, engine::Clock::time_point::max());
        engine::Exact<std::uint64_t, 7, false, true> packed(packed_table, limits, game_board);
        engine::Exact<Bits, 7, false> wide(wide_table, limits, game_board);
        ASSERT_EQ(full_window(packed, position), full_window(wide, position)) << "after " << position.moves();
        ++compared;
    }
    EXPECT_GT(compared, 300);
}

}  // namespace
