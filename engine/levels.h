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

// A level that proves its moves where the game is decided: from how far into the game (a share of
// the board's cells played), a first deepening within `ranking` (a share of the budget) ranks its
// moves; then it solves each move in that order (whether it wins, draws or loses), each in its turn
// within `each` (a share of the time left), round after round while its time lasts. It plays a
// proven win (the exact best move when it knows the position's exact score by `score_within`, a
// share of the budget), else a proven draw, else the first ranked move that no proof refuted, and
// only when every move is refuted the longest defence (or the deepening's first).
struct Proving {
    Share from;
    Share ranking;
    Share each;
    Share score_within;
};

// What the proofs know of a ranked move, for the side that plays it: nothing yet; that it loses,
// draws or wins; or, asked only once a draw was proven, that it does not win.
enum class Outcome { unknown, loses, draws, wins, no_win };

// The move a proving level plays by what its proofs know of its ranked moves (in the ranking's
// order, at least one): the first proven win, else the first proven draw, else the first move no
// proof settled, and the first of them all when every one is proven to lose. Gives its place in
// the ranking. Depends on nothing but the outcomes: how long each proof took is already in them.
int decide(std::span<const Outcome> outcomes);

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
    // How its deepening values the positions at its horizon.
    Evaluation evaluation;
    std::optional<Proving> proving;
    // Whether it plays the book's move (engine/book.h) where the book has the position, and leaves
    // out the columns the book proves to lose.
    bool book = false;
};

// Every level's search ends this share of its budget in: a margin for the last positions before
// the clock is looked at and for the way back out of the search.
inline constexpr Share search_within{19, 20};

// The levels, in the order of the enumeration: facile a beginner, a win in one and then often a
// mistake; moyen six moves ahead, playing one of its best moves at random; difficile as deep as its
// time allows, valuing who its threats give the end of the game to by zugzwang, and past the first
// fifth of the board a move that its proofs do not refute: the exact best move when it proves it
// in time; and where the book has the position, the book's move, or one of those the book does not
// prove to lose.
inline constexpr LevelRules level_table[] = {
    // level           name         chances: blocks, avoids  depth       picks  deepening  evaluation: threat, shadowed, zugzwang  proving: from, ranking, each, score      book
    {Level::facile,    "facile",    Chances{50, 70},         0,          false, {},        {},                                              {},                                       false},
    {Level::moyen,     "moyen",     {},                      6,          true,  {3, 10},   {6, 0, 0},                                       {},                                       false},
    {Level::difficile, "difficile", {},                      to_the_end, false, {3, 10},   {6, 3, 24},                                      Proving{{1, 5}, {2, 10}, {1, 2}, {9, 10}}, true},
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

// The column a level proving so plays in the position when its first deepening ranks its moves
// so: the proofs and the choice that follow the deepening (Proving's `from` and `ranking` unused),
// within that budget from now; restarts the limits as play() does. Needs a position whose side to
// move cannot win at once, and a ranking of some of its moves that do not lose at once (at least
// one).
Choice play_ranked(const Position& position, const Proving& proving, std::chrono::milliseconds budget, const Ranking& ranking,
                   std::stop_token stop, Means means);

}  // namespace engine
