// The window as laid out, before any click: where the cells stand, and the labels beside the board
// as a player finds them. (tests/qt/layout_test.cpp looks at the same window drawn in pixels.)
#include <gtest/gtest.h>

#include "tests/game.h"

using namespace regles;

namespace {

bool same(const toolkit::Rect& a, const toolkit::Rect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

// Whether two rectangles share some area (sharing an edge is not overlapping).
bool overlap(const toolkit::Rect& a, const toolkit::Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height && b.top < a.top + a.height;
}

TEST(Layout, CellsStandOnTheirGridAndStartEmpty) {
    Game game;
    const std::pair<int, std::pair<float, float>> corners[] = {
        {1, {120, 3120}}, {9, {3960, 3120}}, {55, {120, 240}}, {63, {3960, 240}}};
    for (auto [index, place] : corners) {
        EXPECT_EQ(game.form.grille(index).Left(), place.first) << index;
        EXPECT_EQ(game.form.grille(index).Top(), place.second) << index;
    }
    // Left by column from the left, Top by row from the bottom.
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 9; ++column) {
            const int index = 9 * row + column + 1;
            const auto& cell = game.form.grille(index);
            EXPECT_TRUE(same(cell.place(), {cell_lefts[column], cell_tops[row], cell_side, cell_side})) << index;
            EXPECT_EQ(cell.Index(), index);
            EXPECT_EQ(cell.BackColor(), 12640511u);
        }
    EXPECT_THROW(game.form.grille(0), toolkit::Error);
    EXPECT_THROW(game.form.grille(64), toolkit::Error);
}

// The labels stand right of the board, within the window: the turn at the top, the scores' heading
// below it, and the two scores under the heading, blue's left of red's, each on its colour.
TEST(Layout, LabelsStandBesideTheBoardWithinTheWindow) {
    Game game;
    const auto& window = game.form.style();
    const toolkit::Rect inside{0, 0, window.width, window.height};
    const auto within = [&](const toolkit::Rect& r) {
        return r.left >= inside.left && r.top >= inside.top && r.left + r.width <= inside.width &&
               r.top + r.height <= inside.height;
    };
    float board_right = 0;
    for (int index = 1; index <= cases; ++index) {
        const toolkit::Rect& cell = game.form.grille(index).place();
        EXPECT_TRUE(within(cell)) << "cell " << index << " is cut off by the window's edge";
        board_right = std::max(board_right, cell.left + cell.width);
    }
    const char* names[] = {"Label3", "Label2", "text1", "Text2"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const toolkit::Rect& label = game.label(name).place();
        EXPECT_TRUE(within(label)) << "cut off by the window's edge";
        EXPECT_GE(label.left, board_right) << "not right of the board";
        for (int index = 1; index <= cases; ++index)
            EXPECT_FALSE(overlap(label, game.form.grille(index).place())) << "over cell " << index;
    }
    const toolkit::Rect &turn = game.label("Label3").place(), &heading = game.label("Label2").place(),
                        &blue = game.label("text1").place(), &red = game.label("Text2").place();
    EXPECT_LE(turn.top + turn.height, heading.top) << "the turn is not above the scores' heading";
    EXPECT_LT(heading.top, blue.top);
    EXPECT_EQ(blue.top, red.top) << "the scores are not side by side";
    EXPECT_LT(blue.left, red.left) << "blue's score is not left of red's";
    EXPECT_EQ(game.label("text1").BackColor(), bleu);
    EXPECT_EQ(game.label("Text2").BackColor(), rouge);
    // The heading spans both scores.
    EXPECT_LE(heading.left, blue.left);
    EXPECT_GE(heading.left + heading.width, red.left + red.width);
}

}  // namespace
