/*
 * Converts a game between its live form, the history with the scores, and fichier::Partie, which
 * keeps only who opened, the columns played, those to replay and the scores. Cells and colours are
 * not stored: fichier::cases gives the cells from the columns, and colours alternate from the
 * opener. De_l_historique therefore checks that this rebuilds the same game before returning it,
 * and montrer does the rebuilding on the board, the labels and the history.
 */
#include "window/partie.h"

#include <algorithm>
#include <cstddef>

using namespace regles;

namespace partie {

namespace {

Plateau grille_vide() {
    Plateau plateau;
    plateau.fill(vide);
    return plateau;
}

// Whether the game's move of that rank (from 0, the moves to replay after the moves) is red's.
bool rouge(const fichier::Partie& partie, std::size_t rang) { return partie.rouge_ouvre != (rang % 2 == 1); }

}  // namespace

std::optional<fichier::Partie> de_l_historique(const Historique& historique, bool rouge_a_jouer,
                                               std::optional<engine::Level> adversaire, std::int64_t score_bleu,
                                               std::int64_t score_rouge) {
    const std::vector<Historique::Coup>& coups = historique.coups();
    const std::vector<Historique::Coup>& annules = historique.annules();
    fichier::Partie partie{adversaire, rouge_a_jouer, {}, {}, score_bleu, score_rouge};
    if (coups.empty() && annules.empty()) {
        // With no moves, the opener is simply the player to move, as set above.
        if (fichier::defaut(partie)) return std::nullopt;
        return partie;
    }
    // A Partie has no room for pieces already there at the start, so only a history that began on
    // an empty board can be expressed.
    if (historique.depart() != grille_vide()) return std::nullopt;
    partie.rouge_ouvre = historique.depart_rouge();
    // The moves in the order they were played, then those to replay in the order they would be.
    std::vector<Historique::Coup> suite(coups);
    // The next move to replay is the last of annules, hence the reversal. Columns 3, 4, 5 played
    // and two taken back leave coups at 3 and annules at 5, 4; suite becomes 3, 4, 5 again.
    suite.insert(suite.end(), annules.rbegin(), annules.rend());
    for (std::size_t rang = 0; rang < suite.size(); ++rang)
        (rang < coups.size() ? partie.coups : partie.a_retablir).push_back(colonne(suite[rang].index));
    if (fichier::defaut(partie)) return std::nullopt;
    // Each move in the cell the columns give it, by the player whose turn it was.
    const std::vector<int> cellules = fichier::cases(partie);
    // A column alone loses the exact cell and the player. A history whose colours do not alternate
    // would otherwise come back as a different game.
    for (std::size_t rang = 0; rang < suite.size(); ++rang)
        if (cellules[rang] != suite[rang].index || suite[rang].rouge != rouge(partie, rang)) return std::nullopt;
    return partie;
}

bool en_cours(const fichier::Partie& partie) {
    // Moves taken back count, since they can still be replayed, and so do scores on an empty
    // board. Who opens does not.
    return !partie.coups.empty() || !partie.a_retablir.empty() || partie.score_bleu != 0 || partie.score_rouge != 0;
}

Plateau plateau(const fichier::Partie& partie) {
    Plateau plateau = grille_vide();
    const std::vector<int> cellules = fichier::cases(partie);
    // The cells cover the moves to replay as well, after those played; stopping at coups keeps
    // them off the board. Cells count from 1, the array from 0.
    for (std::size_t rang = 0; rang < partie.coups.size(); ++rang)
        plateau[static_cast<std::size_t>(cellules[rang] - 1)] = rouge(partie, rang) ? regles::rouge : bleu;
    return plateau;
}

// Replaces whatever was shown: empty cells are painted too, so no earlier piece remains.
void montrer(const fichier::Partie& partie, varlune& jeu, const varlune::Labels& etiquettes, Historique& historique) {
    const Plateau pions = plateau(partie);
    for (int index = 1; index <= cases; ++index) jeu.grille(index).BackColor(pions[static_cast<std::size_t>(index - 1)]);

    jeu.tour = partie.rouge_joue();
    etiquettes.Label3.Caption(jeu.tour ? main_rouge : main_bleu);
    etiquettes.Label3.ForeColor(jeu.tour ? regles::rouge : bleu);
    jeu.score_bleu = partie.score_bleu;
    jeu.score_rouge = partie.score_rouge;
    const bool aucun = partie.score_bleu == 0 && partie.score_rouge == 0;
    // Both labels are blank only at nil-nil; at 2 to 0 the zero is written.
    etiquettes.text1.Caption(aucun ? "" : decimal(partie.score_bleu));
    etiquettes.Text2.Caption(aucun ? "" : decimal(partie.score_rouge));

    const std::vector<int> cellules = fichier::cases(partie);
    std::vector<Historique::Coup> coups, annules;
    for (std::size_t rang = 0; rang < cellules.size(); ++rang)
        (rang < partie.coups.size() ? coups : annules).push_back({cellules[rang], rouge(partie, rang)});
    // The history replays from the end of what it took back.
    std::reverse(annules.begin(), annules.end());
    historique.reprendre(grille_vide(), partie.rouge_ouvre, std::move(coups), std::move(annules));
}

}  // namespace partie
