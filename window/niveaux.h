// The computer's levels as the window offers them, indexed by the engine's Level: each one's
// caption in the "Adversaire" menu (its & before the letter that chooses it from the keyboard),
// and its name in the settings (the engine's own, which engine::level_named reads back).
#pragma once

#include <cstddef>
#include <iterator>

#include "engine/engine.h"

struct Niveau {
    engine::Level niveau;
    const char* nom;
    const char* legende;
};

inline constexpr Niveau niveaux[] = {
    {engine::Level::facile, "facile", "Contre l'ordinateur (&facile)"},
    {engine::Level::moyen, "moyen", "Contre l'ordinateur (&moyen)"},
    {engine::Level::difficile, "difficile", "Contre l'ordinateur (d&ifficile)"},
};
inline constexpr std::size_t nombre_de_niveaux = std::size(niveaux);

// The caption of the "Adversaire" menu's item for a game between two people.
inline constexpr const char* legende_deux_joueurs = "&Deux joueurs";

// The row of that level.
constexpr const Niveau& niveau(engine::Level level) { return niveaux[static_cast<std::size_t>(level)]; }

static_assert([] {
    for (std::size_t n = 0; n < nombre_de_niveaux; ++n)
        if (static_cast<std::size_t>(niveaux[n].niveau) != n) return false;
    return true;
}(), "the rows follow the engine's order of the levels");
