// The exact solver's questions (as Solver's), on the search (exact_search.h) built for the
// position's board and the processor. Built in two files: solver.cpp for any processor,
// solver_fast.cpp for those counting bits themselves.
#pragma once

#include <optional>

#include "engine/crew.h"
#include "engine/exact_search.h"
#include "engine/exact_table.h"
#include "engine/limits.h"
#include "engine/position.h"
#include "engine/solver.h"

namespace engine {

// The solver's questions (as Solver's), on the search built for the position's board.
// The crew's helpers, if any, search beside the caller.
template <bool Fast>
struct Solving {
    static int negamax(ExactTable& table, Limits& limits, Crew& crew, const Position& position, int alpha, int beta);
    static std::optional<int> score(ExactTable& table, Limits& limits, Crew& crew, const Position& position) {
        return narrow(table, limits, crew, position).score;
    }
    static Solved narrow(ExactTable& table, Limits& limits, Crew& crew, const Position& position);
    static std::optional<int> keeping(ExactTable& table, Limits& limits, Crew& crew, const Position& position, int score, bool weak);
};

namespace detail {

// One search's questions, asked of the caller's search and, beside it, of the crew's helpers' (when
// the crew helps that table, and its largest tier is shareable()), each a search of its own.
template <typename Search>
struct Asking {
    Search& exact;
    ExactTable& table;
    Limits& limits;
    Crew& crew;
    Size size;

    // As Exact::negamax().
    template <typename Word>
    int negamax(Word current, Word mask, int moves, int alpha, int beta) {
        if (crew.helpers() == 0 || crew.table() != &table || !table.shareable()) return exact.negamax(current, mask, moves, alpha, beta);
        exact.beside(crew.busy());
        return crew.race(limits, [&](Limits& own, ExactTable& helpers_table, int number) {
            if (number == 0) return exact.negamax(current, mask, moves, alpha, beta);
            Search helper(helpers_table, own, size);
            helper.beside(crew.busy());
            return helper.negamax(current, mask, moves, alpha, beta);
        });
    }
    const auto& shape() const { return exact.shape(); }
    template <typename Word>
    int ordered(Word current, Word mask, Word* sorted) const {
        return exact.ordered(current, mask, sorted);
    }
};

// Calls run with the questions of the search for the position's board, and the position's pieces
// in its words.
template <bool Fast, typename Run>
auto with_search(const Position& position, ExactTable& table, Limits& limits, Crew& crew, Run run) {
    const Size size = position.size();
    const auto go = [&]<typename Word, int Rows, bool Packed>(Exact<Word, Rows, Fast, Packed>&& exact) {
        Asking<Exact<Word, Rows, Fast, Packed>> asking{exact, table, limits, crew, size};
        return run(asking, exact.shape().from_position(position.current()), exact.shape().from_position(position.mask()));
    };
    if (packs(size)) return go(Exact<std::uint64_t, 7, Fast, true>(table, limits, size));
    if (fits_in<std::uint64_t>(size)) {
        if (size.rows == 6) return go(Exact<std::uint64_t, 6, Fast>(table, limits, size));
        if (size.rows == 7) return go(Exact<std::uint64_t, 7, Fast>(table, limits, size));
        return go(Exact<std::uint64_t, 0, Fast>(table, limits, size));
    }
    if (size.rows == 7) return go(Exact<Bits, 7, Fast>(table, limits, size));
    return go(Exact<Bits, 0, Fast>(table, limits, size));
}

}  // namespace detail

template <bool Fast>
int Solving<Fast>::negamax(ExactTable& table, Limits& limits, Crew& crew, const Position& position, int alpha, int beta) {
    return detail::with_search<Fast>(position, table, limits, crew, [&](auto& exact, auto current, auto mask) {
        return exact.negamax(current, mask, position.moves(), alpha, beta);
    });
}

template <bool Fast>
Solved Solving<Fast>::narrow(ExactTable& table, Limits& limits, Crew& crew, const Position& position) {
    return detail::with_search<Fast>(position, table, limits, crew, [&](auto& exact, auto current, auto mask) -> Solved {
        const int cells = position.cells();
        const int played = position.moves();
        const int lowest = -(cells - played) / 2;
        const int highest = (cells + 1 - played) / 2;
        int low = lowest;
        int high = highest;
        while (low < high) {
            int middle = low + (high - low) / 2;
            if (middle <= 0 && low / 2 < middle)
                middle = low / 2;
            else if (middle >= 0 && high / 2 > middle)
                middle = high / 2;
            const int bound = exact.negamax(current, mask, played, middle, middle + 1);
            // Each search finished moves one end strictly inwards: an end off the position's own
            // range was proven.
            if (limits.stopped)
                return {std::nullopt, low > lowest ? std::optional(low) : std::nullopt, high < highest ? std::optional(high) : std::nullopt};
            if (bound <= middle)
                high = bound;
            else
                low = bound;
        }
        return {low};
    });
}

template <bool Fast>
std::optional<int> Solving<Fast>::keeping(ExactTable& table, Limits& limits, Crew& crew, const Position& position, int score, bool weak) {
    return detail::with_search<Fast>(position, table, limits, crew, [&](auto& exact, auto current, auto mask) -> std::optional<int> {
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
            if (limits.stopped) return std::nullopt;
            if (theirs <= (weak && score > 0 ? -1 : -score)) return exact.shape().column_of(sorted[i]);
        }
        return std::nullopt;
    });
}

}  // namespace engine
