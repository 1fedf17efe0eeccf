// Form1's commands on the game, from its menus and their keys: a new game, taking moves back and
// replaying them, the hint, keeping the game (the dialogs of garde.h), and the demonstration in
// place of the game on the board; and the menu items' dispatch to them. Form1.cpp wires the other
// events of the window.
#include <vector>

#include "window/Form1.h"
#include "window/nouvelles.h"
#include "window/partie.h"

using namespace regles;

void Form1::Menu_Click(int item) {
    // Whatever acts on the game ends the demonstration first, the game before it laid back; the
    // pages, the record of results and saving leave it going.
    if (item == menus_.demonstration) return demontrer();
    if (item != menus_.regles && item != menus_.a_propos && item != menus_.statistiques && item != menus_.enregistrer)
        finir_la_demonstration();
    if (item == menus_.nouvelle_partie) nouvelle_partie();
    if (item == menus_.annuler) annuler_le_coup();
    if (item == menus_.retablir) retablir();
    if (item == menus_.indice) indice_demande();
    if (item == menus_.deux_joueurs) adversaire(std::nullopt);
    for (std::size_t n = 0; n < nombre_de_niveaux; ++n)
        if (item == menus_.niveaux[n]) adversaire(engine::levels[n].level);
    if (item == menus_.quitter) {
        arreter();
        form_.close();
    }
    if (item == menus_.ouvrir) ouvrir_une_partie();
    if (item == menus_.en_reseau) jouer_en_reseau();
    if (item == menus_.enregistrer) enregistrer_la_partie();
    if (item == menus_.reprendre) reprendre_la_partie();
    if (item == menus_.statistiques) statistiques();
    if (item == menus_.vous_commencez) ordinateur_ouvre(false);
    if (item == menus_.ordinateur_commence) ordinateur_ouvre(true);
    if (item == menus_.vous_bleu) vous_rouge(false);
    if (item == menus_.vous_rouge) vous_rouge(true);
    if (item == menus_.regles) montrer(page_des_regles);
    if (item == menus_.a_propos) montrer(page_a_propos);
}

void Form1::Menu_Greyed(int item) {
    if (item == menus_.annuler) dire(nouvelles::de_l_annulation({}, camps()));
    if (item == menus_.retablir) dire(nouvelles::du_retablissement({}, camps()));
}

void Form1::nouvelle_partie() {
    // Between two machines, the other player is asked.
    if (en_reseau()) {
        reseau_->demander_nouvelle();
        return ensuite();
    }
    vider(true);
}

void Form1::vider(bool demander) {
    arreter();
    const bool vide_avant = plateau_vide(plateau_de(jeu_));
    jeu_.demander = demander ? -1 : 0;
    {
        const auto occupe = occuper();  // its question
        jeu_.effacer_grille();
    }
    // Emptied upon Yes, the board starts a game with no history; upon No, it keeps its own. (A
    // board with every move taken back is empty either way, and loses what it could replay.)
    const bool vide_apres = plateau_vide(plateau_de(jeu_));
    if (vide_apres) {
        historique_.finir();
        marques_.effacer();
        fait_.clear();
        ouvrir_contre_l_ordinateur();
    }
    curseur_.suivre();
    annoncer(nouvelles::de_la_nouvelle_partie(vide_avant || vide_apres));
    ensuite();
}

void Form1::indice_demande() {
    if (joueurs_.reflechit()) return;
    fait_ = nouvelles::recherche_d_indice;
    statut();
    dire(fait_);
    indice_.demander(plateau_de(jeu_), jeu_.tour, [this](int colonne) {
        curseur_.placer(colonne);
        curseur_.suivre();
        fait_ = nouvelles::indice(colonne);
        statut();
        annoncer(nouvelles::de_l_indice(colonne));
    });
}

void Form1::ouvrir_une_partie() {
    std::optional<fichier::Partie> ouverte;
    const bool joue = en_page([&] {
        ouverte = garde_.ouvrir();
        if (ouverte) arreter();  // the computer's move found meanwhile was for the game it replaces
    });
    if (ouverte) prendre(*ouverte, nouvelles::de_la_partie_ouverte(garde_.dernier()));
    else if (!joue) redire_le_tour();
}

void Form1::ouvrir_la_partie(const std::string& chemin) {
    std::optional<fichier::Partie> ouverte;
    const bool joue = en_page([&] {
        ouverte = garde_.ouvrir(chemin);
        if (ouverte) arreter();
    });
    if (ouverte) prendre(*ouverte, nouvelles::de_la_partie_ouverte(chemin));
    else if (!joue) redire_le_tour();
}

void Form1::ouvrir_la_partie_donnee(const std::string& chemin) {
    const std::optional<fichier::Partie> sur_l_ecran = partie();
    bool d_accord = true;
    if (!sur_l_ecran || partie::en_cours(*sur_l_ecran)) en_page([&] { d_accord = garde_.remplacer(chemin); });
    if (d_accord) ouvrir_la_partie(chemin);
    else redire_le_tour();
}

void Form1::enregistrer_la_partie() {
    std::optional<fichier::Partie> a_enregistrer = partie();
    // What the history holds must be what the board shows.
    if (a_enregistrer && (partie::plateau(*a_enregistrer) != plateau_de(jeu_) || a_enregistrer->rouge_joue() != jeu_.tour))
        a_enregistrer.reset();
    std::optional<std::string> enregistree;
    const bool joue = en_page([&] { enregistree = garde_.enregistrer(a_enregistrer); });
    if (enregistree) {
        // Its name and folder, said and in the status bar.
        fait_ = nouvelles::de_la_partie_enregistree(*enregistree);
        statut();
        annoncer(fait_);
    } else if (!joue) {
        redire_le_tour();
    }
}

void Form1::reprendre_la_partie() {
    if (const std::optional<fichier::Partie> interrompue = garde_.reprendre())
        prendre(*interrompue, nouvelles::de_la_partie_reprise());
    griser();
}

void Form1::statistiques() {
    if (!en_page([&] { garde_.montrer_statistiques(); })) redire_le_tour();
}

void Form1::prendre(const fichier::Partie& partie, const std::string& nouvelle) {
    arreter();
    partie::montrer(partie, jeu_, etiquettes_, historique_);
    const std::optional<Historique::Coup> dernier = historique_.dernier();
    marques_.derniere(dernier ? dernier->index : 0);
    choisir(partie.adversaire);
    curseur_.suivre();
    // With the opponent the game is against, which it may have changed; in the status bar too.
    raconter(nouvelle + " " + nouvelles::de_l_adversaire_choisi(adversaire(), jeu_.tour));
    fait_ = nouvelle;
    ensuite();
}

void Form1::annuler_le_coup() {
    // Between two machines, the other player is asked.
    if (en_reseau()) {
        reseau_->demander_annulation();
        return ensuite();
    }
    defaire();
}

void Form1::defaire() {
    arreter();
    const std::vector<Historique::Coup> annules =
        historique_.annuler(plateau_de(jeu_), jeu_.tour, camps());
    for (const Historique::Coup& coup : annules) {
        jeu_.grille(coup.index).BackColor(vide);
        rendre_la_main();
    }
    if (!annules.empty()) {
        const std::optional<Historique::Coup> dernier = historique_.dernier();
        marques_.derniere(dernier ? dernier->index : 0);
        fait_ = nouvelles::des_coups_annules(annules, camps());
        curseur_.suivre();
        annoncer(nouvelles::de_l_annulation(annules, camps()));
    } else {
        dire(nouvelles::de_l_annulation(annules, camps()));
    }
    ensuite();
}

void Form1::retablir() {
    arreter();
    // Against the computer, the player's move and the computer's answer, as they were taken back,
    // each through the turn cycle.
    const std::vector<Historique::Coup> rejoues = historique_.rejouer(plateau_de(jeu_), jeu_.tour, camps());
    for (const Historique::Coup& coup : rejoues) {
        jeu_.grille(coup.index).SetFocus();
        jouer(true);
    }
    // The moves replayed told at once, with whose turn it is after the last.
    if (!rejoues.empty()) {
        fait_ = nouvelles::des_coups_retablis(rejoues, camps());
        annoncer(nouvelles::du_retablissement(rejoues, camps()));
    } else {
        dire(nouvelles::du_retablissement(rejoues, camps()));
    }
    ensuite();
}

// ---- The demonstration

void Form1::demontrer() {
    if (demonstration_.en_cours()) return;
    arreter();
    // Another opponent: a game with another machine ends, as for any other choice.
    if (reseau_ && (reseau_->en_jeu() || reseau_->attend())) reseau_->quitter();
    avant_la_demonstration_ = partie();  // laid back when it ends
    choix_.cocher(menus_.demonstration);
    fait_.clear();
    joueurs_.placer(std::make_unique<Demonstrateur>(form_, moteur_, niveau_du_bleu),
                    std::make_unique<Demonstrateur>(form_, moteur_, niveau_du_rouge));
    raconter(demonstration_.commencer());
    curseur_.suivre();
    ensuite();
}

void Form1::finir_la_demonstration() {
    if (!demonstration_.en_cours()) return;
    arreter();
    demonstration_.finir();
    // The game on the board before it, as it was; or an empty board, blue to move.
    if (avant_la_demonstration_) {
        partie::montrer(*avant_la_demonstration_, jeu_, etiquettes_, historique_);
        const std::optional<Historique::Coup> dernier = historique_.dernier();
        marques_.derniere(dernier ? dernier->index : 0);
    } else {
        historique_.finir();
        donner_la_main(false);
    }
    avant_la_demonstration_.reset();
    choisir(adversaire());
    curseur_.suivre();
    pointeurs();
}

void Form1::arreter_la_demonstration() {
    finir_la_demonstration();
    raconter("Fin de la démonstration. " + nouvelles::de_l_adversaire_choisi(adversaire(), jeu_.tour));
    ensuite();
}
