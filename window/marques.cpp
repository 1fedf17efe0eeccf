/*
 * Finds the lines of four or more through a cell and moves the last-piece and winning marks over
 * the grid. A click takes two calls in order: avant_le_coup tries the piece on a copy of the board
 * and marks the result, then apres_le_coup settles the marks from the Issue. They share avant_,
 * which lets a refusal put the earlier mark back. Cells count from 1, with 0 for none, while the
 * board's array starts at 0.
 */
#include "window/marques.h"

#include <algorithm>

using namespace regles;

bool posable(const Plateau& plateau, int index) {
    if (index < 1 || index > cases || plateau[index - 1] != vide) return false;
    // The bottom row is tested first, which keeps the subscript below from going negative. With
    // nine columns, cell 12 looks at plateau[2], the cell 3 under it.
    return rangee(index) == 0 || plateau[index - colonnes - 1] != vide;
}

std::vector<std::vector<int>> lignes(const Plateau& plateau, int index) {
    std::vector<std::vector<int>> faites;
    if (index < 1 || index > cases) return faites;
    const toolkit::Colour couleur = plateau[index - 1];
    if (couleur != bleu && couleur != rouge) return faites;
    // Each line as a step of column and row: across, up, up to the right, up to the left.
    constexpr int sens[][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};
    for (const auto& [dc, dr] : sens) {
        // From the cell, the pieces of its colour that follow one another either way.
        std::vector<int> ligne{index};
        for (int cote : {1, -1}) {
            int c = colonne(index) + cote * dc, r = rangee(index) + cote * dr;
            // Column and row are bounded separately, so a run stops at the side instead of
            // wrapping onto the next row.
            while (c >= 0 && c < colonnes && r >= 0 && r < rangees && plateau[r * colonnes + c] == couleur) {
                ligne.push_back(r * colonnes + c + 1);
                c += cote * dc;
                r += cote * dr;
            }
        }
        // The pieces come one side after the other: from cell 5 in a run 3 to 6, they arrive as 5,
        // 6, 4, 3.
        std::sort(ligne.begin(), ligne.end());
        if (ligne.size() >= 4) faites.push_back(std::move(ligne));
    }
    return faites;
}

std::vector<int> alignements(const Plateau& plateau, int index) {
    std::vector<int> cellules;
    for (const std::vector<int>& ligne : lignes(plateau, index)) cellules.insert(cellules.end(), ligne.begin(), ligne.end());
    std::sort(cellules.begin(), cellules.end());
    cellules.erase(std::unique(cellules.begin(), cellules.end()), cellules.end());
    return cellules;
}

void Marques::avant_le_coup(const Plateau& plateau, int index, bool rouge_a_jouer) {
    // Saved before the early return, since a refused click needs it too.
    avant_ = derniere_;
    if (!posable(plateau, index)) return;
    Plateau apres = plateau;
    apres[index - 1] = rouge_a_jouer ? rouge : bleu;
    // Must come before gagnantes_ is filled, because it clears that list. The winning mark then
    // replaces the one set here.
    derniere(index);
    gagnantes_ = alignements(apres, index);
    for (int cellule : gagnantes_) jeu_.grille(cellule).Mark(toolkit::mark::winning);
}

void Marques::apres_le_coup(const Issue& issue) {
    if (issue.fin != Issue::Fin::aucune) {
        effacer();
        return;
    }
    derniere(issue.accepte ? issue.index : avant_);
}

void Marques::derniere(int index) {
    for (int cellule : gagnantes_) jeu_.grille(cellule).Mark(toolkit::mark::none);
    gagnantes_.clear();
    if (derniere_ && derniere_ != index) jeu_.grille(derniere_).Mark(toolkit::mark::none);
    derniere_ = index;
    if (index) jeu_.grille(index).Mark(toolkit::mark::last_piece);
}
