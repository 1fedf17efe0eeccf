#include "window/Form1.h"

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

// The directions the scan counts in, in the order it tries them. Each is tried from a cell only
// where the cell's place leaves room for three more cells that way.
struct Direction {
    int step;
    bool (*room)(float left, float top);
};

constexpr Direction directions[] = {
    {+1, [](float left, float) { return left < 3000; }},                   // right
    {-1, [](float left, float) { return left > 1080; }},                   // left
    {-9, [](float, float top) { return top < 2160; }},                     // down
    {+10, [](float left, float top) { return top > 1200 && left < 3000; }},  // up right
    {-10, [](float left, float top) { return top < 2160 && left > 1080; }},  // down left
    {-8, [](float left, float top) { return top < 2160 && left < 3000; }},   // down right
    {+8, [](float left, float top) { return top > 1200 && left > 1080; }},   // up left
};

}  // namespace

Form1::Form1(toolkit::Form& form) : form_(form), jeu_(form, lay_out(form)) { form.attach(*this); }

void Form1::Form_Load() {
    jeu_.score_rouge = 0;
    jeu_.score_bleu = 0;
}

void Form1::grille_Click(int) {
    jeu_.poser_pion();
    if (jeu_.texte == "sortir") {
        jeu_.texte.clear();
        return;
    }

    // The board held no line of four before this click, so any line found is the one just made.
    for (jeu_.indice = 1; jeu_.indice <= cases; ++jeu_.indice) {
        const toolkit::Cell& cell = form_.grille(jeu_.indice);
        jeu_.texte = decimal(cell.BackColor());
        if (valeur(jeu_.texte) == vide) continue;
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
    toolkit::Cell& cell = form_.grille(index);
    const toolkit::Colour couleur = cell.BackColor();
    const bool occupee = couleur == rouge || couleur == bleu;
    const bool en_l_air = index > colonnes && form_.grille(index - colonnes).BackColor() == vide;
    cell.MousePointer(occupee || en_l_air ? toolkit::pointer::no_drop : toolkit::pointer::crosshair);
}

void Form1::nouvelle_partie() {
    jeu_.demander = -1;
    jeu_.effacer_grille();
}
