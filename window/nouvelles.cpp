/*
 * Builds the French sentences that tell the game's events, from the board, an Issue, a list of
 * moves or the scores. Short builders such as place, des_scores, du_tour and du_cadre give the
 * parts that the longer news joins together. A finished sentence can then go through annonce,
 * which adds whose turn it is, or through rappel, which adds the scores. No state is kept between
 * calls, so each result depends on its arguments alone. Cells arrive numbered from 1 but columns
 * from 0, so columns and rows gain one when they are put into words.
 */
#include "window/nouvelles.h"

#include <filesystem>

#include "keeping/texte.h"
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
        // Steps over the & and keeps the character after it unread, so "d&ifficile" gives
        // "difficile" and "&&" gives one &. An & that ends the caption is dropped, and the break
        // avoids reading past the end.
        if (legende[i] == '&' && ++i == legende.size()) break;
        texte += legende[i];
    }
    return texte;
}

// "Coups annulés : vous, colonne 3 ; l'ordinateur, colonne 5." of the moves in the order played.
std::string des_coups(const char* un, const char* plusieurs, const std::vector<Historique::Coup>& coups,
                      Camps contre_l_ordinateur) {
    if (coups.empty()) return "";
    std::string texte = std::string(coups.size() == 1 ? un : plusieurs) + " : ";
    for (std::size_t n = 0; n < coups.size(); ++n) {
        const Historique::Coup& coup = coups[n];
        // Camps tests as false in a game between two people, and only then are the players told by
        // colour.
        const char* qui = contre_l_ordinateur ? (contre_l_ordinateur.de_l_ordinateur(coup.rouge) ? "l'ordinateur" : "vous")
                                         : (coup.rouge ? "rouge" : "bleu");
        texte += std::string(n ? " ; " : "") + qui + ", colonne " + std::to_string(colonne(coup.index) + 1);
    }
    return texte + ".";
}

}  // namespace

std::string des_scores(std::int64_t score_bleu, std::int64_t score_rouge, Camps contre_l_ordinateur) {
    if (!contre_l_ordinateur) return "Scores : bleu " + decimal(score_bleu) + ", rouge " + decimal(score_rouge) + ".";
    // The person may hold either colour, so the scores are swapped to follow them: with blue at 2,
    // red at 1 and the person playing red, this reads "vous 1, l'ordinateur 2".
    const bool rouge_ = contre_l_ordinateur.de_la_personne(true);  // the person's colour
    return "Scores : vous " + decimal(rouge_ ? score_rouge : score_bleu) + ", l'ordinateur " +
           decimal(rouge_ ? score_bleu : score_rouge) + ".";
}

std::string du_clic(const Issue& issue, std::int64_t score_bleu, std::int64_t score_rouge, Camps contre_l_ordinateur) {
    // An index of 0 is a click that played no cell. It must leave before place() is asked to name
    // it.
    if (!issue.index) return "";
    const std::string scores = " " + des_scores(score_bleu, score_rouge, contre_l_ordinateur) + " Nouvelle partie.";
    if (!issue.accepte) {
        const std::string refus = "Coup refusé en " + place(issue.index);
        return issue.fin == Issue::Fin::nul ? refus + " : match nul." + scores : refus + ".";
    }
    // Against the computer the player's move is told by its column alone, to be short: its row is
    // the frame's, and the computer's answer follows it at once.
    const std::string coup =
        !contre_l_ordinateur ? std::string(issue.rouge ? "Rouge" : "Bleu") + " a joué " + place(issue.index)
        : contre_l_ordinateur.de_l_ordinateur(issue.rouge) ? "L'ordinateur joue " + place(issue.index)
                             : "Vous jouez colonne " + std::to_string(colonne(issue.index) + 1);
    // The ending has to agree with the verb chosen just above: "a joué" takes "gagné", "joue"
    // takes "gagne", "jouez" takes "gagnez". Both choices therefore test the same conditions in
    // the same order.
    const char* gagne = !contre_l_ordinateur                             ? " et gagné."
                        : contre_l_ordinateur.de_l_ordinateur(issue.rouge) ? " et gagne."
                                                                           : " et gagnez.";
    switch (issue.fin) {
        case Issue::Fin::victoire: return coup + gagne + scores;
        case Issue::Fin::nul: return coup + " : match nul." + scores;
        case Issue::Fin::aucune: break;
    }
    return coup + ".";
}

std::string de_la_nouvelle_partie(bool videe) { return videe ? "Nouvelle partie." : "La partie continue."; }

std::string de_l_annulation(const std::vector<Historique::Coup>& coups, Camps contre_l_ordinateur) {
    // des_coups_annules gives an empty string for no move, which suits the status bar but would
    // leave the news silent, hence the sentence of its own here.
    return coups.empty() ? "Rien à annuler." : des_coups_annules(coups, contre_l_ordinateur);
}

std::string du_retablissement(const std::vector<Historique::Coup>& coups, Camps contre_l_ordinateur) {
    return coups.empty() ? "Rien à rétablir." : des_coups_retablis(coups, contre_l_ordinateur);
}

// The full stop is added here because indice() is also worded for the status bar, without one.
std::string de_l_indice(int colonne) { return indice(colonne) + "."; }

std::string de_la_partie_ouverte(const std::string& chemin) {
    return "Partie ouverte : « " + texte::visible(std::filesystem::path(chemin).filename().string()) + " ».";
}

std::string de_la_partie_enregistree(const std::string& chemin) {
    const std::filesystem::path fichier(chemin);
    // The folder comes from the path itself, so the path must include it: a bare file name has an
    // empty parent_path.
    return "Partie enregistrée : « " + texte::visible(fichier.filename().string()) + " », dans le dossier « " +
           texte::visible(fichier.parent_path().string()) + " ».";
}

std::string de_l_adversaire_change(std::optional<engine::Level> adversaire, Camps camps, bool pions,
                                   std::int64_t score_bleu, std::int64_t score_rouge) {
    const std::string scores = des_scores(score_bleu, score_rouge, camps);
    if (pions) return de_l_adversaire(adversaire) + " : la partie continue avec les pions de la grille. " + scores;
    // On an empty board the scores are told as soon as one of them is not 0: 1 to 0 is said, 0 to
    // 0 is not.
    return de_l_adversaire(adversaire) + "." + (score_bleu || score_rouge ? " " + scores : std::string());
}

std::string de_l_ouvreur(bool ordinateur, bool contre_l_ordinateur) {
    const std::string qui = ordinateur ? "L'ordinateur ouvrira les nouvelles parties contre vous"
                                       : "Vous ouvrirez les nouvelles parties contre l'ordinateur";
    return qui + (contre_l_ordinateur ? "." : ", une fois un niveau choisi dans le menu Adversaire.");
}

std::string du_bord(const Plateau& plateau, int colonne) { return "Bord de la grille. " + du_cadre(plateau, colonne); }

std::string du_refus(const Plateau& plateau, int index) {
    // The trailing underscore keeps the local from hiding the function colonne that gives its
    // value.
    const int colonne_ = colonne(index);
    // Looks at the column's top cell: with nine columns and seven rows, column 0 ends at subscript
    // 54. This test comes first so that a full column is told as full, not as a taken cell, and so
    // that case_libre below is only asked about a column with room. The index must be a real cell,
    // as its range is not checked here.
    if (plateau[static_cast<std::size_t>((rangees - 1) * colonnes + colonne_)] != vide)
        return "Colonne " + std::to_string(colonne_ + 1) + " pleine.";
    if (plateau[static_cast<std::size_t>(index - 1)] != vide) return "Case déjà prise.";
    return "Case en l'air : le pion irait en rangée " + std::to_string(rangee(case_libre(plateau, colonne_)) + 1) + ".";
}

std::string de_la_partie_reprise() { return "Partie interrompue reprise."; }

std::string de_l_adversaire_choisi(std::optional<engine::Level> adversaire, bool main_au_rouge) {
    // Passing false asks for the turn by colour even when the opponent is the computer.
    return de_l_adversaire(adversaire) + ". " + du_tour(false, main_au_rouge);
}

std::string du_tour(Camps contre_l_ordinateur, bool main_au_rouge) {
    if (contre_l_ordinateur) return contre_l_ordinateur.de_l_ordinateur(main_au_rouge) ? "À l'ordinateur." : "À vous.";
    return std::string(main_au_rouge ? main_rouge : main_bleu) + ".";
}

// The form without Camps tells the turn by colour, as between two people.
std::string annonce(std::string_view nouvelle, bool main_au_rouge) { return annonce(nouvelle, false, main_au_rouge); }

std::string annonce(std::string_view nouvelle, Camps contre_l_ordinateur, bool main_au_rouge) {
    if (nouvelle.empty()) return "";
    // Asked without first checking that there is a computer, so a Camps made from false must
    // answer no for both colours. Otherwise the turn would go unsaid between two people.
    if (contre_l_ordinateur.de_l_ordinateur(main_au_rouge)) return std::string(nouvelle);
    return std::string(nouvelle) + " " + du_tour(contre_l_ordinateur, main_au_rouge);
}

std::string rappel(std::string_view derniere, std::int64_t score_bleu, std::int64_t score_rouge,
                   Camps contre_l_ordinateur) {
    const std::string scores = des_scores(score_bleu, score_rouge, contre_l_ordinateur);
    // The search is for the exact text des_scores gives now. News that told older scores, or
    // worded them otherwise, does not match, and the current ones are added. News that includes
    // scores must therefore build them with des_scores to avoid their being said twice.
    if (derniere.find(scores) != std::string_view::npos) return std::string(derniere);
    return derniere.empty() ? scores : std::string(derniere) + " " + scores;
}

std::string du_cadre(const Plateau& plateau, int colonne) {
    int pions = 0;
    toolkit::Colour haut = vide;
    // Rows are read from the bottom up, so haut is overwritten by each higher piece and ends as
    // the colour of the top one. It stays vide only when the count is 0, a case returned before
    // the colour is worded.
    for (int rangee = 0; rangee < rangees; ++rangee) {
        const toolkit::Colour couleur = plateau[static_cast<std::size_t>(rangee * colonnes + colonne)];
        if (couleur == vide) continue;
        ++pions;
        haut = couleur;
    }
    const std::string nom = "Colonne " + std::to_string(colonne + 1) + " : ";
    if (pions == 0) return nom + "vide.";
    if (pions == rangees) return nom + "pleine.";
    return nom + std::to_string(pions) + (pions == 1 ? " pion, " : " pions, ") + (haut == rouge ? "rouge" : "bleu") +
           " en haut.";
}

std::string de_la_grille(const Plateau& plateau) {
    std::string texte;
    // The space goes before each column but the first, so the text neither starts nor ends with
    // one.
    for (int colonne = 0; colonne < colonnes; ++colonne) texte += (colonne ? " " : "") + du_cadre(plateau, colonne);
    return texte;
}

std::string nom_de_case(int index, toolkit::Colour couleur) {
    const char* contenu = couleur == bleu ? "pion bleu" : couleur == rouge ? "pion rouge" : "vide";
    std::string nom = place(index) + " : " + contenu;
    // place() starts with a plain "c", a single byte, which is why it can be made a capital by
    // replacing one char. An accented first letter in UTF-8 would take more than that.
    nom[0] = 'C';
    return nom;
}

std::string nom_d_etiquette(std::string_view etiquette, std::string_view legende) {
    const std::string score(legende.empty() ? "0" : legende);
    // The label names are compared exactly, capitals included: "text1" is blue's and "Text2"
    // red's. A label renamed on the form would fall through to its bare caption.
    if (etiquette == "text1") return "Score du joueur bleu : " + score;
    if (etiquette == "Text2") return "Score du joueur rouge : " + score;
    return std::string(legende);
}

std::string statut(std::optional<engine::Level> adversaire, bool reflechit, std::string_view fait) {
    // Thinking comes before what was last done, so fait is hidden during a search and can show
    // again afterwards if the caller still passes it.
    if (reflechit) return "L'ordinateur réfléchit…";
    if (!fait.empty()) return std::string(fait);
    return de_l_adversaire(adversaire);
}

std::string de_l_adversaire(std::optional<engine::Level> adversaire) {
    // The menu's own caption is reused, so the spoken name and the menu item cannot drift apart:
    // "&Deux joueurs" is read "Deux joueurs".
    return sans_esperluette(adversaire ? legende(*adversaire) : legende_deux_joueurs);
}

std::string indice(int colonne) { return "Indice : colonne " + std::to_string(colonne + 1); }

std::string des_coups_annules(const std::vector<Historique::Coup>& coups, Camps contre_l_ordinateur) {
    // The moves arrive last played first, so they are copied in reverse to be told in playing
    // order. The temporary vector lives until des_coups returns, which is long enough because the
    // result is a string of its own.
    return des_coups("Coup annulé", "Coups annulés", {coups.rbegin(), coups.rend()}, contre_l_ordinateur);
}

std::string des_coups_retablis(const std::vector<Historique::Coup>& coups, Camps contre_l_ordinateur) {
    return des_coups("Coup rétabli", "Coups rétablis", coups, contre_l_ordinateur);
}

}  // namespace nouvelles
