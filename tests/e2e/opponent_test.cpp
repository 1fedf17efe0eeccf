// A whole game against the computer at its hardest, on the real program: blue's moves made with
// the mouse, each of the computer's answers read off the screen.
#include <gtest/gtest.h>

#include "tests/board.h"
#include "tests/e2e/assistive.h"
#include "tests/e2e/desktop.h"

namespace {

using namespace std::chrono_literals;
using e2e::Program;

TEST(AgainstTheComputer, DifficileAnswersEveryMoveLegallyAndWins) {
    e2e::Assistive& reader = e2e::Assistive::get();  // before the game, which then reaches it
    Program game(VARLUNE_EXECUTABLE);
    ASSERT_TRUE(reader.openMenu(game, "alt+d"));
    game.keys("i");  // Adversaire, Contre l'ordinateur (difficile)

    int column = 0;
    unsigned long box = 0;
    for (int round = 0; round < 32 && !box; ++round) {
        // The board as it stands, once nothing covers it (the menu just chosen from may still be
        // drawn over its top rows).
        std::string before;
        ASSERT_TRUE(e2e::eventually([&] { return (before = game.board()).find('?') == std::string::npos; }, 10s))
            << "the board cannot be read:\n" << before;
        while (!lowest_empty(before, column)) column = (column + 1) % 9;
        const int mine = lowest_empty(before, column);
        column = (column + 1) % 9;
        game.click(mine);
        std::string played = before;
        played[text_index(mine)] = 'B';
        // Blue's piece, then the computer's answer: one red piece, on the bottom row or on a piece;
        // or the box of its victory (which may come before blue's piece has been seen).
        std::string answered;
        ASSERT_TRUE(e2e::eventually(
            [&] {
                if (auto boxes = e2e::Screen::get().windows("Hourra"); !boxes.empty()) return box = boxes.front(), true;
                answered = game.board();
                return answered[text_index(mine)] == 'B' && answered != played && answered.find('?') == std::string::npos;
            },
            10s))
            << "no answer to blue's move in cell " << mine << ":\n" << game.board();
        if (box) break;
        int changed = 0, theirs = 0;
        for (int index = 1; index <= 63; ++index)
            if (answered[text_index(index)] != played[text_index(index)]) ++changed, theirs = index;
        ASSERT_EQ(changed, 1) << "the answer changed more than one cell:\n" << played << "\n\n" << answered;
        EXPECT_EQ(answered[text_index(theirs)], 'R');
        EXPECT_EQ(played[text_index(theirs)], '.');
        EXPECT_TRUE(theirs <= 9 || played[text_index(theirs - 9)] != '.') << "the computer's piece floats in cell " << theirs;
    }
    ASSERT_NE(box, 0u) << "no victory";
    // The winning piece shows first, with the whole board in red, while the box is up.
    EXPECT_TRUE(e2e::eventually([&] { return e2e::shows_around(game.board(box), filled_text('R')); }));
    EXPECT_TRUE(game.answer(box));
    EXPECT_TRUE(e2e::eventually([&] { return game.board() == text_of(empty_board); }));
    // Blue, who did not make the last move, opens the next game: the computer waits.
    EXPECT_FALSE(e2e::eventually([&] { return game.board() != text_of(empty_board); }, 1500ms)) << game.board();
    game.click(5);
    EXPECT_TRUE(e2e::eventually([&] { return game.board()[text_index(5)] == 'B'; }));
    e2e::Screen::get().requestClose(game.window());  // while it thinks
    EXPECT_EQ(game.awaitExit(), 0);
}

// Between two people: Ctrl+Z takes the last move back, Ctrl+Shift+Z replays it, and Ctrl+I frames
// the column the engine recommends, here the one where blue completes a row.
TEST(TwoPlayers, TakeBackReplayAndHintFromTheKeyboard) {
    Program game(VARLUNE_EXECUTABLE);
    for (int index : {1, 10, 2, 11, 3, 12}) {
        game.click(index);
        ASSERT_TRUE(e2e::eventually([&] { return game.board()[text_index(index)] != '.'; })) << game.board();
    }
    game.keys("ctrl+z");
    EXPECT_TRUE(e2e::eventually([&] { return game.board()[text_index(12)] == '.'; })) << game.board();
    game.keys("ctrl+shift+z");
    EXPECT_TRUE(e2e::eventually([&] { return game.board()[text_index(12)] == 'R'; })) << game.board();
    // The frame: a black band just inside the cell's border.
    const auto framed = [&](int index) {
        auto [x, y] = game.centre(index);
        return e2e::Screen::get().pixel(game.where().x + x - 14, game.where().y + y - 14) == e2e::Rgb{0, 0, 0};
    };
    EXPECT_FALSE(framed(4));
    game.keys("ctrl+i");
    EXPECT_TRUE(e2e::eventually([&] { return framed(4); })) << "the hint did not frame cell 4";
    EXPECT_EQ(game.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                          "RRR......", "BBB......"}));
}

}  // namespace
