// Playing without the mouse, the new-game command and what a screen reader is told, on the
// headless window.
#include <gtest/gtest.h>

#include "tests/game.h"
#include "tests/referee.h"

using namespace regles;

namespace {

namespace key = toolkit::key;

// The result is a list, so comparing it with a one-element vector proves both which cell is framed
// and that no second frame is left behind. An empty list means the cursor is not shown.
std::vector<int> framed(Game& game) { return referee::framed_cells(game.form); }

TEST(Keyboard, CursorAppearsWithTheFirstKeyAndMovesWithinTheBoard) {
    Game game;
    game.form.mouseMove(5);
    EXPECT_TRUE(framed(game).empty());

    struct Step {
        int code;
        int cell;  // framed after it
    };
    // The first key already moves as well as showing the frame: left lands on 4, one short of the
    // middle column, 5. At the edges the cursor stops instead of wrapping, so left on 1 stays on 1
    // and right on 9 stays on 9. Up leaves the frame where it is.
    const Step steps[] = {{key::left, 4}, {key::left, 3}, {key::home, 1}, {key::left, 1}, {key::right, 2},
                          {key::end, 9},  {key::right, 9}, {key::up, 9}};
    for (const Step& step : steps) {
        game.form.key(step.code);
        EXPECT_EQ(framed(game), std::vector<int>{step.cell}) << "after key " << step.code;
    }
    EXPECT_EQ(game.board(), text_of(empty_board)) << "the cursor changed a cell";
    EXPECT_TRUE(game.form.boxes().empty());
}

TEST(Keyboard, EachPlayKeyPlaysTheFramedCellAsAClick) {
    for (int code : {key::down, key::enter, key::space}) {
        SCOPED_TRACE(code);
        // Cells count from 1 at the bottom left, nine to a row, while the strings run from the top
        // row down. Blue is to play (false), and column 3 already holds one piece, so its lowest
        // free cell is 9 * 1 + 2 + 1 = 12.
        Game game({".........", ".........", ".........", ".........", ".........", ".........", "..BR....."}, false);
        game.form.key(key::home);
        game.form.key(key::right);
        game.form.key(key::right);
        EXPECT_EQ(framed(game), std::vector<int>{12});
        game.form.key(code);
        EXPECT_EQ(game.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                              "..B......", "..BR....."}));
        // Focus and frame part ways here: the played cell, 12, holds the focus, while the frame
        // has moved up to 21, the next free cell of the column.
        EXPECT_EQ(game.form.ActiveControl(), &game.form.grille(12));
        EXPECT_EQ(game.label("Label3").Caption(), "La main est au joueur rouge");
        EXPECT_EQ(framed(game), std::vector<int>{21}) << "the frame did not follow the piece";
    }
}

TEST(Keyboard, FullColumnRefusesOnItsTopCell) {
    // Column 1 has no free cell, so the frame rests on its top one, 9 * 6 + 0 + 1 = 55. That cell
    // is red, so the refusal names red's own piece when red plays and the opponent's when blue
    // does. The turn does not pass.
    const Board full{"R........", "B........", "R........", "B........", "R........", "B........", "R........"};
    for (bool red : {false, true}) {
        Game game(full, red);
        game.form.key(key::home);
        EXPECT_EQ(framed(game), std::vector<int>{55});
        game.form.key(key::enter);
        EXPECT_EQ(shown(game.form), std::vector<Shown>{red ? own_piece_box : their_piece_box});
        EXPECT_EQ(game.board(), text_of(full));
        EXPECT_EQ(game.jeu.tour, red);
    }
}

TEST(Keyboard, WholeGameToAVictoryAndTheNextGame) {
    Game game;
    // Two plays in each of columns 1 to 3 give blue cells 1, 2 and 3 and red cells 10, 11 and 12.
    // The last key only moves to column 4, so no box may have appeared yet.
    for (int code : {key::home, key::enter, key::enter, key::right, key::enter, key::enter, key::right,
                     key::enter, key::enter, key::right})
        game.form.key(code);
    EXPECT_TRUE(game.form.boxes().empty());
    game.form.key(key::space);
    EXPECT_EQ(shown(game.form), std::vector<Shown>{blue_wins_box});
    EXPECT_EQ(game.board(), text_of(empty_board));
    // The cursor keeps its column through the win, but the board is empty again, so the frame is
    // on the bottom cell.
    EXPECT_EQ(framed(game), std::vector<int>{4});
    game.form.key(key::down);  // red opens the next game
    EXPECT_EQ(game.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                          ".........", "...R....."}));
}

TEST(Keyboard, FrameFollowsMouseClicks) {
    Game game;
    game.form.key(key::home);
    // Blue's piece lands on 1, so the frame climbs to 1 + 9 = 10.
    game.form.click(1);
    EXPECT_EQ(framed(game), std::vector<int>{10});
}

TEST(Keyboard, KeysWithCtrlOrAltAreNotTheCursors) {
    Game game;
    game.form.key(key::left, key::ctrl);
    game.form.key(key::enter, key::alt);
    EXPECT_TRUE(framed(game).empty());
    EXPECT_EQ(game.board(), text_of(empty_board));
}

TEST(NewGame, IsOfferedInTheMenuWithItsShortcuts) {
    Game game;
    // An assertion, not an expectation: an empty menu must end the test before the entries below
    // are indexed.
    ASSERT_GE(game.form.menuItems().size(), 1u);
    EXPECT_EQ(game.form.menuItems()[0].caption, "&Nouvelle partie");
    EXPECT_EQ(game.form.menuItems()[0].shortcuts, (std::vector<std::string>{"Ctrl+N", "F2"}));
    EXPECT_TRUE(game.form.menuItems()[0].context_menu);
}

TEST(NewGame, AsksOnEachWayInAndEmptiesOnlyOnYes) {
    const Board board{".........", ".........", ".........", ".........", ".........", "R........", "BB......."};
    const std::function<void(toolkit::headless::Form&)> ways[] = {
        [](auto& form) { form.key('N', key::ctrl); },
        [](auto& form) { form.key(key::f2); },
        [](auto& form) { form.menu(0); },
    };
    for (const auto& ask : ways) {
        for (int answer : {toolkit::box::no, toolkit::box::yes}) {
            // Red's turn and a score of 3 both differ from a fresh game's values, so a command
            // that reset them along with the board would be caught.
            Game game(board, true);
            game.jeu.score_rouge = 3;
            // The answer is set before asking, so that it is ready when the box opens.
            game.form.answer(answer);
            ask(game.form);
            EXPECT_EQ(shown(game.form), std::vector<Shown>{new_game_box});
            EXPECT_EQ(game.board(), text_of(answer == toolkit::box::yes ? empty_board : board));
            EXPECT_TRUE(game.jeu.tour);
            EXPECT_EQ(game.jeu.score_rouge, 3);
        }
    }
}

TEST(ScreenReader, NamesEachCellByPlaceAndContent) {
    Game game({".........", ".........", ".........", ".........", ".........", ".........", "..BR....."}, false);
    EXPECT_EQ(game.form.cellName(3), "Colonne 3, rangée 1 : pion bleu");
    EXPECT_EQ(game.form.cellName(4), "Colonne 4, rangée 1 : pion rouge");
    EXPECT_EQ(game.form.cellName(1), "Colonne 1, rangée 1 : vide");
    // The last cell, 63 = 9 * 6 + 8 + 1, checks that rows are counted from the bottom in speech
    // too.
    EXPECT_EQ(game.form.cellName(63), "Colonne 9, rangée 7 : vide");
    game.form.click(12);
    EXPECT_EQ(game.form.cellName(12), "Colonne 3, rangée 2 : pion bleu");
}

TEST(ScreenReader, NamesTheTurnAndTheScores) {
    // Blue holds 1 to 3, so the click on 4 completes a line: the names must then give the new
    // score and turn.
    Game game({".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"}, false);
    EXPECT_EQ(game.form.labelName("Label3"), "La main est au joueur bleu");
    EXPECT_EQ(game.form.labelName("text1"), "Score du joueur bleu : 0");
    EXPECT_EQ(game.form.labelName("Text2"), "Score du joueur rouge : 0");
    EXPECT_EQ(game.form.labelName("Label2"), "Scores");
    game.form.click(4);
    EXPECT_EQ(game.form.labelName("Label3"), "La main est au joueur rouge");
    EXPECT_EQ(game.form.labelName("text1"), "Score du joueur bleu : 1");
}

}  // namespace
