// The exact solver and its table: scores against the public 7 x 6 sets, the deeper ones too, in
// both builds of the search; and a table whose slots keep only part of each key, where keys meet
// in every slot, never answering for a key it was not given.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/c4_sets.h"
#include "engine/exact.h"
#include "engine/limits.h"
#include "engine/solver.h"
#include "engine/exact_table.h"

namespace {

using engine::ExactTable;
using engine::Position;
using engine::Size;

constexpr Size classic_board{7, 6};
constexpr Size game_board{9, 7};

// ---- Exact scores of the deeper public sets (a few lines of each), from one engine as the tool
// uses it: its table kept from line to line.

struct Sample {
    const char* name;
    std::size_t lines;
};

class Deeper : public testing::TestWithParam<Sample> {};

TEST_P(Deeper, EveryScoreIsExact) {
    const auto set = read_set(GetParam().name);
    ASSERT_EQ(set.size(), GetParam().lines);
    engine::Engine engine(ExactTable::solving_bytes);
    for (const Scored& scored : set) EXPECT_EQ(engine.solve(parsed(classic_board, scored.moves)), scored.score) << scored.moves;
}

INSTANTIATE_TEST_SUITE_P(C4, Deeper,
                         testing::Values(Sample{"Test_L1_R1_first100", 100}, Sample{"Test_L2_R2_first20", 20},
                                         Sample{"Test_L1_R2_first5", 5}),
                         [](const auto& sample) { return std::string(sample.param.name); });

// ---- Exact scores on the game's board, of positions of plausible games (tests/data/9x7, those
// solved quickly), from one engine as the tool uses it.

struct Played {
    const char* moves;
    int score;
};

const Played played_on_the_game_board[] = {
    {"768657866358366326553", 17}, {"597255145635877428744", -14}, {"545564675532459458664", -3},
    {"144523636525579522", 18},    {"688666648565967744", 14},     {"786245735635884251", 15},
    {"479315554232577914", -19},   {"424454558976768588", -17},    {"368543818863654956", 18},
};

// On one thread, and on four sharing the table's largest tier (the smaller tiers of the game's
// board keep keys in two words each, and each thread keeps its own).
class GameBoard : public testing::TestWithParam<int> {};

TEST_P(GameBoard, EveryScoreIsExact) {
    engine::Engine engine(ExactTable::solving_bytes, GetParam());
    for (const Played& played : played_on_the_game_board)
        EXPECT_EQ(engine.solve(parsed(game_board, played.moves)), played.score) << played.moves;
}

INSTANTIATE_TEST_SUITE_P(Threads, GameBoard, testing::Values(1, 4), [](const auto& threads) { return std::to_string(threads.param); });

// ---- Both builds of the search: for any processor, and for one counting bits itself (run only
// where this one does).

template <bool Fast>
void expect_exact(const std::vector<Scored>& set, std::size_t every) {
    ExactTable table(std::size_t{0});
    engine::Limits limits;
    engine::Crew alone;
    for (std::size_t i = 0; i < set.size(); i += every) {
        const Position position = parsed(classic_board, set[i].moves);
        if (position.can_win_now()) continue;  // the solver's question is for a position that cannot
        limits.restart({}, engine::Clock::time_point::max());
        EXPECT_EQ(engine::Solving<Fast>::score(table, limits, alone, position), set[i].score) << set[i].moves;
    }
}

TEST(Builds, BothScoreExactly) {
    for (const char* name : {"Test_L3_R1", "Test_L2_R1", "Test_L1_R1_first100"}) {
        SCOPED_TRACE(name);
        const auto set = read_set(name);
        expect_exact<false>(set, 5);
        if (engine::counts_bits_itself()) expect_exact<true>(set, 5);
    }
}

// ---- A table of a few slots: keys meet in each of them, and a slot keeps only what its index
// leaves of a key.

// Every position met on a walk through a few random games on that board, but the last of each
// (which may be won).
std::vector<Position> walked(Size size, int games, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Position> positions;
    for (int game = 0; game < games; ++game) {
        Position position(size);
        while (!position.full()) {
            int column;
            do column = static_cast<int>(random() % static_cast<std::uint64_t>(size.columns));
            while (!position.can_play(column));
            if (position.wins(column)) break;
            positions.push_back(position);
            position.play(column);
        }
    }
    return positions;
}

// The positions met, by the slot of their key in that tier, each key once.
std::map<std::uint64_t, std::vector<Position>> by_slot(const ExactTable& table, const ExactTable::Tier& tier,
                                                       const std::vector<Position>& positions) {
    std::map<std::uint64_t, std::vector<Position>> slots;
    std::map<engine::Bits, bool> seen;
    for (const Position& position : positions) {
        if (seen[position.key()]) continue;
        seen[position.key()] = true;
        slots[table.place(tier, position.key()).index].push_back(position);
    }
    return slots;
}

// Stores, for each position of a slot in turn, bounds of its own (from its rank in the slot), then
// asks the table about every position of the slot: the last stored answers with its own bounds and
// column, every other with nothing.
void expect_only_the_last_stored(Size size, bool wide) {
    ExactTable table(std::array<std::size_t, ExactTable::tier_count>{wide ? 256u : 128u, 4096, 4096}, 4096);
    table.prepare(size);
    int tier_index = -1;
    const ExactTable::Tier& tier = table.tier_for(0, tier_index);
    ASSERT_EQ(tier_index, 0);
    ASSERT_EQ(tier.wide, wide);
    ASSERT_EQ(tier.log2, 4);  // 16 slots
    const auto slots = by_slot(table, tier, walked(size, 40, 7));
    ASSERT_EQ(slots.size(), 16u);
    for (const auto& [index, positions] : slots) {
        ASSERT_GE(positions.size(), 10u) << "slot " << index;
        for (std::size_t stored = 0; stored < positions.size(); ++stored) {
            const int lower = -3 + static_cast<int>(stored % 4), upper = lower + 2, column = static_cast<int>(stored % 7);
            table.store(tier, table.place(tier, positions[stored].key()), lower, upper, column);
            for (std::size_t asked = 0; asked < positions.size(); ++asked) {
                const ExactTable::Found found = table.find(tier, table.place(tier, positions[asked].key()));
                if (asked == stored) {
                    EXPECT_EQ(found.lower, lower);
                    EXPECT_EQ(found.upper, upper);
                    EXPECT_EQ(found.move, column);
                } else {
                    EXPECT_EQ(found.lower, table.lowest()) << "slot " << index << ": " << asked << " after " << stored;
                    EXPECT_EQ(found.upper, table.highest()) << "slot " << index << ": " << asked << " after " << stored;
                    EXPECT_EQ(found.move, -1);
                }
            }
        }
    }
}

TEST(Table, AnswersOnlyForTheKeyLastStoredInASlot) {
    {
        SCOPED_TRACE("7 x 6, slots of 8 bytes");
        expect_only_the_last_stored(classic_board, false);
    }
    {
        SCOPED_TRACE("9 x 7, slots of 16 bytes");
        expect_only_the_last_stored(game_board, true);
    }
}

// The smallest tier's slots for a board: their kind, and the bits of a key's check they keep.
struct Slots {
    const char* name;
    Size size;
    std::size_t bytes;  // the smallest tier's
    bool wide;
    int below;  // narrow: the bits below the check
    int log2;
    int check_bits;
    bool keeps_column;
};

const Slots slot_kinds[] = {
    {"narrow_7x6", classic_board, 128, false, 16, 4, 49 - 4, true},
    {"wide_9x7", game_board, 256, true, 16, 4, 72 - 4, true},
    {"narrow_without_the_column_9x7", game_board, std::size_t{8} << 20, false, 12, 20, 72 - 20, false},
};

class Checks : public testing::TestWithParam<Slots> {};

// Keys whose places share the slot and whose checks differ in one bit only, each bit in turn: the
// check is kept whole.
TEST_P(Checks, TellsApartChecksThatDifferInAnyOneBit) {
    const Slots& kind = GetParam();
    ExactTable table(std::array<std::size_t, ExactTable::tier_count>{kind.bytes, kind.bytes, kind.bytes}, 4096);
    table.prepare(kind.size);
    int tier_index = -1;
    const ExactTable::Tier& tier = table.tier_for(0, tier_index);
    ASSERT_EQ(tier.wide, kind.wide);
    if (!kind.wide) {
        ASSERT_EQ(tier.below, kind.below);
    }
    ASSERT_EQ(tier.log2, kind.log2);
    const engine::Bits all = (engine::Bits{1} << kind.check_bits) - 1;
    const engine::Bits check = all & (~engine::Bits{0} / 3);  // every other bit
    for (int bit = 0; bit < kind.check_bits; ++bit) {
        const ExactTable::Place stored{9, check}, other{9, check ^ (engine::Bits{1} << bit)};
        table.store(tier, stored, 1, 2, 4);
        ExactTable::Found found = table.find(tier, other);
        EXPECT_EQ(found.lower, table.lowest()) << "bit " << bit;
        EXPECT_EQ(found.upper, table.highest()) << "bit " << bit;
        found = table.find(tier, stored);
        EXPECT_EQ(found.lower, 1) << "bit " << bit;
        EXPECT_EQ(found.upper, 2) << "bit " << bit;
        EXPECT_EQ(found.move, kind.keeps_column ? 4 : -1) << "bit " << bit;
        // And the other key stored in its turn takes the slot, without the first key's bounds.
        table.store(tier, other, -3, 0, 5);
        found = table.find(tier, other);
        EXPECT_EQ(found.lower, -3) << "bit " << bit;
        EXPECT_EQ(found.upper, 0) << "bit " << bit;
        EXPECT_EQ(found.move, kind.keeps_column ? 5 : -1) << "bit " << bit;
        EXPECT_EQ(table.find(tier, stored).upper, table.highest()) << "bit " << bit;
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, Checks, testing::ValuesIn(slot_kinds), [](const auto& kind) { return std::string(kind.param.name); });

TEST(Table, KeepsBothBoundsOfAKeyAndTheBestColumnKnown) {
    ExactTable table(std::array<std::size_t, ExactTable::tier_count>{128, 4096, 4096}, 4096);
    table.prepare(classic_board);
    int tier_index = -1;
    const ExactTable::Tier& tier = table.tier_for(0, tier_index);
    const auto place = table.place(tier, parsed(classic_board, "4455").key());
    table.store(tier, place, ExactTable::no_lower, 5, 3);
    table.store(tier, place, -2, ExactTable::no_upper, -1);
    const ExactTable::Found both = table.find(tier, place);
    EXPECT_EQ(both.lower, -2);
    EXPECT_EQ(both.upper, 5);
    EXPECT_EQ(both.move, 3);
    // A weaker bound changes nothing; a tighter one narrows.
    table.store(tier, place, -4, 2, 6);
    const ExactTable::Found narrower = table.find(tier, place);
    EXPECT_EQ(narrower.lower, -2);
    EXPECT_EQ(narrower.upper, 2);
    EXPECT_EQ(narrower.move, 6);
}

// From a tier of 16 slots up to a larger one, of the same kind of slots or of narrower ones.
struct Carried {
    const char* name;
    Size size;
    std::size_t small, next;  // the tiers' bytes
    bool keeps_column;        // the larger tier's slots
};

const Carried carried[] = {
    {"narrow_to_narrow_7x6", classic_board, 128, 65536, true},
    {"wide_to_narrow_without_the_column_9x7", game_board, 256, std::size_t{8} << 20, false},
};

class Carry : public testing::TestWithParam<Carried> {};

TEST_P(Carry, TakesWhatATierKnowsUpToTheNext) {
    const Carried& kind = GetParam();
    ExactTable table(std::array<std::size_t, ExactTable::tier_count>{kind.small, kind.next, kind.next}, 4096);
    table.prepare(kind.size);
    int tier_index = -1;
    const ExactTable::Tier& small = table.tier_for(0, tier_index);
    ASSERT_EQ(small.log2, 4);
    // One position a slot of the small tier, each with bounds of its own.
    const auto slots = by_slot(table, small, walked(kind.size, 10, 11));
    ASSERT_EQ(slots.size(), 16u);
    struct Stored {
        Position position;
        int lower;
        int column;
    };
    std::vector<Stored> stored;
    for (const auto& [index, positions] : slots) {
        const int lower = static_cast<int>(index % 5) - 2, column = static_cast<int>(index % 7);
        table.store(small, table.place(small, positions.front().key()), lower, lower + 1, column);
        stored.push_back({positions.front(), lower, column});
    }
    const ExactTable::Tier& next = table.tier_for(small.until, tier_index);
    ASSERT_EQ(tier_index, 1);
    for (const Stored& one : stored) {
        const ExactTable::Found found = table.find(next, table.place(next, one.position.key()));
        EXPECT_EQ(found.lower, one.lower);
        EXPECT_EQ(found.upper, one.lower + 1);
        EXPECT_EQ(found.move, kind.keeps_column ? one.column : -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Tiers, Carry, testing::ValuesIn(carried), [](const auto& kind) { return std::string(kind.param.name); });

// The solver on a table of a few slots in each tier, where every search stores over other keys
// all the time: still every score exact.
TEST(Table, OfAFewSlotsStillGivesExactScores) {
    ExactTable table(std::array<std::size_t, ExactTable::tier_count>{64, 128, 256}, 64);
    engine::Limits limits;
    engine::Solver solver(table, limits);
    for (const char* name : {"Test_L3_R1", "Test_L2_R1", "Test_L1_R1_first100"}) {
        SCOPED_TRACE(name);
        const auto set = read_set(name);
        for (std::size_t i = 0; i < set.size(); i += set.size() > 100 ? 5 : 2) {
            limits.restart({}, engine::Clock::time_point::max());
            EXPECT_EQ(solver.solve(parsed(classic_board, set[i].moves), false), set[i].score) << set[i].moves;
        }
    }
}

}  // namespace
