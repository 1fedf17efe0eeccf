// The exact solver's search, built for each kind of board (the word its bitboards fit, the height
// of its columns when the compiler may know it, 9 x 7 packed in 64 bits) and processor (Fast: with an instruction counting
// bits): a negamax search with alpha-beta pruning over the moves that do not lose at once, keeping
// bounds on scores in the exact table; and the solver's questions on it (Solving). Built in two
// files: solver.cpp for any processor, solver_fast.cpp for those counting bits themselves.
#pragma once

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>
#include <optional>

#include "engine/board.h"
#include "engine/crew.h"
#include "engine/limits.h"
#include "engine/position.h"
#include "engine/solver.h"
#include "engine/table.h"

namespace engine {

template <typename Word, int FixedRows, bool Fast, bool Packed = false>
class Exact {
public:
    Exact(ExactTable& table, Limits& limits, Size size) : shape_(size), table_(table), limits_(limits) {
        table_.prepare(size);
        tier_ = &table_.tier_for(limits_.nodes, tier_index_);
        near_ = &table_.near();
    }

    // As Solver::negamax(), for the position of these pieces (the side to move's, and every piece,
    // in the shape's words: Shape::from_position()) after that many moves: the exact score if it lies inside (alpha, beta), otherwise a bound on
    // the side the window was missed. Needs a position whose side to move cannot win at once.
    int negamax(Word current, Word mask, int moves, int alpha, int beta) {
        const ExactTable::Tier& tier = tier_at(moves);
        const ExactTable::Found found = table_.find(tier, table_.place(tier, shape_.key(current, mask)));
        return search(current, mask, moves, alpha, beta, shape_.winning(current ^ mask, mask), found);
    }

    // The moves that do not lose at once, in the order the search tries them, as cells; returns
    // how many.
    int ordered(Word current, Word mask, Word* sorted) const {
        const Word theirs = shape_.winning(current ^ mask, mask);
        const Word moves = safe(mask, theirs);
        return sort(current, mask, 0, moves, -1, sorted, nullptr, nullptr);
    }

    const Shape<Word, FixedRows, Packed>& shape() const { return shape_; }

    // Searches from now on beside other searches that share those counters (see busy_).
    void beside(std::uint8_t* busy) { busy_ = busy; }
    static constexpr std::uint64_t busy_mask = (1u << 14) - 1;
    static constexpr int share_from = 16;

private:
    // The playable cells after which the other side (whose winning cells those are) cannot win at
    // once: the one cell that blocks its only immediate win if it has one, none if it has two, and
    // never the cell under one of its winning cells.
    Word safe(Word mask, Word theirs) const {
        Word moves = shape_.playable(mask);
        const Word forced = moves & theirs;
        if (forced) {
            if (forced & (forced - 1)) return 0;
            moves = forced;
        }
        return moves & ~shape_.below(theirs);
    }

    // Puts the moves in the order to try them: `first` (a column, or -1) first, then those making
    // the most winning cells for the side to move, the centre first among equals. Writes each
    // move's cell to sorted and, when given, the side to move's winning cells after it to wins and
    // the place of the position after it in the tier to places, whose slots it asks the memory for
    // before anything else (so that they are on their way while the moves are sorted).
    int sort(Word current, Word mask, int played, Word moves, int first, Word* sorted, Word* wins, ExactTable::Place* places) const {
        int n = 0;
        Word cells[max_columns];
        int columns[max_columns];
        for (int i = 0; i < shape_.columns; ++i) {
            const Word cell = moves & shape_.by_centre[i];
            if (!cell) continue;
            cells[n] = cell;
            columns[n++] = shape_.centre_columns[i];
        }
        ExactTable::Place found[max_columns];
        if (places) {
            const Word other = current ^ mask;
            const ExactTable::Tier& tier = tier_at(played + 1);
            for (int i = 0; i < n; ++i) {
                found[i] = table_.place(tier, shape_.key(other, mask | cells[i]));
                table_.prefetch(tier, found[i]);
            }
        }
        int scores[max_columns];
        for (int k = 0; k < n; ++k) {
            const Word cell = cells[k];
            const Word mine = shape_.winning(current | cell, mask | cell);
            const int score = columns[k] == first ? 1000 : count_bits<Fast>(mine);
            int j = k;
            for (; j > 0 && scores[j - 1] < score; --j) {
                scores[j] = scores[j - 1];
                sorted[j] = sorted[j - 1];
                if (wins) wins[j] = wins[j - 1];
                if (places) places[j] = places[j - 1];
            }
            scores[j] = score;
            sorted[j] = cell;
            if (wins) wins[j] = mine;
            if (places) places[j] = found[k];
        }
        return n;
    }

    // The tier of the positions after that many moves: the near one near the end of the game.
    const ExactTable::Tier& tier_at(int moves) const { return shape_.cells - moves < ExactTable::near_cells ? *near_ : *tier_; }

    // negamax(), given the other side's winning cells and what the table knows of the position.
    int search(Word current, Word mask, int moves, int alpha, int beta, Word theirs, ExactTable::Found found) {
        assert(alpha < beta);
        if (limits_.interrupted()) return 0;
        if ((limits_.nodes & (Limits::check_every - 1)) == 0) tier_ = &table_.tier_for(limits_.nodes, tier_index_);
        const int cells = shape_.cells;
        const Word safe_moves = safe(mask, theirs);
        if (!safe_moves) return -(cells - moves) / 2;  // the other side wins with its next piece
        if (moves >= cells - 2) return 0;               // neither side has a piece left to win with
        const int lowest_score = -(cells - 2 - moves) / 2;  // the other side cannot win with its next piece
        if (alpha < lowest_score) {
            alpha = lowest_score;
            if (alpha >= beta) return alpha;
        }
        const int highest_score = (cells - 1 - moves) / 2;  // nor can this side with this one
        if (beta > highest_score) {
            beta = highest_score;
            if (alpha >= beta) return beta;
        }
        if (found.upper < beta) {
            beta = found.upper;
            if (alpha >= beta) return beta;
        }
        if (found.lower > alpha) {
            alpha = found.lower;
            if (alpha >= beta) return alpha;
        }
        // What the table knows of each move's position, asked for all at once and handed down.
        Word sorted[max_columns];
        Word wins[max_columns];
        ExactTable::Place places[max_columns];
        const int n = sort(current, mask, moves, safe_moves, found.move, sorted, wins, places);
        const Word other = current ^ mask;
        // Without a winning cell after any of its moves, this side cannot win with its next piece
        // either.
        Word any_wins = 0;
        for (int i = 0; i < n; ++i) any_wins |= wins[i];
        if (!any_wins && beta > (cells - 3 - moves) / 2) {
            beta = (cells - 3 - moves) / 2;
            if (alpha >= beta) return beta;
        }
        const ExactTable::Tier& tier = tier_at(moves + 1);
        // The slots of the positions after the first move and each reply to it that does not lose
        // at once, asked for now: that move is the one most often searched, and its own reads then
        // find them near instead of waiting on the memory a second time after these reads.
        if (n > 0 && shape_.cells - (moves + 2) >= ExactTable::near_cells) {
            const Word after = current | sorted[0];
            const Word after_mask = mask | sorted[0];
            const ExactTable::Tier& replies_tier = *tier_;
            for (Word replies = safe(after_mask, wins[0]); replies; replies &= replies - 1)
                table_.prefetch(replies_tier, table_.place(replies_tier, shape_.key(after, after_mask | (replies & -replies))));
        }
        // Before searching any move: one whose position the table already knows to be bad enough
        // for the other side is enough (an enhanced transposition cut-off).
        ExactTable::Found next[max_columns];
        for (int i = 0; i < n; ++i) {
            next[i] = table_.find(tier, places[i]);
            if (-next[i].upper >= beta) {
                store(current, mask, moves, -next[i].upper, ExactTable::no_upper, shape_.column_of(sorted[i]));
                return -next[i].upper;
            }
        }
        const int alpha_given = alpha;
        int best = ExactTable::no_lower;
        int best_column = -1;
        // Beside other searches, a move another is searching now waits for a second pass (but the
        // first move, searched by all), and the table may know it by then.
        const bool sharing = busy_ && cells - moves >= share_from;
        int deferred[max_columns];
        int deferred_count = 0;
        for (int pass = 0; pass < 2; ++pass) {
            const int count = pass == 0 ? n : deferred_count;
            for (int k = 0; k < count; ++k) {
                const int i = pass == 0 ? k : deferred[k];
                if (pass == 1) {
                    next[i] = table_.find(tier, places[i]);
                    if (-next[i].upper >= beta) {
                        store(current, mask, moves, -next[i].upper, ExactTable::no_upper, shape_.column_of(sorted[i]));
                        return -next[i].upper;
                    }
                }
                // A move the table proves no better than the best so far needs no search.
                if (-next[i].lower <= alpha) {
                    best = std::max(best, -next[i].lower);
                    continue;
                }
                std::uint8_t* const searching = sharing ? &busy_[places[i].index & busy_mask] : nullptr;
                if (searching) {
                    if (pass == 0 && k > 0 && std::atomic_ref(*searching).load(std::memory_order_relaxed)) {
                        deferred[deferred_count++] = i;
                        continue;
                    }
                    std::atomic_ref(*searching).fetch_add(1, std::memory_order_relaxed);
                }
                const int score = -search(other, mask | sorted[i], moves + 1, -beta, -alpha, wins[i], next[i]);
                if (searching) std::atomic_ref(*searching).fetch_sub(1, std::memory_order_relaxed);
                if (limits_.stopped) return 0;
                if (score >= beta) {
                    store(current, mask, moves, score, ExactTable::no_upper, shape_.column_of(sorted[i]));
                    return score;
                }
                if (score > best) {
                    best = score;
                    if (score > alpha) {
                        alpha = score;
                        best_column = shape_.column_of(sorted[i]);
                    }
                }
            }
            if (deferred_count == 0) break;
        }
        // Within the window: exact; below it: at most the best move's bound, which may be below
        // the window (a tighter bound than the window's edge).
        store(current, mask, moves, best > alpha_given ? best : ExactTable::no_lower, best, best_column);
        return best;
    }

    // Stores bounds on the score of the position after that many moves, in its tier now.
    void store(Word current, Word mask, int moves, int lower, int upper, int column) {
        const ExactTable::Tier& tier = tier_at(moves);
        table_.store(tier, table_.place(tier, shape_.key(current, mask)), lower, upper, column);
    }

    Shape<Word, FixedRows, Packed> shape_;
    ExactTable& table_;
    Limits& limits_;
    const ExactTable::Tier* tier_;  // the growing tiers' one the search is in
    const ExactTable::Tier* near_;
    int tier_index_ = -1;
    // Beside other searches: how many of them search each position now, by a hash of its key
    // (a crew's, of busy_mask + 1 counters), in positions with at least share_from empty cells.
    std::uint8_t* busy_ = nullptr;
};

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
