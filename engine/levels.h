// The computer's levels: one table gives each its name and how it plays, and the policy that reads
// it picks the level's move. Adding a level is adding its enumerator and its row.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <span>
#include <stop_token>
#include <string_view>

#include "engine/limits.h"
#include "engine/position.h"
#include "engine/search.h"
#include "engine/solver.h"

namespace engine {

enum class Level { facile, moyen, difficile };

// A share of a whole (a budget, a board's cells): num / den.
struct Share {
    int num = 0, den = 1;
    // That share of a budget, rounded down to the millisecond.
    constexpr std::chrono::milliseconds of(std::chrono::milliseconds budget) const { return budget * num / den; }
    // Whether that many of the whole's parts reach the share.
    constexpr bool reached(int parts, int whole) const { return parts * den >= num * whole; }
};

// A level that plays by chance: the percent of the moves where it blocks the other side's win in
// one, and, when it does not, of those where it avoids the cell under one of the other side's
// winning cells (playing otherwise near the centre at random).
struct Chances {
    int blocks = 0;
    int avoids = 0;
};

// A level that solves the position exactly before it searches: from how far into the game (a
// share of the board's cells played), and by when (shares of the budget) it must know whether the
// position is won, drawn or lost, and then its exact score and the move that keeps it. Failing the
// first, it deepens for the rest of the budget; failing the second, it plays a move that keeps the
// win or the draw.
struct SolvingFirst {
    Share from;
    Share sign_within;
    Share score_within;
};

// How a level plays.
struct LevelRules {
    Level level;
    std::string_view name;  // also its name in the settings and on the tool's command line
    // Plays by chance and searches nothing (the rest of the row unused), when given.
    std::optional<Chances> chances;
    // Its deepening: how far it looks ahead, whether it picks among equally valued moves at random,
    // and the share of the budget it starts no deeper search past.
    int depth = to_the_end;
    bool picks_among_equals = false;
    Share deepening;
    std::optional<SolvingFirst> solving_first;
};

// Every level's search ends this share of its budget in: a margin for the last positions before
// the clock is looked at and for the way back out of the search.
inline constexpr Share search_within{19, 20};

// The levels, in the order of the enumeration: facile a beginner, a win in one and then often a
// mistake; moyen six moves ahead, playing one of its best moves at random; difficile the exact
// best move past the first third of the board when it proves it in time, and otherwise as deep as
// its time allows.
inline constexpr LevelRules level_table[] = {
    // level           name         chances: blocks, avoids  depth       picks  deepening  solving first: from, sign, score
    {Level::facile,    "facile",    Chances{50, 70},         0,          false, {},        {}},
    {Level::moyen,     "moyen",     {},                      6,          true,  {3, 10},   {}},
    {Level::difficile, "difficile", {},                      to_the_end, false, {3, 10},   SolvingFirst{{1, 3}, {8, 10}, {9, 10}}},
};
inline constexpr std::span<const LevelRules> levels{level_table};
static_assert(
    [] {
        for (std::size_t i = 0; i < levels.size(); ++i)
            if (levels[i].level != static_cast<Level>(i)) return false;
        return true;
    }(),
    "one row a level, in the order of the enumeration");

// The row of a level.
constexpr const LevelRules& rules_of(Level level) { return level_table[static_cast<int>(level)]; }

// The level of that name (a row's), or nothing.
std::optional<Level> level_named(std::string_view name);

struct Settings {
    Level level = Level::difficile;
    // The longest a move may take: every level's search ends within search_within of it, and
    // spends it as its row says (most moves take a fraction of it).
    std::chrono::milliseconds budget{1000};
    // The seed of the levels' chance (facile's mistakes, moyen's choice among equal moves); unset,
    // the engine goes on with its own generator, seeded at random when it was made.
    std::optional<std::uint64_t> seed;
};

// What a level plays with: the searches and the limits they share, and the engine's chance.
struct Means {
    Solver& solver;
    Search& search;
    Limits& limits;
    std::mt19937_64& random;
};

// The column the settings' level plays in the position, as Engine::choose() says; restarts the
// limits with that token and the settings' budget, and seeds the chance when the settings do.
// Needs a position where the game goes on.
Choice play(const Position& position, const Settings& settings, std::stop_token stop, Means means);

}  // namespace engine
