// The computer at a level, as a player: asked to move, it searches the board on the engine's
// thread (moteur.h) and answers with the cell its piece lands in, on the event loop.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/engine.h"
#include "window/joueur.h"
#include "window/moteur.h"

class Ordinateur final : public Joueur {
public:
    // Searches through that engine, which several players (and the hint) may share, one search at
    // a time: a demand of one stops another's. The engine must outlive this player.
    Ordinateur(Moteur& moteur, engine::Level niveau) : moteur_(moteur), niveau_(niveau) {}
    ~Ordinateur() override { arreter(); }
    Ordinateur(const Ordinateur&) = delete;
    Ordinateur& operator=(const Ordinateur&) = delete;

    // Starts the search of the board for the level's move (stopping the engine's search under way,
    // whoever's it was); false, starting nothing, for a board the engine cannot take (full, or no
    // game gives it with that player to move). The answer is the lowest empty cell of the column
    // found, on the board as it was asked.
    bool demander(const Plateau& plateau, bool rouge, Reponse reponse) override;
    // Stops its search, if the engine's search under way is its own.
    void arreter() override;

    engine::Level niveau() const { return niveau_; }

private:
    Moteur& moteur_;
    engine::Level niveau_;
    std::optional<std::uint64_t> recherche_;  // the number of its last search, until it answers
};
