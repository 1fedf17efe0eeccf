// The searches' tables against searches without them: on random positions near the end of games on
// boards of several sizes, each solved by a plain negamax with no table at all, the heuristic search
// to the end and the exact solver give the same results with tables that hold every earlier
// position's entries, and (the exact solver) with a table so small that keys meet in every slot.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace {

using engine::Position;
using engine::Size;

// The exact score for the side to move, by a negamax with alpha-beta pruning and nothing else: no
// table, no order but the columns', no bound but the window.
int plain(const Position& position, int alpha, int beta) {
    const int cells = position.cells(), played = position.moves();
    if (position.full()) return 0;
    const int columns = position.size().columns;
    for (int column = 0; column < columns; ++column)
        if (position.can_play(column) && position.wins(column)) return (cells + 1 - played) / 2;
    int best = -cells;
    for (int column = 0; column < columns; ++column) {
        if (!position.can_play(column)) continue;
        Position next = position;
        next.play(column);
        best = std::max(best, -plain(next, -beta, -alpha));
        alpha = std::max(alpha, best);
        if (alpha >= beta) break;
    }
    return best;
}

struct Sample {
    Position position;
    std::string moves;
    int score;  // plain()'s
};

// Positions of random games, played until that many cells are left, the game going on and the side
// to move unable to win at once; the same for the same seed.
std::vector<Sample> samples(Size size, int left, int count, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<Sample> found;
    while (static_cast<int>(found.size()) < count) {
        Position position(size);
        std::string moves;
        bool over = false;
        while (!over && position.cells() - position.moves() > left) {
            std::vector<int> open;
            for (int column = 0; column < size.columns; ++column)
                if (position.can_play(column)) open.push_back(column);
            const int column = open[random() % open.size()];
            over = position.wins(column);
            position.play(column);
            moves += static_cast<char>('1' + column);
        }
        if (over || position.can_win_now()) continue;
        found.push_back({position, moves, plain(position, -1000, 1000)});
    }
    return found;
}

struct Sized {
    Size size;
    int left;  // cells left empty
    int count;
};

// Small boards, whose tables fill, and the two the game and the tool know.
const Sized sizes[] = {{{4, 4}, 12, 60}, {{5, 4}, 12, 60}, {{6, 5}, 12, 60}, {{7, 6}, 12, 60}, {{9, 7}, 10, 60}};

std::vector<Sample> all_samples() {
    std::vector<Sample> all;
    std::uint64_t seed = 1;
    for (const Sized& sized : sizes) {
        const auto some = samples(sized.size, sized.left, sized.count, seed++);
        all.insert(all.end(), some.begin(), some.end());
    }
    return all;
}

// On the heuristic scale, a proven result is `proven` beyond its exact score.
int heuristic(int score) { return score > 0 ? engine::Search::proven + score : score < 0 ? score - engine::Search::proven : 0; }

TEST(Tables, TheHeuristicSearchToTheEndKeepsTheExactResultWithEveryEarlierEntryInItsTable) {
    engine::Table table;  // one for every position, never forgotten
    engine::Limits limits;
    for (const Sample& sample : all_samples()) {
        SCOPED_TRACE(std::to_string(sample.position.size().columns) + "x" + std::to_string(sample.position.size().rows) + " " +
                     sample.moves);
        engine::Centre centre;
        centre.prepare(sample.position.size());
        engine::Search search(table, centre, limits);
        // Twice: the second time from the entries of the first.
        for (int time = 0; time < 2; ++time)
            ASSERT_EQ(search.value(sample.position, engine::to_the_end, -engine::Search::infinity, engine::Search::infinity),
                      heuristic(sample.score));
    }
}

TEST(Tables, TheExactSolverKeepsTheExactScoreWithEveryEarlierEntryAndWithKeysMeetingInEverySlot) {
    engine::ExactTable large(engine::ExactTable::playing_bytes);
    engine::ExactTable tiny(std::array<std::size_t, engine::ExactTable::tier_count>{16, 16, 16}, 16);
    for (engine::ExactTable* table : {&large, &tiny}) {
        SCOPED_TRACE(table == &large ? "the game's table" : "a table of one slot a tier");
        for (const Sample& sample : all_samples()) {
            SCOPED_TRACE(std::to_string(sample.position.size().columns) + "x" + std::to_string(sample.position.size().rows) + " " +
                         sample.moves);
            table->prepare(sample.position.size());
            engine::Limits limits;
            engine::Solver solver(*table, limits);
            for (int time = 0; time < 2; ++time) ASSERT_EQ(solver.solve(sample.position, false), sample.score);
        }
    }
}

}  // namespace
