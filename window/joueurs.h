// The two players of the game on the window, and whose turn it is asked: the player to move is
// asked for its move, and its answer is handed to the window to play on the board. While a page, a
// box or a dialog of the window's own is open, an answer that comes waits for it to close, as the
// window does.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "window/joueur.h"

class Joueurs {
public:
    // What plays a player's answer on the board: its cell, and whether the player answered through
    // the board itself (a click, as against a move found elsewhere).
    using Jouer = std::function<void(int index, bool au_plateau)>;

    // Two people at the board until placer(). jouer is called on the event loop's thread, never
    // from within a call of this object's but cliquer() and en_page().
    explicit Joueurs(Jouer jouer);

    // The players of blue and of red from now on, the demand to the ones before dropped.
    void placer(std::unique_ptr<Joueur> bleu, std::unique_ptr<Joueur> rouge);
    Joueur& joueur(bool rouge) { return rouge ? *rouge_ : *bleu_; }

    // Asks the player of that colour (the one to move) for its move on the board, unless it has
    // been asked already and its answer has not come: one demand at a time. A demand to the other
    // player is dropped first.
    void demander(const Plateau& plateau, bool rouge);
    // Drops the demand under way and an answer waiting behind a page: neither will be played.
    void arreter();
    // Whether a player that does not answer through the board has been asked, its answer not yet
    // played: the board then takes no click, and shows the busy pointer.
    bool reflechit() const { return demande_ && !joueur(*demande_).au_plateau(); }
    // Whether the player of that colour answers through the board's clicks and keys.
    bool au_plateau(bool rouge) const { return joueur(rouge).au_plateau(); }

    // A click on that cell (or a play key there), red to move when rouge: the answer of the player
    // to move when it answers through the board, which is asked first if it had not been (the
    // board may have been laid otherwise). None while a player not at the board thinks; when such
    // a player is to move without having been asked, the click is played as it comes. Tells
    // whether the click was played.
    bool cliquer(const Plateau& plateau, bool rouge, int index);

    // Runs what opens a page, a box or a dialog: an answer that comes meanwhile is played once it
    // has closed, unless arreter() came meanwhile. Tells whether one was played.
    bool en_page(const std::function<void()>& ouvrir);

    // Whether an answer has come while a page was open, and waits for it to close.
    bool en_attente() const { return en_attente_.has_value(); }

    // Tells both players what a turn on the board did, once it is played.
    void apprendre(const Issue& issue);

private:
    const Joueur& joueur(bool rouge) const { return rouge ? *rouge_ : *bleu_; }
    void repondre(std::uint64_t numero, int index);

    Jouer jouer_;
    std::unique_ptr<Joueur> bleu_, rouge_;
    std::optional<bool> demande_;  // the colour of the player asked, until its answer is played
    std::uint64_t numero_ = 0;     // of the last demand made or dropped; older answers are dropped
    bool page_ouverte_ = false;
    std::optional<int> en_attente_;  // the answer that came while a page was open
};
