// The game's one window: the 9 by 7 board on the left, and on the right whose turn it is and the
// two scores. It lays the controls out on a toolkit window and turns their events into the rules'
// turn cycle. The game is played with the mouse, or with the keys: Left and Right (Home, End) move a
// column cursor, framed on the cell where that column's next piece would go, and Down, Return or
// Space play there. Its menus: "Partie" with "Nouvelle partie" (Ctrl+N, F2, also in the context
// menu), which empties the board on Yes, and "Quitter" (Ctrl+Q); "Aide" with the rules (F1) and the
// page about the program.
// Assistive tools are kept on the cursor's cell, and told after each move, refusal, victory, draw
// and new game what happened and whose turn it is, in French, so a screen reader speaks the game.
#pragma once

#include <cstdint>
#include <string>

#include "rules/varlune.h"
#include "toolkit/toolkit.h"

class Form1 final : public toolkit::Events, public toolkit::Describer {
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

    // The column cursor's keys; any other key is ignored.
    void Form_KeyDown(int code, int shift) override;
    // A key held down moves the cursor on, but plays nothing.
    void Form_KeyRepeat(int code, int shift) override;
    // The window's menu items, as their names say.
    void Menu_Click(int item) override;

    // Asks whether to empty the board, and does so only on Yes; scores and turn stay as they are.
    void nouvelle_partie();

    // For screen readers, in French: "Colonne 3, rangée 1 : pion bleu" (columns from the left and
    // rows from the bottom, from 1), the turn label as it reads, and each score with its player.
    std::string cellName(int index) override;
    std::string labelName(std::string_view label, std::string_view caption) override;

    // The column the keys play in (0 is the leftmost), and the cell a key would play there: the
    // lowest empty one, or the top one of a full column.
    int colonne_du_curseur() const { return colonne_; }
    int case_du_curseur();

    // The game's state, shared by the rules and the handlers.
    varlune& jeu() { return jeu_; }

private:
    // The game as a click found it.
    struct Avant {
        int index;  // the cell played, 0 for none
        bool tour;
        std::int64_t score_bleu, score_rouge;
    };

    void tour_de_jeu();
    // Frames the cursor's cell, once the keys have been used.
    void suivre_curseur();
    // What the click did since the game stood as before, in French for a screen reader: the move,
    // the refusal, the victory or the draw, with the scores after the last two.
    std::string nouvelles(const Avant& avant) const;
    // Puts assistive tools on the cursor's cell with the news and, when there is news, whose turn
    // it is now.
    void annoncer(const std::string& nouvelle);
    bool plateau_vide() const;

    // The menu items' numbers.
    struct Menus {
        int nouvelle_partie = -1, quitter = -1, regles = -1, a_propos = -1;
    };

    toolkit::Form& form_;
    varlune jeu_;
    Menus menus_;
    int colonne_ = regles::colonnes / 2;
    bool curseur_ = false;  // shown, once a cursor key has been used
    int cadre_ = 0;         // the framed cell, 0 while none is
};
