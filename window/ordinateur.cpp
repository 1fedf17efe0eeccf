/*
 * Turns the colour board into a search on the shared engine and the column found back into a cell.
 */
#include "window/ordinateur.h"

bool Ordinateur::demander(const Plateau& plateau, bool rouge, Reponse reponse) {
    arreter();
    const std::optional<engine::Position> position = position_de(plateau, rouge);
    if (!position) return false;
    recherche_ = moteur_.start(*position, niveau_, [this, plateau, reponse = std::move(reponse)](int colonne) {
        // Cleared before answering, so that a demand made from within the answer keeps its own
        // number.
        recherche_.reset();
        reponse(case_libre(plateau, colonne));
    });
    return true;
}

void Ordinateur::arreter() {
    if (recherche_) moteur_.stop(*recherche_);
    recherche_.reset();
}
