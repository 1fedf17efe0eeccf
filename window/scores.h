// The scores of this run against each opponent: the score boxes show those against the opponent
// chosen, and choosing another shows its own instead, both boxes blank while both are 0, as at
// start. (The record of results across runs is keeping/statistiques.h.)
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/engine.h"
#include "keeping/adversaires.h"
#include "rules/varlune.h"

class Scores {
public:
    // Keeps the scores of the game as those against `avant`, and gives the game and the score
    // boxes those against `apres`: 0 against an opponent not played in this run.
    void changer(std::optional<engine::Level> avant, std::optional<engine::Level> apres, varlune& jeu,
                 varlune::Labels& etiquettes) {
        scores_[rang_d_adversaire(avant)] = {jeu.score_bleu, jeu.score_rouge};
        std::tie(jeu.score_bleu, jeu.score_rouge) = scores_[rang_d_adversaire(apres)];
        const bool aucun = jeu.score_bleu == 0 && jeu.score_rouge == 0;
        etiquettes.text1.Caption(aucun ? "" : regles::decimal(jeu.score_bleu));
        etiquettes.Text2.Caption(aucun ? "" : regles::decimal(jeu.score_rouge));
    }

private:
    std::array<std::pair<std::int64_t, std::int64_t>, nombre_d_adversaires> scores_{};  // blue's, red's
};
