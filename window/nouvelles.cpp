#include "window/nouvelles.h"

#include "rules/varlune.h"

using namespace regles;

namespace nouvelles {

namespace {

// "colonne 3, rangée 1"
std::string place(int index) {
    return "colonne " + std::to_string(colonne(index) + 1) + ", rangée " + std::to_string(rangee(index) + 1);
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

std::string de_l_indice(int colonne) { return "Indice : colonne " + std::to_string(colonne + 1) + "."; }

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

}  // namespace nouvelles
