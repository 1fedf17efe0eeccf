// The game on the window as a game file holds it (fichier::Partie), and back. The game is made from
// the window's history, never from its cells: while a victory's box shows, the cells are all in the
// winner's colour, and while the draw's shows, the board is full, yet the history still holds the
// game as it stood before the move that ended it. A game taken up is laid onto the board, the turn,
// the scores and the history, so that what could be taken back and replayed can be again.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/engine.h"
#include "rules/varlune.h"
#include "keeping/fichier.h"
#include "window/historique.h"
#include "window/plateau.h"

namespace partie {

// The game the history holds, against that opponent with those scores: its moves from the empty
// board, the moves taken back that it would replay, and who opened it. rouge_a_jouer says who is to
// move when the history holds no move, played or taken back (the turn label's player). Nothing when
// the history's moves start from another board than the empty one, or are no game to keep (see
// fichier::defaut), or when a score is negative.
std::optional<fichier::Partie> de_l_historique(const Historique& historique, bool rouge_a_jouer,
                                               std::optional<engine::Level> adversaire, std::int64_t score_bleu,
                                               std::int64_t score_rouge);

// Whether there is anything of the game to keep when the program ends: a piece on the board, a
// move to replay, or a score other than zero. A game with none of them is the one a start gives.
bool en_cours(const fichier::Partie& partie);

// The board the game's moves make (not those to replay). Needs a game fichier::defaut accepts.
Plateau plateau(const fichier::Partie& partie);

// Lays the game onto the window: its pieces on the board (every other cell emptied), the turn and
// the turn label, both scores with their labels (blank when both are 0, as before a first victory),
// and the history, from the empty board, with its moves and those it replays. Leaves the opponent,
// the cursor and the engine to the caller. Needs a game fichier::defaut accepts.
void montrer(const fichier::Partie& partie, varlune& jeu, const varlune::Labels& etiquettes, Historique& historique);

}  // namespace partie
