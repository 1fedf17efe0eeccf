// Input that counts once on the real program: a key held down with the keyboard's auto-repeat on,
// and a click right after a box answered with Return.
#include <gtest/gtest.h>

#include "tests/board.h"
#include "tests/e2e/desktop.h"

namespace {

using namespace std::chrono_literals;
using e2e::Program;

struct Input : testing::Test {
    Program game{VARLUNE_EXECUTABLE};

    void SetUp() override { ASSERT_TRUE(e2e::shell("xset r on")) << "cannot turn the keyboard's auto-repeat on"; }
    // Holds the key down for longer than the keyboard waits before repeating it.
    void hold(const std::string& key) {
        ASSERT_TRUE(e2e::shell("xdotool keydown " + key + " sleep 1.5 keyup " + key)) << "xdotool failed";
    }
};

TEST_F(Input, HeldPlayKeyPlaysOnePiece) {
    hold("Down");
    EXPECT_TRUE(e2e::eventually([&] { return game.board()[text_index(5)] == 'B'; })) << game.board();
    EXPECT_FALSE(game.boxAppears("Eh oh", 500ms)) << "the held key played on until a refusal";
    EXPECT_EQ(game.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                          ".........", "....B...."}));
}

TEST_F(Input, HeldCursorKeyGoesOn) {
    hold("Right");  // from column 5, repeated to the last column
    game.keys("Down");
    EXPECT_TRUE(e2e::eventually([&] { return game.board()[text_index(9)] == 'B'; })) << game.board();
}

TEST_F(Input, ClickRightAfterABoxIsAClick) {
    auto [x, y] = game.centre(10);  // nothing under it: refused
    const std::string at = std::to_string(game.where().x + x) + " " + std::to_string(game.where().y + y);
    // Within the double-click time of the first press: Return answers the box, which has the focus.
    ASSERT_TRUE(e2e::shell("xdotool mousemove " + at + " click 1 sleep 0.15 key Return sleep 0.05 click 1"));
    const unsigned long box = game.awaitBox("Eh oh");
    ASSERT_NE(box, 0u) << "the click after the box did not count";
    EXPECT_TRUE(game.answer(box));
}

}  // namespace
