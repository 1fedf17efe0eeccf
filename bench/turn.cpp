// The turn cycle on the headless window (Form1::grille_Click: placement, scan, draw check, and the
// boxes, which the headless window records with the board), one benchmark for each way a click
// ends. Boards are reached by playing the drawn game of tests/board.h, which makes no line of four.
#include <benchmark/benchmark.h>

#include <chrono>

#include "tests/board.h"
#include "toolkit/headless/headless.h"
#include "window/Form1.h"

using namespace regles;

namespace {

struct Table {
    toolkit::headless::Form form;
    Form1 window{form};
    varlune& jeu = window.jeu();

    // The window loaded, with the drawn game's first moves played on it.
    explicit Table(int moves) {
        form.load();
        for (int move = 0; move < moves; ++move) form.click(drawn_game[move]);
        form.clearBoxes();
    }

    // Forgets the boxes now and then, so that a long run keeps no record of them all.
    void forget_boxes() {
        if (form.boxes().size() >= 1024) form.clearBoxes();
    }
};

// An accepted move with its full scan of the board, after that many moves; the move is taken back
// after each click (one cell and tour).
void accepted_move(benchmark::State& state) {
    const int moves = static_cast<int>(state.range(0));
    Table table(moves);
    const int cell = drawn_game[moves];
    const bool red = table.jeu.tour;
    for (auto _ : state) {
        table.form.click(cell);
        table.form.grille(cell).BackColor(vide);
        table.jeu.tour = red;
    }
    if (!table.form.boxes().empty()) state.SkipWithError("the move showed a box");
}
BENCHMARK(accepted_move)->Name("turn/accepted_move/after_moves")->Arg(0)->Arg(31)->Arg(61);

// Refusals: a floating piece (on the board after 31 moves, in an empty column), the player's own
// piece (which is no exit: the scan and the draw check run too), the opponent's piece.
void refusal(benchmark::State& state, int cell) {
    Table table(31);  // red to move
    for (auto _ : state) {
        table.form.click(cell);
        table.forget_boxes();
    }
    if (table.form.boxes().empty()) state.SkipWithError("no refusal was shown");
}
BENCHMARK_CAPTURE(refusal, gravity, cases)->Name("turn/refused/gravity");
BENCHMARK_CAPTURE(refusal, own_piece, drawn_game[1])->Name("turn/refused/own_piece");
BENCHMARK_CAPTURE(refusal, their_piece, drawn_game[0])->Name("turn/refused/their_piece");

// Only the click is timed; the board is laid down again between clicks.
template <class Lay>
void timed_clicks(benchmark::State& state, Table& table, int cell, Lay lay) {
    for (auto _ : state) {
        lay();
        const auto start = std::chrono::steady_clock::now();
        table.form.click(cell);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        table.forget_boxes();
    }
}

// A victory: the board painted in the winner's colour, the box, the scores, the board cleared.
void victory(benchmark::State& state) {
    Table table(0);
    const Board three = {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"};
    timed_clicks(state, table, 4, [&] {
        put(table.form, three);
        table.jeu.tour = false;
    });
    if (table.jeu.score_bleu == 0) state.SkipWithError("blue never won");
}
BENCHMARK(victory)->Name("turn/victory")->UseManualTime();

// A draw: the last empty cell filled without a line, the box, the board cleared.
void draw(benchmark::State& state) {
    Table table(0);
    timed_clicks(state, table, drawn_game[62], [&] {
        put(table.form, drawn_board);
        table.form.grille(drawn_game[62]).BackColor(vide);
        table.jeu.tour = false;  // the drawn game's 63rd move is blue's
    });
    if (table.form.boxes().empty()) state.SkipWithError("no draw was shown");
}
BENCHMARK(draw)->Name("turn/draw")->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
