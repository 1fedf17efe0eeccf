#include "engine/solver.h"

#include <cassert>

#include "engine/exact.h"

namespace engine {

namespace {

// Calls run with the search built for the position's board, and the position's pieces in its words.
template <typename Run>
auto with_search(const Position& position, ExactTable& table, Limits& limits, Run run) {
    const Size size = position.size();
    const auto go = [&]<typename Word, int Rows>(Exact<Word, Rows>&& exact) {
        return run(exact, static_cast<Word>(position.current()), static_cast<Word>(position.mask()));
    };
    if (fits_in<std::uint64_t>(size)) {
        if (size.rows == 6) return go(Exact<std::uint64_t, 6>(table, limits, size));
        if (size.rows == 7) return go(Exact<std::uint64_t, 7>(table, limits, size));
        return go(Exact<std::uint64_t, 0>(table, limits, size));
    }
    if (size.rows == 7) return go(Exact<Bits, 7>(table, limits, size));
    return go(Exact<Bits, 0>(table, limits, size));
}

}  // namespace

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
    return with_search(position, table_, limits_, [&](auto& exact, auto current, auto mask) {
        return exact.negamax(current, mask, position.moves(), alpha, beta);
    });
}

std::optional<int> Solver::score(const Position& position) {
    assert(!position.can_win_now());
    return with_search(position, table_, limits_, [&](auto& exact, auto current, auto mask) -> std::optional<int> {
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
            const int bound = exact.negamax(current, mask, played, middle, middle + 1);
            if (limits_.stopped) return std::nullopt;
            if (bound <= middle)
                high = bound;
            else
                low = bound;
        }
        return low;
    });
}

std::optional<int> Solver::keeping(const Position& position, int score, bool weak) {
    assert(!position.can_win_now());
    assert(!weak || (score >= -1 && score <= 1));
    return with_search(position, table_, limits_, [&](auto& exact, auto current, auto mask) -> std::optional<int> {
        using Word = decltype(current);
        Word sorted[max_columns];
        const int n = exact.ordered(current, mask, sorted);
        if (n == 0) return std::nullopt;
        if (weak && score < 0) return exact.shape().column_of(sorted[0]);  // every move loses
        for (int i = 0; i < n; ++i) {
            // Whether the other side's score is at most -score; weak: below 0 for a win, at most 0
            // for a draw.
            const int alpha = weak ? -1 : -score;
            const int beta = weak ? (score > 0 ? 0 : 1) : -score + 1;
            const int theirs = exact.negamax(current ^ mask, mask | sorted[i], position.moves() + 1, alpha, beta);
            if (limits_.stopped) return std::nullopt;
            if (theirs <= (weak && score > 0 ? -1 : -score)) return exact.shape().column_of(sorted[i]);
        }
        return std::nullopt;
    });
}

}  // namespace engine
