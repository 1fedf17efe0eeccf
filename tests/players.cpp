#include "tests/players.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <utility>

namespace players {

namespace {

using engine::Bits;
using engine::Position;

constexpr int infinity = 1 << 28;

// The pieces in a line of four cells: at most four bits to count.
int pieces_in(Bits bits) {
    int n = 0;
    for (; bits; bits &= bits - 1) ++n;
    return n;
}

Bits cell(const Position& position, int column, int row) { return position.bottom_of(column) << row; }

}  // namespace

AlphaBeta::AlphaBeta(int depth, std::optional<std::uint64_t> seed) : depth_(depth) {
    if (depth < 1) throw std::invalid_argument("an alpha-beta player looks at least one move ahead");
    if (seed) random_.emplace(*seed);
}

void AlphaBeta::prepare(engine::Size size) {
    if (size == prepared_) return;
    prepared_ = size;
    const Position empty(size);
    lines_.clear();
    const int steps[4][2] = {{1, 0}, {0, 1}, {1, 1}, {1, -1}};  // across, up, and the two diagonals
    for (int column = 0; column < size.columns; ++column) {
        for (int row = 0; row < size.rows; ++row) {
            for (const auto& step : steps) {
                const int last_column = column + 3 * step[0], last_row = row + 3 * step[1];
                if (last_column >= size.columns || last_row < 0 || last_row >= size.rows) continue;
                Bits line = 0;
                for (int i = 0; i < 4; ++i) line |= cell(empty, column + i * step[0], row + i * step[1]);
                lines_.push_back(line);
            }
        }
    }
    order_.resize(static_cast<std::size_t>(size.columns));
    for (int i = 0; i < size.columns; ++i) order_[static_cast<std::size_t>(i)] = i;
    const auto distance = [&](int column) { return std::abs(2 * column - (size.columns - 1)); };
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) { return distance(a) < distance(b); });
    middle_ = 0;
    for (int column = 0; column < size.columns; ++column)
        if (distance(column) <= size.columns / 3) middle_ |= empty.column_mask(column);
}

int AlphaBeta::evaluate(const Position& position) const {
    static constexpr int weight[4] = {0, 1, 4, 16};
    const Bits mine = position.current();
    const Bits theirs = position.mask() ^ mine;
    int value = 0;
    for (const Bits line : lines_) {
        const Bits a = line & mine, b = line & theirs;
        if (!b)
            value += weight[pieces_in(a)];
        else if (!a)
            value -= weight[pieces_in(b)];
    }
    return value + pieces_in(mine & middle_) - pieces_in(theirs & middle_);
}

// Negamax with alpha-beta cut-offs, `depth` moves ahead: a move that makes four is worth win plus
// the depth left when it is played; after `depth` moves, the evaluation.
int AlphaBeta::search(const Position& position, int depth, int alpha, int beta) {
    ++nodes_;
    if (position.full()) return 0;
    if (depth == 0) return evaluate(position);
    for (const int column : order_)
        if (position.can_play(column) && position.wins(column)) return win + depth;
    int best = -infinity;
    for (const int column : order_) {
        if (!position.can_play(column)) continue;
        Position next = position;
        next.play(column);
        const int value = -search(next, depth - 1, -beta, -alpha);
        if (value > best) {
            best = value;
            if (value > alpha) alpha = value;
            if (alpha >= beta) break;
        }
    }
    return best;
}

int AlphaBeta::value(const Position& position) {
    prepare(position.size());
    nodes_ = 0;
    return search(position, depth_, -infinity, infinity);
}

int AlphaBeta::choose(const Position& position) {
    prepare(position.size());
    nodes_ = 0;
    // Every move's value, exact for those as good as the best so far: each is searched only for
    // whether it reaches that best (a window from just below it).
    int best = -infinity;
    std::vector<int> equals;
    for (const int column : order_) {
        if (!position.can_play(column)) continue;
        int value;
        if (position.wins(column)) {
            value = win + depth_;
        } else {
            Position next = position;
            next.play(column);
            value = -search(next, depth_ - 1, -infinity, -(best - 1));
        }
        if (value > best) {
            best = value;
            equals.assign(1, column);
        } else if (value == best) {
            equals.push_back(column);
        }
    }
    if (equals.empty()) throw std::invalid_argument("no move: the board is full");
    if (!random_) return equals.front();
    return equals[static_cast<std::size_t>((*random_)() % equals.size())];
}

int Plausible::choose(const Position& position) {
    const int columns = position.size().columns;
    std::vector<int> playable;
    for (int column = 0; column < columns; ++column)
        if (position.can_play(column)) playable.push_back(column);
    if (playable.empty()) throw std::invalid_argument("no move: the board is full");
    for (const int column : playable)
        if (position.wins(column)) return column;
    // The other side's win at its next move, blocked (one of two: the game is lost anyway).
    const Bits blocks = position.their_winning_cells() & position.playable();
    for (const int column : playable)
        if (blocks & position.column_mask(column)) return column;
    // Not under a cell where the other side would then win, if any move is not.
    std::vector<int> candidates;
    for (const int column : playable) {
        Position next = position;
        next.play(column);
        if (!(next.can_play(column) && next.wins(column))) candidates.push_back(column);
    }
    if (candidates.empty()) candidates = playable;
    // At random, weighted to the centre: the edge columns 1, their neighbours 2, and so on in.
    int total = 0;
    std::vector<int> weights;
    for (const int column : candidates) {
        weights.push_back(1 + std::min(column, columns - 1 - column));
        total += weights.back();
    }
    int k = static_cast<int>(random_() % static_cast<std::uint64_t>(total));
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (k < weights[i]) return candidates[i];
        k -= weights[i];
    }
    return candidates.back();
}

std::string moves_text(const std::vector<int>& columns) {
    std::string text;
    for (const int column : columns) text += static_cast<char>('1' + column);
    return text;
}

namespace {

// The moves of game g up to `pieces` pieces, or nothing when the game ends before.
std::optional<std::vector<int>> plausible_game(engine::Size size, std::uint64_t g, int pieces) {
    Plausible sides[2] = {Plausible(2 * g), Plausible(2 * g + 1)};
    Position position(size);
    std::vector<int> moves;
    while (position.moves() < pieces) {
        const int column = sides[position.moves() % 2].choose(position);
        if (position.wins(column)) return std::nullopt;
        position.play(column);
        moves.push_back(column);
    }
    return moves;
}

}  // namespace

std::vector<std::string> plausible_positions(engine::Size size, int pieces, int count, std::uint64_t first_game) {
    if (!engine::fits(size) || size.columns > 9 || pieces < 0 || pieces >= size.columns * size.rows)
        throw std::invalid_argument("no such positions");
    std::vector<std::string> made;
    std::set<std::pair<std::uint64_t, std::uint64_t>> seen;
    AlphaBeta judge(7);
    for (std::uint64_t g = first_game; static_cast<int>(made.size()) < count; ++g) {
        const auto moves = plausible_game(size, g, pieces);
        if (!moves) continue;
        std::string text = moves_text(*moves);
        const Position position = *Position::parse(size, text);
        if (const int value = judge.value(position); value > AlphaBeta::win || value < -AlphaBeta::win) continue;
        const Bits key = position.key();
        if (!seen.emplace(static_cast<std::uint64_t>(key >> 64), static_cast<std::uint64_t>(key)).second) continue;
        made.push_back(std::move(text));
    }
    return made;
}

}  // namespace players
