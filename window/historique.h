// The game's history, for taking moves back and replaying them: the board and the turn before its
// first move, the moves played since, and those taken back. It knows nothing of the window: it is
// told what each turn did and given the board to check itself against, and says which cells to
// empty or to play again.
#pragma once

#include <optional>
#include <vector>

#include "window/camps.h"
#include "window/issue.h"
#include "window/plateau.h"

class Historique {
public:
    // A move of the history: its cell, and whether red played it.
    struct Coup {
        int index;
        bool rouge;
        friend bool operator==(const Coup&, const Coup&) = default;
    };

    // Notes what a turn did on the board as it stood before it. A piece put down is noted, the
    // board and the turn before it kept when it is the history's first; a move of one's own ends
    // what could be replayed, a replay (a move that rejouer() gave) does not. A victory or a draw
    // ends the history with the game; a refusal that ends nothing changes nothing.
    void noter(const Issue& issue, const Plateau& avant, bool rejoue = false);
    // Ends the history: nothing to take back or replay, as for a board emptied by a new game.
    void finir();

    // Whether there is a move to take back: any between two players; against the computer, only
    // when a move of the player's own (blue) is among them.
    bool annulable(Camps contre_l_ordinateur) const;
    // Whether there is a move to replay.
    bool retablissable() const { return !annules_.empty(); }

    // Takes back the last move (against the computer, the moves back to before the player's last
    // one, the computer's answers with it) and returns them, the last played first: their cells
    // are to be emptied and the turn given back once for each. Needs annulable(). When the board
    // and the player to move are not those its moves made (the board was changed otherwise), ends
    // the history instead and takes back nothing.
    std::vector<Coup> annuler(const Plateau& plateau, bool rouge_a_jouer, Camps contre_l_ordinateur);
    // The moves to play again now, in order, each to be noted as a replay: the last one taken back
    // and, against the computer, the answer taken back with it. Needs retablissable(). When the
    // board and the player to move are not those its moves made, ends the history instead and
    // gives none.
    std::vector<Coup> rejouer(const Plateau& plateau, bool rouge_a_jouer, Camps contre_l_ordinateur);

    // Whether the board and the player to move are those the history's moves made from its start.
    bool a_jour(const Plateau& plateau, bool rouge_a_jouer) const;

    // The move played last among those the history holds (none taken back), if any.
    std::optional<Coup> dernier() const;
    // What the history holds, for keeping the game: the board before its first move and who made
    // that move (both meaningful only while there is a move played or taken back), the moves played
    // since, in order, and those taken back, the last taken back at the end (rejouer() gives them
    // from the end).
    const Plateau& depart() const { return depart_; }
    bool depart_rouge() const { return depart_rouge_; }
    const std::vector<Coup>& coups() const { return coups_; }
    const std::vector<Coup>& annules() const { return annules_; }
    // Replaces the history with that of a game taken up: from the board before its first move,
    // opened by red when depart_rouge, the moves played and those taken back (as annules() gives
    // them). Needs moves that alternate from the opener, the moves taken back going on from them.
    void reprendre(const Plateau& depart, bool depart_rouge, std::vector<Coup> coups, std::vector<Coup> annules);

private:
    Plateau depart_{};
    bool depart_rouge_ = false;
    std::vector<Coup> coups_, annules_;  // annules_: the last taken back at the end
};
