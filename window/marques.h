// The marks the board's cells carry over their colours: the piece played last, and, while a
// victory's box is up, the pieces of the lines that won. Worked out from the board and the turns
// alone; the window's cells only draw them.
#pragma once

#include <vector>

#include "rules/varlune.h"
#include "window/issue.h"
#include "window/plateau.h"

// Whether a piece may go in that cell (1 to 63): it is empty, on the bottom row or on a piece.
bool posable(const Plateau& plateau, int index);

// Each line of four or more pieces of the colour that cell holds passing through it (across, up
// and down, up to the right, up to the left, in that order): its cells in increasing order.
std::vector<std::vector<int>> lignes(const Plateau& plateau, int index);

// The cells of every line of four or more pieces of the colour that cell holds passing through it
// (across, up and down, and on both diagonals), each once, in increasing order: none for an empty
// cell or one in no such line. A line of five gives its five cells; two lines, the cells of both.
std::vector<int> alignements(const Plateau& plateau, int index);

class Marques {
public:
    // No mark yet. The board's cells must outlive it.
    explicit Marques(const varlune& jeu) : jeu_(jeu) {}

    // Before a click on that cell (0 for none) is played, on the board as it stands, red to move
    // when rouge_a_jouer: when a piece may go there, the last piece's mark goes to it, and when
    // that piece makes lines of four their cells carry the winning mark instead. So the boxes the
    // rules show while they play the click show the marks of the move: a refusal's leaves them as
    // they were, the victory's shows the lines, the draw's the last piece.
    void avant_le_coup(const Plateau& plateau, int index, bool rouge_a_jouer);
    // Once the click is played, as it turned out: a piece put down carries the last piece's mark; a
    // refusal leaves it where it was before; a victory or a draw, which emptied the board, leaves
    // no mark at all.
    void apres_le_coup(const Issue& issue);
    // Puts the last piece's mark on that cell (0: on none), taking every other mark off: after
    // moves taken back, on the one now played last.
    void derniere(int index);
    // Takes every mark off, as for a board emptied.
    void effacer() { derniere(0); }

    // The cell carrying the last piece's mark (0 for none), and those carrying the winning one.
    int derniere() const { return derniere_; }
    const std::vector<int>& gagnantes() const { return gagnantes_; }

private:
    const varlune& jeu_;
    int derniere_ = 0;
    int avant_ = 0;  // the last piece before the click under way
    std::vector<int> gagnantes_;
};
