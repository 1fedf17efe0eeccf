// The exact solver's search, built for each kind of board (the word its bitboards fit, the height
// of its columns when the compiler may know it, 9 x 7 packed in 64 bits) and processor (Fast: with
// an instruction counting bits): a negamax search with alpha-beta pruning over the moves that do not
// lose at once, in the order of order_exact() (order.h), keeping bounds on scores in the exact
// table, where a position of the first half of the game shares its slot with its mirror image.
// Besides the table's bounds and those of the pieces left, it bounds a position by the other
// side's answers in the same column (Shape::answered_above()), and settles at once a move after
// which the other side has no defence left. The solver's questions on it are in exact.h.
#pragma once

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdint>

#include "engine/board.h"
#include "engine/limits.h"
#include "engine/order.h"
#include "engine/position.h"
#include "engine/exact_table.h"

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
        const Keyed self = keyed(tier, current, mask, moves);
        return search(current, mask, moves, alpha, beta, shape_.winning(current ^ mask, mask), find(tier, self), self);
    }

    // The moves that do not lose at once, in the order the search tries them, as cells; returns
    // how many.
    int ordered(Word current, Word mask, Word* sorted) const {
        const Word theirs = shape_.winning(current ^ mask, mask);
        struct None {};
        ExactMove<Word, None> moves[max_columns];
        std::uint8_t order[max_columns];
        const int n = order_exact<Fast>(shape_, current, mask, safe(mask, theirs), -1, moves, order, [](Word) { return None{}; });
        for (int i = 0; i < n; ++i) sorted[i] = moves[order[i]].cell;
        return n;
    }

    const Shape<Word, FixedRows, Packed>& shape() const { return shape_; }

    // Searches from now on beside other searches that share those counters (see busy_).
    void beside(std::uint8_t* busy) { busy_ = busy; }
    static constexpr std::uint64_t busy_mask = (1u << 14) - 1;
    static constexpr int share_from = 16;

private:
    // A position's place in a tier, by the key of the position or of its mirror image, whichever
    // is smaller: a position and its mirror image share one slot, whose column is the smaller
    // key's (mirrored: the slot's column is seen in a mirror).
    struct Keyed {
        ExactTable::Place place;
        const ExactTable::Tier* tier;  // the tier it is a place in
        bool mirrored;
    };
    using Move = ExactMove<Word, Keyed>;

    Keyed keyed(const ExactTable::Tier& tier, Word current, Word mask, int moves) const {
        const auto key = shape_.key(current, mask);
        if (moves < mirror_before_) {
            const auto mirrored = shape_.mirrored_key(current, mask);
            if (mirrored < key) return {table_.place(tier, mirrored), &tier, true};
        }
        return {table_.place(tier, key), &tier, false};
    }
    ExactTable::Found find(const ExactTable::Tier& tier, const Keyed& keyed) const {
        ExactTable::Found found = table_.find(tier, keyed.place);
        if (keyed.mirrored && found.move >= 0) found.move = shape_.columns - 1 - found.move;
        return found;
    }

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

    // The tier of the positions after that many moves: the near one near the end of the game.
    const ExactTable::Tier& tier_at(int moves) const { return shape_.cells - moves < ExactTable::near_cells ? *near_ : *tier_; }

    // negamax(), given the other side's winning cells, what the table knows of the position, and
    // its place there.
    int search(Word current, Word mask, int moves, int alpha, int beta, Word theirs, ExactTable::Found found, const Keyed& self) {
        assert(alpha < beta);
        const std::uint64_t start = limits_.nodes;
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
        beta = std::min({beta, highest_score, found.upper, shape_.answered_above(current, mask)});
        if (alpha >= beta) return beta;
        if (found.lower > alpha) {
            alpha = found.lower;
            if (alpha >= beta) return alpha;
        }
        // What the table knows of each move's position, asked for all at once and handed down.
        const Word other = current ^ mask;
        const ExactTable::Tier& tier = tier_at(moves + 1);
        Move after[max_columns];
        std::uint8_t order[max_columns];
        const int n = order_exact<Fast>(shape_, current, mask, safe_moves, found.move, after, order, [&](Word cell) {
            const Keyed place = keyed(tier, other, mask | cell, moves + 1);
            table_.prefetch(tier, place.place);
            return place;
        });
        // A move after which the other side cannot stop this one winning with its next piece (two
        // winning cells to play, or one right above the only one) wins as soon as can be. Without
        // a winning cell after any of its moves, this side cannot win with its next piece either.
        Word any_wins = 0;
        for (int k = 0; k < n; ++k) {
            if (!safe(mask | after[k].cell, after[k].wins)) return highest_score;
            any_wins |= after[k].wins;
        }
        if (!any_wins && beta > (cells - 3 - moves) / 2) {
            beta = (cells - 3 - moves) / 2;
            if (alpha >= beta) return beta;
        }
        const Move& first = after[order[0]];
        // The slots of the positions after the first move and each reply to it that does not lose
        // at once, asked for now: that move is the one most often searched, and its own reads then
        // find them near instead of waiting on the memory a second time after these reads.
        if (shape_.cells - (moves + 2) >= ExactTable::near_cells) {
            const Word after_first = current | first.cell;
            const Word after_mask = mask | first.cell;
            const ExactTable::Tier& replies_tier = *tier_;
            for (Word replies = safe(after_mask, first.wins); replies; replies &= replies - 1)
                table_.prefetch(replies_tier, keyed(replies_tier, after_first, after_mask | (replies & -replies), moves + 2).place);
        }
        // Before searching any move: one whose position the table already knows to be bad enough
        // for the other side is enough (an enhanced transposition cut-off).
        ExactTable::Found next[max_columns];
        for (int k = 0; k < n; ++k) {
            next[k] = find(tier, after[k].place);
            if (-next[k].upper >= beta) {
                store(self, current, mask, moves, -next[k].upper, ExactTable::no_upper, shape_.column_of(after[k].cell), limits_.nodes - start);
                return -next[k].upper;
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
            for (int j = 0; j < count; ++j) {
                const int k = pass == 0 ? order[j] : deferred[j];
                const Move& move = after[k];
                if (pass == 1) {
                    next[k] = find(tier, move.place);
                    if (-next[k].upper >= beta) {
                        store(self, current, mask, moves, -next[k].upper, ExactTable::no_upper, shape_.column_of(move.cell), limits_.nodes - start);
                        return -next[k].upper;
                    }
                }
                // A move the table proves no better than the best so far needs no search.
                if (-next[k].lower <= alpha) {
                    best = std::max(best, -next[k].lower);
                    continue;
                }
                std::uint8_t* const searching = sharing ? &busy_[move.place.place.index & busy_mask] : nullptr;
                if (searching) {
                    if (pass == 0 && j > 0 && std::atomic_ref(*searching).load(std::memory_order_relaxed)) {
                        deferred[deferred_count++] = k;
                        continue;
                    }
                    std::atomic_ref(*searching).fetch_add(1, std::memory_order_relaxed);
                }
                const int score = -search(other, mask | move.cell, moves + 1, -beta, -alpha, move.wins, next[k], move.place);
                if (searching) std::atomic_ref(*searching).fetch_sub(1, std::memory_order_relaxed);
                if (limits_.stopped) return 0;
                if (score >= beta) {
                    store(self, current, mask, moves, score, ExactTable::no_upper, shape_.column_of(move.cell), limits_.nodes - start);
                    return score;
                }
                if (score > best) {
                    best = score;
                    if (score > alpha) {
                        alpha = score;
                        best_column = shape_.column_of(move.cell);
                    }
                }
            }
            if (deferred_count == 0) break;
        }
        // Within the window: exact; below it: at most the best move's bound, which may be below
        // the window (a tighter bound than the window's edge).
        store(self, current, mask, moves, best > alpha_given ? best : ExactTable::no_lower, best, best_column, limits_.nodes - start);
        return best;
    }

    // Stores bounds on the score of the position after that many moves (whose place was `self`
    // in the tier it was then in), in its tier now, found by a search of that many positions.
    void store(const Keyed& self, Word current, Word mask, int moves, int lower, int upper, int column, std::uint64_t work) {
        const ExactTable::Tier& tier = tier_at(moves);
        const Keyed place = self.tier == &tier ? self : keyed(tier, current, mask, moves);
        if (place.mirrored && column >= 0) column = shape_.columns - 1 - column;
        table_.store(tier, place.place, lower, upper, column, work);
    }

    Shape<Word, FixedRows, Packed> shape_;
    ExactTable& table_;
    Limits& limits_;
    const ExactTable::Tier* tier_;  // the growing tiers' one the search is in
    const ExactTable::Tier* near_;
    int tier_index_ = -1;
    // Positions of fewer pieces (those of the first half of the game, where a position's mirror
    // image is most often met too) share a slot with their mirror image.
    int mirror_before_ = shape_.cells / 2;
    // Beside other searches: how many of them search each position now, by a hash of its key
    // (a crew's, of busy_mask + 1 counters), in positions with at least share_from empty cells.
    std::uint8_t* busy_ = nullptr;
};

}  // namespace engine
