// The board read in detail to a screen reader, in French: a column cell by cell from the bottom,
// the whole board so, and the move that ends a game with where its lines lie, told before the
// game's box. Columns count from the left and rows from the bottom, from 1. Functions of the board
// alone.
#pragma once

#include <string>
#include <vector>

#include "window/camps.h"
#include "window/plateau.h"

namespace lecture {

// The column (0 the leftmost) from the bottom up, its pieces by colour, then the row its next
// piece would go in, or that it is full: "Colonne 5, de bas en haut : bleu, rouge, bleu ; prochain
// pion en rangée 4.", "Colonne 2 : vide ; prochain pion en rangée 1.", "Colonne 7, de bas en haut :
// bleu, rouge, bleu, rouge, bleu, rouge, bleu ; pleine.".
std::string de_la_colonne(const Plateau& plateau, int colonne);
// The whole board so, column after column from the left.
std::string de_la_grille(const Plateau& plateau);

// Where a line of cells lies (its cells in increasing order, four or more in a row): "rangée 1,
// colonnes 3 à 6", "colonne 2, rangées 1 à 4", "en diagonale, de la colonne 1, rangée 1 à la
// colonne 4, rangée 4".
std::string de_la_ligne(const std::vector<int>& cellules);

// The move in that cell (1 to 63) by red when rouge, on the board as it stands before it, when it
// ends the game, told before the game's box: whose (the person's and the computer's by the camps),
// where, and its lines, or the full board. Between
// two people "Bleu a joué colonne 4, rangée 1 et gagné : rangée 1, colonnes 1 à 4.", against the
// computer "Vous jouez colonne 4, rangée 1 et gagnez : …", "L'ordinateur joue colonne 4, rangée 2
// et gagne : …" (two lines joined by "et"); a draw "Rouge a joué colonne 9, rangée 7 : grille
// pleine, match nul.". Nothing for a move that ends nothing, or that the rules refuse.
std::string du_coup_decisif(const Plateau& avant, int index, bool rouge, Camps camps);

}  // namespace lecture
