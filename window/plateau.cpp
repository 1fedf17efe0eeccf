/*
 * Takes the window's colours into a plain array, cell n at [n - 1], and answers questions on that
 * copy.
 */
#include "window/plateau.h"

#include <algorithm>

Plateau plateau_de(const varlune& jeu) {
    Plateau plateau{};
    for (int index = 1; index <= regles::cases; ++index) plateau[index - 1] = jeu.grille(index).BackColor();
    return plateau;
}

bool plateau_vide(const Plateau& plateau) {
    return std::all_of(plateau.begin(), plateau.end(), [](toolkit::Colour couleur) { return couleur == regles::vide; });
}

int case_libre(const Plateau& plateau, int colonne) {
    // Climbs the column one row at a time: column 2 tries cells 3, 12, 21, up to 57.
    for (int index = colonne + 1; index <= regles::cases; index += regles::colonnes)
        if (plateau[static_cast<std::size_t>(index - 1)] == regles::vide) return index;
    return regles::cases - regles::colonnes + colonne + 1;
}
