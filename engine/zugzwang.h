// Who the end of the game falls to by zugzwang, as far as a position's threats tell: when neither
// side makes a new threat, the board fills up, and the side that runs out of harmless cells first
// must play under a threat.
#pragma once

#include "engine/position.h"

namespace engine {

// The side the threats of the position (the empty cells completing a line of four for either
// side) give the end of the game: 1 the side to move, -1 the other side, 0 neither (the board fills
// up, a draw). Boards of more than 30 rows: 0.
//
// It plays the end out so. A threat that can be played is taken on its side's move, or blocked on
// the other side's (two of the other side's at once lose). A threat of one side alone with another
// of that side right above it, and nothing of the other side's lower in the column, wins for that
// side (whoever plays under the lower one, that side gets one of the two), the side to move's
// first. Otherwise the cells below the cell under each column's lowest threat harm no one, and fill
// up, by either side: the side to move after them (by their number's parity) is in zugzwang. It
// plays under a threat of its own, which the other side blocks, and the play-out goes on from there
// with it to move, or, having none (only the other side's, or ones both sides share, lowest in
// their columns), it loses. Of its threats, it gives up one whose column then leaves an odd number
// of cells below its next threat (or its top), which puts the next zugzwang on the other side, if
// there is one; otherwise the leftmost.
int zugzwang(const Position& position);

}  // namespace engine
