#include "window/nouvelles.h"

#include "rules/varlune.h"
#include "window/niveaux.h"

using namespace regles;

namespace nouvelles {

namespace {

// "colonne 3, rangée 1"
std::string place(int index) {
    return "colonne " + std::to_string(colonne(index) + 1) + ", rangée " + std::to_string(rangee(index) + 1);
}

// A menu's caption as it reads: without the & that marks its letter ("&&" is an & of its own).
std::string sans_esperluette(std::string_view legende) {
    std::string texte;
    for (std::size_t i = 0; i < legende.size(); ++i) {
        if (legende[i] == '&' && ++i == legende.size()) break;
        texte += legende[i];
    }
    return texte;
}

// "Coups annulés : vous, colonne 3 ; l'ordinateur, colonne 5." of the moves in the order played.
std::string des_coups(const char* un, const char* plusieurs, const std::vector<Historique::Coup>& coups,
                      bool contre_l_ordinateur) {
    if (coups.empty()) return "";
    std::string texte = std::string(coups.size() == 1 ? un : plusieurs) + " : ";
    for (std::size_t n = 0; n < coups.size(); ++n) {
        const Historique::Coup& coup = coups[n];
        const char* qui = contre_l_ordinateur ? (coup.rouge ? "l'ordinateur" : "vous") : (coup.rouge ? "rouge" : "bleu");
        texte += std::string(n ? " ; " : "") + qui + ", colonne " + std::to_string(colonne(coup.index) + 1);
    }
    return texte + ".";
}

}  // namespace

std::string du_clic(const Issue& issue, std::int64_t score_bleu, std::int64_t score_rouge) {
    if (!issue.index) return "";
    if (!issue.accepte) return "Coup refusé en " + place(issue.index) + ".";
    const std::string coup = std::string(issue.rouge ? "Rouge" : "Bleu") + " a joué " + place(issue.index);
    const std::string scores = " Scores : bleu " + decimal(score_bleu) + ", rouge " + decimal(score_rouge) + ".";
    switch (issue.fin) {
        case Issue::Fin::victoire: return coup + " et gagné." + scores + " Nouvelle partie.";
        case Issue::Fin::nul: return coup + " : match nul." + scores + " Nouvelle partie.";
        case Issue::Fin::aucune: break;
    }
    return coup + ".";
}

std::string de_la_nouvelle_partie(bool videe) { return videe ? "Nouvelle partie." : "La partie continue."; }

std::string de_l_annulation() { return "Coup annulé."; }

std::string de_l_indice(int colonne) { return indice(colonne) + "."; }

std::string de_la_partie_ouverte() { return "Partie ouverte."; }

std::string de_la_partie_reprise() { return "Partie interrompue reprise."; }

std::string annonce(std::string_view nouvelle, bool main_au_rouge) {
    if (nouvelle.empty()) return "";
    return std::string(nouvelle) + " " + (main_au_rouge ? main_rouge : main_bleu) + ".";
}

std::string nom_de_case(int index, toolkit::Colour couleur) {
    const char* contenu = couleur == bleu ? "pion bleu" : couleur == rouge ? "pion rouge" : "vide";
    std::string nom = place(index) + " : " + contenu;
    nom[0] = 'C';
    return nom;
}

std::string nom_d_etiquette(std::string_view etiquette, std::string_view legende) {
    const std::string score(legende.empty() ? "0" : legende);
    if (etiquette == "text1") return "Score du joueur bleu : " + score;
    if (etiquette == "Text2") return "Score du joueur rouge : " + score;
    return std::string(legende);
}

std::string statut(std::optional<engine::Level> adversaire, bool reflechit, std::string_view fait) {
    if (reflechit) return "L'ordinateur réfléchit…";
    if (!fait.empty()) return std::string(fait);
    return de_l_adversaire(adversaire);
}

std::string de_l_adversaire(std::optional<engine::Level> adversaire) {
    return sans_esperluette(adversaire ? legende(*adversaire) : legende_deux_joueurs);
}

std::string indice(int colonne) { return "Indice : colonne " + std::to_string(colonne + 1); }

std::string des_coups_annules(const std::vector<Historique::Coup>& coups, bool contre_l_ordinateur) {
    return des_coups("Coup annulé", "Coups annulés", {coups.rbegin(), coups.rend()}, contre_l_ordinateur);
}

std::string des_coups_retablis(const std::vector<Historique::Coup>& coups, bool contre_l_ordinateur) {
    return des_coups("Coup rétabli", "Coups rétablis", coups, contre_l_ordinateur);
}

}  // namespace nouvelles
