// The engine as the window uses it: a search of the board for a level's move, on a thread of its
// own, whose column comes back on the window's event loop. The thread and the engine (with its
// table) are made on the first search, so a game between two people makes neither.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/engine.h"
#include "toolkit/toolkit.h"
#include "window/plateau.h"

// The engine's position of the board, red to move when rouge_a_jouer: its pieces as the engine's
// bitboards, the one to move having opened when both have as many pieces. Nothing when the board
// is full, or when no game gives it with that player to move (a game played in the window always
// does): a piece above an empty cell, counts of pieces no game has, or a line of four. In constant
// time: the order the pieces came in is not looked for.
std::optional<engine::Position> position_de(const Plateau& plateau, bool rouge_a_jouer);

class Moteur {
public:
    // The column (0 is the leftmost) of the move found.
    using Reponse = std::function<void(int colonne)>;

    // Makes nothing yet. The window must outlive this object.
    explicit Moteur(toolkit::Form& form) : form_(form) {}
    // Stops the search under way, if any: its answer never comes.
    ~Moteur();
    Moteur(const Moteur&) = delete;
    Moteur& operator=(const Moteur&) = delete;

    // Stops the search under way, if any, then searches the position for the level's move. Once
    // found, reponse gets its column on the event loop's thread, through the window's post(),
    // unless stop() or another start() came first: then it never does. Returns the search's number,
    // for stop(numero).
    std::uint64_t start(const engine::Position& position, engine::Level level, Reponse reponse);
    // Stops the search under way within a few milliseconds, and drops its answer even when it is
    // already on its way to the event loop.
    void stop();
    // The same, only when the search under way is the one start() numbered so, its answer not yet
    // come: another's search goes on.
    void stop(std::uint64_t numero);
    // Whether a search has been started whose answer has neither come nor been dropped.
    bool cherche() const { return reponse_ != nullptr; }
    // Whether a search was ever started: the engine and its table exist.
    bool alloue() const { return thinker_ != nullptr; }

    // The longest a move may take (one second unless set), and the seed of the levels' chance
    // (none: the engine's own), for the searches started from now on.
    void reglages(std::chrono::milliseconds budget, std::optional<std::uint64_t> graine);

private:
    void arrivee(std::uint64_t numero, int colonne);

    toolkit::Form& form_;
    std::unique_ptr<engine::Thinker> thinker_;
    std::chrono::milliseconds budget_{1000};
    std::optional<std::uint64_t> graine_;
    std::uint64_t numero_ = 0;  // of the last search started or stopped; older answers are dropped
    Reponse reponse_;
    // What an answer on its way reaches this object through, once it is still there.
    std::shared_ptr<Moteur*> moi_ = std::make_shared<Moteur*>(this);
};
