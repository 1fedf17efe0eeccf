/*
 * Turns a board into French sentences without changing it. The whole board is its columns read one
 * after another, and a deciding move is tried on a copy of the board, whose lines are then
 * described by their two end cells. Board positions start at 0 while cells, and the columns and
 * rows read out, start at 1, hence the + 1 and - 1 throughout.
 */
#include "window/lecture.h"

#include <algorithm>

#include "window/marques.h"

using namespace regles;

namespace lecture {

namespace {

std::string nombre(int n) { return std::to_string(n); }

}  // namespace

std::string de_la_colonne(const Plateau& plateau, int colonne) {
    std::string pions;
    int hauteur = 0;
    // Stops at the first empty cell, so hauteur ends as the number of pieces and as the row, from
    // 0, of the next one. With three pieces in column 4 it stops at position 3 * 9 + 4 = 31 and
    // the text says row 4.
    for (; hauteur < rangees; ++hauteur) {
        const toolkit::Colour couleur = plateau[static_cast<std::size_t>(hauteur * colonnes + colonne)];
        if (couleur == vide) break;
        pions += std::string(hauteur ? ", " : "") + (couleur == rouge ? "rouge" : "bleu");
    }
    const std::string nom = "Colonne " + nombre(colonne + 1);
    const std::string suite = hauteur == rangees ? "pleine." : "prochain pion en rangée " + nombre(hauteur + 1) + ".";
    if (hauteur == 0) return nom + " : vide ; " + suite;
    return nom + ", de bas en haut : " + pions + " ; " + suite;
}

std::string de_la_grille(const Plateau& plateau) {
    std::string texte;
    for (int colonne = 0; colonne < colonnes; ++colonne) texte += (colonne ? " " : "") + de_la_colonne(plateau, colonne);
    return texte;
}

std::string de_la_ligne(const std::vector<int>& cellules) {
    if (cellules.empty()) return "";
    // The two ends are enough, the cells being in increasing order. Cells 4, 12, 20, 28 climb to
    // the left and read from column 4, row 1 to column 1, row 4.
    const int premiere = cellules.front(), derniere = cellules.back();
    const int c1 = colonne(premiere) + 1, c2 = colonne(derniere) + 1, r1 = rangee(premiere) + 1, r2 = rangee(derniere) + 1;
    if (r1 == r2) return "rangée " + nombre(r1) + ", colonnes " + nombre(c1) + " à " + nombre(c2);
    if (c1 == c2) return "colonne " + nombre(c1) + ", rangées " + nombre(r1) + " à " + nombre(r2);
    return "en diagonale, de la colonne " + nombre(c1) + ", rangée " + nombre(r1) + " à la colonne " + nombre(c2) +
           ", rangée " + nombre(r2);
}

std::string du_coup_decisif(const Plateau& avant, int index, bool rouge_, Camps camps) {
    if (!posable(avant, index)) return "";
    Plateau apres = avant;
    apres[static_cast<std::size_t>(index - 1)] = rouge_ ? rouge : bleu;
    const std::vector<std::vector<int>> faites = lignes(apres, index);
    const bool pleine = std::find(apres.begin(), apres.end(), vide) == apres.end();
    if (faites.empty() && !pleine) return "";
    const std::string place = "colonne " + nombre(colonne(index) + 1) + ", rangée " + nombre(rangee(index) + 1);
    const bool ordinateur = camps.de_l_ordinateur(rouge_);
    const std::string qui = !camps       ? std::string(rouge_ ? "Rouge" : "Bleu") + " a joué "
                            : ordinateur ? "L'ordinateur joue "
                                         : "Vous jouez ";
    // Reached only without a line: a move that fills the board and also makes a line is told as a
    // win.
    if (faites.empty()) return qui + place + " : grille pleine, match nul.";
    const char* gagne = !camps ? " et gagné : " : ordinateur ? " et gagne : " : " et gagnez : ";
    std::string texte = qui + place + gagne;
    for (std::size_t n = 0; n < faites.size(); ++n) texte += (n ? " et " : "") + de_la_ligne(faites[n]);
    return texte + ".";
}

}  // namespace lecture
