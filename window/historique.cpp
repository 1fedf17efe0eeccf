/*
 * Keeps the moves on two stacks, coups_ for those played and annules_ for those taken back, and
 * passes them from one to the other. annuler() and rejouer() change only these stacks: the caller
 * applies the moves to the board, and reports replayed ones through noter() with rejoue set, which
 * puts them back on coups_. Both first check the board with a_jour().
 */
#include "window/historique.h"

#include <algorithm>

void Historique::noter(const Issue& issue, const Plateau& avant, bool rejoue) {
    if (issue.fin != Issue::Fin::aucune) {
        finir();
        return;
    }
    if (!issue.accepte) return;
    // A replay into an empty history keeps depart_, which is still the board those moves started
    // from.
    if (coups_.empty() && !rejoue) {
        depart_ = avant;
        depart_rouge_ = issue.rouge;
    }
    coups_.push_back({issue.index, issue.rouge});
    if (!rejoue) annules_.clear();
}

void Historique::finir() {
    coups_.clear();
    annules_.clear();
}

bool Historique::annulable(Camps contre_l_ordinateur) const {
    return std::any_of(coups_.begin(), coups_.end(),
                       [&](const Coup& coup) { return !contre_l_ordinateur.de_l_ordinateur(coup.rouge); });
}

std::vector<Historique::Coup> Historique::annuler(const Plateau& plateau, bool rouge_a_jouer, Camps contre_l_ordinateur) {
    std::vector<Coup> annules;
    if (!a_jour(plateau, rouge_a_jouer)) {
        finir();
        return annules;
    }
    if (!annulable(contre_l_ordinateur)) return annules;
    // annulable() has found a move of a person's, so the loop stops before coups_ runs out.
    // Against the computer, blue then red comes back as red, blue.
    for (bool fini = false; !fini;) {
        annules.push_back(coups_.back());
        coups_.pop_back();
        annules_.push_back(annules.back());
        fini = !contre_l_ordinateur.de_l_ordinateur(annules.back().rouge);
    }
    return annules;
}

std::vector<Historique::Coup> Historique::rejouer(const Plateau& plateau, bool rouge_a_jouer,
                                                  Camps contre_l_ordinateur) {
    std::vector<Coup> a_rejouer;
    if (annules_.empty()) return a_rejouer;
    if (!a_jour(plateau, rouge_a_jouer)) {
        finir();
        return a_rejouer;
    }
    // Against the computer, the player's move and the answer that followed it, as taken back.
    do {
        // annules_ then has blue on top: blue is taken, and red after it as the answer.
        a_rejouer.push_back(annules_.back());
        annules_.pop_back();
    } while (contre_l_ordinateur.de_la_personne(a_rejouer.back().rouge) && !annules_.empty());
    return a_rejouer;
}

bool Historique::a_jour(const Plateau& plateau, bool rouge_a_jouer) const {
    Plateau attendu = depart_;
    // Cells count from 1, the array from 0.
    for (const Coup& coup : coups_) attendu[coup.index - 1] = coup.rouge ? regles::rouge : regles::bleu;
    // The player to move is the opener if nothing was played, else the opposite of the last to
    // play.
    return plateau == attendu && rouge_a_jouer == (coups_.empty() ? depart_rouge_ : !coups_.back().rouge);
}

std::optional<Historique::Coup> Historique::dernier() const {
    if (coups_.empty()) return std::nullopt;
    return coups_.back();
}

void Historique::reprendre(const Plateau& depart, bool depart_rouge, std::vector<Coup> coups, std::vector<Coup> annules) {
    depart_ = depart;
    depart_rouge_ = depart_rouge;
    coups_ = std::move(coups);
    annules_ = std::move(annules);
}
