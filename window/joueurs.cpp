/*
 * Keeps one demand under way at a time and hands its answer to jouer_, at once or when the open
 * page has closed. A demand carries the value of numero_, which moves on when a demand is dropped
 * or answered, so a late answer no longer matches. demande_ is cleared before jouer_ runs, which
 * leaves jouer_ free to ask the next player.
 */
#include "window/joueurs.h"

#include "window/personne.h"

Joueurs::Joueurs(Jouer jouer)
    : jouer_(std::move(jouer)), bleu_(std::make_unique<Personne>()), rouge_(std::make_unique<Personne>()) {}

void Joueurs::placer(std::unique_ptr<Joueur> bleu, std::unique_ptr<Joueur> rouge) {
    // Must come first: it reaches the player asked through bleu_ or rouge_, which are about to be
    // replaced.
    arreter();
    bleu_ = std::move(bleu);
    rouge_ = std::move(rouge);
}

void Joueurs::demander(const Plateau& plateau, bool rouge) {
    if (demande_ == rouge) return;
    arreter();
    // Read after arreter(), which moves the number on; read before it, the answer would be dropped
    // as out of date.
    const std::uint64_t numero = numero_;
    if (joueur(rouge).demander(plateau, rouge, [this, numero](int index) { repondre(numero, index); }))
        demande_ = rouge;
}

void Joueurs::arreter() {
    if (demande_) joueur(*demande_).arreter();
    demande_.reset();
    en_attente_.reset();
    ++numero_;
}

bool Joueurs::cliquer(const Plateau& plateau, bool rouge, int index) {
    if (reflechit()) return false;
    if (!joueur(rouge).au_plateau()) {
        // Not asked, as on a board laid with it to move: the click is played as it comes.
        jouer_(index, true);
        return true;
    }
    demander(plateau, rouge);
    joueur(rouge).cliquer(index);
    return true;
}

void Joueurs::repondre(std::uint64_t numero, int index) {
    if (numero != numero_ || !demande_) return;
    if (page_ouverte_) {
        en_attente_ = index;  // played once the page is closed
        return;
    }
    const bool au_plateau = joueur(*demande_).au_plateau();
    demande_.reset();
    ++numero_;
    jouer_(index, au_plateau);
}

bool Joueurs::en_page(const std::function<void()>& ouvrir) {
    page_ouverte_ = true;
    ouvrir();
    page_ouverte_ = false;
    // An arreter() run from within ouvrir() empties both, and then nothing is played.
    if (!en_attente_ || !demande_) return false;
    const int index = *en_attente_;
    en_attente_.reset();
    const bool au_plateau = joueur(*demande_).au_plateau();
    demande_.reset();
    ++numero_;
    jouer_(index, au_plateau);
    return true;
}

void Joueurs::apprendre(const Issue& issue) {
    bleu_->apprendre(issue);
    rouge_->apprendre(issue);
}
