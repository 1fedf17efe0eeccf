// The opponents as the settings, the game file and the record of results name them: a game between
// two people, then each level by the engine's name for it, in the engine's order. An opponent's
// rank is its place in that order (0 for two people).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/engine.h"

inline constexpr std::size_t nombre_d_adversaires = engine::levels.size() + 1;
inline constexpr std::string_view nom_deux_joueurs = "deux joueurs";
constexpr std::size_t rang_d_adversaire(std::optional<engine::Level> adversaire) {
    return adversaire ? static_cast<std::size_t>(*adversaire) + 1 : 0;
}
constexpr std::string_view nom_d_adversaire(std::size_t rang) {
    return rang == 0 ? nom_deux_joueurs : engine::levels[rang - 1].name;
}
constexpr std::string_view nom_d_adversaire(std::optional<engine::Level> adversaire) {
    return nom_d_adversaire(rang_d_adversaire(adversaire));
}
// The opponent of that name, or nothing (not even two people) for a name of none.
inline std::optional<std::optional<engine::Level>> adversaire_nomme(std::string_view nom) {
    if (nom == nom_deux_joueurs) return std::optional<engine::Level>();
    if (const std::optional<engine::Level> niveau = engine::level_named(nom)) return niveau;
    return std::nullopt;
}
// Every opponent's name, for a French message: "deux joueurs, facile, moyen ou difficile".
inline std::string noms_d_adversaires() {
    std::string noms;
    for (std::size_t rang = 0; rang < nombre_d_adversaires; ++rang)
        noms += (rang == 0 ? "" : rang + 1 == nombre_d_adversaires ? " ou " : ", ") + std::string(nom_d_adversaire(rang));
    return noms;
}
