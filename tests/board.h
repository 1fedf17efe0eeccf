// Boards written as text, for tests: 7 strings of 9 characters, top row first, '.' for an empty
// cell, 'B' for a blue piece and 'R' for a red one.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/toolkit.h"

using Board = std::array<std::string_view, 7>;

inline constexpr Board empty_board = {".........", ".........", ".........", ".........",
                                      ".........", ".........", "........."};
// Blue to move, three along the bottom row and red on them: blue's piece in cell 4 wins.
inline constexpr Board blue_to_win{".........", ".........", ".........", ".........",
                                   ".........", "RRR......", "BBB......"};
// One move short of the drawn game: blue fills the top right cell.
inline constexpr Board one_short_of_a_draw{"RRRBRBRB.", "BBBRBRBRR", "BBBRBRBRR", "RRRBRBRBB",
                                           "RRRBRBRBB", "BBBRBRBRR", "BBBRBRBRR"};

// The cell index of the character at that row (0 is the top string) and column.
constexpr int cell_at(int row, int column) { return (6 - row) * 9 + column + 1; }
// Where the character of a cell (1 to 63) stands in a board's text (text_of): rows of nine and a
// line break, top row first.
constexpr std::size_t text_index(int cell) {
    return static_cast<std::size_t>((6 - (cell - 1) / 9) * 10 + (cell - 1) % 9);
}

// The board's colours by index, cell i at [i - 1].
using Cells = std::array<toolkit::Colour, 63>;
// The lowest empty cell of a column (0 is the leftmost), or 0 when the column is full; on colours,
// or on a board's text (where only '.' is empty).
int lowest_empty(const Cells& cells, int column);
int lowest_empty(std::string_view text, int column);

// Where the window's cells stand, in twips, as the layout gives them: Left by column from the
// left, Top by row from the bottom, and their side.
inline constexpr float cell_lefts[9] = {120, 600, 1080, 1560, 2040, 2520, 3000, 3480, 3960};
inline constexpr float cell_tops[7] = {3120, 2640, 2160, 1680, 1200, 720, 240};
inline constexpr float cell_side = 495;

// The colour a board character stands for; throws std::invalid_argument for any other character.
toolkit::Colour colour_of(char piece);
// The character for a colour: '.', 'B', 'R', or '?' for any other.
char piece_of(toolkit::Colour colour);

// Paints the board onto cells 1 to 63 of the window.
void put(toolkit::Form& form, const Board& board);
// Paints the drawn game's full board (below) onto the window, its colours swapped if asked; it
// holds no line of four either way.
void lay_drawn_board(toolkit::Form& form, bool swapped);
// The window's cells 1 to 63 as text, rows joined by newlines, top row first.
std::string text_of(toolkit::Form& form);
// The same for colours listed by cell index (cell 1 first), as a box records them.
std::string text_of(const Cells& cells);
// A board as that text.
std::string text_of(const Board& board);
// The text of a board whose every cell holds that piece.
std::string filled_text(char piece);

// A drawn game: a full board with no line of four, and an order of moves that reaches it, blue
// first, each move legal and none making a line of four.
inline constexpr Board drawn_board = {
    "RRRBRBRBB", "BBBRBRBRR", "BBBRBRBRR", "RRRBRBRBB", "RRRBRBRBB", "BBBRBRBRR", "BBBRBRBRR",
};
inline constexpr std::array<int, 63> drawn_game = {
    1,  4,  10, 19, 2,  28, 37, 13, 46, 55, 11, 20, 3,  29, 38, 6,  47, 56, 12, 21, 22,
    30, 39, 15, 48, 57, 31, 40, 5,  49, 58, 8,  14, 23, 24, 32, 41, 17, 50, 59, 33, 42,
    7,  51, 60, 9,  16, 25, 26, 34, 43, 18, 52, 61, 35, 44, 27, 53, 36, 45, 62, 54, 63,
};
