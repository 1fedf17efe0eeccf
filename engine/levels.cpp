#include "engine/levels.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

#include "engine/book.h"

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

// The share of the time from now to that end, as a point in time.
Clock::time_point share_until(const Share& share, Clock::time_point end) {
    const auto now = Clock::now();
    return end <= now ? now : now + (end - now) * share.num / share.den;
}

// The exact best move of a proven position (its exact score, and a move that keeps it) if the
// solver finds them by that time, written into the choice; whether it did. Needs a position whose
// side to move cannot win at once.
bool exact_best(const Position& position, Clock::time_point until, Means means, Choice& choice) {
    Limits& limits = means.limits;
    limits.deadline = until;
    limits.stopped = false;
    if (const auto score = means.solver.score(position)) {
        if (const auto column = means.solver.keeping(position, *score, false)) {
            choice.column = *column;
            choice.score = score;
            choice.depth = position.cells() - position.moves();
            choice.stopped = false;
            return true;
        }
    }
    limits.stopped = false;
    return false;
}

// Proving the ranked moves in turn (see Proving), from the move's start until the limits'
// deadline, on from what the deepening chose; then the exact best move of a proven position, or
// what decide() makes of the proofs. Needs a position whose side to move cannot win at
// once, a ranking of some of its moves that do not lose at once, and the limits running for the
// move.
Choice prove_ranked(const Position& position, std::chrono::milliseconds budget, const Proving& proving, const Ranking& ranking,
                    Clock::time_point start, Choice choice, Means means) {
    Limits& limits = means.limits;
    const auto end = limits.deadline;
    choice.stopped = false;
    const int n = ranking.count;
    Outcome outcomes[max_columns];
    for (int i = 0; i < n; ++i) outcomes[i] = ranking.values[i] <= -Search::proven ? Outcome::loses : Outcome::unknown;
    int won = -1, drawn = -1;
    // Round after round over the moves not yet proven, in the ranking's order, each within its
    // share of the time left, until one wins or the time is spent.
    for (bool open = true; open && won < 0;) {
        open = false;
        for (int i = 0; i < n && won < 0; ++i) {
            if (outcomes[i] != Outcome::unknown) continue;
            if (Clock::now() + std::chrono::milliseconds(1) >= end) break;
            limits.deadline = share_until(proving.each, end);
            limits.stopped = false;
            Position next = position;
            next.play(ranking.columns[i]);
            // Once a draw is proven, only whether a move wins: the other side's score below 0.
            const int theirs = means.solver.negamax(next, -1, drawn >= 0 ? 0 : 1);
            if (limits.stopped) {
                if (limits.stop.stop_requested()) {
                    choice.stopped = true;
                    break;
                }
                open = true;
                continue;
            }
            if (theirs < 0) {
                outcomes[i] = Outcome::wins;
                won = i;
            } else if (drawn >= 0) {
                outcomes[i] = Outcome::no_win;
            } else if (theirs > 0) {
                outcomes[i] = Outcome::loses;
            } else {
                outcomes[i] = Outcome::draws;
                drawn = i;
            }
        }
        if (choice.stopped) break;
    }
    limits.stopped = false;
    choice.nodes = limits.nodes;
    const std::span<const Outcome> known(outcomes, n);
    const bool settled = won >= 0 || std::ranges::none_of(known, [](Outcome outcome) { return outcome == Outcome::unknown; });
    // A proven position: its exact best move if there is time for it.
    if (settled && !choice.stopped && Clock::now() < start + proving.score_within.of(budget) &&
        exact_best(position, start + proving.score_within.of(budget), means, choice)) {
        choice.nodes = limits.nodes;
        return choice;
    }
    choice.column = ranking.columns[decide(known)];
    if (!settled) {
        choice.stopped = true;  // unproven, the budget spent
    } else if (won < 0 && drawn >= 0) {
        choice.score = 0;
    }
    return choice;
}

// The ranking without the columns the book proves to lose (a bit a column), in the same order;
// the whole ranking when it has no other move.
Ranking leaving_out(const Ranking& ranking, std::uint32_t loses) {
    Ranking kept;
    for (int i = 0; i < ranking.count; ++i) {
        if (loses & (1u << ranking.columns[i])) continue;
        kept.columns[kept.count] = ranking.columns[i];
        kept.values[kept.count++] = ranking.values[i];
    }
    return kept.count > 0 ? kept : ranking;
}

// Proving (see Proving): the first deepening, then the proofs. Needs a position whose side to
// move cannot win at once and has more than one move that does not lose at once, and the limits
// restarted for the move.
// Columns the book proves to lose (a bit a column) are left out of the ranking while another move
// is in it.
Choice prove(const Position& position, const Settings& settings, const LevelRules& rules, std::uint32_t loses, Means means) {
    const Proving& proving = *rules.proving;
    Limits& limits = means.limits;
    const auto start = Clock::now();
    const auto end = limits.deadline;
    // A search of the first deepening running past twice its time is cut, the ranking of the one
    // before standing.
    limits.deadline = std::min(end, start + 2 * proving.ranking.of(settings.budget));
    const Deepening deepening{rules.depth, false, proving.ranking.of(settings.budget), rules.evaluation, true};
    const Choice choice = means.search.deepen(position, deepening, means.random);
    const Ranking ranking = leaving_out(means.search.ranking(), loses);
    if (choice.score || limits.stop.stop_requested() || ranking.count == 0) return choice;
    limits.deadline = end;
    limits.stopped = false;
    return prove_ranked(position, settings.budget, proving, ranking, start, choice, means);
}

// Before proving, where the book proves columns (a bit a column) to lose: the deepening's best move
// of those left, in the order it ranks them; its best if it ranks none, or all of them lose.
Choice avoiding(const Position& position, const Settings& settings, const LevelRules& rules, std::uint32_t loses, Means means) {
    const Deepening deepening{rules.depth, false, rules.deepening.of(settings.budget), rules.evaluation, true};
    Choice choice = means.search.deepen(position, deepening, means.random);
    if (choice.column < 0 || !(loses & (1u << choice.column))) return choice;
    const Ranking ranking = leaving_out(means.search.ranking(), loses);
    if (ranking.count > 0 && !(loses & (1u << ranking.columns[0]))) {
        choice.column = ranking.columns[0];
        choice.score.reset();
    }
    return choice;
}

}  // namespace

int decide(std::span<const Outcome> outcomes) {
    assert(!outcomes.empty());
    for (const Outcome wanted : {Outcome::wins, Outcome::draws, Outcome::unknown}) {
        const auto found = std::ranges::find(outcomes, wanted);
        if (found != outcomes.end()) return static_cast<int>(found - outcomes.begin());
    }
    return 0;  // every move loses: the deepening's first
}

std::optional<Level> level_named(std::string_view name) {
    for (const LevelRules& rules : levels)
        if (rules.name == name) return rules.level;
    return std::nullopt;
}

Choice play_ranked(const Position& position, const Proving& proving, std::chrono::milliseconds budget, const Ranking& ranking,
                   std::stop_token stop, Means means) {
    assert(ranking.count > 0);
    Limits& limits = means.limits;
    const auto start = Clock::now();
    limits.restart(std::move(stop), start + search_within.of(budget));
    Choice choice;
    choice.column = ranking.columns[0];
    return prove_ranked(position, budget, proving, ranking, start, choice, means);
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
    const Booked booked = rules.book ? book_move(position) : Booked{};
    if (booked.column) {
        choice.column = *booked.column;
        return choice;
    }
    if (rules.proving && rules.proving->from.reached(played, cells)) return prove(position, settings, rules, booked.loses, means);
    if (booked.loses) return avoiding(position, settings, rules, booked.loses, means);
    const Deepening deepening{rules.depth, rules.picks_among_equals, rules.deepening.of(settings.budget), rules.evaluation};
    return means.search.deepen(position, deepening, means.random);
}

}  // namespace engine
