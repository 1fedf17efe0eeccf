/*
 * Runs the computer's games against itself on the window's own board, reading the pieces back from
 * its cells. A Demonstrateur answers once both its search and its delay are over, in whichever
 * order they end. Demonstration::jouer paints the cell, passes the turn and, at a result, posts
 * the task that empties the board and hands the next game's news to relance_. Posted tasks are not
 * cancelled: each carries the numero_ it was posted under and does nothing once that number has
 * moved on.
 */
#include "window/demonstration.h"

#include <algorithm>

using namespace regles;

namespace {

const char* couleur(bool de_rouge) { return de_rouge ? "rouge" : "bleu"; }
std::string capitale(bool de_rouge) { return de_rouge ? "Rouge" : "Bleu"; }

// "bleu (difficile) contre rouge (moyen)"
std::string des_niveaux() {
    return std::string("bleu (") + std::string(engine::rules_of(niveau_du_bleu).name) + ") contre rouge (" +
           std::string(engine::rules_of(niveau_du_rouge).name) + ")";
}

}  // namespace

void donner_la_main(varlune& jeu, const varlune::Labels& etiquettes, bool rouge_) {
    jeu.tour = rouge_;
    etiquettes.Label3.Caption(jeu.tour ? main_rouge : main_bleu);
    etiquettes.Label3.ForeColor(jeu.tour ? rouge : bleu);
}

bool Demonstrateur::demander(const Plateau& plateau, bool joue_rouge, Reponse reponse) {
    // Stopping first gives this demand a number of its own: if arreter() brings numero_ to 5, a
    // delay still holding 4 ends without effect.
    arreter();
    const std::uint64_t numero = numero_;
    if (!ordinateur_.demander(plateau, joue_rouge, [this, numero](int index) {
            if (numero != numero_) return;
            trouvee_ = index;
            peut_etre();
        }))
        return false;
    // A cell found before this line is only kept in trouvee_, as temps_passe_ is still false; the
    // delay's task delivers it.
    reponse_ = std::move(reponse);
    // The weak pointer lets the task run after the player is destroyed: lock() then gives null and
    // it returns.
    form_.postAfter(pas_de_la_demonstration, [moi = std::weak_ptr(moi_), numero] {
        const auto vivant = moi.lock();
        if (!vivant || numero != (*vivant)->numero_) return;
        (*vivant)->temps_passe_ = true;
        (*vivant)->peut_etre();
    });
    return true;
}

void Demonstrateur::arreter() {
    ordinateur_.arreter();
    reponse_ = nullptr;
    trouvee_.reset();
    temps_passe_ = false;
    ++numero_;
}

void Demonstrateur::peut_etre() {
    if (!trouvee_ || !temps_passe_ || !reponse_) return;
    const int index = *trouvee_;
    // The answer is taken out and the state cleared before the call, so that the callee can ask
    // this player again without its new demand being wiped.
    const Reponse reponse = std::move(reponse_);
    arreter();
    reponse(index);
}

std::string Demonstration::commencer() {
    en_cours_ = true;
    pause_ = false;
    ++numero_;
    vider();
    donner_la_main(jeu_, etiquettes_, false);
    return "Démonstration : l'ordinateur joue " + des_niveaux() + ". Un clic sur la grille l'arrête. " +
           main_bleu + ".";
}

std::string Demonstration::jouer(int index) {
    const bool rouge_ = jeu_.tour;
    const Plateau avant = plateau_de(jeu_);
    marques_.avant_le_coup(avant, index, rouge_);  // the last piece's mark, or the winning line's
    jeu_.grille(index).BackColor(rouge_ ? rouge : bleu);
    const Plateau apres = plateau_de(jeu_);
    const bool gagne = !alignements(apres, index).empty();
    // A line made with the last empty cell is a win, not a draw.
    const bool nul = !gagne && std::find(apres.begin(), apres.end(), vide) == apres.end();
    // The turn passes even at a result, and vider() leaves it alone: if blue wins, red opens the
    // next game.
    donner_la_main(jeu_, etiquettes_, !rouge_);
    const std::string coup = capitale(rouge_) + " joue colonne " + std::to_string(colonne(index) + 1) + ", rangée " +
                             std::to_string(rangee(index) + 1);
    if (!gagne && !nul) return coup + ". " + (rouge_ ? main_bleu : main_rouge) + ".";
    // The result stays on the board a while, then the other player opens the next game.
    pause_ = true;
    resultat_ = gagne ? std::string(couleur(rouge_)) + " gagne." : std::string("match nul.");
    const std::uint64_t numero = ++numero_;
    form_.postAfter(pause_de_la_demonstration, [moi = std::weak_ptr(moi_), numero] {
        const auto vivant = moi.lock();
        if (vivant && numero == (*vivant)->numero_ && (*vivant)->en_cours_) (*vivant)->nouvelle_partie();
    });
    return coup + (gagne ? " et gagne." : " : match nul.");
}

void Demonstration::nouvelle_partie() {
    pause_ = false;
    vider();
    relance_(std::string("Nouvelle partie de démonstration. ") + (jeu_.tour ? main_rouge : main_bleu) + ".");
}

void Demonstration::finir() {
    if (!en_cours_) return;
    en_cours_ = false;
    pause_ = false;
    ++numero_;
    vider();
}

void Demonstration::vider() {
    for (int index = 1; index <= cases; ++index) jeu_.grille(index).BackColor(vide);
    marques_.effacer();
}

std::string Demonstration::statut() const {
    return "Démonstration : " + (pause_ ? resultat_ : des_niveaux());
}
