// A player of the game, as the window sees it: asked for its move when it is its turn, it answers
// with a cell once it is ready. The person at the mouse and keys answers with the cell clicked, the
// computer with the cell its piece lands in once its search is over; a player on another machine
// answers when that machine sends its move. The window holds the two players of the game, asks the
// one whose turn it is (joueurs.h) and plays each answer on the board through the turn cycle.
#pragma once

#include <functional>

#include "window/issue.h"
#include "window/plateau.h"

class Joueur {
public:
    // The cell a player plays: 1 to 63, cell 1 bottom left, +1 to the right, +9 up.
    using Reponse = std::function<void(int index)>;

    virtual ~Joueur() = default;

    // Asks for a move on that board, the player being red when rouge (the colour to move). Returns
    // whether an answer is to come: false when this player has no move to give on that board (the
    // computer on a full board, or one no game gives), and then none ever comes. When one is to
    // come, reponse gets it once, on the event loop's thread, never from within demander() itself,
    // and never after arreter() or the next demander(), which drop the demand under way. The cell
    // may be one a piece cannot go in (a person may click anywhere): the turn cycle refuses it, and
    // the window asks again.
    virtual bool demander(const Plateau& plateau, bool rouge, Reponse reponse) = 0;
    // Drops the demand under way, if any: its answer never comes. Harmless without one.
    virtual void arreter() = 0;

    // Whether this player answers through the board's clicks and keys (the person): the board
    // takes them only while such a player is to move, and shows the busy pointer while any other
    // player that has been asked thinks.
    virtual bool au_plateau() const { return false; }
    // A click on that cell (or a play key there) while this player is to move and has been asked:
    // the person answers with it. Other players take no click.
    virtual void cliquer(int /*index*/) {}

    // Told, once it has been played, of every turn the board saw, either player's and the replayed
    // ones alike (what the turn cycle made of it), for a player who must follow the game from
    // elsewhere. Nothing to do for a player that reads the board when asked.
    virtual void apprendre(const Issue& /*issue*/) {}
};
