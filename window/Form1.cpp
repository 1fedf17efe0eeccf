#include "window/Form1.h"

#include <algorithm>

using namespace regles;

namespace {

constexpr toolkit::Colour fond = 0x0080C0FF;  // the window's background

// Makes every control of the window and hands back the labels the rules write to.
varlune::Labels lay_out(toolkit::Form& form) {
    form.style({"Varlune", 6780, 3720, fond, 0x000000FF, {"Comic Sans MS", 8.25, 400}});

    for (int index = 1; index <= cases; ++index)
        form.addCell(index, {gauche(index), haut(index), taille_case, taille_case}, vide);

    const toolkit::Font titre{"Comic Sans MS", 14.25, 700};
    toolkit::Label& Label3 = form.addLabel("Label3", {4680, 720, 1935, 735}, fond, bleu,
                                           {"Comic Sans MS", 12, 700}, main_bleu);
    form.addLabel("Label2", {4680, 2160, 1935, 495}, 0x000080FF, fond, titre, "Scores");
    toolkit::Label& text1 = form.addLabel("text1", {4680, 2640, 975, 495}, bleu,
                                          toolkit::system_highlight_text, titre, "");
    toolkit::Label& Text2 = form.addLabel("Text2", {5640, 2640, 975, 495}, rouge,
                                          toolkit::system_highlight_text, titre, "");
    return {Label3, text1, Text2};
}

// The rules, the keys and the pointer, for the help page.
constexpr const char* page_des_regles =
    "Chacun à son tour, le joueur bleu puis le joueur rouge pose un pion de sa couleur dans une case "
    "de la grille : sur la rangée du bas ou sur un pion déjà posé, jamais dans le vide.\n\n"
    "Le premier qui aligne quatre pions, en ligne, en colonne ou en diagonale, gagne : la grille prend "
    "sa couleur et son score augmente d'un point. Une grille remplie sans alignement fait match nul. "
    "La partie suivante commence par le joueur qui n'a pas joué le dernier coup.\n\n"
    "Sur la grille, le pointeur de la souris est une croix là où un pion peut aller, et un rond barré "
    "ailleurs.\n\n"
    "Au clavier :\n"
    "Gauche et Droite, Début et Fin : choisir la colonne (un cadre montre la case où ira le pion) ;\n"
    "Bas, Entrée ou Espace : jouer dans cette colonne ;\n"
    "Ctrl+N ou F2 : nouvelle partie ; Ctrl+0 : la fenêtre à sa taille d'origine ;\n"
    "Ctrl+Z : annuler le coup ; Ctrl+Maj+Z : le rétablir ; Ctrl+I : un indice (le cadre va sur la "
    "colonne conseillée) ;\n"
    "F1 : ces règles ; Ctrl+Q : quitter.\n\n"
    "Dans le menu Adversaire, on joue à deux ou contre l'ordinateur, qui a les pions rouges.";

// The settings' key of the opponent, and its value for two players (a level's is its name).
constexpr const char* cle_adversaire = "partie/adversaire";
constexpr const char* deux_joueurs = "deux joueurs";

// The computer's levels, in the engine's order: each with its name in the settings (the engine's
// own) and its caption in the menu.
struct Niveau {
    engine::Level niveau;
    const char* nom;
    const char* legende;
};
constexpr Niveau niveaux[] = {
    {engine::Level::facile, "facile", "Contre l'ordinateur (&facile)"},
    {engine::Level::moyen, "moyen", "Contre l'ordinateur (&moyen)"},
    {engine::Level::difficile, "difficile", "Contre l'ordinateur (d&ifficile)"},
};

// What the game is, for the page about it.
constexpr const char* page_a_propos =
    "Varlune " VARLUNE_VERSION "\n\n"
    "Un jeu de quatre en ligne, à deux sur le même ordinateur ou seul contre lui.\n\n"
    "Logiciel libre sous licence MIT.\n"
    "© 2026 Les auteurs de Varlune";

// The directions the scan counts in, in the order it tries them. Each is tried from a cell only
// where the cell's place leaves room for three more cells that way: its Left and Top strictly
// within the direction's bounds, in twips.
struct Direction {
    int step;
    float left_above, left_below, top_above, top_below;

    bool room(float left, float top) const {
        return left > left_above && left < left_below && top > top_above && top < top_below;
    }
};

constexpr float lowest = -1e9f, highest = 1e9f;  // no bound that way
constexpr Direction directions[] = {
    // step, Left above and below, Top above and below
    {+1, lowest, 3000, lowest, highest},   // right
    {-1, 1080, highest, lowest, highest},  // left
    {-9, lowest, highest, lowest, 2160},   // down
    {+10, lowest, 3000, 1200, highest},    // up right
    {-10, 1080, highest, lowest, 2160},    // down left
    {-8, lowest, 3000, lowest, 2160},      // down right
    {+8, 1080, highest, 1200, highest},    // up left
};

}  // namespace

Form1::Form1(toolkit::Form& form)
    : form_(form), etiquettes_(lay_out(form)), jeu_(form, etiquettes_), moteur_(form) {
    menus_.nouvelle_partie = form.addMenuItem({"&Partie", "&Nouvelle partie", {"Ctrl+N", "F2"}, true});
    form.addMenuSeparator("&Partie");
    menus_.annuler = form.addMenuItem({"&Partie", "&Annuler le coup", {"Ctrl+Z"}, true});
    menus_.retablir = form.addMenuItem({"&Partie", "&Rétablir", {"Ctrl+Shift+Z"}, true});
    menus_.indice = form.addMenuItem({"&Partie", "&Indice", {"Ctrl+I"}, true});
    form.addMenuSeparator("&Partie");
    menus_.quitter = form.addMenuItem({"&Partie", "&Quitter", {"Ctrl+Q"}});
    menus_.deux_joueurs = form.addMenuItem({"A&dversaire", "&Deux joueurs", {}, true, "adversaire"});
    form.addMenuSeparator("A&dversaire");
    for (int n = 0; n < 3; ++n)
        menus_.niveaux[n] = form.addMenuItem({"A&dversaire", niveaux[n].legende, {}, true, "adversaire"});
    menus_.regles = form.addMenuItem({"&Aide", "&Règles du jeu", {"F1"}});
    menus_.a_propos = form.addMenuItem({"&Aide", "À &propos de Varlune", {}});
    form.attach(*this);
    form.describe(*this);

    // The opponent chosen in the last run; the game opens with blue, so nobody plays yet.
    adversaire_ = engine::level_named(form.readSetting(cle_adversaire));
    form.checkMenuItem(adversaire_ ? menus_.niveaux[static_cast<int>(*adversaire_)] : menus_.deux_joueurs);
    griser();
}

void Form1::Form_Load() {
    jeu_.score_rouge = 0;
    jeu_.score_bleu = 0;
    annoncer("Nouvelle partie.");
}

void Form1::grille_Click(int) {
    if (reflechit_) return;  // the board waits for the computer's move
    moteur_.stop();          // a hint asked for before this move is stale
    toolkit::Cell* jouee = form_.ActiveControl();
    const Avant avant{jouee ? jouee->Index() : 0, jeu_.tour, jeu_.score_bleu, jeu_.score_rouge};
    tour_de_jeu();
    if (jeu_.tour != avant.tour && jouee) noter(jouee->Index(), avant.tour);
    suivre_curseur();
    annoncer(nouvelles(avant));
    if (rejoue_) return;  // retablir() goes on
    griser();
    faire_jouer();
}

std::string Form1::nouvelles(const Avant& avant) const {
    if (!avant.index) return "";
    const std::string joueur = avant.tour ? "Rouge" : "Bleu";
    const std::string place =
        "colonne " + std::to_string(colonne(avant.index) + 1) + ", rangée " + std::to_string(rangee(avant.index) + 1);
    if (jeu_.tour == avant.tour) return "Coup refusé en " + place + ".";
    const std::string scores = " Scores : bleu " + decimal(jeu_.score_bleu) + ", rouge " + decimal(jeu_.score_rouge) + ".";
    if (jeu_.score_bleu != avant.score_bleu || jeu_.score_rouge != avant.score_rouge)
        return joueur + " a joué " + place + " et gagné." + scores + " Nouvelle partie.";
    if (jeu_.grille(avant.index).BackColor() == vide)  // the board was emptied: it was full
        return joueur + " a joué " + place + " : match nul." + scores + " Nouvelle partie.";
    return joueur + " a joué " + place + ".";
}

void Form1::annoncer(const std::string& nouvelle) {
    const std::string main = std::string(jeu_.tour ? main_rouge : main_bleu) + ".";
    form_.announce(case_du_curseur(), nouvelle.empty() ? nouvelle : nouvelle + " " + main);
}

void Form1::tour_de_jeu() {
    jeu_.poser_pion();
    if (jeu_.texte == "sortir") {
        jeu_.texte.clear();
        return;
    }

    // The board held no line of four before this click, so any line found is the one just made.
    for (jeu_.indice = 1; jeu_.indice <= cases; ++jeu_.indice) {
        const toolkit::Cell& cell = jeu_.grille(jeu_.indice);
        jeu_.texte = decimal(cell.BackColor());
        if (nombre(jeu_.texte) == vide) continue;
        const float left = cell.Left(), top = cell.Top();
        for (const Direction& direction : directions) {
            if (!direction.room(left, top)) continue;
            jeu_.decalage = direction.step;
            jeu_.pas = static_cast<int>(jeu_.decalage);
            jeu_.compter_pions();
            if (jeu_.compte == 4) return;
        }
    }
    jeu_.tester_nul();
}

void Form1::grille_MouseMove(int index, int, int, toolkit::Twips, toolkit::Twips) {
    jeu_.grille(index).MousePointer(pointeur(index));
}

int Form1::pointeur(int index) {
    if (reflechit_) return toolkit::pointer::busy;
    const toolkit::Colour couleur = jeu_.grille(index).BackColor();
    const bool occupee = couleur == rouge || couleur == bleu;
    const bool en_l_air = index > colonnes && jeu_.grille(index - colonnes).BackColor() == vide;
    return occupee || en_l_air ? toolkit::pointer::no_drop : toolkit::pointer::crosshair;
}

void Form1::nouvelle_partie() {
    arreter();
    const bool vide_avant = plateau_vide();
    jeu_.demander = -1;
    jeu_.effacer_grille();
    // Emptied upon Yes, the board starts a game with no history; upon No, it keeps its own. (A
    // board with every move taken back is empty either way, and loses what it could replay.)
    if (plateau_vide()) {
        coups_.clear();
        annules_.clear();
    }
    suivre_curseur();
    annoncer(vide_avant || plateau_vide() ? "Nouvelle partie." : "La partie continue.");
    griser();
    faire_jouer();
}

bool Form1::plateau_vide() const {
    for (int index = 1; index <= cases; ++index)
        if (jeu_.grille(index).BackColor() != vide) return false;
    return true;
}

void Form1::adversaire(std::optional<engine::Level> niveau) {
    arreter();
    adversaire_ = niveau;
    form_.checkMenuItem(niveau ? menus_.niveaux[static_cast<int>(*niveau)] : menus_.deux_joueurs);
    form_.writeSetting(cle_adversaire, niveau ? niveaux[static_cast<int>(*niveau)].nom : deux_joueurs);
    griser();
    faire_jouer();
}

void Form1::faire_jouer() {
    if (!adversaire_ || !jeu_.tour || reflechit_) return;
    const std::optional<engine::Position> position = position_de(jeu_);
    if (!position) return;
    reflechit_ = true;
    pointeurs();
    moteur_.start(*position, *adversaire_, [this](int colonne) {
        if (page_ouverte_) {
            en_attente_ = colonne;  // played once the page is closed
            return;
        }
        jouer_la_colonne(colonne);
    });
}

void Form1::jouer_la_colonne(int colonne) {
    reflechit_ = false;
    pointeurs();
    // Played as a click on that cell is.
    toolkit::Cell& cell = jeu_.grille(case_libre(colonne));
    cell.SetFocus();
    grille_Click(cell.Index());
}

void Form1::montrer(std::string_view titre, std::string_view texte) {
    page_ouverte_ = true;
    form_.showPage(titre, texte);
    page_ouverte_ = false;
    if (!en_attente_) return;
    const int colonne = *en_attente_;
    en_attente_.reset();
    jouer_la_colonne(colonne);
}

void Form1::arreter() {
    moteur_.stop();
    en_attente_.reset();
    if (!reflechit_) return;
    reflechit_ = false;
    pointeurs();
}

void Form1::pointeurs() {
    for (int index = 1; index <= cases; ++index) jeu_.grille(index).MousePointer(pointeur(index));
}

void Form1::indice_demande() {
    if (reflechit_) return;
    const std::optional<engine::Position> position = position_de(jeu_);
    if (!position) return;
    moteur_.start(*position, engine::Level::difficile, [this](int colonne) {
        colonne_ = colonne;
        curseur_ = true;
        suivre_curseur();
        annoncer("Indice : colonne " + std::to_string(colonne + 1) + ".");
    });
}

void Form1::noter(int index, bool rouge_a_joue) {
    if (jeu_.grille(index).BackColor() == vide) {  // a victory or a draw has emptied the board
        coups_.clear();
        annules_.clear();
        return;
    }
    if (coups_.empty() && !rejoue_) {
        for (int i = 1; i <= cases; ++i) depart_[i - 1] = jeu_.grille(i).BackColor();
        depart_[index - 1] = vide;
        depart_rouge_ = rouge_a_joue;
    }
    coups_.push_back({index, rouge_a_joue});
    if (!rejoue_) annules_.clear();
}

bool Form1::historique_a_jour() {
    std::array<toolkit::Colour, cases> attendu = depart_;
    for (const Coup& coup : coups_) attendu[coup.index - 1] = coup.rouge ? rouge : bleu;
    for (int index = 1; index <= cases; ++index)
        if (jeu_.grille(index).BackColor() != attendu[index - 1]) return false;
    return jeu_.tour == (coups_.empty() ? depart_rouge_ : !coups_.back().rouge);
}

void Form1::rendre_la_main() {
    jeu_.tour = !jeu_.tour;
    etiquettes_.Label3.Caption(jeu_.tour ? main_rouge : main_bleu);
    etiquettes_.Label3.ForeColor(jeu_.tour ? rouge : bleu);
}

bool Form1::annulable() const {
    // Against the computer, only back to before a move of the player's own.
    return std::any_of(coups_.begin(), coups_.end(), [&](const Coup& coup) { return !adversaire_ || !coup.rouge; });
}

void Form1::annuler_le_coup() {
    arreter();
    if (!historique_a_jour()) {  // the board was changed otherwise: the moves are no longer its own
        coups_.clear();
        annules_.clear();
    } else if (annulable()) {
        for (bool fini = false; !fini;) {
            const Coup coup = coups_.back();
            coups_.pop_back();
            jeu_.grille(coup.index).BackColor(vide);
            rendre_la_main();
            annules_.push_back(coup);
            fini = !adversaire_ || !coup.rouge;
        }
        suivre_curseur();
        annoncer("Coup annulé.");
    }
    griser();
    faire_jouer();
}

void Form1::retablir() {
    arreter();
    if (annules_.empty()) {
        // nothing to replay
    } else if (!historique_a_jour()) {
        coups_.clear();
        annules_.clear();
    } else {
        rejoue_ = true;
        // Against the computer, the player's move and the computer's answer, as they were taken back.
        do {
            const Coup coup = annules_.back();
            annules_.pop_back();
            toolkit::Cell& cell = jeu_.grille(coup.index);
            cell.SetFocus();
            grille_Click(coup.index);
        } while (adversaire_ && jeu_.tour && !annules_.empty());
        rejoue_ = false;
    }
    griser();
    faire_jouer();
}

void Form1::griser() {
    form_.enableMenuItem(menus_.annuler, annulable());
    form_.enableMenuItem(menus_.retablir, !annules_.empty());
}

void Form1::Menu_Click(int item) {
    if (item == menus_.nouvelle_partie) nouvelle_partie();
    if (item == menus_.annuler) annuler_le_coup();
    if (item == menus_.retablir) retablir();
    if (item == menus_.indice) indice_demande();
    if (item == menus_.deux_joueurs) adversaire(std::nullopt);
    for (int n = 0; n < 3; ++n)
        if (item == menus_.niveaux[n]) adversaire(niveaux[n].niveau);
    if (item == menus_.quitter) {
        arreter();
        form_.close();
    }
    if (item == menus_.regles) montrer("Règles du jeu", page_des_regles);
    if (item == menus_.a_propos) montrer("À propos de Varlune", page_a_propos);
}

void Form1::Form_KeyDown(int code, int shift) {
    if (shift & (toolkit::key::ctrl | toolkit::key::alt)) return;
    switch (code) {
        case toolkit::key::left: colonne_ = std::max(colonne_ - 1, 0); break;
        case toolkit::key::right: colonne_ = std::min(colonne_ + 1, colonnes - 1); break;
        case toolkit::key::home: colonne_ = 0; break;
        case toolkit::key::end: colonne_ = colonnes - 1; break;
        case toolkit::key::down:
        case toolkit::key::enter:
        case toolkit::key::space: {
            if (reflechit_) return;  // the board waits for the computer's move
            toolkit::Cell& cell = jeu_.grille(case_du_curseur());
            cell.SetFocus();
            grille_Click(cell.Index());
            return;  // the click has moved the frame
        }
        default: return;
    }
    curseur_ = true;
    suivre_curseur();
    annoncer("");
}

void Form1::Form_KeyRepeat(int code, int shift) {
    // Held down, the cursor's keys go on moving it; the play keys play only when pressed afresh.
    if (code != toolkit::key::down && code != toolkit::key::enter && code != toolkit::key::space)
        Form_KeyDown(code, shift);
}

int Form1::case_du_curseur() { return case_libre(colonne_); }

int Form1::case_libre(int colonne) {
    for (int index = colonne + 1; index <= cases; index += colonnes)
        if (jeu_.grille(index).BackColor() == vide) return index;
    return cases - colonnes + colonne + 1;
}

void Form1::suivre_curseur() {
    if (!curseur_) return;
    const int index = case_du_curseur();
    if (index == cadre_) return;
    if (cadre_) jeu_.grille(cadre_).Frame(false);
    jeu_.grille(index).Frame(true);
    cadre_ = index;
}

std::string Form1::cellName(int index) {
    const toolkit::Colour couleur = jeu_.grille(index).BackColor();
    const char* contenu = couleur == bleu ? "pion bleu" : couleur == rouge ? "pion rouge" : "vide";
    return "Colonne " + std::to_string(colonne(index) + 1) + ", rangée " + std::to_string(rangee(index) + 1) +
           " : " + contenu;
}

std::string Form1::labelName(std::string_view label, std::string_view caption) {
    const std::string score(caption.empty() ? "0" : caption);
    if (label == "text1") return "Score du joueur bleu : " + score;
    if (label == "Text2") return "Score du joueur rouge : " + score;
    return std::string(caption);
}
