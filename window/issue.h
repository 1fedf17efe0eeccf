// What a click did, worked out once by the turn cycle (window/tour_de_jeu.h) and handed to the
// history and to the news.
#pragma once

struct Issue {
    // How the game stood after it: going on, won by a line of four, or drawn on a full board.
    enum class Fin { aucune, victoire, nul };

    int index = 0;          // the cell clicked, 0 when no cell was the active control
    bool rouge = false;     // whose turn it was: red's when true (the player who clicked)
    bool accepte = false;   // the piece was put down and the turn passed to the other player
    Fin fin = Fin::aucune;  // the game it ended, the board then emptied; a refusal of one's own
                            // piece on a full board ends it in a draw too

    friend bool operator==(const Issue&, const Issue&) = default;
};
