// The game's one window: the 9 by 7 board on the left, and on the right whose turn it is and the
// two scores. It lays the controls out on a toolkit window and turns their events into the rules'
// turn cycle. The game is played with the mouse, or with the keys: Left and Right (Home, End) move a
// column cursor, framed on the cell where that column's next piece would go, and Down, Return or
// Space play there. Its menus: "Partie" with "Nouvelle partie" (Ctrl+N, F2), which empties the
// board on Yes, "Annuler le coup" (Ctrl+Z), "Rétablir" (Ctrl+Shift+Z), "Indice" (Ctrl+I) and
// "Quitter" (Ctrl+Q); "Adversaire" with "Deux joueurs" and the computer at each of its levels;
// "Aide" with the rules (F1) and the page about the program. The context menu holds all but
// "Quitter" and "Aide".
//
// Against the computer, the computer plays red: its move is a click on the cell it chooses, made
// once its search (on a thread of its own) is over, and until then the board takes no move and
// shows the busy pointer.
//
// Assistive tools are kept on the cursor's cell, and told after each move, refusal, victory, draw
// and new game what happened and whose turn it is, in French, so a screen reader speaks the game:
// against the computer, the player's move at once and the computer's answer with whose turn it is
// then; every result with both scores; the opponent at start and when it changes; the moves taken
// back or replayed, or that there were none; the turn again after a page; where each move of the
// frame goes (its column, how many pieces it holds and the top one's colour). P reads the whole
// board aloud, column by column, and R repeats the last news with the scores.
//
// The piece played last carries a mark, and while a victory's box is up the lines that won carry
// marks of their own. The status bar under the board names the opponent, says when the computer
// thinks, and tells the hint and the moves taken back or replayed.
//
// The window's rooms beside it: the turn cycle (tour_de_jeu.h) works out what a click did, once,
// for the history (historique.h), the marks (marques.h) and the news (nouvelles.h, which also
// says what the status bar says); the keys' cursor is curseur.h; the engine runs through
// moteur.h; the pages and the levels' captions are in pages.h and niveaux.h.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "rules/varlune.h"
#include "toolkit/toolkit.h"
#include "window/curseur.h"
#include "window/historique.h"
#include "window/marques.h"
#include "window/moteur.h"
#include "window/niveaux.h"
#include "window/pages.h"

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
    // A greyed-out item's shortcut: "Annuler le coup" and "Rétablir" say there is nothing to do.
    void Menu_Greyed(int item) override;

    // Asks whether to empty the board, and does so only on Yes; scores and turn stay as they are.
    // Stops the computer's search first; it searches again if it is then red's turn.
    void nouvelle_partie();

    // Who plays red: nobody (two people share the board), or the computer at that level. Changing
    // it stops any search, checks its menu item, is remembered in the settings, and takes effect at
    // once: the computer plays if it is now red's turn.
    std::optional<engine::Level> adversaire() const { return adversaire_; }
    void adversaire(std::optional<engine::Level> niveau);
    // Whether the computer is searching its move, the board waiting for it.
    bool reflechit() const { return reflechit_; }
    // Whether an answer of the engine is still to come: the computer's move, or a hint.
    bool cherche() const { return moteur_.cherche(); }
    // Takes back the last move of the game under way (against the computer, the moves back to
    // before the player's last one), emptying its cell and giving the turn back; the frame follows.
    // Does nothing when there is none, or when the board is no longer the one those moves made.
    void annuler_le_coup();
    // Replays what was taken back, through the turn cycle, until a move of its own is made.
    void retablir();
    // Moves the cursor, framed, to the column the engine recommends to the player to move, once it
    // has found it; plays nothing. A move made meanwhile drops the hint.
    void indice_demande();
    // Whether the engine has ever been made (a game between two people never makes it).
    bool moteur_alloue() const { return moteur_.alloue(); }
    // Sets how long a search may take, and the seed of the levels' chance, from the next on.
    void reglages_du_moteur(std::chrono::milliseconds budget, std::optional<std::uint64_t> graine) {
        moteur_.reglages(budget, graine);
    }

    // For screen readers, in French: "Colonne 3, rangée 1 : pion bleu" (columns from the left and
    // rows from the bottom, from 1), the turn label as it reads, and each score with its player.
    std::string cellName(int index) override;
    std::string labelName(std::string_view label, std::string_view caption) override;

    // The column the keys play in (0 is the leftmost), and the cell a key would play there: the
    // lowest empty one, or the top one of a full column.
    int colonne_du_curseur() const { return curseur_.colonne(); }
    int case_du_curseur() const { return curseur_.case_jouee(); }

    // The game's state, shared by the rules and the handlers.
    varlune& jeu() { return jeu_; }

private:
    // One turn of the active cell through the turn cycle, noted in the history (as a replay when
    // rejoue); the cursor's frame follows. Tells what the turn did, for the news.
    Issue jouer(bool rejoue);
    // Puts assistive tools on the cursor's cell with the news and, when there is news, whose turn
    // it is now (nouvelles::annonce); kept as the last news.
    void annoncer(const std::string& nouvelle);
    // The same with words that say whose turn it is already, or none.
    void raconter(const std::string& mots);
    // Puts assistive tools on the cursor's cell with these words, or with none; not kept as news.
    void dire(const std::string& mots);
    // The pointer a cell shows: busy while the computer thinks, else whether a piece may go there.
    int pointeur(int index);
    // Gives every cell its pointer, when the computer starts or stops thinking.
    void pointeurs();
    // Starts the computer's search when it is its turn, and shows the busy pointer meanwhile.
    void faire_jouer();
    // The computer's move in that column, as a click on the cell a piece dropped there lands in.
    void jouer_la_colonne(int colonne);
    // Shows a page to read; a move the computer finds meanwhile waits for it to close, as the
    // window does.
    void montrer(const Page& page);
    // Stops any search, the computer's or a hint's, and gives the board back.
    void arreter();
    // Greys out what cannot be done now.
    void griser();
    // Gives the turn and the turn label back to the other player, as a move does.
    void rendre_la_main();
    // Has the status bar say what it says now: the computer thinking, what was last done, or the
    // opponent.
    void statut();

    // The menu items' numbers.
    struct Menus {
        int nouvelle_partie = -1, annuler = -1, retablir = -1, indice = -1, quitter = -1;
        int deux_joueurs = -1, niveaux[nombre_de_niveaux] = {};
        int regles = -1, a_propos = -1;
    };

    toolkit::Form& form_;
    varlune::Labels etiquettes_;
    varlune jeu_;
    Menus menus_;
    Curseur curseur_{jeu_};
    Marques marques_{jeu_};

    std::optional<engine::Level> adversaire_;  // none: two players
    bool reflechit_ = false;
    bool page_ouverte_ = false;
    std::optional<int> en_attente_;  // the computer's column, found while a page was open
    std::string derniere_;  // the news last told, with whose turn it was, for the key that repeats it
    std::string fait_;  // what the status bar tells of the hint or the moves taken back or replayed,
                        // until the next move
    Historique historique_;
    Moteur moteur_;  // last: its search stops before the rest goes
};
