// Whole turns on the headless window: a board, whose turn it is, clicks, and what must follow.
#include <gtest/gtest.h>

#include <deque>

#include "tests/game.h"

using namespace regles;

namespace {

// The values match jeu.tour, which is true when red is to move, so a row's turn can be handed to
// the game and compared with it directly.
constexpr bool blue = false, red = true;

// One scenario: the position and player to start from, the cells clicked in order, and what must
// be there after the last click. Checks made during the clicks are derived from the boxes that
// appear, not stored here.
struct Turn {
    const char* name;
    Board before;
    bool to_move;
    std::vector<int> clicks;
    // In the order they must appear, over all the clicks together. A click that plays an ordinary
    // move adds nothing, so an empty list means that no box at all may show.
    std::vector<Shown> boxes;
    Board after;
    bool to_move_after;
    // The captions stay empty until a first victory, which fills in both: a blue win gives "1" and
    // "0". Rows without a victory, draws included, can therefore leave these out.
    std::string blue_score = "", red_score = "";
};

// The drawn game's board with some of its cells emptied or changed.
Board drawn_but(std::initializer_list<std::pair<int, char>> changes) {
    // A copy, so drawn_board itself stays as it is for the other rows.
    Board board = drawn_board;
    // A deque, because adding at its end leaves the strings already there where they are. A vector
    // could move them when it grows, and views of short strings, whose characters may sit inside
    // the string object, would then dangle. It is static so that the rows outlive this call.
    static std::deque<std::string> rows;  // keeps the changed rows where the board's views see them
    for (auto [index, piece] : changes) {
        // Cells count from 1 at the bottom left, nine to a row, going up, while a board lists its
        // top row first. Cell 58 gives row 6 - 57 / 9 = 0 and column 57 % 9 = 3, the fourth place
        // of the top row; cell 1 gives row 6, column 0.
        const int row = 6 - (index - 1) / 9, column = (index - 1) % 9;
        // Copies the row from board, not from drawn_board, so that two changes in one row add up:
        // for cells 62 and 63 the second copy already has the first one emptied.
        rows.emplace_back(board[row]);
        rows.back()[column] = piece;
        board[row] = rows.back();
    }
    return board;
}

// Clicks use cell numbers, so a step right adds 1, up 9, up right 10 and up left 8. The rows about
// wrapping rest on this: 7, 17, 27 and 37 are ten apart, yet 27 ends the third row and 37 starts
// the fifth, so they make no line. A victory or a draw empties the board for the next game, and
// the turn passes to the other player when a piece was played. Clicks that follow therefore play
// on the new board, as in wins_add_up.
const Turn turns[] = {
    // Placing a piece.
    {"first_move_is_blue_anywhere_on_the_bottom_row", empty_board, blue, {5}, {},
     {".........", ".........", ".........", ".........", ".........", ".........", "....B...."}, red},
    {"piece_may_not_float", empty_board, blue, {10}, {gravity_box}, empty_board, blue},
    {"piece_may_not_float_in_the_top_row",
     {".........", ".........", "R........", "B........", "R........", "B........", "R........"},
     red, {55}, {gravity_box},
     {".........", ".........", "R........", "B........", "R........", "B........", "R........"}, red},
    {"piece_rests_on_a_piece",
     {".........", ".........", ".........", ".........", ".........", ".........", "B........"},
     red, {10},  {},
     {".........", ".........", ".........", ".........", ".........", "R........", "B........"},
     blue},
    {"blue_may_not_change_its_own_piece",
     {".........", ".........", ".........", ".........", ".........", ".........", "BR......."},
     blue, {1}, {own_piece_box},
     {".........", ".........", ".........", ".........", ".........", ".........", "BR......."}, blue},
    {"blue_may_not_change_reds_piece",
     {".........", ".........", ".........", ".........", ".........", ".........", "BR......."},
     blue, {2}, {their_piece_box},
     {".........", ".........", ".........", ".........", ".........", ".........", "BR......."}, blue},
    {"red_may_not_change_its_own_piece",
     {".........", ".........", ".........", ".........", ".........", ".........", "BR......."},
     red, {2}, {own_piece_box},
     {".........", ".........", ".........", ".........", ".........", ".........", "BR......."}, red},
    {"red_may_not_change_blues_piece",
     {".........", ".........", ".........", ".........", ".........", ".........", "BR......."},
     red, {1}, {their_piece_box},
     {".........", ".........", ".........", ".........", ".........", ".........", "BR......."}, red},
    {"refused_then_played",
     {".........", ".........", ".........", ".........", ".........", ".........", "BR......."},
     blue, {1, 12, 2, 3}, {own_piece_box, gravity_box, their_piece_box},
     {".........", ".........", ".........", ".........", ".........", ".........", "BRB......"}, red},

    // Lines of four, along each edge and in each orientation.
    {"bottom_row_from_the_left_edge",
     {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"},
     blue, {4}, {blue_wins_box}, empty_board, red, "1", "0"},
    {"bottom_row_to_the_right_edge",
     {".........", ".........", ".........", ".........", ".........", "......RRR", ".....BBB."},
     blue, {9}, {blue_wins_box}, empty_board, red, "1", "0"},
    {"top_row",
     {"....RRR..", "...BBBR..", "...RRRB..", "...BBBR..", "...RRRB..", "...BBBR..", "...RRRB.."},
     red, {58}, {red_wins_box}, empty_board, blue, "0", "1"},
    {"left_column_upwards",
     {".........", ".........", ".........", ".........", "B........", "BR.......", "BR......R"},
     blue, {28}, {blue_wins_box}, empty_board, red, "1", "0"},
    {"right_column_into_the_top_row",
     {".........", "........R", "........R", "........R", "........B", "........B", "......RBB"},
     red, {63}, {red_wins_box}, empty_board, blue, "0", "1"},
    {"up_right_from_the_bottom_left_corner",
     {".........", ".........", ".........", ".........", "..BR.....", ".BRR.....", "BRRB....."},
     blue, {31}, {blue_wins_box}, empty_board, red, "1", "0"},
    {"up_right_into_the_top_right_corner",
     {".........", ".......BB", "......BBR", ".....BRBB", ".....RBRR", ".....RRBR", ".....BRBR"},
     blue, {63}, {blue_wins_box}, empty_board, red, "1", "0"},
    {"up_left_from_the_bottom_right_corner",
     {".........", ".........", ".........", ".........", ".....RB..", ".....RBB.", ".....RRRB"},
     blue, {33}, {blue_wins_box}, empty_board, red, "1", "0"},
    {"down_right_from_the_top_left_corner",
     {".........", "RB.......", "RBB......", "RBRB.....", "BRBB.....", "RRBR.....", "RRRB....."},
     blue, {55}, {blue_wins_box}, empty_board, red, "1", "0"},
    {"up_right_played_at_its_low_end",
     {".........", ".........", ".........", "...B.....", "..BR.....", ".BBR.....", ".RRR....."},
     blue, {1}, {blue_wins_box}, empty_board, red, "1", "0"},
    {"line_of_five_made_in_its_middle",
     {".........", ".........", ".........", ".........", ".........", "RR.RR....", "BB.BB...."},
     blue, {3}, {blue_wins_box}, empty_board, red, "1", "0"},
    // Each direction's bounds: the line that just fits at the board's edge is a win, and three
    // pieces at the edge with the fourth where the direction would wrap round into the next row
    // (or off the board) are none.
    {"up_right_ends_in_the_last_column",
     {".........", ".........", ".........", ".........", ".......BR", "......BRR", "B....BRRB"},
     blue, {36}, {blue_wins_box}, empty_board, red, "1", "0"},
    {"up_left_ends_in_the_first_column",
     {".........", ".........", ".........", ".........", "RB.......", "BRB......", "RRRB....B"},
     blue, {28}, {blue_wins_box}, empty_board, red, "1", "0"},
    {"right_from_a_rows_end_into_the_next_row_is_no_line",
     {".........", ".........", ".........", ".........", ".........", ".........", "R.RR..BBB"},
     blue, {10}, {},
     {".........", ".........", ".........", ".........", ".........", "B........", "R.RR..BBB"}, red},
    {"left_from_a_rows_start_into_the_row_below_is_no_line",
     {".........", ".........", ".........", ".........", ".........", "RR.......", "BBB.B...R"},
     red, {12}, {},
     {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB.B...R"}, blue},
    {"up_right_from_the_last_columns_into_the_first_is_no_line",
     {".........", ".........", ".........", "R........", "B.......B", "R......BR", "BRR...BRB"},
     blue, {37}, {},
     {".........", ".........", "B........", "R........", "B.......B", "R......BR", "BRR...BRB"}, red},
    {"down_left_from_the_third_column_into_the_last_is_no_line",
     {".........", ".........", ".........", ".BR......", "BRB......", "RRB......", "RBR.....B"},
     blue, {39}, {},
     {".........", ".........", "..B......", ".BR......", "BRB......", "RRB......", "RBR.....B"}, red},
    {"down_right_from_the_last_columns_into_the_first_is_no_line",
     {".........", ".........", ".........", ".........", "......RB.", "B.....BRB", "R.....RBR"},
     blue, {34}, {},
     {".........", ".........", ".........", "......B..", "......RB.", "B.....BRB", "R.....RBR"}, red},
    {"up_left_from_the_third_column_into_the_last_is_no_line",
     {".........", ".........", ".........", ".........", "B........", "RB......R", "BRB.....R"},
     blue, {27}, {},
     {".........", ".........", ".........", ".........", "B.......B", "RB......R", "BRB.....R"}, red},
    {"three_up_a_column_from_the_bottom_is_no_line",
     {".........", ".........", ".........", ".........", ".........", "....B....", "...RBR..."},
     blue, {23}, {},
     {".........", ".........", ".........", ".........", "....B....", "....B....", "...RBR..."}, red},
    {"three_and_a_gap_is_no_line",
     {".........", ".........", ".........", ".........", ".........", ".........", "BBB.R...."},
     red, {9}, {},
     {".........", ".........", ".........", ".........", ".........", ".........", "BBB.R...R"}, blue},
    {"three_and_an_opponent_piece_is_no_line",
     {".........", ".........", ".........", ".........", ".........", "RR.......", "BBBR....."},
     red, {13}, {},
     {".........", ".........", ".........", ".........", ".........", "RR.R.....", "BBBR....."}, blue},
    {"the_winner_opens_no_new_game",
     {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"},
     blue, {4, 1}, {blue_wins_box},
     {".........", ".........", ".........", ".........", ".........", ".........", "R........"},
     blue, "1", "0"},
    {"wins_add_up",
     {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"},
     blue, {4, 1, 2, 10, 3, 19, 4, 28}, {blue_wins_box, red_wins_box}, empty_board, blue, "1", "1"},

    // A full board.
    {"last_empty_cell_making_a_line_is_a_victory", drawn_but({{58, '.'}}), red,
     {58}, {red_wins_box}, empty_board, blue, "0", "1"},
    {"last_empty_cell_without_a_line_is_a_draw", drawn_but({{63, '.'}}), blue, {63}, {draw_box},
     empty_board, red},
    {"own_piece_on_a_full_board_is_refused_then_a_draw", drawn_board, blue, {1}, {own_piece_box, draw_box},
     empty_board, blue},
    {"opponents_piece_on_a_full_board_is_only_refused", drawn_board, red, {1}, {their_piece_box}, drawn_board,
     red},
    {"one_empty_cell_left_is_no_draw", drawn_but({{62, '.'}, {63, '.'}}), blue, {62}, {},
     drawn_but({{63, '.'}}), red},
    {"a_draw_keeps_the_turn_going", drawn_but({{63, '.'}}), blue, {63, 1}, {draw_box},
     {".........", ".........", ".........", ".........", ".........", ".........", "R........"}, blue},
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Turn. Without it a failure would print the parameter as raw bytes instead of the row's name.
void PrintTo(const Turn& turn, std::ostream* out) { *out << turn.name; }

class TurnTest : public testing::TestWithParam<Turn> {};

// Plays one row from start to end. The game's inner state is checked after a click that opened a
// box, since a later click may change it; the board, turn, labels and scores are checked once at
// the end.
TEST_P(TurnTest, FollowsTheRules) {
    const Turn& turn = GetParam();
    Game game(turn.before, turn.to_move);
    for (int index : turn.clicks) {
        // The form keeps the boxes of earlier clicks, so the count before this click is what tells
        // whether it opened one of its own.
        const std::size_t before = game.form.boxes().size();
        game.form.click(index);
        // Without this, the last box could belong to an earlier click, or back() could be called
        // on an empty list when nothing has been shown yet.
        if (game.form.boxes().size() == before) continue;
        // A victory leaves the line's length and the winner's name, and the turn stops there. A
        // refusal that ends the turn leaves the text empty, its exit marker found and cleared.
        const Shown last = shown(game.form).back();
        // Only the last box decides, as one click can open two: blue's own piece on a full board
        // is refused and then the draw is announced. A click that ends on the draw or own-piece
        // box has no check here.
        if (last == blue_wins_box || last == red_wins_box) {
            // The count is 4 for longer lines too: blue on 1, 2, 4 and 5 playing 3 makes five in a
            // row, and 4 is still expected.
            EXPECT_EQ(game.jeu.compte, 4) << "after the click on " << index;
            EXPECT_EQ(game.jeu.texte, last == blue_wins_box ? "BLEU" : "ROUGE") << "after the click on " << index;
        } else if (last == gravity_box || last == their_piece_box) {
            EXPECT_EQ(game.jeu.texte, "") << "after the click on " << index;
        }
    }

    // Compares the full list, so an extra box fails as much as a missing one or a wrong order.
    EXPECT_EQ(shown(game.form), turn.boxes);
    EXPECT_EQ(game.board(), text_of(turn.after));
    EXPECT_EQ(game.jeu.tour, turn.to_move_after);
    const auto& label = game.label("Label3");
    // The caption and its colour must both follow the turn; checking jeu.tour alone would miss a
    // label that was not refreshed.
    EXPECT_EQ(label.Caption(), turn.to_move_after ? "La main est au joueur rouge" : "La main est au joueur bleu");
    EXPECT_EQ(label.ForeColor(), turn.to_move_after ? rouge : bleu);
    EXPECT_EQ(game.label("text1").Caption(), turn.blue_score);
    EXPECT_EQ(game.label("Text2").Caption(), turn.red_score);

    // While a victory is announced, the whole board shows the winner's colour.
    for (const auto& box : game.form.boxes()) {
        // Refusals and draws carry other titles and leave the board's colours alone, so they are
        // passed over.
        if (box.title != "Hourra") continue;
        const char winner = box.prompt.find("BLEU") != std::string::npos ? 'B' : 'R';
        // Uses the board recorded with the box, because by now the game's own board has been
        // emptied for the next game. With two victories in one row, as in wins_add_up, both are
        // checked, the first filled with B and the second with R.
        EXPECT_EQ(text_of(box.board), filled_text(winner)) << box.prompt;
    }
}

// Makes one test per row, named after it. GoogleTest wants these names unique and made of letters,
// digits and underscores, so a new row's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Turns, TurnTest, testing::ValuesIn(turns),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
