// A game of three moves, blue in cells 5 and 14 and red in 6, as a game file holds it and as the
// board shows it: for the tests that open, hand over or keep a game on the real program.
#pragma once

#include <string>

#include "tests/board.h"

namespace e2e {

inline const std::string three_moves_file =
    "varlune-partie 1\n"
    "# Les coups : les colonnes jouées depuis la grille vide, de 1 (à gauche) à 9.\n"
    "adversaire: deux joueurs\n"
    "ouvre: bleu\n"
    "trait: rouge\n"
    "score-bleu: 0\n"
    "score-rouge: 0\n"
    "coups: 565\n"
    "retablir:\n"
    "fin\n";
inline const std::string three_moves =
    text_of(Board{".........", ".........", ".........", ".........", ".........", "....B....", "....BR..."});

}  // namespace e2e
