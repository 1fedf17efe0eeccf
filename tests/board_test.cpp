// The tests' own helpers for boards written as text: where a cell's character stands, and the
// lowest empty cell of a column, on colours and on text alike.
#include <gtest/gtest.h>

#include "tests/game.h"
#include "tests/referee.h"

namespace {

TEST(Boards, TextIndexOfACellIsItsCharacter) {
    const std::pair<int, std::size_t> cells[] = {{1, 60}, {9, 68}, {10, 50}, {32, 34}, {55, 0}, {63, 8}};
    for (const auto& [cell, at] : cells) EXPECT_EQ(text_index(cell), at) << cell;
    // On a real board: each piece read back at its cell's character.
    const Board board{"R........", ".........", ".........", "....B....", ".........", ".........", "B.......R"};
    const std::string text = text_of(board);
    EXPECT_EQ(text[text_index(55)], 'R');
    EXPECT_EQ(text[text_index(32)], 'B');
    EXPECT_EQ(text[text_index(1)], 'B');
    EXPECT_EQ(text[text_index(9)], 'R');
}

TEST(Boards, LowestEmptyCellOfEachColumn) {
    struct Case {
        Board board;
        int lowest[9];  // by column from the left; 0 for a full one
    };
    const Case cases[] = {
        {empty_board, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{".........", ".........", ".........", ".........", ".........", "R........", "BR......B"},
         {19, 11, 3, 4, 5, 6, 7, 8, 18}},
        {{"B........", "R........", "B........", "R........", "B........", "R........", "B.......R"},
         {0, 2, 3, 4, 5, 6, 7, 8, 18}},
        {drawn_board, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(text_of(c.board));
        Game game(c.board, false);
        const Cells cells = referee::cells_of(game.form);
        for (int column = 0; column < 9; ++column) {
            EXPECT_EQ(lowest_empty(cells, column), c.lowest[column]) << "column " << column;
            EXPECT_EQ(lowest_empty(text_of(c.board), column), c.lowest[column]) << "column " << column << ", on text";
        }
    }
}

}  // namespace
