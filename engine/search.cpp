/*
 * Scores a position by a depth-limited negamax, and picks a move by running that search from the
 * root at depth 1, 2, 3 and so on. deepen() orders the root moves, gets their values from value(),
 * and reorders them after a completed depth so that the next starts from the best. value()
 * recurses on itself, shares results through table_ and calls evaluate() at the horizon. Once
 * limits_ reports a stop, values coming back are void, so both loops test limits_.stopped before
 * using one.
 */
#include "engine/search.h"

#include <algorithm>
#include <cassert>

#include "engine/zugzwang.h"

namespace engine {

namespace {

// The exact score of a proven value.
int exact_of(int value) { return value > 0 ? value - Search::proven : value < 0 ? value + Search::proven : 0; }

// The bounds on how many times longer the next deeper search takes than the last, and the factor
// guessed before two searches are timed.
constexpr double least_growth = 2.0, most_growth = 8.0, first_growth = 4.0;

}  // namespace

Search::Search(Table& table, const Centre& centre, Limits& limits) : table_(table), centre_(centre), limits_(limits) {
    const Position empty(centre.size);
    rows_ = centre.size.rows;
    // The union of the column masks holds the playable cells only; above() clips its shifts to it.
    for (int column = 0; column < centre.size.columns; ++column) board_ |= empty.column_mask(column);
}

Bits Search::above(Bits cells) const {
    Bits result = 0;
    // rows_ - 1 shifts carry a bottom cell to the top. With 6 rows, a cell in the second row gives
    // the third to the sixth, and the loop ends early once nothing is left on the board. A given
    // cell is in the result only if it lies above another given one.
    for (int i = 1; i < rows_ && cells; ++i) {
        cells = (cells << 1) & board_;  // the bit above a column's top is off the board: no wrap
        result |= cells;
    }
    return result;
}

int Search::evaluate(const Position& position) const {
    const Bits mine = position.current();
    const Bits theirs = position.current() ^ position.mask();
    const Bits my_cells = position.own_winning_cells();
    const Bits their_cells = position.their_winning_cells();
    const Evaluation& weights = evaluation_;
    // With the default weight of 6, three winning cells against one give 12.
    int value = weights.threat * (count_bits(my_cells) - count_bits(their_cells));
    if (weights.shadowed)
        value -= weights.shadowed * (count_bits(my_cells & above(their_cells)) - count_bits(their_cells & above(my_cells)));
    // The rings are counted separately, so a piece scores once for each ring that holds it.
    for (const Bits ring : centre_.rings) value += count_bits(mine & ring) - count_bits(theirs & ring);
    if (weights.zugzwang) value += weights.zugzwang * zugzwang(position);
    return value;
}

int Search::value(const Position& position, int depth, int alpha, int beta) {
    assert(alpha < beta);
    assert(!position.can_win_now());
    // The 0 returned here looks like a draw, so a caller must check limits_.stopped before
    // trusting it.
    if (limits_.interrupted()) return 0;
    const Bits key = position.key();
    table_.prefetch(key);
    const Bits moves = position.safe_moves();
    const int cells = position.cells();
    const int played = position.moves();
    // Every move lets the other side win with its next piece. With 42 cells and 10 played this is
    // -(10000 + 16).
    if (!moves) return -(proven + (cells - played) / 2);
    // With at most two cells left, no win now and a safe move to play, neither side can complete a
    // line any more.
    if (played >= cells - 2) return 0;
    // Tested after the two endings above, so that a forced loss or a draw is still exact at the
    // horizon.
    if (depth <= 0) return evaluate(position);
    // A safe move exists, so the other side wins with its second piece from here at the earliest.
    // With 42 cells and 10 played the value is at least -10015, and raising alpha to it can close
    // the window at once.
    const int lowest_score = -(proven + (cells - 2 - played) / 2);
    if (alpha < lowest_score) {
        alpha = lowest_score;
        if (alpha >= beta) return alpha;
    }
    // The side to move cannot win now, so its second piece is its earliest win: at most 10015 with
    // 42 cells and 10 played.
    const int highest_score = proven + (cells - 1 - played) / 2;
    if (beta > highest_score) {
        beta = highest_score;
        if (alpha >= beta) return beta;
    }
    // A search as deep as the moves left is exact: its entries serve any depth.
    depth = std::min(depth, cells - played);
    int first = -1;
    if (const Table::Entry* entry = table_.find(key, heuristic_kind)) {
        if (entry->depth >= depth) {
            if (entry->bound == Bound::exact) return entry->value;
            if (entry->bound == Bound::upper && entry->value < beta) beta = entry->value;
            if (entry->bound == Bound::lower && entry->value > alpha) alpha = entry->value;
            if (alpha >= beta) return entry->value;
        }
        // An entry too shallow for its value to count still names the move to try first.
        first = entry->move - 1;
    }
    // Taken after the window was narrowed and before the loop raises alpha: the bound stored below
    // is judged against it.
    const int alpha_given = alpha;
    Bits sorted[max_columns];
    const int n = order(position, centre_, moves, first, sorted);
    int best = -infinity;
    int best_column = -1;
    for (int i = 0; i < n; ++i) {
        Position next = position;
        next.play_cell(sorted[i]);
        // The move is a safe one, so the other side cannot win at once in next, as value()
        // requires.
        const int next_value = -value(next, depth - 1, -beta, -alpha);
        // Leaves before the store, which would otherwise keep a void value in the table.
        if (limits_.stopped) return 0;
        if (next_value > best) {
            best = next_value;
            best_column = position.column_of(sorted[i]);
            if (next_value > alpha) alpha = next_value;
            if (alpha >= beta) break;
        }
    }
    // A best that never rose above the starting alpha is only a ceiling, and one that reached beta
    // only a floor, since the remaining moves were skipped.
    const Bound bound = best <= alpha_given ? Bound::upper : best >= beta ? Bound::lower : Bound::exact;
    table_.store(key, heuristic_kind, bound, best, depth, best_column);
    return best;
}

Choice Search::deepen(const Position& position, const Deepening& deepening, std::mt19937_64& random) {
    assert(!position.can_win_now() && position.safe_moves());
    const auto start = Clock::now();
    const int left = position.cells() - position.moves();
    const int max_depth = std::min(deepening.depth, left);
    const bool picks = deepening.picks_among_equals;
    const bool full = picks || deepening.ranks;
    use(deepening.evaluation);
    ranking_.count = 0;
    Bits sorted[max_columns];
    const int n = order(position, centre_, position.safe_moves(), -1, sorted);
    Choice choice;
    // The answer if the limits stop the search before depth 1 completes.
    choice.column = position.column_of(sorted[0]);
    auto last_took = Clock::duration::zero();
    for (int depth = 1; depth <= max_depth; ++depth) {
        const auto began = Clock::now();
        int values[max_columns];
        int best = -infinity;
        int best_index = 0;
        int alpha = -infinity;
        for (int i = 0; i < n; ++i) {
            Position next = position;
            next.play_cell(sorted[i]);
            int move_value;
            if (full) {  // every move's own value, to choose among the best or to rank them
                move_value = -value(next, depth - 1, -infinity, infinity);
            } else if (i == 0) {
                move_value = -value(next, depth - 1, -infinity, -alpha);
            } else {  // only whether it beats the best so far, then by how much
                // A window one wide: with alpha at 12 it asks only whether the move reaches 13. A
                // move that fails keeps a bound as its value, not its own value.
                move_value = -value(next, depth - 1, -alpha - 1, -alpha);
                if (move_value > alpha && !limits_.stopped) move_value = -value(next, depth - 1, -infinity, -alpha);
            }
            if (limits_.stopped) break;
            values[i] = move_value;
            if (move_value > best) {
                best = move_value;
                best_index = i;
            }
            alpha = std::max(alpha, move_value);
        }
        // A partly searched depth is dropped whole: the column, depth and ranking stay those of
        // the last completed one.
        if (limits_.stopped) {
            choice.stopped = true;
            break;
        }
        int pick = best_index;
        // Proven results are left out of the draw, so the fastest win or longest defence is kept.
        if (picks && best < proven && best > -proven) {
            int equals = 0;
            for (int i = 0; i < n; ++i) equals += values[i] >= best - 1;
            // The best move itself is counted, so equals is at least 1. With best at 12 and values
            // 12, 9, 11, equals is 2, and k = 1 picks the third move.
            int k = static_cast<int>(random() % static_cast<std::uint64_t>(equals));
            for (int i = 0; i < n; ++i)
                if (values[i] >= best - 1 && k-- == 0) pick = i;
        }
        choice.column = position.column_of(sorted[pick]);
        choice.depth = depth;
        if (deepening.ranks) {  // every move by its value, the first best first
            int by[max_columns];
            for (int i = 0; i < n; ++i) by[i] = i;
            // Stable, so moves of equal value keep their earlier order. When picks is also set,
            // the column chosen above need not come first here.
            std::stable_sort(by, by + n, [&](int a, int b) { return values[a] > values[b]; });
            Bits was[max_columns];
            int had[max_columns];
            std::copy(sorted, sorted + n, was);
            std::copy(values, values + n, had);
            for (int i = 0; i < n; ++i) {
                sorted[i] = was[by[i]];
                values[i] = had[by[i]];
            }
        } else {  // the best move first in the next, deeper search
            // Moves the pick to the front and shifts those before it back by one, keeping their
            // order; values turns the same way to stay paired with sorted.
            std::rotate(sorted, sorted + pick, sorted + pick + 1);
            std::rotate(values, values + pick, values + pick + 1);
        }
        ranking_.count = n;
        for (int i = 0; i < n; ++i) {
            ranking_.columns[i] = position.column_of(sorted[i]);
            ranking_.values[i] = values[i];
        }
        // A search as deep as the cells left never reaches evaluate(), so its result is exact even
        // without a win.
        const bool solved = best >= proven || best <= -proven || depth >= left;
        if (solved) {
            choice.score = exact_of(best);  // 0 when a search to the end found no win
            break;
        }
        // Deepen only while the next search is likely to end within the deepening's time: each
        // one has taken a few times the one before.
        const auto now = Clock::now();
        const auto took = now - began;
        // After searches of 10 and then 30 ms the next is put at 90 ms. The first growth also
        // avoids dividing by a zero time.
        const auto next_takes =
            took * (last_took.count() > 0 ? std::clamp<double>(double(took.count()) / double(last_took.count()), least_growth, most_growth)
                                          : first_growth);
        last_took = took;
        // Only a forecast between depths: a search already running is cut short by limits_ alone.
        if (now - start + std::chrono::duration_cast<Clock::duration>(next_takes) > deepening.time) break;
    }
    choice.nodes = limits_.nodes;
    return choice;
}

}  // namespace engine
