/*
 * Moves the play column by key or hint and carries the frame to the cell a piece would land in
 * there, worked out afresh from the board at each suivre().
 */
#include "window/curseur.h"

#include <algorithm>

#include "window/plateau.h"

using namespace regles;

bool Curseur::deplacer(int touche) {
    switch (touche) {
        case toolkit::key::left: colonne_ = std::max(colonne_ - 1, 0); break;
        case toolkit::key::right: colonne_ = std::min(colonne_ + 1, colonnes - 1); break;
        case toolkit::key::home: colonne_ = 0; break;
        case toolkit::key::end: colonne_ = colonnes - 1; break;
        default: return false;
    }
    montre_ = true;
    return true;
}

void Curseur::placer(int colonne) {
    colonne_ = colonne;
    montre_ = true;
}

int Curseur::case_libre(int colonne) const { return ::case_libre(plateau_de(jeu_), colonne); }

void Curseur::suivre() {
    if (!montre_) return;
    const int index = case_jouee();
    // Cells count from 1, so the first call, with cadre_ at 0, gets past this test and draws a
    // frame.
    if (index == cadre_) return;
    if (cadre_) jeu_.grille(cadre_).Frame(false);
    jeu_.grille(index).Frame(true);
    cadre_ = index;
}
