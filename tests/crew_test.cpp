// A crew of helpers searching beside the caller: the race's answer and its stops, and exact scores
// from searches sharing one table, where keys meet in every slot of its tiers (on the game's board:
// solver_test.cpp).
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/crew.h"
#include "engine/exact_table.h"
#include "engine/limits.h"
#include "engine/solver.h"
#include "tests/c4_sets.h"

namespace {

using engine::Crew;
using engine::ExactTable;
using engine::Limits;
using engine::Position;

// Searches until its limits stop it, as a search with no end would.
int endless(Limits& limits) {
    while (!limits.interrupted()) {
    }
    return -99;
}

// ---- The race.

TEST(Crew, AnswersWithTheFirstToFinishAndStopsTheOthers) {
    ExactTable table(std::size_t{0});
    Crew crew(table, 3);
    // Twice, the same threads serving each race.
    for (const int answer : {7, -4}) {
        Limits limits;
        limits.restart({}, engine::Clock::time_point::max());
        const int result = crew.race(limits, [answer](Limits& own, ExactTable&, int number) {
            return number == 2 ? answer : endless(own);
        });
        EXPECT_EQ(result, answer);
        EXPECT_FALSE(limits.stopped);
        // The caller's positions and the other helpers' counted, each stopped at its next look.
        EXPECT_GE(limits.nodes, 3 * Limits::check_every);
    }
}

TEST(Crew, TheCallersOwnAnswerCounts) {
    ExactTable table(std::size_t{0});
    Crew crew(table, 2);
    Limits limits;
    limits.restart({}, engine::Clock::time_point::max());
    EXPECT_EQ(crew.race(limits, [](Limits& own, ExactTable&, int number) { return number == 0 ? 12 : endless(own); }), 12);
    EXPECT_FALSE(limits.stopped);
}

struct Stop {
    const char* name;
    bool token;     // raised before the race
    bool deadline;  // passed before the race
};

class Stopped : public testing::TestWithParam<Stop> {};

// Every search stopped, the result is void, as one search's would be.
TEST_P(Stopped, EverySearchStoppedLeavesTheLimitsStopped) {
    ExactTable table(std::size_t{0});
    Crew crew(table, 3);
    std::stop_source stop;
    if (GetParam().token) stop.request_stop();
    Limits limits;
    limits.restart(stop.get_token(), GetParam().deadline ? engine::Clock::now() : engine::Clock::time_point::max());
    EXPECT_EQ(crew.race(limits, [](Limits& own, ExactTable&, int) { return endless(own); }), 0);
    EXPECT_TRUE(limits.stopped);
    // The caller's token is its own again.
    EXPECT_EQ(limits.stop.stop_requested(), GetParam().token);
}

INSTANTIATE_TEST_SUITE_P(Crew, Stopped, testing::Values(Stop{"by_the_token", true, false}, Stop{"by_the_deadline", false, true}),
                         [](const auto& stop) { return std::string(stop.param.name); });

// ---- Exact scores from searches sharing a table.

// On a table of small tiers (keys meet in every slot of the shared one), three helpers beside the
// caller, one table for the whole set as the tool keeps it.
TEST(SharedTable, EveryScoreIsExactFromFourSearches) {
    ExactTable table(std::array<std::size_t, ExactTable::tier_count>{4096, 16384, 65536}, 4096);
    Crew crew(table, 3);
    Limits limits;
    engine::Solver solver(table, limits, crew);
    int solved = 0;
    for (const char* name : {"Test_L2_R1", "Test_L1_R1_first100", "Test_L2_R2_first20"}) {
        const auto set = read_set(name);
        for (std::size_t i = 0; i < set.size(); i += 4) {
            const auto position = Position::parse({7, 6}, set[i].moves);
            ASSERT_TRUE(position) << set[i].moves;
            limits.restart({}, engine::Clock::time_point::max());
            EXPECT_EQ(solver.solve(*position, false), set[i].score) << name << ": " << set[i].moves;
            ++solved;
        }
    }
    EXPECT_GT(solved, 200);
}

}  // namespace
