// The window as laid out, before any click.
#include <gtest/gtest.h>

#include "tests/game.h"

using namespace regles;

namespace {

bool same(const toolkit::Rect& a, const toolkit::Rect& b) {
    return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height;
}

TEST(Layout, Window) {
    Game game;
    const auto& style = game.form.style();
    EXPECT_EQ(style.caption, "Varlune");
    EXPECT_EQ(style.width, 6780);
    EXPECT_EQ(style.height, 3720);
    EXPECT_EQ(style.back, 0x0080C0FFu);
    EXPECT_EQ(style.fore, 0x000000FFu);
    EXPECT_EQ(style.font.face, "Comic Sans MS");
    EXPECT_EQ(style.font.points, 8.25);
    EXPECT_EQ(style.font.weight, 400);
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
    const float lefts[] = {120, 600, 1080, 1560, 2040, 2520, 3000, 3480, 3960};
    const float tops[] = {3120, 2640, 2160, 1680, 1200, 720, 240};
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 9; ++column) {
            const int index = 9 * row + column + 1;
            const auto& cell = game.form.grille(index);
            EXPECT_TRUE(same(cell.place(), {lefts[column], tops[row], 495, 495})) << index;
            EXPECT_EQ(cell.Index(), index);
            EXPECT_EQ(cell.BackColor(), 12640511u);
        }
    EXPECT_THROW(game.form.grille(0), toolkit::Error);
    EXPECT_THROW(game.form.grille(64), toolkit::Error);
}

TEST(Layout, Labels) {
    struct Expected {
        const char* name;
        toolkit::Rect place;
        toolkit::Colour back, fore;
        toolkit::Font font;
        const char* caption;
    };
    const Expected labels[] = {
        {"Label3", {4680, 720, 1935, 735}, 0x0080C0FF, 0x00FF0000, {"Comic Sans MS", 12, 700}, "La main est au joueur bleu"},
        {"Label2", {4680, 2160, 1935, 495}, 0x000080FF, 0x0080C0FF, {"Comic Sans MS", 14.25, 700}, "Scores"},
        {"text1", {4680, 2640, 975, 495}, 0x00FF0000, toolkit::system_highlight_text, {"Comic Sans MS", 14.25, 700}, ""},
        {"Text2", {5640, 2640, 975, 495}, 0x000000FF, toolkit::system_highlight_text, {"Comic Sans MS", 14.25, 700}, ""},
    };
    Game game;
    for (const auto& expected : labels) {
        SCOPED_TRACE(expected.name);
        const auto& label = game.label(expected.name);
        EXPECT_TRUE(same(label.place(), expected.place));
        EXPECT_EQ(label.BackColor(), expected.back);
        EXPECT_EQ(label.ForeColor(), expected.fore);
        EXPECT_EQ(label.font().face, expected.font.face);
        EXPECT_EQ(label.font().points, expected.font.points);
        EXPECT_EQ(label.font().weight, expected.font.weight);
        EXPECT_EQ(label.Caption(), expected.caption);
    }
}

}  // namespace
