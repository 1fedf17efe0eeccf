/*
 * Plays, scores and ends a game directly on the cells' background colours. A move paints the
 * active cell and flips tour. A count then walks from indice by pas, and at four cells it paints
 * the board, raises a score and empties the grid. A full board ends the same way through the draw
 * check. Both endings set demander to 0 first, so that effacer_grille asks nothing. The variables
 * decalage and texte change meaning from one procedure to the next, so a caller sets them again
 * before each count.
 */
#include "rules/varlune.h"

#include <charconv>
#include <limits>

namespace regles {

double nombre(std::string_view texte) {
    std::int64_t valeur = 0;
    const char* fin = texte.data() + texte.size();
    auto [ptr, erreur] = std::from_chars(texte.data(), fin, valeur);
    // from_chars stops at the first character that is not part of the number, so ptr short of fin
    // means trailing text: "255x" parses 255 and still gives NaN. A number too large for 64 bits
    // sets erreur instead.
    if (texte.empty() || erreur != std::errc() || ptr != fin) return std::numeric_limits<double>::quiet_NaN();
    return static_cast<double>(valeur);
}

std::string decimal(std::int64_t valeur) {
    char tampon[24];
    auto [fin, erreur] = std::to_chars(tampon, tampon + sizeof tampon, valeur);
    (void)erreur;  // 24 characters hold any 64-bit number
    return std::string(tampon, fin);
}

}  // namespace regles

using namespace regles;

varlune::varlune(toolkit::Form& form, Labels labels) : form_(form), labels_(labels), cells_{} {
    for (int index = 1; index <= cases; ++index) cells_[index] = &form.grille(index);
}

void varlune::poser_pion() {
    toolkit::Cell* active = form_.ActiveControl();
    if (!active) {
        texte = "sortir";
        return;
    }
    const int index = active->Index();

    // Gravity: a piece rests on the bottom row or on another piece.
    if (index > colonnes && grille(index - colonnes).BackColor() == vide) {
        form_.MsgBox("Ce ne sont pas des pions volants!!!.", toolkit::box::ok_only, "Eh oh");
        texte = "sortir";
        return;
    }

    const toolkit::Colour mien = tour ? rouge : bleu;
    const toolkit::Colour sien = tour ? bleu : rouge;
    const toolkit::Colour couleur = active->BackColor();
    if (couleur == mien) {
        form_.MsgBox("Vous ne pouvez pas modifier votre pion.", toolkit::box::ok_only, "Eh oh");
    } else if (couleur == sien) {
        form_.MsgBox("Vous ne pouvez pas modifier le pion de votre adversaire.",
                     toolkit::box::ok_only, "Eh oh");
        texte = "sortir";
    } else {
        active->BackColor(mien);
        tour = !tour;
    }

    // Read after the flip, so an accepted move names the opponent, while the two colour refusals
    // leave tour alone and name the same player again.
    labels_.Label3.Caption(tour ? main_rouge : main_bleu);
    labels_.Label3.ForeColor(tour ? rouge : bleu);
}

void varlune::compter_pions() {
    const double couleur = nombre(texte);
    compte = 1;
    do {
        // The first cell compared is indice + decalage, not indice itself, so decalage must start
        // equal to pas. With indice 10 and both at 1, cells 11, 12 and 13 are compared and compte
        // goes from 1 to 4. A texte of "sortir" becomes NaN, which differs from every colour, so
        // the count stops at 1.
        if (grille(static_cast<int>(indice + decalage)).BackColor() != couleur) return;
        decalage += pas;
        compte += 1;
    } while (compte != 4);

    // The last move made the line, and the turn has already passed to the other player.
    texte = tour ? "BLEU" : "ROUGE";
    // The step is no longer needed from here on, and decalage now carries the winner's colour.
    decalage = texte == "BLEU" ? bleu : rouge;
    for (int i = 1; i <= cases; ++i) grille(i).BackColor(static_cast<toolkit::Colour>(decalage));
    form_.MsgBox("Le joueur " + texte + " a gagné!!!!!!", toolkit::box::exclamation, "Hourra");

    if (!tour)
        score_rouge += 1;
    else
        score_bleu += 1;
    labels_.text1.Caption(decimal(score_bleu));
    labels_.Text2.Caption(decimal(score_rouge));

    demander = 0;
    effacer_grille();
}

void varlune::tester_nul() {
    decalage = 0;
    for (int i = 1; i <= cases; ++i) {
        if (grille(i).BackColor() == vide) decalage += 1;
    }
    if (decalage != 0) return;

    form_.MsgBox("La partie est terminée, match nul, match pourri", toolkit::box::information,
                 "C'est quoi ce boulot???");
    demander = 0;
    effacer_grille();
}

void varlune::effacer_grille() {
    if (demander != 0 &&
        form_.MsgBox("Etes vous sûr de vouloir effacer la grille???",
                     toolkit::box::yes_no + toolkit::box::question, "Question:") != toolkit::box::yes)
        return;
    for (int i = 1; i <= cases; ++i) grille(i).BackColor(vide);
}
