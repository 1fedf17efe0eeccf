// Positions from plausible games (players::plausible_positions), for the sets of tests/data:
//
//   make_positions PIECES COUNT [FIRST_GAME] [COLUMNSxROWS]
//
// Writes the moves of COUNT positions after PIECES pieces, one a line, from games of the Plausible
// player against itself numbered from FIRST_GAME (1 unless given), on a 9 x 7 board unless told.
// The same arguments give the same lines.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "tests/players.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_positions PIECES COUNT [FIRST_GAME] [COLUMNSxROWS]\n";
        return 2;
    }
    const int pieces = std::atoi(argv[1]);
    const int count = std::atoi(argv[2]);
    const std::uint64_t first_game = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    engine::Size size;
    if (argc > 4 && std::sscanf(argv[4], "%dx%d", &size.columns, &size.rows) != 2) {
        std::cerr << "make_positions: no board " << argv[4] << '\n';
        return 2;
    }
    if (!engine::fits(size) || size.columns > 9 || pieces < 0 || pieces >= size.columns * size.rows || count < 0) {
        std::cerr << "make_positions: no such positions\n";
        return 2;
    }
    for (const std::string& moves : players::plausible_positions(size, pieces, count, first_game)) std::cout << moves << '\n';
    return 0;
}
