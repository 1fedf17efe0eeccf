// The marks on the board's cells, on the headless window: the piece played last, whoever played it,
// and the lines that won while the victory's box is up.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/game.h"
#include "window/marques.h"

using namespace regles;

namespace {

using namespace std::chrono_literals;
namespace key = toolkit::key;
namespace mark = toolkit::mark;
using engine::Level;

// The marks of cells 1 to 63 as text, top row first: '.' for none, 'o' for the last piece's and
// '*' for a winning piece's.
template <class MarkOf>
std::string marks_from(MarkOf mark_of) {
    std::string text;
    for (int row = 0; row < 7; ++row) {
        if (row) text += '\n';
        for (int column = 0; column < 9; ++column) {
            const int carried = mark_of(cell_at(row, column));
            text += carried == mark::none ? '.' : carried == mark::last_piece ? 'o' : carried == mark::winning ? '*' : '?';
        }
    }
    return text;
}
std::string marks_of(toolkit::headless::Form& form) {
    return marks_from([&](int index) { return form.grille(index).Mark(); });
}
std::string marks_of(const toolkit::headless::Box& box) {
    return marks_from([&](int index) { return box.marks[static_cast<std::size_t>(index - 1)]; });
}
// The text of marks with the last piece's on that cell alone (none for 0).
std::string last_on(int index) {
    return marks_from([&](int cell) { return cell == index ? mark::last_piece : mark::none; });
}

const std::string no_marks = last_on(0);

// Runs what the computer's search posts until it has played; fails when it does not answer.
void computer_answers(Game& game) {
    while (game.window.reflechit()) {
        ASSERT_TRUE(game.form.waitPosted(10s)) << "the computer did not answer";
        game.form.runPosted();
    }
}

void choose(Game& game, Level level) {
    game.window.reglages_du_moteur(100ms, 7);
    game.form.menu(menu_item(game.form, legende(level)));
}

void take_back(Game& game) { game.form.key('Z', key::ctrl); }
void replay(Game& game) { game.form.key('Z', key::ctrl | key::shift); }

// Blue to move; against the computer (difficile), blue's third piece on the bottom row makes it
// block on cell 4.
constexpr Board blue_threatens{".........", ".........", ".........", ".........",
                               ".........", "RR.......", "BB......."};

TEST(LastPiece, IsMarkedAfterEachKindOfEvent) {
    struct Case {
        const char* name;
        Board board;
        bool red;  // to move
        std::function<void(Game&)> act;
        int last;  // the one cell marked after it, 0 for none
        std::optional<int> at_box = std::nullopt;  // the one cell marked while a box showed
    };
    const Case table[] = {
        {"blue's move", empty_board, false, [](Game& g) { g.form.click(5); }, 5},
        {"red's answer, the mark moving on", empty_board, false, [](Game& g) { g.form.click(5); g.form.click(6); }, 6},
        {"a move by the keys", empty_board, true, [](Game& g) { g.form.key(key::down); }, 5},
        {"a gravity refusal, the mark staying", empty_board, false,
         [](Game& g) { g.form.click(5); g.form.click(15); }, 5, 5},
        {"the opponent's piece refused", empty_board, false,
         [](Game& g) { g.form.click(5); g.form.click(6); g.form.click(6); }, 6, 6},
        {"one's own piece refused", empty_board, false,
         [](Game& g) { g.form.click(5); g.form.click(6); g.form.click(5); }, 6, 6},
        {"a refusal before any move", empty_board, false, [](Game& g) { g.form.click(10); }, 0, 0},
        {"a move taken back, the mark going back", empty_board, false,
         [](Game& g) { g.form.click(5); g.form.click(6); g.form.click(14); take_back(g); }, 6},
        {"two taken back", empty_board, false,
         [](Game& g) { g.form.click(5); g.form.click(6); g.form.click(14); take_back(g); take_back(g); }, 5},
        {"every move taken back", empty_board, false,
         [](Game& g) { g.form.click(5); g.form.click(6); take_back(g); take_back(g); }, 0},
        {"a move replayed", empty_board, false,
         [](Game& g) { g.form.click(5); g.form.click(6); take_back(g); take_back(g); replay(g); }, 5},
        {"both replayed", empty_board, false,
         [](Game& g) { g.form.click(5); g.form.click(6); take_back(g); take_back(g); replay(g); replay(g); }, 6},
        {"a new game, Yes", empty_board, false,
         [](Game& g) { g.form.click(5); g.form.answer(toolkit::box::yes); g.form.key('N', key::ctrl); }, 0, 5},
        {"a new game, No", empty_board, false,
         [](Game& g) { g.form.click(5); g.form.answer(toolkit::box::no); g.form.key('N', key::ctrl); }, 5, 5},
        {"the computer's answer", blue_threatens, false,
         [](Game& g) { choose(g, Level::difficile); g.form.click(3); computer_answers(g); }, 4},
        {"the computer's answer taken back with the move before it", blue_threatens, false,
         [](Game& g) { choose(g, Level::difficile); g.form.click(3); computer_answers(g); take_back(g); }, 0},
        {"the computer's answers taken back to the one before", blue_threatens, false,
         [](Game& g) {
             choose(g, Level::difficile); g.form.click(3); computer_answers(g);  // the block on 4
             g.form.click(13); computer_answers(g); take_back(g);
         },
         4},
        {"the move and the answer replayed", blue_threatens, false,
         [](Game& g) { choose(g, Level::difficile); g.form.click(3); computer_answers(g); take_back(g); replay(g); }, 4},
        {"the draw's box shows the last piece, the board then empty",
         {"RRRBRBRB.", "BBBRBRBRR", "BBBRBRBRR", "RRRBRBRBB", "RRRBRBRBB", "BBBRBRBRR", "BBBRBRBRR"}, false,
         [](Game& g) { g.form.click(63); }, 0, 63},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Game game(c.board, c.red);
        ASSERT_NO_FATAL_FAILURE(c.act(game));
        EXPECT_EQ(marks_of(game.form), last_on(c.last));
        ASSERT_EQ(game.form.boxes().size(), c.at_box ? 1u : 0u);
        if (c.at_box) {
            EXPECT_EQ(marks_of(game.form.boxes()[0]), last_on(*c.at_box));
        }
    }
}

// While the victory's box is up, over the board in the winner's colour, the cells of every line
// that won carry the winning mark; the last piece's mark is not shown apart. Then the board empties
// with no mark left.
TEST(WinningLine, IsMarkedWhileTheBoxShows) {
    struct Case {
        const char* name;
        Board board;
        bool red;
        int click;
        Board marked;  // at the box, '*' on the winning cells
    };
    const Case table[] = {
        {"across", {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"}, false, 4,
         {".........", ".........", ".........", ".........", ".........", ".........", "****....."}},
        {"across, the piece in the middle",
         {".........", ".........", ".........", ".........", ".........", ".........", "RR.B.BB.."}, false, 5,
         {".........", ".........", ".........", ".........", ".........", ".........", "...****.."}},
        {"up, by red", {".........", ".........", ".........", ".........", "RB.......", "RB.......", "RBB......"}, true, 28,
         {".........", ".........", ".........", "*........", "*........", "*........", "*........"}},
        {"diagonal rising to the right",
         {".........", ".........", ".........", ".........", "..BR.....", ".BRB.....", "BRRR....."}, false, 31,
         {".........", ".........", ".........", "...*.....", "..*......", ".*.......", "*........"}},
        {"diagonal rising to the left",
         {".........", ".........", ".........", ".........", "RB.......", "BRB......", "RBRB....."}, false, 28,
         {".........", ".........", ".........", "*........", ".*.......", "..*......", "...*....."}},
        {"a line of five", {".........", ".........", ".........", ".........", ".........", "RR.RR....", "BB.BB...."}, false, 3,
         {".........", ".........", ".........", ".........", ".........", ".........", "*****...."}},
        {"two lines at once",
         {".........", ".........", ".........", ".BBB.....", "BRRR.....", "BRBR.....", "BBRB....."}, false, 28,
         {".........", ".........", ".........", "****.....", "*........", "*........", "*........"}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Game game(c.board, c.red);
        game.form.click(c.click);
        ASSERT_EQ(shown(game.form), std::vector<Shown>{c.red ? red_wins_box : blue_wins_box});
        const toolkit::headless::Box& box = game.form.boxes()[0];
        EXPECT_EQ(text_of(box.board), filled_text(c.red ? 'R' : 'B'));
        EXPECT_EQ(marks_of(box), text_of(c.marked));
        EXPECT_EQ(game.board(), text_of(empty_board));
        EXPECT_EQ(marks_of(game.form), no_marks);
    }
}

// The lines through a cell, on the board alone: none where no line of four passes.
TEST(WinningLine, CellsOfTheLinesThroughACell) {
    struct Case {
        const char* name;
        Board board;
        int index;
        std::vector<int> cells;
    };
    const Case table[] = {
        {"three only", {".........", ".........", ".........", ".........", ".........", ".........", "BBB.BB..."}, 2, {}},
        {"four broken by the other colour", {".........", ".........", ".........", ".........", ".........", ".........", "BBRBB...."}, 1, {}},
        {"an empty cell", {".........", ".........", ".........", ".........", ".........", ".........", "BBBB....."}, 5, {}},
        {"four at the right edge", {".........", ".........", ".........", ".........", ".........", ".........", ".....RRRR"}, 7, {6, 7, 8, 9}},
        {"up the whole column", {"B........", "B........", "B........", "B........", "B........", "B........", "B........"}, 28,
         {1, 10, 19, 28, 37, 46, 55}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Plateau plateau{};
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 9; ++column)
                plateau[static_cast<std::size_t>(cell_at(row, column) - 1)] = colour_of(c.board[row][column]);
        EXPECT_EQ(alignements(plateau, c.index), c.cells);
    }
}

}  // namespace
