// Fuzzed bytes played on a fresh game on the headless window, every event checked by the referee of
// tests/referee.h; a broken rule is printed and aborts the run, which the fuzzer reports as a
// crash with the input that led to it.
//
// Each byte is an event:
//   0 to 62     a click on cell byte + 1
//   63 to 122   a key: (byte - 63) % 10 picks Left, Right, Home, End, Down, Return, Space, Up, N or
//               F2, and (byte - 63) / 10 what is held with it: nothing (0 to 2), Shift, Ctrl or Alt;
//               so 65 is Home, 68 Return, 72 F2, 111 Ctrl+N, 118 Alt+Return
//   123         any key: its code the next byte, what is held the low three bits of the one after
//               (Shift 1, Ctrl 2, Alt 4), and its next bit (8) a repeat of the key held down; so
//               123 90 2 is Ctrl+Z (take back), 123 90 3 Ctrl+Shift+Z (replay), 123 73 2 Ctrl+I (hint)
//   124         with the next byte n: the opponent chosen from the "Adversaire" menu, its item n
//               counted round: two players, then the computer at each of its levels (facile, moyen,
//               difficile), which plays red with searches of a millisecond
//   125         with the next byte n: the tasks posted to the window run, as its event loop runs them
//               (the engine's answer: the computer's move or a hint); when n is odd, once the answer
//               of the search under way, if any, has come; when even, whatever has come so far
//   126 to 188  a click into column (byte - 126) % 9: on its lowest empty cell, as a player drops a
//               piece, or on its top cell when it is full (seven values for each column, so that
//               fuzzed games grow as deep as played ones)
//   189 to 251  a mouse move over cell byte - 188; the next byte places it in the cell (x in its low
//               four bits, y in its high ones, 33 twips a step), the one after gives the buttons
//               (low three bits) and the shift keys (the next three)
//   252, 253    Yes, No: queued to answer the next box that no queued answer waits for yet
//   254         a new game, asked for as from the window's menu
//   255         with the next byte n: on an empty board, the drawn game's first n % 64 moves, played
//               as clicks; on any other board, the drawn game's full board laid down (its colours
//               swapped when n is odd), on which clicks land next, unless a search is under way (it
//               would answer for the board it was given, which no player can change under it)
// A missing argument byte reads as 0.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/board.h"
#include "tests/referee.h"
#include "toolkit/headless/headless.h"
#include "window/Form1.h"

using namespace regles;

namespace {

// Ends the run when a rule is broken; the fuzzer keeps the input.
void check(const referee::Finding& broken) {
    if (!broken) return;
    std::ostringstream report;
    report << broken;
    std::fprintf(stderr, "broken rule: %s\n", report.str().c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    toolkit::headless::Form form;
    Form1 window(form);
    window.reglages_du_moteur(std::chrono::milliseconds(1), 1);
    form.load();
    referee::Referee referee(form, window);
    check(referee.state());

    std::size_t at = 0;
    const auto next = [&]() -> int { return at < size ? data[at++] : 0; };
    while (at < size && !form.closed()) {  // a closed window ends the program: no event comes after
        const int event = next();
        if (event < cases) {
            check(referee.click(event + 1));
        } else if (event <= 122) {
            constexpr int codes[] = {toolkit::key::left,  toolkit::key::right, toolkit::key::home, toolkit::key::end,
                                     toolkit::key::down,  toolkit::key::enter, toolkit::key::space, toolkit::key::up,
                                     'N',                 toolkit::key::f2};
            constexpr int held[] = {0, 0, 0, toolkit::key::shift, toolkit::key::ctrl, toolkit::key::alt};
            check(referee.key(codes[(event - cases) % 10], held[(event - cases) / 10]));
        } else if (event == 123) {
            const int code = next(), held = next();
            check(referee.key(code, held & 7, (held & 8) != 0));
        } else if (event == 124) {
            check(referee.opponent(next()));
        } else if (event == 125) {
            check(referee.posted(next() % 2 == 1));
        } else if (event <= 188) {
            const referee::Cells cells = referee::cells_of(form);
            check(referee.click(referee::cursor_cell(cells, (event - 126) % colonnes)));
        } else if (event <= 251) {
            const int place = next(), keys = next();
            check(referee.move(event - 188, keys & 7, (keys >> 3) & 7, toolkit::Twips(33 * (place & 15)),
                               toolkit::Twips(33 * (place >> 4))));
        } else if (event == 252 || event == 253) {
            referee.answer(event == 252 ? toolkit::box::yes : toolkit::box::no);
        } else if (event == 254) {
            check(referee.new_game());
        } else {
            const int n = next();
            const referee::Cells cells = referee::cells_of(form);
            if (std::all_of(cells.begin(), cells.end(), [](toolkit::Colour c) { return c == vide; })) {
                for (int move = 0; move < n % 64; ++move) check(referee.click(drawn_game[move]));
            } else if (!window.cherche()) {
                lay_drawn_board(form, n % 2 == 1);
                check(referee.state());
            }
        }
    }
    return 0;
}
