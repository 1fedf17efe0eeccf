// Whole games played on the real program, as a user plays them: real clicks and keys on a real X
// display, checked on the screen's pixels.
#include <gtest/gtest.h>

#include "tests/board.h"
#include "tests/e2e/desktop.h"

namespace {

using namespace std::chrono_literals;
using e2e::Geometry;
using e2e::Program;
using e2e::Rgb;
using e2e::shows_around;

// Where the score labels stand in the client area, and their colours.
// (Both 65 pixels wide, but red's covers the last column of blue's.)
constexpr Geometry blue_score{312, 176, 64, 33}, red_score{376, 176, 64, 33};

struct Desktop : testing::Test {
    Program game{VARLUNE_EXECUTABLE};

    // A failing test leaves what the screen showed at its end beside the test program.
    void TearDown() override {
        if (HasFailure())
            e2e::Screen::get().save(std::string("e2e-") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".ppm");
    }

    // Clicks the cell and waits until it shows that piece.
    void play(int index, char piece) {
        game.click(index);
        const bool shown = e2e::eventually([&] { return game.board()[text_index(index)] == piece; });
        EXPECT_TRUE(shown) << "cell " << index << " does not show " << piece << ":\n" << game.board();
    }
    // Plays the moves, blue first unless told otherwise, alternating.
    void playAll(std::initializer_list<int> moves, char first = 'B') {
        char piece = first;
        for (int index : moves) {
            play(index, piece);
            piece = piece == 'B' ? 'R' : 'B';
        }
    }
    // Clicks a cell that must bring up a box with that title, answers it, and waits for it to go.
    void refused(int index, const std::string& title) {
        game.click(index);
        const unsigned long box = game.awaitBox(title);
        ASSERT_NE(box, 0u) << "no box titled " << title;
        EXPECT_TRUE(game.answer(box));
    }
    // Which pixels of a label differ from its background: what its text draws.
    std::vector<bool> ink(const Geometry& label, const Rgb& background) {
        const Geometry at = game.client();
        std::vector<bool> drawn;
        for (const Rgb& pixel : e2e::Screen::get().grab({at.x + label.x, at.y + label.y, label.width, label.height}))
            drawn.push_back(!(pixel == background));
        return drawn;
    }
    std::vector<bool> blueInk() { return ink(blue_score, {0, 0, 255}); }
    std::vector<bool> redInk() { return ink(red_score, {255, 0, 0}); }
    static bool blank(const std::vector<bool>& drawn) { return std::find(drawn.begin(), drawn.end(), true) == drawn.end(); }
};

TEST_F(Desktop, WinsOfEachColourPaintTheBoardAndCount) {
    EXPECT_TRUE(blank(blueInk()) && blank(redInk())) << "the scores show before any victory";

    playAll({1, 10, 2, 11, 3, 12});
    game.click(4);
    unsigned long box = game.awaitBox("Hourra");
    ASSERT_NE(box, 0u);
    EXPECT_TRUE(e2e::eventually([&] { return shows_around(game.board(box), filled_text('B')); }));
    EXPECT_TRUE(game.answer(box));
    EXPECT_TRUE(e2e::eventually([&] { return game.board() == text_of(empty_board); }));
    EXPECT_TRUE(e2e::eventually([&] { return !blank(blueInk()) && !blank(redInk()); }));
    EXPECT_NE(blueInk(), redInk()) << "blue's 1 and red's 0 look alike";

    // Red opens the next game, and wins it up the left column.
    playAll({1, 2, 10, 3, 19, 5}, 'R');
    game.click(28);
    box = game.awaitBox("Hourra");
    ASSERT_NE(box, 0u);
    EXPECT_TRUE(e2e::eventually([&] { return shows_around(game.board(box), filled_text('R')); }));
    EXPECT_TRUE(game.answer(box));
    EXPECT_TRUE(e2e::eventually([&] { return game.board() == text_of(empty_board); }));
    EXPECT_TRUE(e2e::eventually([&] { return blueInk() == redInk(); })) << "the scores are not 1 and 1";
}

TEST_F(Desktop, FullBoardWithoutALineIsADraw) {
    char piece = 'B';
    for (std::size_t move = 0; move + 1 < drawn_game.size(); ++move) {
        play(drawn_game[move], piece);
        piece = piece == 'B' ? 'R' : 'B';
    }
    game.click(drawn_game.back());
    const unsigned long box = game.awaitBox("C'est quoi ce boulot???");
    ASSERT_NE(box, 0u);
    EXPECT_TRUE(e2e::eventually([&] { return shows_around(game.board(box), text_of(drawn_board)); }));
    EXPECT_TRUE(game.answer(box));
    EXPECT_TRUE(e2e::eventually([&] { return game.board() == text_of(empty_board); }));
    EXPECT_TRUE(blank(blueInk()) && blank(redInk())) << "a draw changed a score";
    play(1, 'R');  // blue filled the last cell, so red opens
}

TEST_F(Desktop, RefusalsChangeNothing) {
    refused(10, "Eh oh");  // nothing under it
    EXPECT_EQ(game.board(), text_of(empty_board));
    play(1, 'B');
    refused(1, "Eh oh");  // red on blue's piece
    play(10, 'R');
    refused(1, "Eh oh");  // blue on its own piece
    play(2, 'B');
    EXPECT_EQ(game.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                          "R........", "BB......."}));
}

TEST_F(Desktop, FastDoubleClickPlaysOnce) {
    auto [x, y] = game.centre(5);
    game.clickAt(x, y, 2);
    EXPECT_TRUE(e2e::eventually([&] { return game.board()[text_index(5)] == 'B'; }));
    EXPECT_FALSE(game.boxAppears("Eh oh", 800ms)) << "the second press counted as a click";
    play(6, 'R');
}

TEST_F(Desktop, OverlapOfTwoCellsBelongsToTheOneDrawnOnTop) {
    // Cells 1 and 2 share the pixel column at x = 40; cell 2 is drawn over it.
    auto [x, y] = game.centre(1);
    game.clickAt(40, y);
    EXPECT_TRUE(e2e::eventually([&] { return game.board()[text_index(2)] == 'B'; }));
    EXPECT_EQ(game.board()[text_index(1)], '.');
    (void)x;
}

TEST_F(Desktop, WholeGameWithKeysOnly) {
    game.keys("Home Return Return Right Return Return Right Return Return Right");
    EXPECT_TRUE(e2e::eventually([&] {
        return game.board() == text_of(Board{".........", ".........", ".........", ".........", ".........",
                                             "RRR......", "BBB......"});
    })) << game.board();
    game.keys("space");
    const unsigned long box = game.awaitBox("Hourra");
    ASSERT_NE(box, 0u);
    EXPECT_TRUE(e2e::eventually([&] { return shows_around(game.board(box), filled_text('B')); }));
    game.keys("Return");  // into the box, which has the focus
    EXPECT_TRUE(e2e::eventually([&] { return !e2e::Screen::get().viewable(box); }));
    EXPECT_TRUE(e2e::eventually([&] { return game.board() == text_of(empty_board); }));
    game.keys("Down");  // red opens the next game, in the cursor's column
    EXPECT_TRUE(e2e::eventually([&] { return game.board()[text_index(4)] == 'R'; })) << game.board();
}

TEST_F(Desktop, WindowResizedToTwiceItsSizeDrawsTheSameLayoutSharply) {
    ASSERT_TRUE(game.resize(904, 496 + game.bar() + game.status()));
    play(1, 'B');
    play(10, 'R');
    EXPECT_EQ(game.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                          "R........", "B........"}));
    auto at = [&](int x, int y) {
        auto [px, py] = game.scaled(x, y);
        return e2e::Screen::get().pixel(game.where().x + px, game.where().y + py);
    };
    // The cells' edges stay crisp: the border, then the fill, with no blend between.
    EXPECT_EQ(at(8, 224), (Rgb{96, 72, 48}));
    EXPECT_EQ(e2e::Screen::get().pixel(game.client().x + 17, game.client().y + 440), (Rgb{0, 0, 255}));
    // The labels stand where they stood, twice as large.
    EXPECT_EQ(at(376, 150), (Rgb{255, 128, 0}));   // "Scores"
    EXPECT_EQ(at(314, 200), (Rgb{0, 0, 255}));     // blue's score
    EXPECT_EQ(at(438, 200), (Rgb{255, 0, 0}));     // red's score
    EXPECT_EQ(at(376, 100), (Rgb{255, 192, 128}));  // the window between them
    EXPECT_FALSE(blank(ink({312 * 2, 48 * 2, 129 * 2, 49 * 2}, {255, 192, 128}))) << "the turn label is not drawn";

    game.keys("ctrl+0");
    EXPECT_TRUE(e2e::eventually([&] {
        return e2e::Screen::get().geometry(game.window()).width == 452;
    }));
}

TEST_F(Desktop, ClosingEndsTheProgramCleanly) {
    play(1, 'B');
    e2e::Screen::get().requestClose(game.window());
    EXPECT_EQ(game.awaitExit(), 0);
}

TEST_F(Desktop, CloseWaitsForTheOpenBox) {
    game.click(10);
    const unsigned long box = game.awaitBox("Eh oh");
    ASSERT_NE(box, 0u);
    e2e::Screen::get().requestClose(game.window());
    EXPECT_FALSE(game.awaitExit(500ms)) << "the program ended with its box open";
    EXPECT_TRUE(e2e::Screen::get().viewable(box));
    EXPECT_TRUE(game.answer(box));
    play(1, 'B');
    e2e::Screen::get().requestClose(game.window());
    EXPECT_EQ(game.awaitExit(), 0);
}

}  // namespace
