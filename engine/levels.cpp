#include "engine/levels.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

// A beginner: a win in one was taken already; blocks the other side's win in one only as often as
// its chances say, and otherwise plays near the centre at random, as often as they say avoiding
// the cell under the other side's winning cell.
Choice by_chance(const Position& position, const Chances& chances, std::mt19937_64& random) {
    std::uniform_int_distribution<int> percent(0, 99);
    const Bits playable = position.playable();
    const Bits theirs = position.their_winning_cells();
    Choice choice;
    if ((theirs & playable) && percent(random) < chances.blocks) {
        choice.column = position.column_of(lowest(theirs & playable));
        return choice;
    }
    Bits candidates = playable;
    if (percent(random) < chances.avoids && (playable & ~(theirs >> 1))) candidates = playable & ~(theirs >> 1);
    const int columns = position.size().columns;
    int weights[max_columns];
    int total = 0;
    for (int column = 0; column < columns; ++column) {
        const bool can = (candidates & position.column_mask(column)) != 0;
        weights[column] = can ? 1 + std::min(column, columns - 1 - column) : 0;
        total += weights[column];
    }
    int k = std::uniform_int_distribution<int>(0, total - 1)(random);
    for (int column = 0; column < columns; ++column) {
        if (k < weights[column]) {
            choice.column = column;
            break;
        }
        k -= weights[column];
    }
    return choice;
}

// Solving first: whether the position is won, drawn or lost, within the sign's share of the
// budget; then its exact score and the move that keeps it, within the score's share; failing that,
// a move that keeps the win or the draw, within the whole search's. Nothing when the first step
// does not end in time (the deepening search plays then). Needs a position whose side to move
// cannot win at once and has more than one move that does not lose at once.
std::optional<Choice> solve_first(const Position& position, const Settings& settings, const SolvingFirst& solving, Means means) {
    assert(!position.can_win_now());
    assert([&] {
        const Bits safe = position.safe_moves();
        return safe && (safe & (safe - 1));
    }());
    Limits& limits = means.limits;
    const auto start = Clock::now();
    limits.deadline = start + solving.sign_within.of(settings.budget);
    const int sign = means.solver.negamax(position, -1, 1);
    if (limits.stopped) return std::nullopt;
    Choice choice;
    choice.depth = position.cells() - position.moves();
    limits.deadline = start + solving.score_within.of(settings.budget);
    if (const auto score = means.solver.score(position)) {
        if (const auto column = means.solver.keeping(position, *score, false)) {
            choice.column = *column;
            choice.score = score;
            choice.nodes = limits.nodes;
            return choice;
        }
    }
    if (limits.stop.stop_requested()) return std::nullopt;
    limits.stopped = false;
    limits.deadline = start + search_within.of(settings.budget);
    const int weak = sign > 0 ? 1 : sign < 0 ? -1 : 0;
    const auto column = means.solver.keeping(position, weak, true);
    choice.column = column ? *column : position.column_of(lowest(position.safe_moves()));
    choice.stopped = !column;
    choice.nodes = limits.nodes;
    return choice;
}

}  // namespace

std::optional<Level> level_named(std::string_view name) {
    for (const LevelRules& rules : levels)
        if (rules.name == name) return rules.level;
    return std::nullopt;
}

Choice play(const Position& position, const Settings& settings, std::stop_token stop, Means means) {
    assert(!position.has_four(position.current() ^ position.mask()));
    Limits& limits = means.limits;
    limits.restart(std::move(stop), Clock::now() + search_within.of(settings.budget));
    if (settings.seed) means.random.seed(*settings.seed);
    Choice choice;
    if (position.full()) return choice;
    const int cells = position.cells();
    const int played = position.moves();
    const Bits playable = position.playable();
    // A win in one, for every level.
    if (const Bits wins = position.own_winning_cells() & playable) {
        choice.column = position.column_of(lowest(wins));
        choice.score = (cells + 1 - played) / 2;
        return choice;
    }
    const LevelRules& rules = rules_of(settings.level);
    if (rules.chances) return by_chance(position, *rules.chances, means.random);
    const Bits safe = position.safe_moves();
    if (!safe) {  // every move loses at once: block one of the other side's wins at least
        const Bits blocks = position.their_winning_cells() & playable;
        choice.column = position.column_of(lowest(blocks ? blocks : playable));
        choice.score = -(cells - played) / 2;
        return choice;
    }
    if (!(safe & (safe - 1))) {  // one move does not lose at once: nothing to think about
        choice.column = position.column_of(safe);
        return choice;
    }
    if (rules.solving_first && rules.solving_first->from.reached(played, cells)) {
        // A solution often comes in time there; failing that, the rest of the budget goes to the
        // deepening search.
        const auto full_deadline = limits.deadline;
        if (const auto solved = solve_first(position, settings, *rules.solving_first, means)) return *solved;
        if (limits.stop.stop_requested()) {
            choice.column = position.column_of(lowest(safe));
            choice.stopped = true;
            return choice;
        }
        limits.deadline = full_deadline;
        limits.stopped = false;
    }
    const Deepening deepening{rules.depth, rules.picks_among_equals, rules.deepening.of(settings.budget)};
    return means.search.deepen(position, deepening, means.random);
}

}  // namespace engine
