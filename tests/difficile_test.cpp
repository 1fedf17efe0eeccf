// difficile where the game is decided by one move, within the game's budget of one second: its
// search runs on one thread, the machine it is measured on gives the program two cores.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/engine.h"

namespace {

// Waits for the faster solver: today difficile cannot prove this position within its second and
// plays column 5, which loses the win. Blue to move on the game's board wins only with column 7:
// solved offline, move by move, every other column leaves red a winning score (and column 4 a win
// at once), column 7 leaves red -6.
TEST(Difficile, DISABLED_KeepsTheWinWhereOnlyOneMoveDoesWithinItsSecond) {
    const auto position = engine::Position::parse({9, 7}, "5546655523363644335662");
    ASSERT_TRUE(position);
    engine::Engine engine;
    const engine::Choice choice = engine.choose(*position, {engine::Level::difficile, std::chrono::milliseconds(1000), 1});
    EXPECT_EQ(choice.column, 6);
}

}  // namespace
