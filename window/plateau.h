// The board as the window's rooms reason about it, apart from the window: the colour each cell
// holds (regles::vide, bleu or rouge), cell 1 (bottom left) at [0], +1 to the right, +9 up.
#pragma once

#include <array>

#include "rules/varlune.h"

using Plateau = std::array<toolkit::Colour, regles::cases>;

// The board of the window, as its cells show it now.
Plateau plateau_de(const varlune& jeu);

// Whether every cell is empty.
bool plateau_vide(const Plateau& plateau);

// The cell a piece dropped into that column (0 is the leftmost) lands in: its lowest empty cell,
// or the column's top cell when it is full.
int case_libre(const Plateau& plateau, int colonne);
