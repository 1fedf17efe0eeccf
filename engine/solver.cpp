#include "engine/solver.h"

#include <cassert>

namespace engine {

std::optional<int> Solver::solve(const Position& position, bool weak) {
    assert(!position.has_four(position.current() ^ position.mask()));
    const int cells = position.cells();
    const int played = position.moves();
    if (position.full()) return 0;
    if (position.can_win_now()) return weak ? 1 : (cells + 1 - played) / 2;
    if (weak) {
        const int sign = negamax(position, -1, 1);
        if (limits_.stopped) return std::nullopt;
        return sign > 0 ? 1 : sign < 0 ? -1 : 0;
    }
    return score(position);
}

int Solver::negamax(const Position& position, int alpha, int beta) {
    assert(alpha < beta);
    assert(!position.can_win_now());
    if (limits_.interrupted()) return 0;
    const int cells = position.cells();
    const int played = position.moves();
    const Bits key = position.key();
    table_.prefetch(key);
    const Bits moves = position.safe_moves();
    if (!moves) return -(cells - played) / 2;  // the other side wins with its next piece
    if (played >= cells - 2) return 0;           // neither side has a piece left to win with
    const int lowest_score = -(cells - 2 - played) / 2;  // the other side cannot win with its next piece
    if (alpha < lowest_score) {
        alpha = lowest_score;
        if (alpha >= beta) return alpha;
    }
    const int highest_score = (cells - 1 - played) / 2;  // nor can this side with this one
    if (beta > highest_score) {
        beta = highest_score;
        if (alpha >= beta) return beta;
    }
    int first = -1;
    if (const Table::Entry* entry = table_.find(key, exact_kind)) {
        if (entry->bound == Bound::upper && entry->value < beta) {
            beta = entry->value;
            if (alpha >= beta) return beta;
        } else if (entry->bound == Bound::lower && entry->value > alpha) {
            alpha = entry->value;
            if (alpha >= beta) return alpha;
        }
        first = entry->move - 1;
    }
    Bits sorted[max_columns];
    const int n = order(position, centre_, moves, first, sorted);
    int best_column = -1;
    for (int i = 0; i < n; ++i) {
        Position next = position;
        next.play_cell(sorted[i]);
        const int score = -negamax(next, -beta, -alpha);
        if (limits_.stopped) return 0;
        if (score >= beta) {
            table_.store(key, exact_kind, Bound::lower, score, 0, position.column_of(sorted[i]));
            return score;
        }
        if (score > alpha) {
            alpha = score;
            best_column = position.column_of(sorted[i]);
        }
    }
    table_.store(key, exact_kind, Bound::upper, alpha, 0, best_column);
    return alpha;
}

std::optional<int> Solver::score(const Position& position) {
    assert(!position.can_win_now());
    const int cells = position.cells();
    const int played = position.moves();
    int low = -(cells - played) / 2;
    int high = (cells + 1 - played) / 2;
    while (low < high) {
        int middle = low + (high - low) / 2;
        if (middle <= 0 && low / 2 < middle)
            middle = low / 2;
        else if (middle >= 0 && high / 2 > middle)
            middle = high / 2;
        const int bound = negamax(position, middle, middle + 1);
        if (limits_.stopped) return std::nullopt;
        if (bound <= middle)
            high = bound;
        else
            low = bound;
    }
    return low;
}

std::optional<int> Solver::keeping(const Position& position, int score, bool weak) {
    assert(!position.can_win_now());
    assert(!weak || (score >= -1 && score <= 1));
    Bits sorted[max_columns];
    const int n = order(position, centre_, position.safe_moves(), -1, sorted);
    if (weak && score < 0) return position.column_of(sorted[0]);  // every move loses
    for (int i = 0; i < n; ++i) {
        Position next = position;
        next.play_cell(sorted[i]);
        // Whether the other side's score is at most -score; weak: below 0 for a win, at most 0
        // for a draw.
        const int alpha = weak ? -1 : -score;
        const int beta = weak ? (score > 0 ? 0 : 1) : -score + 1;
        const int theirs = negamax(next, alpha, beta);
        if (limits_.stopped) return std::nullopt;
        if (theirs <= (weak && score > 0 ? -1 : -score)) return position.column_of(sorted[i]);
    }
    return std::nullopt;
}

}  // namespace engine
