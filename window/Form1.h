// The game's one window: the 9 by 7 board on the left, and on the right whose turn it is and the
// two scores. It lays the controls out on a toolkit window and turns their events into the rules'
// turn cycle.
#pragma once

#include "rules/varlune.h"
#include "toolkit/toolkit.h"

class Form1 final : public toolkit::Events {
public:
    // Lays the cells and labels out on the (empty) window, in their starting state, and attaches
    // itself to its events. The window must outlive this object.
    explicit Form1(toolkit::Form& form);

    // Sets both scores to 0; the score labels stay blank until the first victory.
    void Form_Load() override;
    // One whole turn for the active cell: the placement, then a scan of the board for a line of
    // four made by it, then, if none, the draw check. The index is not used: the rules play the
    // active cell.
    void grille_Click(int index) override;
    // Shows over the cell whether a piece may go there: a crosshair, or the no-drop sign over a
    // piece or over a cell with an empty cell below.
    void grille_MouseMove(int index, int button, int shift, toolkit::Twips x,
                          toolkit::Twips y) override;

    // Asks whether to empty the board, and does so only on Yes; scores and turn stay as they are.
    void nouvelle_partie();

    // The game's state, shared by the rules and the handlers.
    varlune& jeu() { return jeu_; }

private:
    toolkit::Form& form_;
    varlune jeu_;
};
