// Form1's choices of the Adversaire menu (kept by choix.h): the opponent, the person's colour and
// who opens against the computer, and the two players they make, asked for their moves.
#include "window/Form1.h"
#include "window/nouvelles.h"
#include "window/ordinateur.h"
#include "window/personne.h"

void Form1::adversaire(std::optional<engine::Level> choix) {
    finir_la_demonstration();
    arreter();
    if (reseau_ && (reseau_->en_jeu() || reseau_->attend())) reseau_->quitter();  // another opponent
    scores_.changer(adversaire(), choix, jeu_, etiquettes_);  // this run's scores against it
    choisir(choix);
    // On an empty board the player chosen to open against the computer may get the turn first.
    const bool pions = !plateau_vide(plateau_de(jeu_));
    if (!pions) ouvrir_contre_l_ordinateur();
    // What became of the board and the scores, in the status bar too when there is more to say
    // than the opponent.
    const std::string dit =
        nouvelles::de_l_adversaire_change(choix, camps(), pions, jeu_.score_bleu, jeu_.score_rouge);
    if (pions || jeu_.score_bleu || jeu_.score_rouge) fait_ = dit;
    raconter(dit + " " + nouvelles::du_tour(false, jeu_.tour));
    ensuite();
}

void Form1::choisir(std::optional<engine::Level> choix) {
    choix_.adversaire(choix);
    if (!demonstration_.en_cours()) placer_les_joueurs();
    fait_.clear();
}

void Form1::ordinateur_ouvre(bool ordinateur) {
    choix_.ordinateur_ouvre(ordinateur);
    fait_ = nouvelles::de_l_ouvreur(ordinateur, adversaire().has_value());
    // An empty board against the computer is a new game not yet begun: that player opens it.
    if (!choix_.ouvreur_rouge() || jeu_.tour == *choix_.ouvreur_rouge() || !plateau_vide(plateau_de(jeu_))) {
        dire(fait_);
        return statut();
    }
    arreter();
    ouvrir_contre_l_ordinateur();
    annoncer(fait_ + " " + nouvelles::de_la_nouvelle_partie(true));
    ensuite();
}

void Form1::vous_rouge(bool rouge_) {
    choix_.vous_rouge(rouge_);
    if (!adversaire()) return;  // between two people each plays a colour already
    arreter();
    placer_les_joueurs();
    // On an empty board the player chosen to open may now be the other colour.
    if (plateau_vide(plateau_de(jeu_))) ouvrir_contre_l_ordinateur();
    annoncer(std::string("Vous jouez ") + (rouge_ ? "rouge." : "bleu."));
    ensuite();
}

bool Form1::ouvrir_contre_l_ordinateur() {
    const std::optional<bool> ouvreur = choix_.ouvreur_rouge();
    if (!ouvreur || jeu_.tour == *ouvreur) return false;
    donner_la_main(*ouvreur);
    historique_.finir();
    return true;
}

void Form1::placer_les_joueurs() {
    if (en_reseau()) {
        // This machine's player, and the other's.
        std::unique_ptr<Joueur> ici = std::make_unique<Personne>(), la_bas = reseau_->joueur_distant();
        if (reseau_->rouge()) return joueurs_.placer(std::move(la_bas), std::move(ici));
        return joueurs_.placer(std::move(ici), std::move(la_bas));
    }
    std::unique_ptr<Joueur> ordinateur = std::make_unique<Personne>();
    if (adversaire()) ordinateur = std::make_unique<Ordinateur>(moteur_, *adversaire());
    std::unique_ptr<Joueur> personne = std::make_unique<Personne>();
    if (choix_.ordinateur_rouge()) return joueurs_.placer(std::move(personne), std::move(ordinateur));
    joueurs_.placer(std::move(ordinateur), std::move(personne));
}
