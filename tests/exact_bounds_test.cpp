// What the exact search knows of a position without searching it (engine/board.h): the key of its
// mirror image, which it shares a slot with, and the bound the other side's answers in the same
// column give; and the exact table's pairs of slots (engine/exact_table.h), which keep the entry of
// the larger search.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/board.h"
#include "engine/engine.h"
#include "engine/exact_table.h"
#include "engine/position.h"
#include "tests/c4_sets.h"

namespace {

using engine::Bits;
using engine::Position;
using engine::Size;

constexpr Size classic_board{7, 6};
constexpr Size game_board{9, 7};

// ---- Mirror images: the key of a position's mirror image is the key of the position reached by
// the mirrored moves, on each kind of board the search is built for.

struct Mirrored {
    const char* name;
    Size size;
    const char* moves;
    const char* mirrored;  // the same moves, each column seen in a mirror
};

const Mirrored mirrors[] = {
    {"classic_opening", classic_board, "4453", "4435"},
    {"classic_edges", classic_board, "1127712", "7761176"},
    {"classic_full_column", classic_board, "4444441", "4444447"},
    {"classic_its_own_image", classic_board, "4444", "4444"},
    {"game_board_edges", game_board, "11999212", "99111898"},
    {"game_board_full_columns", game_board, "1111111999999934", "9999999111111176"},
    {"game_board_its_own_image", game_board, "5555", "5555"},
};

class MirrorTest : public testing::TestWithParam<Mirrored> {};

template <typename Shape>
void expect_mirrored(const Shape& shape, const Position& position, const Position& image) {
    const auto current = shape.from_position(position.current()), mask = shape.from_position(position.mask());
    const auto image_current = shape.from_position(image.current()), image_mask = shape.from_position(image.mask());
    EXPECT_EQ(shape.mirror(mask), image_mask);
    EXPECT_EQ(shape.mirror(current), image_current);
    EXPECT_TRUE(shape.mirrored_key(current, mask) == shape.key(image_current, image_mask));
    EXPECT_TRUE(shape.mirrored_key(image_current, image_mask) == shape.key(current, mask));
}

TEST_P(MirrorTest, TheMirrorImagesKeyIsTheKeyOfTheMirroredMoves) {
    const Mirrored& c = GetParam();
    const Position position = parsed(c.size, c.moves), image = parsed(c.size, c.mirrored);
    if (c.size == game_board) {
        SCOPED_TRACE("9 x 7 packed in 64 bits");
        expect_mirrored(engine::Shape<std::uint64_t, 7, true>(c.size), position, image);
    } else {
        SCOPED_TRACE("7 x 6 in 64 bits");
        expect_mirrored(engine::Shape<std::uint64_t, 6>(c.size), position, image);
    }
    SCOPED_TRACE("in 128 bits, any height");
    expect_mirrored(engine::Shape<Bits, 0>(c.size), position, image);
    // A position that is not its own image has another key than its image's.
    EXPECT_EQ(std::string(c.moves) == c.mirrored, position.key() == image.key());
}

INSTANTIATE_TEST_SUITE_P(Boards, MirrorTest, testing::ValuesIn(mirrors), [](const auto& c) { return std::string(c.param.name); });

// ---- The bound of the answers in the same column, on positions whose exact score is known: none
// while a column has an odd number of empty cells or while the side to move can make a line with
// the cells left to it; at most 0 when it cannot; at most -1 when the other side's cells then
// hold a line.

constexpr int no_bound = engine::Shape<std::uint64_t, 6>::no_bound;

struct Answered {
    const char* name;
    const char* moves;  // on 7 x 6
    int bound;
    std::optional<int> score;  // solved offline, where the bound is one
};

const Answered answereds[] = {
    {"a_column_of_odd_height", "4", no_bound, {}},
    {"the_side_to_move_has_a_row_of_its_own", "44", no_bound, {}},
    {"a_draw_at_most_reached", "55576634472415411342155141", 0, 0},
    {"a_draw_at_most_and_a_loss", "544114452471614276", 0, -2},
    {"a_loss_by_the_other_sides_cells", "4427772333413453723716276662246456", -1, -1},
};

class AnsweredTest : public testing::TestWithParam<Answered> {};

TEST_P(AnsweredTest, BoundsTheScoreOfTheSideToMove) {
    const Answered& c = GetParam();
    const Position position = parsed(classic_board, c.moves);
    const engine::Shape<std::uint64_t, 6> shape(classic_board);
    EXPECT_EQ(shape.answered_above(shape.from_position(position.current()), shape.from_position(position.mask())), c.bound);
    const engine::Shape<Bits, 0> wide(classic_board);
    EXPECT_EQ(wide.answered_above(position.current(), position.mask()), c.bound);
    if (c.score) {
        engine::Engine engine;
        EXPECT_EQ(engine.solve(position), c.score);
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, AnsweredTest, testing::ValuesIn(answereds), [](const auto& c) { return std::string(c.param.name); });

// On 9 x 7, once every column has an odd number of pieces: the second player to move, whose rows
// are the odd ones (from 0), is held off every line by the first player's pieces in columns 3 and
// 7, and holds the first player off every line by its own (a loss of 2 for it, solved offline).
TEST(Answered, HoldsOnTheGameBoardOnceEveryColumnHasAnOddNumberOfPieces) {
    const std::vector<std::string_view> rows{"..S...S..", "..O...O..", "..S...S..", "..O...O..", "..S...S..", "..O...O..", "OSSSOOSOO"};
    const auto position = Position::from_rows(game_board, rows, 'O', 'S');
    ASSERT_TRUE(position);
    const engine::Shape<std::uint64_t, 7, true> packed(game_board);
    EXPECT_EQ(packed.answered_above(packed.from_position(position->current()), packed.from_position(position->mask())), 0);
    const engine::Shape<Bits, 7> wide(game_board);
    EXPECT_EQ(wide.answered_above(position->current(), position->mask()), 0);
    // With one more piece in the first column, that column's cells above are no longer paired.
    Position more = *position;
    more.play(0);
    EXPECT_EQ(wide.answered_above(more.current(), more.mask()), no_bound);
}

// ---- Pairs of slots: a key in either slot of its pair; a new key takes the slot whose search
// took less work (its own on a tie), and the larger search's entry stays.

struct Stored {
    int key;  // of keys (below), which to store
    std::uint64_t work;
};
struct Paired {
    const char* name;
    std::vector<Stored> stores;
    std::vector<int> kept;  // the keys found after them, each with its own bounds
};

// Keys 0, 1 and 2 have their own slot at index 8, key 3 at 9: one pair.
constexpr std::array<std::uint64_t, 4> homes{8, 8, 8, 9};

const Paired paireds[] = {
    {"two_keys_of_one_slot_both_kept", {{0, 1000}, {1, 10}}, {0, 1}},
    {"the_third_takes_the_smaller_searchs_slot", {{0, 1000}, {1, 10}, {2, 100}}, {0, 2}},
    {"the_larger_search_stays_whichever_came_first", {{1, 10}, {0, 1000}, {2, 100}}, {0, 2}},
    {"on_a_tie_the_keys_own_slot", {{0, 100}, {3, 100}, {1, 100}}, {1, 3}},
    {"the_other_slots_own_key_taken_over", {{0, 1000}, {3, 10}, {1, 100}}, {0, 1}},
    {"the_other_slots_own_key_kept_when_larger", {{3, 1000}, {0, 10}, {1, 100}}, {3, 1}},
};

class PairTest : public testing::TestWithParam<Paired> {};

TEST_P(PairTest, KeepsTheEntryOfTheLargerSearch) {
    const Paired& c = GetParam();
    // 8 MiB of 8-byte slots for 7 x 6: 2^20 slots, room above the checks for the pairs.
    const std::size_t bytes = std::size_t{8} << 20;
    engine::ExactTable table(std::array<std::size_t, engine::ExactTable::tier_count>{bytes, bytes, bytes}, 4096);
    table.prepare(classic_board);
    int tier_index = -1;
    const engine::ExactTable::Tier& tier = table.tier_for(0, tier_index);
    ASSERT_FALSE(tier.wide);
    ASSERT_GT(tier.work_bits, 0);
    const auto place = [&](int key) { return engine::ExactTable::Place{homes[static_cast<std::size_t>(key)], Bits(0x5A5A + key)}; };
    for (const Stored& stored : c.stores) table.store(tier, place(stored.key), -stored.key, 10 - stored.key, stored.key, stored.work);
    for (int key = 0; key < static_cast<int>(homes.size()); ++key) {
        const bool kept = std::find(c.kept.begin(), c.kept.end(), key) != c.kept.end();
        const engine::ExactTable::Found found = table.find(tier, place(key));
        EXPECT_EQ(found.lower, kept ? -key : table.lowest()) << "key " << key;
        EXPECT_EQ(found.upper, kept ? 10 - key : table.highest()) << "key " << key;
        EXPECT_EQ(found.move, kept ? key : -1) << "key " << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, PairTest, testing::ValuesIn(paireds), [](const auto& c) { return std::string(c.param.name); });

}  // namespace
