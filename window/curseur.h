// The keys' column cursor: the column a play key plays in, and the frame on the cell where that
// column's next piece would go, shown once the cursor has been moved (by a key or a hint).
#pragma once

#include "rules/varlune.h"

class Curseur {
public:
    // The cursor in the middle column, not shown. The board's cells must outlive it.
    explicit Curseur(const varlune& jeu) : jeu_(jeu) {}

    // Moves the cursor for a cursor key (Left, Right, Home, End), within the board, and shows it;
    // tells whether the key was one. The frame is brought by suivre().
    bool deplacer(int touche);
    // Puts the cursor in that column (0 is the leftmost), and shows it.
    void placer(int colonne);

    int colonne() const { return colonne_; }
    // The cell a play key plays: the lowest empty one of the cursor's column, or its top one when
    // the column is full.
    int case_jouee() const { return case_libre(colonne_); }
    // The cell a piece dropped into that column lands in, or the column's top cell when it is full.
    int case_libre(int colonne) const;

    // Frames the cursor's cell on the board as it stands (and no other), once the cursor is shown.
    void suivre();

private:
    const varlune& jeu_;
    int colonne_ = regles::colonnes / 2;
    bool montre_ = false;  // once the cursor has been moved
    int cadre_ = 0;        // the framed cell, 0 while none is
};
