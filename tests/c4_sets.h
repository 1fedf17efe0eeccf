// The sets of positions with their exact scores in tests/data/c4: a line a position, its moves (the
// columns played from the empty 7 x 6 board, from 1) and its score from the side to move.
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/position.h"

struct Scored {
    std::string moves;
    int score;
};

// Every position of the set of that name, in its order; none when it cannot be read.
inline std::vector<Scored> read_set(const std::string& name) {
    std::ifstream in(std::string(VARLUNE_C4_DIR) + "/" + name);
    std::vector<Scored> set;
    std::string moves;
    int score;
    while (in >> moves >> score) set.push_back({moves, score});
    return set;
}

// The position those moves reach on a board of that size (throws std::invalid_argument when they
// reach none).
inline engine::Position parsed(engine::Size size, const std::string& moves) {
    const auto position = engine::Position::parse(size, moves);
    if (!position) throw std::invalid_argument("not a position: " + moves);
    return *position;
}
