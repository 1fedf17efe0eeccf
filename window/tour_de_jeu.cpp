#include "window/tour_de_jeu.h"

using namespace regles;

namespace {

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

Issue tour_de_jeu(varlune& jeu, int index) {
    Issue issue{.index = index, .rouge = jeu.tour};
    jeu.poser_pion();
    if (jeu.texte == "sortir") {  // refused, or no cell to play
        jeu.texte.clear();
        return issue;
    }
    // The piece is down when the turn has passed; a click on one's own piece goes on to the scan.
    issue.accepte = jeu.tour != issue.rouge;

    for (jeu.indice = 1; jeu.indice <= cases; ++jeu.indice) {
        const toolkit::Cell& cell = jeu.grille(jeu.indice);
        jeu.texte = decimal(cell.BackColor());
        if (nombre(jeu.texte) == vide) continue;
        const float left = cell.Left(), top = cell.Top();
        for (const Direction& direction : directions) {
            if (!direction.room(left, top)) continue;
            jeu.decalage = direction.step;
            jeu.pas = static_cast<int>(jeu.decalage);
            jeu.compter_pions();
            if (jeu.compte == 4) {
                issue.fin = Issue::Fin::victoire;
                return issue;
            }
        }
    }
    jeu.tester_nul();
    if (jeu.decalage == 0) issue.fin = Issue::Fin::nul;  // no empty cell: the draw, the board emptied
    return issue;
}
