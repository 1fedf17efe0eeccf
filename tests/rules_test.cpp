// The rules' procedures on their own, through the shared variables, and the window's other
// handlers.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game.h"

using namespace regles;

namespace {

// ---- Counting a line, in each of the seven directions the scan tries.

struct Count {
    const char* name;
    Board board;
    // indice is the cell the count starts from, and pas is what is added to a cell number to reach
    // the next one in the line.
    int indice, pas;
    int compte;  // 4: a victory
};

// With nine cells to a row, a step of 10 goes up and right, 8 up and left, 9 straight up, and the
// negative steps go the opposite way. "down_right" starts at 55 with -8 and meets 47, 39 and 31.
// The pieces may float, because the count looks at colours and not at what holds them up.
const Count counts[] = {
    {"right", {".........", ".........", ".........", ".........", ".........", ".........", "BBBB....."}, 1, +1, 4},
    {"left", {".........", ".........", ".........", ".........", ".........", ".........", ".....BBBB"}, 9, -1, 4},
    {"down", {".........", ".........", ".........", "....B....", "....B....", "....B....", "....B...."}, 32, -9, 4},
    {"up_right", {".........", ".........", ".........", "...B.....", "..B......", ".B.......", "B........"}, 1, +10, 4},
    {"down_left", {"........B", ".......B.", "......B..", ".....B...", ".........", ".........", "........."}, 63, -10, 4},
    {"down_right", {"B........", ".B.......", "..B......", "...B.....", ".........", ".........", "........."}, 55, -8, 4},
    {"up_left", {".........", ".........", ".........", ".....B...", "......B..", ".......B.", "........B"}, 9, +8, 4},
    {"three_then_empty", {".........", ".........", ".........", ".........", ".........", ".........", "BBB......"}, 1, +1, 3},
    {"three_then_opponent", {".........", ".........", ".........", ".........", ".........", ".........", "BBBR....."}, 1, +1, 3},
    {"one_alone", {".........", ".........", ".........", ".........", ".........", ".........", "BR......."}, 1, +1, 1},
    {"five_counts_four", {".........", ".........", ".........", ".........", ".........", ".........", "BBBBB...."}, 1, +1, 4},
};

// GoogleTest finds this function by overload and prints the case's name on a failure, where it
// would otherwise dump the bytes of the struct.
void PrintTo(const Count& count, std::ostream* out) { *out << count.name; }

class CountTest : public testing::TestWithParam<Count> {};

TEST_P(CountTest, CountsTheLineFromTheScannedCell) {
    const Count& count = GetParam();
    Game game(count.board, true);
    auto& jeu = game.jeu;
    jeu.indice = count.indice;
    jeu.texte = decimal(game.form.grille(count.indice).BackColor());  // as text, read back as a number
    // compter_pions takes no arguments, so everything it works from is laid down beforehand in the
    // shared variables. The offset and the step start equal, which makes the first cell looked at
    // the direct neighbour of the scanned one.
    jeu.decalage = jeu.pas = count.pas;
    jeu.compter_pions();

    EXPECT_EQ(jeu.compte, count.compte);
    if (count.compte == 4) {
        // Reaching four has effects of its own inside the count: one victory box is shown and the
        // board is emptied. A shorter line must leave both the boxes and the board alone.
        EXPECT_EQ(shown(game.form), std::vector<Shown>{blue_wins_box});
        EXPECT_EQ(game.board(), text_of(empty_board));
    } else {
        EXPECT_TRUE(game.form.boxes().empty());
        EXPECT_EQ(game.board(), text_of(count.board));
    }
}

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Directions, CountTest, testing::ValuesIn(counts),
                         [](const auto& instance) { return std::string(instance.param.name); });

// ---- Scores.

TEST(Scores, AreBlankUntilTheFirstVictoryThenBothShow) {
    // Red has the bottom row, cells 1 to 3, and it is red's turn, so the click on 4 wins. Blue's
    // label then goes from blank to "0" although blue has won nothing.
    Game game({".........", ".........", ".........", ".........", ".........", "BBB......", "RRR......"}, true);
    EXPECT_EQ(game.jeu.score_bleu, 0);
    EXPECT_EQ(game.jeu.score_rouge, 0);
    EXPECT_EQ(game.label("text1").Caption(), "");
    EXPECT_EQ(game.label("Text2").Caption(), "");
    game.form.click(4);
    EXPECT_EQ(game.label("text1").Caption(), "0");
    EXPECT_EQ(game.label("Text2").Caption(), "1");
}

TEST(Scores, GoPastSixteenBits) {
    for (bool red : {false, true}) {
        SCOPED_TRACE(red ? "red" : "blue");
        Game game;
        // 32767 is the largest signed 16-bit number, so one more victory shows whether the score
        // is held in something wider. Both sides start there, which also shows that the loser's
        // score does not move.
        game.jeu.score_bleu = game.jeu.score_rouge = 32767;
        put(game.form, {".........", ".........", ".........", ".........", ".........", "BBB......", "RRR......"});
        // The winning cell 4 is on the bottom row, so the side that plays must be the one with
        // three pieces there. For blue the two rows are therefore swapped over the board just laid
        // down.
        if (!red) put(game.form, {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"});
        game.jeu.tour = red;
        game.form.click(4);
        EXPECT_EQ(game.label(red ? "Text2" : "text1").Caption(), "32768");
        EXPECT_EQ(game.label(red ? "text1" : "Text2").Caption(), "32767");
        EXPECT_EQ(game.board(), text_of(empty_board));
    }
}

TEST(Scores, LoadSetsThemToZero) {
    Game game;
    game.jeu.score_bleu = 5;
    game.jeu.score_rouge = 7;
    game.form.load();
    EXPECT_EQ(game.jeu.score_bleu, 0);
    EXPECT_EQ(game.jeu.score_rouge, 0);
}

// ---- Emptying the board.

TEST(NewGame, DismissedQuestionKeepsTheBoard) {
    const Board board{".........", ".........", ".........", ".........", ".........", ".........", "B........"};
    Game game(board, true);
    game.window.nouvelle_partie();  // no answer scripted: dismissed, which is No
    // at(0) throws when no box was shown, so the test also fails if the question is never asked.
    EXPECT_EQ(game.form.boxes().at(0).answer, toolkit::box::no);
    EXPECT_EQ(game.board(), text_of(board));
}

TEST(EmptyBoard, AsksNothingWhenNotAsked) {
    Game game({".........", ".........", ".........", ".........", ".........", ".........", "BR......."}, false);
    // Zero in demander skips the question, and effacer_grille then empties the board without
    // waiting for an answer.
    game.jeu.demander = 0;
    game.jeu.effacer_grille();
    EXPECT_TRUE(game.form.boxes().empty());
    EXPECT_EQ(game.board(), text_of(empty_board));
}

// ---- A click with no active cell (none was ever clicked) plays nothing.

TEST(Click, WithoutAnActiveCellChangesNothing) {
    Game game;
    // The handler is called directly on the window. Going through form.click, as the other tests
    // do, would not leave the game without an active cell.
    game.window.grille_Click(1);
    EXPECT_EQ(game.board(), text_of(empty_board));
    EXPECT_TRUE(game.form.boxes().empty());
    EXPECT_FALSE(game.jeu.tour);
    // No colour was written into the shared text, so the click stopped before any line was
    // scanned.
    EXPECT_EQ(game.jeu.texte, "");
}

// ---- The pointer over a cell.

struct Pointer {
    const char* name;
    Board board;
    int index;
    int shape;
};

// A cell gets the crosshair when it is empty and has either the bottom edge or a piece beneath it.
// Cell 10 over the piece in 1 is playable, cell 14 over the empty 5 is not. The two top cells
// check the last row: 55 rests on a piece in 46, while 63 has nothing in 54.
const Pointer pointers[] = {
    {"empty_bottom_cell", empty_board, 5, toolkit::pointer::crosshair},
    {"empty_cell_above_an_empty_one", empty_board, 14, toolkit::pointer::no_drop},
    {"blue_piece", {".........", ".........", ".........", ".........", ".........", ".........", "B........"}, 1, toolkit::pointer::no_drop},
    {"red_piece", {".........", ".........", ".........", ".........", ".........", ".........", "R........"}, 1, toolkit::pointer::no_drop},
    {"cell_on_a_piece", {".........", ".........", ".........", ".........", ".........", ".........", "B........"}, 10, toolkit::pointer::crosshair},
    {"top_cell_of_a_column_full_below", {".........", "R........", "B........", "R........", "B........", "R........", "B........"}, 55, toolkit::pointer::crosshair},
    {"top_cell_of_an_empty_column", empty_board, 63, toolkit::pointer::no_drop},
};

void PrintTo(const Pointer& pointer, std::ostream* out) { *out << pointer.name; }

class PointerTest : public testing::TestWithParam<Pointer> {};

TEST_P(PointerTest, ShowsWhetherAPieceMayGoThere) {
    const Pointer& pointer = GetParam();
    // The same shape is expected for both sides, since where a piece may go does not depend on who
    // plays it.
    for (bool red : {false, true}) {
        Game game(pointer.board, red);
        game.form.mouseMove(pointer.index);
        EXPECT_EQ(game.form.grille(pointer.index).MousePointer(), pointer.shape) << (red ? "red" : "blue");
        // Moving the pointer is a mere look: it must neither place a piece nor show a refusal.
        EXPECT_EQ(game.board(), text_of(pointer.board));
        EXPECT_TRUE(game.form.boxes().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, PointerTest, testing::ValuesIn(pointers),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace

namespace {

// ---- The shared text, which the scan writes colours into and compares as numbers.

TEST(Texte, ReadsAsTheNumberItHoldsInDecimal) {
    // A colour written as text must come back as exactly the same number, since the scan compares
    // the two.
    EXPECT_EQ(nombre(decimal(12640511)), 12640511.0);
    EXPECT_EQ(nombre("255"), 255.0);
    // NaN is equal to nothing, not even itself, so a word in the shared text can never match a
    // colour, and the check needs isnan because EXPECT_EQ would fail. "12x" shows that digits
    // followed by something else are not read as 12.
    for (const char* word : {"sortir", "BLEU", "", "12x"}) EXPECT_TRUE(std::isnan(nombre(word))) << word;
}

}  // namespace
