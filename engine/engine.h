// The engine: exact scores of positions, and a move for a position at one of the levels under a
// time budget, stoppable at any moment from another thread. This header gathers what the rest of
// the program uses: Position (position.h), Level, its table and Settings (levels.h), Choice
// (search.h), Engine (core.h) and Thinker (thinker.h).
//
// Scores are from the side to move: 0 when perfect play draws; when the side to move wins,
// (W * H + 1 - m) / 2 rounded down, where m is the number of pieces on the board just before its
// fastest winning piece; when the other side wins, minus the same for the other side's fastest win
// (the longest defence). On 7 x 6: 1 is a win with one's last possible piece, 18 a win with one's
// fourth.
#pragma once

#include "engine/core.h"
#include "engine/levels.h"
#include "engine/position.h"
#include "engine/search.h"
#include "engine/thinker.h"
