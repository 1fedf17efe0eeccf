#include "window/Form1.h"

#include <vector>

#include "window/lecture.h"
#include "window/nouvelles.h"
#include "window/ordinateur.h"
#include "window/personne.h"
#include "window/partie.h"
#include "window/tour_de_jeu.h"

using namespace regles;

namespace {

// The keys that read the board aloud, column by column ("plateau"; pressed again at once, cell by
// cell), that read the frame's column cell by cell ("colonne"), and that repeat the last news with
// the scores ("répéter"): plain letters, which neither the game's shortcuts nor a screen reader's
// own commands (on its own modifier or the keypad) take.
constexpr int touche_grille = 'P';
constexpr int touche_colonne = 'C';
constexpr int touche_rappel = 'R';

}  // namespace

Form1::Form1(toolkit::Form& form, toolkit::Network* network)
    : form_(form), etiquettes_(disposer(form)), jeu_(form, etiquettes_), menus_(garnir(form)), choix_(form, menus_),
      moteur_(form),
      reseau_(network ? std::make_unique<Reseau>(form, *network, static_cast<Reseau::Fenetre&>(*this)) : nullptr),
      joueurs_([this](int index, bool au_plateau) { jouer_la_reponse(index, au_plateau); }), indice_(moteur_),
      demonstration_(form, jeu_, etiquettes_, marques_, [this](const std::string& nouvelle) {
          raconter(nouvelle);
          ensuite();
      }) {
    form.attach(*this);
    form.describe(*this);

    placer_les_joueurs();  // of the choices kept from the last run; the first game opens at Form_Load
    griser();
    statut();  // the status bar is there before the window first shows
}

void Form1::Form_Load() {
    jeu_.score_rouge = 0;
    jeu_.score_bleu = 0;
    garde_.charger();
    ouvrir_contre_l_ordinateur();  // the first game, against the computer kept from the last run
    // With the game kept from an interrupted run, if any, and how to take it up.
    if (garde_.interrompue()) fait_ = nouvelles::de_la_partie_gardee;
    raconter(nouvelles::de_l_adversaire_choisi(adversaire(), jeu_.tour) + (fait_.empty() ? "" : " " + fait_));
    ensuite();  // the status bar then says what the data folder could not do, if anything
    if (!a_ouvrir_.empty()) form_.post([this] { ouvrir_la_partie(a_ouvrir_); });
    if (en_reseau_au_chargement_) form_.post(en_reseau_au_chargement_);
}

void Form1::Form_Unload() {
    if (reseau_) reseau_->quitter();  // the other player is told
    garde_.garder(partie());
}

std::optional<fichier::Partie> Form1::partie() const {
    if (demonstration_.en_cours()) return avant_la_demonstration_;  // it keeps no game of its own
    return partie::de_l_historique(historique_, jeu_.tour, adversaire(), jeu_.score_bleu, jeu_.score_rouge);
}

void Form1::grille_Click(int index) {
    if (demonstration_.en_cours()) return arreter_la_demonstration();
    // The answer of the person to move; while another player thinks, the board waits for it, and
    // while the other machine is asked for a new game or to take a move back, for its answer.
    if (en_reseau() && reseau_->attend_reponse()) return;
    joueurs_.cliquer(plateau_de(jeu_), jeu_.tour, index);
}

void Form1::jouer_la_reponse(int index, bool au_plateau) {
    if (demonstration_.en_cours()) {
        raconter(demonstration_.jouer(index));
        return ensuite();
    }
    if (!au_plateau) {
        // A move found elsewhere is played as a click on its cell is, the board given back first,
        // the status bar saying so already while the boxes its move may bring show.
        pointeurs();
        statut();
        jeu_.grille(index).SetFocus();
    }
    indice_.arreter();  // a hint asked for before this move is stale
    const Issue issue = jouer(false);
    std::string nouvelle = nouvelles::du_clic(issue, jeu_.score_bleu, jeu_.score_rouge, camps());
    // A refusal with its reason, on the board it left as it was, in the status bar too.
    if (issue.index && !issue.accepte && issue.fin == Issue::Fin::aucune)
        fait_ = nouvelle += " " + nouvelles::du_refus(plateau_de(jeu_), issue.index);
    annoncer(nouvelle);
    ensuite();
    if (!au_plateau) pointeurs();  // as the move left the board, without waiting for the mouse to move
}

void Form1::ensuite() {
    touche_precedente_ = 0;  // P pressed after a change of the game reads the board afresh
    griser();
    faire_jouer();
    statut();
}

Issue Form1::jouer(bool rejoue) {
    const toolkit::Cell* jouee = form_.ActiveControl();
    const int index = jouee ? jouee->Index() : 0;
    const Plateau avant = plateau_de(jeu_);
    marques_.avant_le_coup(avant, index, jeu_.tour);  // before the boxes the rules may show
    // The move that ends the game, and where its lines lie, told before its box.
    if (const std::string decisif = lecture::du_coup_decisif(avant, index, jeu_.tour, camps()); !decisif.empty())
        dire(decisif);
    if (reseau_) reseau_->joue(avant, index, jeu_.tour);  // a move of this machine's, sent at once
    const Issue issue = [&] {
        const auto occupe = occuper();  // the rules' boxes
        return tour_de_jeu(jeu_, index);
    }();
    marques_.apres_le_coup(issue);
    if (issue.accepte || issue.fin != Issue::Fin::aucune) fait_.clear();
    historique_.noter(issue, avant, rejoue);
    garde_.compter(adversaire(), issue, en_reseau());
    curseur_.suivre();
    return issue;
}

void Form1::annoncer(const std::string& nouvelle) {
    raconter(nouvelles::annonce(nouvelle, camps(), jeu_.tour));
}

void Form1::raconter(const std::string& mots) {
    if (!mots.empty()) derniere_ = mots;
    dire(mots);
}

void Form1::dire(const std::string& mots) { form_.announce(case_du_curseur(), mots); }

void Form1::grille_MouseMove(int index, int, int, toolkit::Twips, toolkit::Twips) {
    jeu_.grille(index).MousePointer(pointeur(index));
}

int Form1::pointeur(int index) {
    if (demonstration_.en_cours()) return toolkit::pointer::normal;  // a click ends it
    if (joueurs_.reflechit()) return toolkit::pointer::busy;
    const toolkit::Colour couleur = jeu_.grille(index).BackColor();
    const bool occupee = couleur == rouge || couleur == bleu;
    const bool en_l_air = index > colonnes && jeu_.grille(index - colonnes).BackColor() == vide;
    return occupee || en_l_air ? toolkit::pointer::no_drop : toolkit::pointer::crosshair;
}

void Form1::faire_jouer() {
    if (demonstration_.en_pause()) return;  // a result on the board, until the next game
    const bool reflechissait = joueurs_.reflechit();
    joueurs_.demander(plateau_de(jeu_), jeu_.tour);
    if (reflechissait || !joueurs_.reflechit()) return;
    pointeurs();
    statut();
}

void Form1::montrer(const Page& page) {
    if (!en_page([&] { form_.showPage(page.titre, page.texte); })) redire_le_tour();
}

bool Form1::en_page(const std::function<void()>& ouvrir) {
    const auto occupe = occuper();
    return joueurs_.en_page(ouvrir);
}

void Form1::redire_le_tour() { dire(nouvelles::du_tour(camps(), jeu_.tour)); }

void Form1::arreter() {
    const bool reflechissait = joueurs_.reflechit();
    joueurs_.arreter();
    indice_.arreter();
    if (!reflechissait) return;
    pointeurs();
    statut();
}

void Form1::pointeurs() {
    for (int index = 1; index <= cases; ++index) jeu_.grille(index).MousePointer(pointeur(index));
}

void Form1::rendre_la_main() { donner_la_main(!jeu_.tour); }

void Form1::donner_la_main(bool rouge_) { ::donner_la_main(jeu_, etiquettes_, rouge_); }

void Form1::statut() {
    // The status bar follows every change of the game: the game is kept then (during the
    // demonstration, the game it stands in for), and a failure to keep it is told there until the
    // next move.
    if (std::string ennui = garde_.suivre(partie()); !ennui.empty()) fait_ = std::move(ennui);
    if (!garde_.interrompue()) form_.enableMenuItem(menus_.reprendre, false);  // replaced by this run's game
    if (reseau_ && (reseau_->en_jeu() || reseau_->attend()))
        return form_.status(fait_.empty() ? reseau_->statut(joueurs_.reflechit()) : fait_);
    form_.status(demonstration_.en_cours() ? demonstration_.statut()
                                           : nouvelles::statut(adversaire(), joueurs_.reflechit(), fait_));
}

void Form1::griser() {
    const bool jeu = !demonstration_.en_cours();  // the demonstration's moves are not the game's
    // Between two machines, only one's own last move may be asked back, and nothing replayed or
    // laid onto the board.
    const bool reseau = en_reseau();
    form_.enableMenuItem(menus_.annuler,
                         jeu && historique_.annulable(camps()) && (!reseau || reseau_->annulation_possible()));
    form_.enableMenuItem(menus_.retablir, jeu && !reseau && historique_.retablissable());
    form_.enableMenuItem(menus_.indice, jeu);
    form_.enableMenuItem(menus_.reprendre, !reseau && garde_.interrompue());
    form_.enableMenuItem(menus_.ouvrir, !reseau);
    form_.enableMenuItem(menus_.en_reseau, reseau_ != nullptr);
}

void Form1::Form_KeyDown(int code, int shift) {
    if (shift & (toolkit::key::ctrl | toolkit::key::alt)) return;
    if (code == toolkit::key::down || code == toolkit::key::enter || code == toolkit::key::space) {
        if (demonstration_.en_cours()) return arreter_la_demonstration();
        if (joueurs_.reflechit()) return;  // the board waits for the computer's move
        toolkit::Cell& cell = jeu_.grille(curseur_.case_jouee());
        cell.SetFocus();
        grille_Click(cell.Index());  // which moves the frame
        return;
    }
    const int precedente = touche_precedente_;
    touche_precedente_ = code;
    if (code == touche_grille && precedente == touche_grille) return dire(lecture::de_la_grille(plateau_de(jeu_)));
    if (code == touche_grille) return dire(nouvelles::de_la_grille(plateau_de(jeu_)));
    if (code == touche_colonne) return dire(lecture::de_la_colonne(plateau_de(jeu_), curseur_.colonne()));
    if (code == touche_rappel)
        return dire(nouvelles::rappel(derniere_, jeu_.score_bleu, jeu_.score_rouge, camps()));
    const int avant = curseur_.colonne();
    if (!curseur_.deplacer(code)) return;
    curseur_.suivre();
    // Where the frame has gone; against an edge, that it is there, its column said again, in the
    // status bar too.
    if (curseur_.colonne() != avant) return dire(nouvelles::du_cadre(plateau_de(jeu_), curseur_.colonne()));
    fait_ = nouvelles::du_bord(plateau_de(jeu_), curseur_.colonne());
    statut();
    dire(fait_);
}

void Form1::Form_KeyRepeat(int code, int shift) {
    // Held down, the cursor's keys go on moving it; the others count only when pressed afresh.
    if (code == toolkit::key::left || code == toolkit::key::right || code == toolkit::key::home ||
        code == toolkit::key::end)
        Form_KeyDown(code, shift);
}

std::string Form1::cellName(int index) { return nouvelles::nom_de_case(index, jeu_.grille(index).BackColor()); }

std::string Form1::labelName(std::string_view label, std::string_view caption) {
    return nouvelles::nom_d_etiquette(label, caption);
}
