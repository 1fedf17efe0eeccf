// The game's one window: the 9 by 7 board on the left, and on the right whose turn it is and the
// two scores. It lays the controls out on a toolkit window and turns their events into the rules'
// turn cycle. The game is played with the mouse, or with the keys: Left and Right (Home, End) move a
// column cursor, framed on the cell where that column's next piece would go, and Down, Return or
// Space play there. Its menus, "Partie", "Adversaire" and "Aide", and the context menu are laid out
// by disposition.h; the Adversaire menu's choices (the opponent, the person's colour against the
// computer, who opens against it) are kept by choix.h.
//
// The game is kept (garde.h): saved to a game file and opened from one, kept in the user's data
// folder when the program ends with a game in progress (pieces on the board, moves to replay or a
// score other than 0), made from the history and not from the cells (partie.h), to be taken up
// at a later start, and each victory and draw counted against its opponent.
//
// The window holds the game's two players (joueurs.h): the person at the mouse and keys
// (personne.h), or the computer at a level (ordinateur.h), which plays red unless the person does.
// Each is asked for its move when it is its turn and answers with a cell, played as a click on it;
// while a player that is not at the board thinks, the board takes no move and shows the busy
// pointer. The demonstration (demonstration.h) puts two paced computers in their place, the game on
// the board set aside until a click or another command ends it. Its commands on the game are in
// commandes.cpp.
//
// Assistive tools are kept on the cursor's cell, and told after each move, refusal, victory, draw
// and new game what happened and whose turn it is, in French, so a screen reader speaks the game:
// against the computer, the player's move at once and the computer's answer with whose turn it is
// then; every result with both scores; the opponent at start and when it changes; the moves taken
// back or replayed, or that there were none; the turn again after a page; where each move of the
// frame goes (its column, how many pieces it holds and the top one's colour), and against an edge
// that it is there. P reads the whole board aloud, column by column (pressed twice, cell by cell,
// lecture.h), C the frame's column cell by cell, and R repeats the last news with the scores. The
// move that ends a game is told before its box, with where its lines lie; a refusal after its box
// with its reason; every action (a save, a file opened, another opponent, who opens, the hint
// searched and found, a kept game at start) in one sentence, also in the status bar. The scores
// shown are this run's against the opponent chosen (scores.h).
//
// The marks of the last piece and of the lines that won are marques.h's; what the status bar says
// (the opponent, the computer thinking, the hint, the moves taken back or replayed) nouvelles.h's.
//
// The window's rooms beside it: the turn cycle (tour_de_jeu.h) works out what a click did, once,
// for the history (historique.h), the marks (marques.h) and the news (nouvelles.h, which also
// says what the status bar says); the keys' cursor is curseur.h; the engine runs through
// moteur.h, for the computer and the hint (indice.h); the controls and menus are laid out by
// disposition.h; the pages and the levels' captions are in pages.h and niveaux.h.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "rules/varlune.h"
#include "toolkit/toolkit.h"
#include "window/choix.h"
#include "window/curseur.h"
#include "window/demonstration.h"
#include "keeping/fichier.h"
#include "window/disposition.h"
#include "window/garde.h"
#include "window/historique.h"
#include "window/indice.h"
#include "window/joueurs.h"
#include "window/marques.h"
#include "window/moteur.h"
#include "window/niveaux.h"
#include "window/pages.h"
#include "window/reseau.h"
#include "window/scores.h"

class Form1 final : public toolkit::Events, public toolkit::Describer, private Reseau::Fenetre {
public:
    // Lays the cells and labels out on the (empty) window, in their starting state, and attaches
    // itself to its events. The window, and the network when given (without it, no game between
    // two machines), must outlive this object.
    explicit Form1(toolkit::Form& form, toolkit::Network* network = nullptr);

    // Sets both scores to 0; the score labels stay blank until the first victory. Reads what the
    // data folder keeps (the interrupted game, the record of results); against the computer, the
    // first game opens as chosen in the settings (ordinateur_ouvre()). The file given to
    // ouvrir_au_chargement() is then opened from a task posted to the event loop, over the window.
    void Form_Load() override;
    // As the program ends (by Quitter, the window's close button or a signal, perhaps while a box
    // is open): keeps the game in progress, as the history has it, to be taken up at a later start.
    // Shows nothing.
    void Form_Unload() override;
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

    // Asks whether to empty the board, and does so only on Yes; scores and turn stay as they are,
    // except that against the computer the player chosen to open a new game (ordinateur_ouvre())
    // gets the turn. Stops the computer's search first; it searches again if it is then red's turn.
    void nouvelle_partie();

    // A game between two machines, from the command line, begun once the window has loaded:
    // hosted on that port and those addresses (the listening told to annonce, with the port and
    // the code, or the reason it cannot be to erreur), or joined at that host with that code.
    void heberger_au_chargement(int port, std::vector<std::string> adresses,
                                std::function<void(int port, const std::string& code)> annonce,
                                std::function<void(const std::string& erreur)> erreur);
    void rejoindre_au_chargement(std::string hote, int port, std::string code);
    // "Jouer en réseau…": hosting, or joining a game found or typed; or leaving the one under way.
    void jouer_en_reseau();

    // The game file given on the command line, opened once the window has loaded (see Form_Load).
    void ouvrir_au_chargement(std::string chemin) { a_ouvrir_ = std::move(chemin); }
    // Asks for a game file and lays its game onto the window: pieces, turn, scores, opponent, and
    // what can be taken back and replayed. A file that cannot be opened is told in a box, and the
    // game on screen stays as it was; so does it when the dialog is cancelled.
    void ouvrir_une_partie();
    // The same with that file, without the dialog.
    void ouvrir_la_partie(const std::string& chemin);
    // A file another start of the program handed over: opened as above, once the player agrees to
    // lose the game in progress, if there is one (a box asks first, as "Nouvelle partie" does).
    void ouvrir_la_partie_donnee(const std::string& chemin);
    // Asks for a name and saves the game on screen under it, as a game file (a box tells why it
    // could not be).
    void enregistrer_la_partie();
    // Lays the interrupted game kept at the end of an earlier run onto the window, as opening it
    // from a file does, and forgets it; does nothing when none is kept (the item is greyed then).
    void reprendre_la_partie();
    // Shows the record of results, with its button to clear it.
    void statistiques();
    // The game on screen as a game file holds it, made from the history: what Form_Unload keeps and
    // Enregistrer saves. Nothing when the history cannot give it (a board laid otherwise).
    std::optional<fichier::Partie> partie() const;

    // Who opens a new game against the computer: the computer (red) when true, the player (blue)
    // when false; nothing until it is chosen, and then a new game keeps the turn as it stands, as
    // between two players. Choosing it checks its menu item, is remembered in the settings, and
    // on an empty board against the computer gives that player the turn at once.
    std::optional<bool> ordinateur_ouvre() const { return choix_.ordinateur_ouvre(); }
    void ordinateur_ouvre(bool ordinateur);
    // Whether the person plays red against the computer ("Vous jouez rouge"; blue by default),
    // the computer then playing blue. Choosing it checks its menu item, is remembered in the
    // settings, and against the computer takes effect at once: the computer plays if it is now its
    // turn, and on an empty board the player chosen to open a new game gets the turn.
    bool vous_rouge() const { return choix_.vous_rouge(); }
    void vous_rouge(bool rouge);

    // Who plays red: nobody (two people share the board), or the computer at that level. Changing
    // it stops any search, checks its menu item, is remembered in the settings, and takes effect at
    // once: the computer plays if it is now red's turn. Choosing a level on an empty board starts a
    // new game against it, which the player chosen to open it (ordinateur_ouvre()) opens.
    std::optional<engine::Level> adversaire() const { return choix_.adversaire(); }
    void adversaire(std::optional<engine::Level> niveau);
    // Whether the computer is searching its move, the board waiting for it.
    bool reflechit() const { return joueurs_.reflechit(); }
    // Whether the computer's move has come while a page was open, and waits for it to close.
    bool coup_en_attente() const { return joueurs_.en_attente(); }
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
    // Asks the player to move for its move, and shows the busy pointer while one not at the board
    // thinks.
    void faire_jouer();
    // The answer of the player to move: that cell played through the turn cycle, as a click on it
    // (a move found elsewhere, not au_plateau, is made the active control first).
    void jouer_la_reponse(int index, bool au_plateau);
    // What every handler that changes the game does last: greys out what cannot be done now, asks
    // the player to move, and has the status bar say what it says now.
    void ensuite();
    // The players of the opponent chosen: blue the person, red the person or the computer.
    void placer_les_joueurs();
    // Starts the demonstration (demonstration.h) in place of the game on the board, which is set
    // aside; the opponent chosen and its setting stay as they were.
    void demontrer();
    // Ends the demonstration, if it is on: the game set aside laid back, with the opponent chosen.
    void finir_la_demonstration();
    // The same for a click on the board or a play key, which play nothing: tells so.
    void arreter_la_demonstration();
    // Shows a page to read; a move the computer finds meanwhile waits for it to close, as the
    // window does; once it has closed, whose turn it is is told again, unless that move was played.
    void montrer(const Page& page);
    // Runs what shows a dialog, a box or a page of its own the same way: the move a player found
    // meanwhile is played once it has closed, unless it was stopped meanwhile. Tells whether that
    // move was played.
    bool en_page(const std::function<void()>& ouvrir);
    // Tells assistive tools whose turn it is, as the board comes back from a page or a dialog.
    void redire_le_tour();
    // Lays the game onto the window, the opponent with it, and tells assistive tools the news.
    void prendre(const fichier::Partie& partie, const std::string& nouvelle);
    // Sets the opponent, checks its menu item and remembers it in the settings.
    void choisir(std::optional<engine::Level> niveau);
    // Against the computer, on an empty board: gives the turn to the player chosen to open a new
    // game, when one is, ending the history if that changes the turn (its moves to replay were the
    // other player's). Tells whether it gave the turn.
    bool ouvrir_contre_l_ordinateur();
    // Gives the turn and the turn label to that player.
    void donner_la_main(bool rouge);
    // Stops any search, the computer's or a hint's, and gives the board back.
    void arreter();
    // Who plays which colour, for the history and the news.
    Camps camps() const { return choix_.camps(); }
    // Greys out what cannot be done now.
    void griser();
    // Gives the turn and the turn label back to the other player, as a move does.
    void rendre_la_main();
    // Has the status bar say what it says now: the computer thinking, what was last done, or the
    // opponent.
    void statut();
    // Takes back the last move of the game under way, as annuler_le_coup() between people here.
    void defaire();
    // Empties the board, after asking when demander: a new game, the turn as it stands.
    void vider(bool demander);
    // While it lives the network's boxes wait: a box of the window's own is up.
    std::unique_ptr<Reseau::Occupe> occuper();
    bool en_reseau() const { return reseau_ && reseau_->en_jeu(); }
    // ---- The game between two machines (Reseau::Fenetre)
    void commencer_en_reseau() override;
    void recommencer() override { vider(false); }
    void reprendre_le_coup() override { defaire(); }
    void fin_du_reseau() override;
    void actualiser() override;
    Plateau plateau() override { return plateau_de(jeu_); }
    bool rouge_joue() override { return jeu_.tour; }

    toolkit::Form& form_;
    varlune::Labels etiquettes_;
    varlune jeu_;
    Menus menus_;
    Choix choix_;
    Curseur curseur_{jeu_};
    Marques marques_{jeu_};

    std::string derniere_;  // the news last told, with whose turn it was, for the key that repeats it
    std::string fait_;  // what the status bar tells of the hint or the moves taken back or replayed,
                        // until the next move
    std::string a_ouvrir_;                  // the game file to open once loaded
    std::function<void()> en_reseau_au_chargement_;  // the game between two machines to begin then
    int touche_precedente_ = 0;             // the key pressed before, for the board's key pressed twice
    Scores scores_;                         // this run's scores against each opponent
    Historique historique_;
    Garde garde_{form_};
    Moteur moteur_;  // before the players who search through it: they stop their searches as they go
    std::unique_ptr<Reseau> reseau_;  // before the players: the one at the other machine goes first
    Joueurs joueurs_;
    Indice indice_;
    Demonstration demonstration_;
    std::optional<fichier::Partie> avant_la_demonstration_;  // the game it stands in for, laid back at its end
};
