// The turn cycle of a click, on the rules' shared variables: the placement, then a scan of the
// board for a line of four made by it, then, if none, the draw check.
#pragma once

#include "rules/varlune.h"
#include "window/issue.h"

// Plays the active cell for the player whose turn it is, index being that cell (0 for none), and
// tells what the turn did. Needs a board holding no line of four: any line the scan finds is then
// the one just made. The rules show the boxes, paint the board and keep the scores; on a victory
// or a draw the board is empty afterwards.
Issue tour_de_jeu(varlune& jeu, int index);
