#include "engine/engine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// The heuristic search's scale: a proven result is `proven` plus or minus its exact score, so that
// any win ranks above any unproven value and a faster win above a slower one; evaluate() stays well
// inside (-proven, proven).
constexpr int proven = 10000;
constexpr int infinity = 30000;

// The kinds of entries in the table.
constexpr std::uint8_t exact_kind = 1;
constexpr std::uint8_t heuristic_kind = 2;

// The lowest bit of a bitboard, and the column it is in.
Bits lowest(Bits bits) { return bits & (~bits + 1); }
int column_of(Bits cell, int rows) {
    const auto low = static_cast<std::uint64_t>(cell);
    const int bit = low ? __builtin_ctzll(low) : 64 + __builtin_ctzll(static_cast<std::uint64_t>(cell >> 64));
    return bit / (rows + 1);
}

// The exact score of a proven heuristic value, and back.
int exact_of(int value) { return value > 0 ? value - proven : value < 0 ? value + proven : 0; }

}  // namespace

std::optional<Level> level_named(std::string_view name) {
    if (name == "facile") return Level::facile;
    if (name == "moyen") return Level::moyen;
    if (name == "difficile") return Level::difficile;
    return std::nullopt;
}

Engine::Engine() : random_(std::random_device{}()) {}

void Engine::prepare(Size size) {
    if (size == prepared_) return;
    prepared_ = size;
    // From the centre out, the left of two equally near columns first; twice a column's distance
    // from the centre.
    for (int i = 0; i < size.columns; ++i) centre_order_[i] = i;
    const auto distance = [&](int column) { return std::abs(2 * column - (size.columns - 1)); };
    std::stable_sort(centre_order_, centre_order_ + size.columns,
                     [&](int a, int b) { return distance(a) < distance(b); });
    const Position empty(size);
    for (int ring = 0; ring < 3; ++ring) {
        centre_[ring] = 0;
        for (int column = 0; column < size.columns; ++column) {
            if (distance(column) <= 2 * ring + 1) centre_[ring] |= empty.column_mask(column);
        }
    }
}

bool Engine::interrupted() {
    if (!stopped_ && (++nodes_ & 1023) == 0 && (stop_.stop_requested() || Clock::now() >= deadline_)) stopped_ = true;
    return stopped_;
}

// Puts the moves in the order to try them: the one given first (a column, or -1), then those making
// the most threats, the centre first among equals. Returns how many.
int Engine::order(const Position& position, Bits moves, int first, Bits* sorted) const {
    int scores[64];
    int n = 0;
    const int columns = position.size().columns;
    for (int i = 0; i < columns; ++i) {
        const int column = centre_order_[i];
        const Bits cell = moves & position.column_mask(column);
        if (!cell) continue;
        const int score = column == first ? 1000 : position.threats_after(cell);
        int j = n++;
        for (; j > 0 && scores[j - 1] < score; --j) {
            scores[j] = scores[j - 1];
            sorted[j] = sorted[j - 1];
        }
        scores[j] = score;
        sorted[j] = cell;
    }
    return n;
}

// ---- Exact solving.

// The exact score if it lies inside (alpha, beta); otherwise a bound on the side the window was
// missed: at most alpha when the score is, at least beta when it is. Needs a position whose side to
// move cannot win at once.
int Engine::negamax(const Position& position, int alpha, int beta) {
    if (interrupted()) return 0;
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
    Bits sorted[64];
    const int n = order(position, moves, first, sorted);
    int best_column = -1;
    for (int i = 0; i < n; ++i) {
        Position next = position;
        next.play_cell(sorted[i]);
        const int score = -negamax(next, -beta, -alpha);
        if (stopped_) return 0;
        if (score >= beta) {
            table_.store(key, exact_kind, Bound::lower, score, 0, column_of(sorted[i], position.size().rows));
            return score;
        }
        if (score > alpha) {
            alpha = score;
            best_column = column_of(sorted[i], position.size().rows);
        }
    }
    table_.store(key, exact_kind, Bound::upper, alpha, 0, best_column);
    return alpha;
}

std::optional<int> Engine::solve(const Position& position, bool weak, std::stop_token stop) {
    prepare(position.size());
    nodes_ = 0;
    stop_ = std::move(stop);
    deadline_ = Clock::time_point::max();
    stopped_ = false;
    const int cells = position.cells();
    const int played = position.moves();
    if (position.full()) return 0;
    if (position.can_win_now()) return weak ? 1 : (cells + 1 - played) / 2;
    if (weak) {
        const int score = negamax(position, -1, 1);
        if (stopped_) return std::nullopt;
        return score > 0 ? 1 : score < 0 ? -1 : 0;
    }
    return narrow(position);
}

// The exact score of a position whose side to move cannot win at once, or nothing when stopped:
// null-window searches narrow [low, high] around it, each asking whether the score is above a
// value: first whether it is above or below 0, then halving towards the ends.
std::optional<int> Engine::narrow(const Position& position) {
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
        const int score = negamax(position, middle, middle + 1);
        if (stopped_) return std::nullopt;
        if (score <= middle)
            high = score;
        else
            low = score;
    }
    return low;
}

// The move that keeps the position's score (or, weak, its sign): one after which the other side's
// score is at most the opposite, or nothing when stopped first. Needs a position whose side to move
// cannot win at once.
std::optional<int> Engine::keeping(const Position& position, int score, bool weak) {
    Bits sorted[64];
    const int n = order(position, position.safe_moves(), -1, sorted);
    if (weak && score < 0) return column_of(sorted[0], position.size().rows);  // every move loses
    for (int i = 0; i < n; ++i) {
        Position next = position;
        next.play_cell(sorted[i]);
        // Whether the other side's score is at most -score; weak: below 0 for a win, at most 0
        // for a draw.
        const int alpha = weak ? -1 : -score;
        const int beta = weak ? (score > 0 ? 0 : 1) : -score + 1;
        const int theirs = negamax(next, alpha, beta);
        if (stopped_) return std::nullopt;
        if (theirs <= (weak && score > 0 ? -1 : -score)) return column_of(sorted[i], position.size().rows);
    }
    return std::nullopt;
}

// difficile past the first third of the board: whether the position is won, drawn or lost, within
// 8/10 of the budget; then its exact score and the move that keeps it, within most of the rest; failing
// that, a move that keeps the win or the draw. Nothing when the first step does not end in time (the
// deepening search plays then). Needs a position whose side to move cannot win at once and has more
// than one move that does not lose at once.
std::optional<Choice> Engine::solve_and_play(const Position& position, const Settings& settings) {
    const auto start = Clock::now();
    deadline_ = start + settings.budget * 8 / 10;
    const int sign = negamax(position, -1, 1);
    if (stopped_) return std::nullopt;
    Choice choice;
    choice.depth = position.cells() - position.moves();
    deadline_ = start + settings.budget * 9 / 10;
    if (const auto score = narrow(position)) {
        if (const auto column = keeping(position, *score, false)) {
            choice.column = *column;
            choice.score = score;
            choice.nodes = nodes_;
            return choice;
        }
    }
    if (stop_.stop_requested()) return std::nullopt;
    stopped_ = false;
    deadline_ = start + settings.budget * 19 / 20;
    const int weak = sign > 0 ? 1 : sign < 0 ? -1 : 0;
    const auto column = keeping(position, weak, true);
    choice.column = column ? *column : column_of(lowest(position.safe_moves()), position.size().rows);
    choice.stopped = !column;
    choice.nodes = nodes_;
    return choice;
}

// ---- Playing.

// A value of the position for the side to move, between -proven and proven: the empty cells that
// would complete its lines against the other side's, and its pieces near the centre.
int Engine::evaluate(const Position& position) const {
    const Bits mine = position.current();
    const Bits theirs = position.current() ^ position.mask();
    const Bits my_cells = position.own_winning_cells();
    const Bits their_cells = position.their_winning_cells();
    int value = 6 * (count(my_cells) - count(their_cells));
    for (const Bits ring : centre_) value += count(mine & ring) - count(theirs & ring);
    return value;
}

// A depth-limited search: the value of the position within (alpha, beta), as for negamax(), on the
// heuristic scale: proven results exact (a proven win or loss is the fastest win or the longest
// defence), unproven ones evaluate()'s after that many moves. Needs a position whose side to move
// cannot win at once.
int Engine::search(const Position& position, int depth, int alpha, int beta) {
    if (interrupted()) return 0;
    const Bits key = position.key();
    table_.prefetch(key);
    const Bits moves = position.safe_moves();
    const int cells = position.cells();
    const int played = position.moves();
    if (!moves) return -(proven + (cells - played) / 2);
    if (played >= cells - 2) return 0;
    if (depth <= 0) return evaluate(position);
    const int lowest_score = -(proven + (cells - 2 - played) / 2);
    if (alpha < lowest_score) {
        alpha = lowest_score;
        if (alpha >= beta) return alpha;
    }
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
        first = entry->move - 1;
    }
    const int alpha_given = alpha;
    Bits sorted[64];
    const int n = order(position, moves, first, sorted);
    int best = -infinity;
    int best_column = -1;
    for (int i = 0; i < n; ++i) {
        Position next = position;
        next.play_cell(sorted[i]);
        const int value = -search(next, depth - 1, -beta, -alpha);
        if (stopped_) return 0;
        if (value > best) {
            best = value;
            best_column = column_of(sorted[i], position.size().rows);
            if (value > alpha) alpha = value;
            if (alpha >= beta) break;
        }
    }
    const Bound bound = best <= alpha_given ? Bound::upper : best >= beta ? Bound::lower : Bound::exact;
    table_.store(key, heuristic_kind, bound, best, depth, best_column);
    return best;
}

Choice Engine::choose(const Position& position, const Settings& settings, std::stop_token stop) {
    prepare(position.size());
    nodes_ = 0;
    stop_ = std::move(stop);
    // A margin for the last nodes before the check and the way back out of the search.
    deadline_ = Clock::now() + settings.budget * 19 / 20;
    stopped_ = false;
    if (settings.seed) random_.seed(*settings.seed);
    Choice choice;
    if (position.full()) return choice;
    const int cells = position.cells();
    const int played = position.moves();
    const Bits playable = position.playable();
    const int rows = position.size().rows;
    // A win in one, for every level.
    if (const Bits wins = position.own_winning_cells() & playable) {
        choice.column = column_of(lowest(wins), rows);
        choice.score = (cells + 1 - played) / 2;
        return choice;
    }
    if (settings.level == Level::facile) return facile(position);
    const Bits safe = position.safe_moves();
    if (!safe) {  // every move loses at once: block one of the other side's wins at least
        const Bits blocks = position.their_winning_cells() & playable;
        choice.column = column_of(lowest(blocks ? blocks : playable), rows);
        choice.score = -(cells - played) / 2;
        return choice;
    }
    if (!(safe & (safe - 1))) {  // one move does not lose at once: nothing to think about
        choice.column = column_of(safe, rows);
        return choice;
    }
    if (settings.level == Level::difficile && 3 * (cells - played) <= 2 * cells) {
        // Past the first third of the board a solution often comes in time; failing that, the
        // rest of the budget goes to the deepening search.
        const auto full_deadline = deadline_;
        if (const auto solved = solve_and_play(position, settings)) return *solved;
        if (stop_.stop_requested()) {
            choice.column = column_of(lowest(safe), rows);
            choice.stopped = true;
            return choice;
        }
        deadline_ = full_deadline;
        stopped_ = false;
    }
    return deepen(position, settings, settings.level == Level::moyen);
}

// Iterative deepening over the moves that do not lose at once, keeping the best move of the deepest
// completed search. moyen looks 6 moves ahead at most and picks among its equally valued moves at
// random; difficile goes on until the score is proven or its time is nearly out.
Choice Engine::deepen(const Position& position, const Settings& settings, bool pick_among_equals) {
    const auto start = Clock::now();
    const int left = position.cells() - position.moves();
    const int max_depth = pick_among_equals ? std::min(6, left) : left;
    Bits sorted[64];
    const int n = order(position, position.safe_moves(), -1, sorted);
    const int rows = position.size().rows;
    Choice choice;
    choice.column = column_of(sorted[0], rows);
    auto last_took = Clock::duration::zero();
    for (int depth = 1; depth <= max_depth; ++depth) {
        const auto began = Clock::now();
        int values[64];
        int best = -infinity;
        int best_index = 0;
        int alpha = -infinity;
        for (int i = 0; i < n; ++i) {
            Position next = position;
            next.play_cell(sorted[i]);
            int value;
            if (pick_among_equals) {  // every move's own value, to choose among the best
                value = -search(next, depth - 1, -infinity, infinity);
            } else if (i == 0) {
                value = -search(next, depth - 1, -infinity, -alpha);
            } else {  // only whether it beats the best so far, then by how much
                value = -search(next, depth - 1, -alpha - 1, -alpha);
                if (value > alpha && !stopped_) value = -search(next, depth - 1, -infinity, -alpha);
            }
            if (stopped_) break;
            values[i] = value;
            if (value > best) {
                best = value;
                best_index = i;
            }
            alpha = std::max(alpha, value);
        }
        if (stopped_) {
            choice.stopped = true;
            break;
        }
        int pick = best_index;
        if (pick_among_equals && best < proven && best > -proven) {
            int equals = 0;
            for (int i = 0; i < n; ++i) equals += values[i] >= best - 1;
            int k = static_cast<int>(random_() % static_cast<std::uint64_t>(equals));
            for (int i = 0; i < n; ++i)
                if (values[i] >= best - 1 && k-- == 0) pick = i;
        }
        choice.column = column_of(sorted[pick], rows);
        choice.depth = depth;
        // The best move first in the next, deeper search.
        std::rotate(sorted, sorted + pick, sorted + pick + 1);
        const bool solved = best >= proven || best <= -proven || depth >= left;
        if (solved) {
            choice.score = exact_of(best);  // 0 when a search to the end found no win
            break;
        }
        // Deepen only while the next search is likely to end within the share of the budget that
        // keeps most moves quick: each one has taken a few times the one before.
        const auto now = Clock::now();
        const auto took = now - began;
        const auto next_takes = took * (last_took.count() > 0 ? std::clamp<double>(double(took.count()) / double(last_took.count()), 2.0, 8.0) : 4.0);
        last_took = took;
        if (now - start + std::chrono::duration_cast<Clock::duration>(next_takes) > settings.budget * 3 / 10) break;
    }
    choice.nodes = nodes_;
    return choice;
}

// A beginner: a win in one was taken already; blocks the other side's win in one only half the
// time, and otherwise plays near the centre at random, usually (not always) avoiding the cell under
// the other side's winning cell.
Choice Engine::facile(const Position& position) {
    std::uniform_int_distribution<int> percent(0, 99);
    const Bits playable = position.playable();
    const int rows = position.size().rows;
    const Bits theirs = position.their_winning_cells();
    Choice choice;
    if ((theirs & playable) && percent(random_) < 50) {
        choice.column = column_of(lowest(theirs & playable), rows);
        return choice;
    }
    Bits candidates = playable;
    if (percent(random_) < 70 && (playable & ~(theirs >> 1))) candidates = playable & ~(theirs >> 1);
    const int columns = position.size().columns;
    int weights[64];
    int total = 0;
    for (int column = 0; column < columns; ++column) {
        const bool can = (candidates & position.column_mask(column)) != 0;
        weights[column] = can ? 1 + std::min(column, columns - 1 - column) : 0;
        total += weights[column];
    }
    int k = std::uniform_int_distribution<int>(0, total - 1)(random_);
    for (int column = 0; column < columns; ++column) {
        if (k < weights[column]) {
            choice.column = column;
            break;
        }
        k -= weights[column];
    }
    return choice;
}

// ---- The search's own thread.

void Thinker::start(const Position& position, const Settings& settings, Done done) {
    stop();
    finished_.clear();
    thread_ = std::jthread([this, position, settings, done = std::move(done)](std::stop_token stop) {
        const Choice choice = engine_.choose(position, settings, stop);
        if (!stop.stop_requested()) done(choice);
        finished_.test_and_set();
    });
}

void Thinker::stop() {
    if (!thread_.joinable()) return;
    thread_.request_stop();
    thread_.join();
}

}  // namespace engine
