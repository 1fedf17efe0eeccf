// The hint: the column the engine would play, at difficile, for whoever is to move, searched on the
// engine's thread as the computer's moves are, and shown without playing it.
#pragma once

#include <functional>

#include "window/ordinateur.h"

class Indice {
public:
    // The column found, 0 the leftmost.
    using Montrer = std::function<void(int colonne)>;

    // Searches through that engine, which the computer players share: the hint's search stops
    // theirs and theirs stop it. The engine must outlive this object.
    explicit Indice(Moteur& moteur) : conseiller_(moteur, engine::Level::difficile) {}

    // Searches the board for the move of the player to move (red when rouge); once found, montrer
    // gets its column on the event loop's thread, unless arreter() or another search came first.
    // Nothing for a board the engine cannot take.
    void demander(const Plateau& plateau, bool rouge, Montrer montrer) {
        conseiller_.demander(plateau, rouge, [montrer = std::move(montrer)](int index) {
            montrer((index - 1) % regles::colonnes);
        });
    }
    // Drops the hint asked for, if its search is still under way.
    void arreter() { conseiller_.arreter(); }

private:
    Ordinateur conseiller_;
};
