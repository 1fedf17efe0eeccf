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
    "F1 : ces règles ; Ctrl+Q : quitter.";

// What the game is, for the page about it.
constexpr const char* page_a_propos =
    "Varlune " VARLUNE_VERSION "\n\n"
    "Un jeu de quatre en ligne pour deux joueurs, sur le même ordinateur.\n\n"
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

Form1::Form1(toolkit::Form& form) : form_(form), jeu_(form, lay_out(form)) {
    menus_.nouvelle_partie = form.addMenuItem({"&Partie", "&Nouvelle partie", {"Ctrl+N", "F2"}, true});
    form.addMenuSeparator("&Partie");
    menus_.quitter = form.addMenuItem({"&Partie", "&Quitter", {"Ctrl+Q"}});
    menus_.regles = form.addMenuItem({"&Aide", "&Règles du jeu", {"F1"}});
    menus_.a_propos = form.addMenuItem({"&Aide", "À &propos de Varlune", {}});
    form.attach(*this);
    form.describe(*this);
}

void Form1::Form_Load() {
    jeu_.score_rouge = 0;
    jeu_.score_bleu = 0;
    annoncer("Nouvelle partie.");
}

void Form1::grille_Click(int) {
    const toolkit::Cell* active = form_.ActiveControl();
    const Avant avant{active ? active->Index() : 0, jeu_.tour, jeu_.score_bleu, jeu_.score_rouge};
    tour_de_jeu();
    suivre_curseur();
    annoncer(nouvelles(avant));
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
    toolkit::Cell& cell = jeu_.grille(index);
    const toolkit::Colour couleur = cell.BackColor();
    const bool occupee = couleur == rouge || couleur == bleu;
    const bool en_l_air = index > colonnes && jeu_.grille(index - colonnes).BackColor() == vide;
    cell.MousePointer(occupee || en_l_air ? toolkit::pointer::no_drop : toolkit::pointer::crosshair);
}

void Form1::nouvelle_partie() {
    const bool vide_avant = plateau_vide();
    jeu_.demander = -1;
    jeu_.effacer_grille();
    suivre_curseur();
    annoncer(vide_avant || plateau_vide() ? "Nouvelle partie." : "La partie continue.");
}

bool Form1::plateau_vide() const {
    for (int index = 1; index <= cases; ++index)
        if (jeu_.grille(index).BackColor() != vide) return false;
    return true;
}

void Form1::Menu_Click(int item) {
    if (item == menus_.nouvelle_partie) nouvelle_partie();
    if (item == menus_.quitter) form_.close();
    if (item == menus_.regles) form_.showPage("Règles du jeu", page_des_regles);
    if (item == menus_.a_propos) form_.showPage("À propos de Varlune", page_a_propos);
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

int Form1::case_du_curseur() {
    for (int index = colonne_ + 1; index <= cases; index += colonnes)
        if (jeu_.grille(index).BackColor() == vide) return index;
    return cases - colonnes + colonne_ + 1;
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
