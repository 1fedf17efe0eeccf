// The computer's levels as the window offers them: each one's caption in the "Adversaire" menu
// (its & before the letter that chooses it from the keyboard), indexed by the engine's Level; and
// the caption for a game between two people. Their names, in the settings as on the tool's command
// line, are the engine's own (engine::rules_of(level).name, read back by engine::level_named); the
// opponents' names as the files kept name them are in keeping/adversaires.h.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "keeping/adversaires.h"

inline constexpr std::size_t nombre_de_niveaux = engine::levels.size();

// One caption a row of the engine's table, in its order.
inline constexpr std::array<const char*, nombre_de_niveaux> legendes = {
    "Contre l'ordinateur (&facile)",
    "Contre l'ordinateur (&moyen)",
    "Contre l'ordinateur (d&ifficile)",
};

// The caption of the "Adversaire" menu's item for a game between two people.
inline constexpr const char* legende_deux_joueurs = "&Deux joueurs";

// The level's caption in the menu.
constexpr const char* legende(engine::Level niveau) { return legendes[static_cast<std::size_t>(niveau)]; }
