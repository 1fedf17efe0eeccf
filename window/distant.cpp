/*
 * Pairs a request for a move with a move received from the other machine, whichever comes first.
 * demander() keeps the board and the callback, recevoir() queues the move, and repondre() waits
 * for both before it checks the oldest move and hands its cell on. A shared flag, vivant_, lets
 * posted tasks outlive the object.
 */
#include "window/distant.h"

#include <algorithm>

using namespace regles;

Distant::Distant(toolkit::Form& form, std::function<void(const std::string&)> refuser, Distant*& ici)
    : form_(form), refuser_(std::move(refuser)), ici_(ici) {
    ici_ = this;
}

Distant::~Distant() {
    *vivant_ = false;
    // Another Distant may have taken the pointer over since; its registration must stay.
    if (ici_ == this) ici_ = nullptr;
}

bool Distant::demander(const Plateau& plateau, bool rouge_joue, Reponse reponse) {
    plateau_ = plateau;
    rouge_ = rouge_joue;
    reponse_ = std::move(reponse);
    if (!recus_.empty()) {
        form_.post([this, vivant = vivant_] {
            if (*vivant) repondre();
        });
    }
    return true;
}

void Distant::arreter() { reponse_ = nullptr; }

void Distant::recevoir(const protocole::Message& coup) {
    recus_.push_back(coup);
    // A longer queue is left to the task that demander() posts, which takes the oldest move first.
    if (reponse_ && recus_.size() == 1) repondre();
}

void Distant::repondre() {
    if (!reponse_ || recus_.empty()) return;
    const protocole::Message coup = recus_.front();
    recus_.pop_front();
    const auto pieces = std::count_if(plateau_.begin(), plateau_.end(), [](toolkit::Colour c) { return c != vide; });
    // With 10 pieces on the board, only a move numbered 11 passes.
    if (coup.numero != pieces + 1) return refuser_("L'adversaire a joué hors de son tour.");
    const int index = case_libre(plateau_, coup.colonne - 1);
    if (plateau_[static_cast<std::size_t>(index - 1)] != vide) return refuser_("L'adversaire a joué dans une colonne pleine.");
    Plateau apres = plateau_;
    apres[static_cast<std::size_t>(index - 1)] = rouge_ ? rouge : bleu;
    if (controle(apres) != coup.controle)
        return refuser_("L'adversaire n'a pas le même plateau que celui-ci.");
    const Reponse reponse = std::move(reponse_);
    // Emptied before the call, since the callback may ask for another move and set reponse_ again.
    reponse_ = nullptr;
    reponse(index);
}

std::string Distant::controle(const Plateau& plateau) {
    std::string texte;
    for (int colonne = 0; colonne < colonnes; ++colonne) {
        if (colonne > 0) texte += '/';
        // Blue in cell 1 and red in cell 1 + colonnes give "br" for the first column; the first
        // empty cell ends it.
        for (int index = colonne + 1; index <= cases; index += colonnes) {
            const toolkit::Colour couleur = plateau[static_cast<std::size_t>(index - 1)];
            if (couleur == bleu) texte += 'b';
            else if (couleur == rouge) texte += 'r';
            else break;
        }
    }
    return texte;
}
