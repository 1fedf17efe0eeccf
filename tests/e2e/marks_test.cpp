// The marks on the real program, read off the screen's pixels: the piece played last, by the
// player with the mouse or by the computer, and the line that won under the victory's box.
#include <gtest/gtest.h>

#include "tests/board.h"
#include "tests/e2e/assistive.h"
#include "tests/e2e/desktop.h"

namespace {

using namespace std::chrono_literals;
using e2e::Program;

// The character of a cell in Program::board's and Program::marks's text.
std::size_t at(int index) { return static_cast<std::size_t>((6 - (index - 1) / 9) * 10 + (index - 1) % 9); }

// The marks' text with the last piece's mark on that cell alone.
std::string last_on(int index) {
    std::string text = text_of(empty_board);
    text[at(index)] = 'o';
    return text;
}

struct MarksOnScreen : testing::Test {
    e2e::Assistive& reader = e2e::Assistive::get();  // before the game, which then reaches it
    Program game{VARLUNE_EXECUTABLE};

    // A failing test leaves what the screen showed at its end beside the test program.
    void TearDown() override {
        if (HasFailure())
            e2e::Screen::get().save(std::string("e2e-") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".ppm");
    }
};

// Blue plays by mouse, each column in turn from the left; after each of the computer's answers,
// its piece, and no other, carries the mark.
TEST_F(MarksOnScreen, TheComputersAnswerAndOnlyItCarriesTheMark) {
    ASSERT_TRUE(reader.openMenu(game, "alt+d"));
    game.keys("f");  // Adversaire, Contre l'ordinateur (facile)
    int column = 0, answers = 0;
    for (int round = 0; round < 12; ++round) {
        // The board as it stands, once nothing covers it (the menu just chosen from may still be
        // drawn over its top rows).
        std::string before;
        ASSERT_TRUE(e2e::eventually([&] { return (before = game.board()).find('?') == std::string::npos; }, 10s))
            << "the board cannot be read:\n" << before;
        int mine = 0;
        for (int tried = 0; tried < 9 && !mine; ++tried, column = (column + 1) % 9)
            for (int index = column + 1; index <= 63 && !mine; index += 9)
                if (before[at(index)] == '.') mine = index;
        ASSERT_NE(mine, 0);
        game.click(mine);
        std::string played = before;
        played[at(mine)] = 'B';
        // The computer's answer: one red piece more than blue's move left.
        std::string answered;
        unsigned long box = 0;
        ASSERT_TRUE(e2e::eventually(
            [&] {
                if (auto boxes = e2e::Screen::get().windows("Hourra"); !boxes.empty()) return box = boxes.front(), true;
                answered = game.board();
                return answered[at(mine)] == 'B' && answered != played && answered.find('?') == std::string::npos;
            },
            10s))
            << "no answer to blue's move in cell " << mine << ":\n" << game.board();
        if (box) break;  // the game is over: the line's marks are the other test's
        int theirs = 0;
        for (int index = 1; index <= 63; ++index)
            if (answered[at(index)] != played[at(index)]) theirs = index;
        ASSERT_EQ(answered[at(theirs)], 'R');
        ASSERT_TRUE(e2e::eventually([&] { return game.marks() == last_on(theirs); }))
            << "after the answer in cell " << theirs << ", the marks read\n" << game.marks();
        ++answers;
    }
    EXPECT_GE(answers, 3);
}

// While the victory's box is up, the four cells of the line carry the winning mark and no other
// cell carries any; once answered, the board is empty and unmarked.
TEST_F(MarksOnScreen, VictorysBoxShowsTheWinningLine) {
    char piece = 'B';
    for (int index : {1, 10, 2, 11, 3, 12}) {
        game.click(index);
        ASSERT_TRUE(e2e::eventually([&] { return game.board()[at(index)] == piece; })) << game.board();
        ASSERT_TRUE(e2e::eventually([&] { return game.marks() == last_on(index); })) << game.marks();
        piece = piece == 'B' ? 'R' : 'B';
    }
    game.click(4);
    const unsigned long box = game.awaitBox("Hourra");
    ASSERT_NE(box, 0u);
    const std::string line = text_of(Board{".........", ".........", ".........", ".........", ".........",
                                           ".........", "****....."});
    std::string seen;
    EXPECT_TRUE(e2e::eventually([&] {
        seen = game.marks(box);
        return e2e::shows_around(seen, line) && seen.substr(at(1), 4) == "****";
    })) << "under the box, the marks read\n" << seen;
    EXPECT_TRUE(game.answer(box));
    EXPECT_TRUE(e2e::eventually([&] { return game.board() == text_of(empty_board); }));
    EXPECT_TRUE(e2e::eventually([&] { return game.marks() == text_of(empty_board); })) << game.marks();
}

}  // namespace
