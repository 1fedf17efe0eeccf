/*
 * Converts between boards written as text, lists of colours and the cells of a window, for tests
 * to set up and compare positions. Text runs from the top row down while cell indexes run from the
 * bottom up, and cell_at makes that turn in one place. The readers share one template that takes a
 * function from index to colour, so a window, a list and a uniform board give text of the same
 * shape.
 */
#include "tests/board.h"

#include <stdexcept>

#include "rules/varlune.h"

using namespace regles;

toolkit::Colour colour_of(char piece) {
    switch (piece) {
        case '.': return vide;
        case 'B': return bleu;
        case 'R': return rouge;
    }
    throw std::invalid_argument(std::string("not a board character: ") + piece);
}

char piece_of(toolkit::Colour colour) {
    switch (colour) {
        case vide: return '.';
        case bleu: return 'B';
        case rouge: return 'R';
    }
    return '?';
}

void put(toolkit::Form& form, const Board& board) {
    for (int row = 0; row < 7; ++row) {
        // Checked row by row, so a row of the wrong length throws when the rows above it are
        // already painted.
        if (board[row].size() != 9) throw std::invalid_argument("a board row is 9 characters");
        for (int column = 0; column < 9; ++column)
            form.grille(cell_at(row, column)).BackColor(colour_of(board[row][column]));
    }
}

void lay_drawn_board(toolkit::Form& form, bool swapped) {
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 9; ++column) {
            const bool blue = drawn_board[row][column] == 'B';
            // The comparison acts as an exclusive or: a 'B' cell is blue when swapped is false and
            // red when it is true, and the other cells go the opposite way.
            form.grille(cell_at(row, column)).BackColor(blue != swapped ? bleu : rouge);
        }
}

namespace {
template <class ColourAt>
std::string text_from(ColourAt colour_at) {
    std::string text;
    for (int row = 0; row < 7; ++row) {
        if (row) text += '\n';
        for (int column = 0; column < 9; ++column) text += piece_of(colour_at(cell_at(row, column)));
    }
    return text;
}
}  // namespace

std::string text_of(toolkit::Form& form) {
    return text_from([&](int index) { return form.grille(index).BackColor(); });
}

std::string text_of(const Cells& cells) {
    return text_from([&](int index) { return cells[index - 1]; });
}

namespace {
// The lowest cell of the column that empty(index) tells is empty, or 0.
template <class Empty>
int lowest_where(int column, Empty empty) {
    // Climbs the column from its bottom cell: column 2 tries 3, 12, 21 and so on up to 57.
    for (int index = column + 1; index <= 63; index += 9)
        if (empty(index)) return index;
    return 0;
}
}  // namespace

int lowest_empty(const Cells& cells, int column) {
    return lowest_where(column, [&](int index) { return cells[index - 1] == vide; });
}

int lowest_empty(std::string_view text, int column) {
    return lowest_where(column, [&](int index) { return text.at(text_index(index)) == '.'; });
}

std::string text_of(const Board& board) {
    std::string text;
    // The line break goes before each row but the first, so the text does not end with one.
    for (int row = 0; row < 7; ++row) (text += row ? "\n" : "") += board[row];
    return text;
}

std::string filled_text(char piece) {
    return text_from([&](int) { return colour_of(piece); });
}
