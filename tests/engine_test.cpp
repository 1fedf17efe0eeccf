// The engine on its own: lines of four on boards of two sizes, position keys against a brute
// force, exact scores against the public 7 x 6 positions, and the levels' moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "tests/bounded.h"
#include "tests/c4_sets.h"

namespace {

using engine::Position;
using engine::Size;

constexpr Size game_board{9, 7};
constexpr Size classic_board{7, 6};

// A picture of a position, one string a row, the top row first: 'X' for a piece of the side to
// move, 'O' for the other side's, '.' for an empty cell, and '*' for the empty cell of the move to
// try. Throws when the picture is no position.
struct Picture {
    Position position;
    int star_column = -1;
};
Picture picture(Size size, std::vector<std::string> rows) {
    Picture result{Position(size)};
    long xs = 0, os = 0;
    for (auto& row : rows) {
        if (const auto star = row.find('*'); star != std::string::npos) {
            result.star_column = static_cast<int>(star);
            row[star] = '.';
        }
        xs += std::count(row.begin(), row.end(), 'X');
        os += std::count(row.begin(), row.end(), 'O');
    }
    const std::vector<std::string_view> views(rows.begin(), rows.end());
    // The side to move opened the game when both have as many pieces.
    const auto position = xs == os ? Position::from_rows(size, views, 'X', 'O') : Position::from_rows(size, views, 'O', 'X');
    if (!position) throw std::invalid_argument("not a position");
    result.position = *position;
    return result;
}

// ---- Lines of four: does the move at '*' make one for the side to move?

struct Line {
    const char* name;
    Size size;
    std::vector<std::string> rows;
    bool wins;
};

const Line lines[] = {
    // 9 x 7, the game's board.
    {"across_at_the_left_edge", game_board,
     {".........", ".........", ".........", ".........", ".........", ".........", "*XXX.OOO."}, true},
    {"across_at_the_right_edge", game_board,
     {".........", ".........", ".........", ".........", ".........", ".........", "OOO..XXX*"}, true},
    {"across_in_the_middle", game_board,
     {".........", ".........", ".........", ".........", ".........", ".........", "O.XX*X.OO"}, true},
    {"across_on_the_top_row", game_board,
     {"*XXX.....", "OOXX.....", "XXOO.....", "OOXX.....", "XXOO.....", "OOXX.....", "XXOO.OOO."}, true},
    {"up_the_left_column_to_the_top", game_board,
     {"*........", "X........", "X........", "X........", "O........", "XO.......", "OO......."}, true},
    {"up_the_right_column_from_the_bottom", game_board,
     {".........", ".........", ".........", "........*", "........X", "........X", "OOO.....X"}, true},
    {"slash_from_the_bottom_left_corner", game_board,
     {".........", ".........", ".........", "...*.....", "..XO.....", ".XOX.....", "XOXO.O..."}, true},
    {"slash_to_the_top_right_corner", game_board,
     {"........*", ".......XO", "......XXO", ".....XOOX", ".....OXOO", ".....XOOX", ".....OXXO"}, true},
    {"backslash_from_the_bottom_right_corner", game_board,
     {".........", ".........", ".........", ".....*...", ".....OX..", ".....XOX.", "...O.OXOX"}, true},
    {"backslash_to_the_top_left_corner", game_board,
     {"*........", "OX.......", "OXX......", "XOOX.....", "OOXO.....", "XOOX.....", "OXXO....."}, true},
    {"three_and_a_gap", game_board,
     {".........", ".........", ".........", ".........", ".........", ".........", "XXX.*OOO."}, false},
    {"across_wrapping_into_the_next_row", game_board,
     {".........", ".........", ".........", ".........", ".........", "*........", "OO.O..XXX"}, false},
    {"up_wrapping_into_the_next_column", game_board,
     {"X........", "X........", "O........", "X........", "O........", "X*.......", "OX.OO...."}, false},
    {"slash_wrapping_into_the_rows_above", game_board,
     {".........", ".........", "*........", "X........", "O.......X", "X......XO", "O.....XOO"}, false},
    // 7 x 6, the classic board.
    {"classic_across_at_the_left_edge", classic_board, {".......", ".......", ".......", ".......", ".......", "*XXXOOO"}, true},
    {"classic_across_at_the_right_edge", classic_board, {".......", ".......", ".......", ".......", ".......", "OOO*XXX"}, true},
    {"classic_across_on_the_top_row", classic_board,
     {"...XXX*", "...XXOO", "...OOXX", "...XXOO", "...OOXX", "OOOXXOO"}, true},
    {"classic_up_the_right_column_to_the_top", classic_board,
     {"......*", "......X", "......X", "......X", "......O", ".....OO"}, true},
    {"classic_up_the_left_column_from_the_bottom", classic_board,
     {".......", ".......", "*......", "X......", "X......", "XOOO..."}, true},
    {"classic_slash_from_the_bottom_left_corner", classic_board,
     {".......", ".......", "...*...", "..XO...", ".XOX...", "XOXO.O."}, true},
    {"classic_slash_to_the_top_right_corner", classic_board,
     {"......*", ".....XX", "....XXO", "...XOOO", "...OXOX", "O..XOXO"}, true},
    {"classic_backslash_to_the_top_left_corner", classic_board,
     {"*......", "XX.....", "OXX....", "OOOX...", "XOXO...", "OXOX..O"}, true},
    {"classic_backslash_from_the_bottom_right_corner", classic_board,
     {".......", ".......", "...*...", "...OX..", "...XOX.", ".O.OXOX"}, true},
    {"classic_across_wrapping_into_the_next_row", classic_board,
     {".......", ".......", ".......", ".......", "*......", "OO.OXXX"}, false},
    {"classic_up_wrapping_into_the_next_column", classic_board,
     {"X......", "X......", "O......", "X......", "O*.....", "XXOOO.."}, false},
};

void PrintTo(const Line& line, std::ostream* out) { *out << line.name; }

class LineTest : public testing::TestWithParam<Line> {};

TEST_P(LineTest, TheMoveMakesFourOrNot) {
    const Line& line = GetParam();
    const Picture before = picture(line.size, line.rows);
    ASSERT_TRUE(before.position.can_play(before.star_column));
    EXPECT_EQ(before.position.wins(before.star_column), line.wins);
    // The same line as a move sequence that ends with it: the game is over there.
    Position after = before.position;
    after.play(before.star_column);
    EXPECT_EQ(after.has_four(after.current() ^ after.mask()), line.wins);
}

INSTANTIATE_TEST_SUITE_P(Boards, LineTest, testing::ValuesIn(lines),
                         [](const auto& instance) { return std::string(instance.param.name); });

// ---- Positions from moves and from pictures.

struct Parse {
    const char* name;
    Size size;
    const char* moves;
    bool position;
};

const Parse parses[] = {
    {"empty", game_board, "", true},
    {"every_column", game_board, "123456789", true},
    {"a_full_column", classic_board, "111111", true},
    {"into_a_full_column", classic_board, "1111111", false},
    {"past_the_last_column", classic_board, "8", false},
    {"column_zero", game_board, "0", false},
    {"not_a_digit", game_board, "12a", false},
    {"ends_with_four", classic_board, "1212121", false},
    {"goes_on_after_four", classic_board, "12121213", false},
    {"three_in_a_row", classic_board, "121212", true},
};

void PrintTo(const Parse& parse, std::ostream* out) { *out << parse.name; }

class ParseTest : public testing::TestWithParam<Parse> {};

TEST_P(ParseTest, GivesAPositionOnlyForAGameGoingOn) {
    const Parse& parse = GetParam();
    const auto position = Position::parse(parse.size, parse.moves);
    ASSERT_EQ(position.has_value(), parse.position);
    if (position) {
        EXPECT_EQ(position->moves(), static_cast<int>(std::string_view(parse.moves).size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, ParseTest, testing::ValuesIn(parses),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(Picture, IsThePositionOfTheMovesThatMakeIt) {
    // 3, 3, 4, 5: two pieces each, the opener to move.
    const Picture drawn = picture(classic_board, {".......", ".......", ".......", ".......", "..O....", "..XXO.."});
    EXPECT_EQ(drawn.position.key(), Position::parse(classic_board, "3345")->key());
    EXPECT_EQ(drawn.position.moves(), 4);
    // 3, 3, 4, 5, 6: the other side to move after the opener's third piece.
    const Picture other_to_move = picture(classic_board, {".......", ".......", ".......", ".......", "..X....", "..OOXO."});
    EXPECT_EQ(other_to_move.position.key(), Position::parse(classic_board, "33456")->key());
}

TEST(Picture, RefusesWhatNoGameReaches) {
    const auto refused = [](std::vector<std::string_view> rows) {
        return !Position::from_rows(classic_board, rows, 'B', 'R').has_value();
    };
    EXPECT_TRUE(refused({".......", ".......", ".......", ".......", "..B....", "...R..."}));  // floating
    EXPECT_TRUE(refused({".......", ".......", ".......", ".......", ".......", "RR....."}));  // red too many
    EXPECT_TRUE(refused({".......", ".......", ".......", ".......", ".......", "BBB...."}));  // blue too many
    EXPECT_TRUE(refused({".......", ".......", ".......", ".......", "RRR....", "BBBB..."}));  // over
    EXPECT_TRUE(refused({".......", ".......", ".......", ".......", ".......", "BR.x..."}));  // unknown piece
    EXPECT_TRUE(refused({".......", ".......", ".......", ".......", "......."}));             // a row short
    EXPECT_FALSE(refused({".......", ".......", ".......", ".......", ".......", "BR....."}));
}

// ---- Keys: as many distinct keys after n moves as distinct boards, counted by brute force on
// boards of characters.

struct Grid {
    int columns, rows;
    std::string cells;  // column by column, bottom first; '.', 'a' (the opener), 'b'
    int height(int column) const {
        int h = 0;
        while (h < rows && cells[static_cast<std::size_t>(column * rows + h)] != '.') ++h;
        return h;
    }
    bool four_through(int column, int row) const {
        const char piece = cells[static_cast<std::size_t>(column * rows + row)];
        const auto at = [&](int c, int r) {
            return c >= 0 && c < columns && r >= 0 && r < rows && cells[static_cast<std::size_t>(c * rows + r)] == piece;
        };
        for (const auto& [dc, dr] : {std::pair{1, 0}, {0, 1}, {1, 1}, {1, -1}}) {
            int run = 1;
            for (int k = 1; at(column + k * dc, row + k * dr); ++k) ++run;
            for (int k = 1; at(column - k * dc, row - k * dr); ++k) ++run;
            if (run >= 4) return true;
        }
        return false;
    }
};

// Every board n moves from the empty one with no line of four before the last move, as text, with
// the engine's key of the same moves.
void walk(Grid& grid, Position& position, int moves_left, bool opener, std::map<std::string, std::set<engine::Bits>>& boards,
          std::map<engine::Bits, std::set<std::string>>& keys) {
    if (moves_left == 0) {
        boards[grid.cells].insert(position.key());
        keys[position.key()].insert(grid.cells);
        return;
    }
    for (int column = 0; column < grid.columns; ++column) {
        const int row = grid.height(column);
        if (row == grid.rows) continue;
        grid.cells[static_cast<std::size_t>(column * grid.rows + row)] = opener ? 'a' : 'b';
        Position next = position;
        next.play(column);
        if (moves_left == 1 || !grid.four_through(column, row)) walk(grid, next, moves_left - 1, !opener, boards, keys);
        grid.cells[static_cast<std::size_t>(column * grid.rows + row)] = '.';
    }
}

TEST(Key, IsOneToOneWithTheBoardsAfterEachNumberOfMoves) {
    struct Count {
        Size size;
        int moves;
        std::size_t boards;  // by the brute force, and for 7 x 6 as published
    };
    for (const Count count : {Count{{4, 4}, 8, 0}, Count{{5, 4}, 7, 0}, Count{{3, 5}, 9, 0}, Count{{7, 6}, 4, 1120}, Count{{9, 7}, 3, 0}}) {
        for (int n = 0; n <= count.moves; ++n) {
            Grid grid{count.size.columns, count.size.rows, std::string(static_cast<std::size_t>(count.size.columns * count.size.rows), '.')};
            Position position(count.size);
            std::map<std::string, std::set<engine::Bits>> boards;
            std::map<engine::Bits, std::set<std::string>> keys;
            walk(grid, position, n, true, boards, keys);
            SCOPED_TRACE(testing::Message() << count.size.columns << "x" << count.size.rows << " after " << n);
            EXPECT_EQ(keys.size(), boards.size());
            for (const auto& [board, its_keys] : boards) EXPECT_EQ(its_keys.size(), 1u) << board;
            if (count.boards && n == count.moves) {
                EXPECT_EQ(boards.size(), count.boards);
            }
        }
    }
}

// ---- Exact scores of the public positions.


class Benchmark : public testing::TestWithParam<const char*> {};

TEST_P(Benchmark, EveryScoreIsExact) {
    const auto set = read_set(GetParam());
    ASSERT_EQ(set.size(), 1000u);
    engine::Engine engine;
    int exact = 0, weak = 0;
    for (const Scored& scored : set) {
        const auto position = Position::parse(classic_board, scored.moves);
        ASSERT_TRUE(position) << scored.moves;
        const int score = *engine.solve(*position);
        exact += score == scored.score;
        EXPECT_EQ(score, scored.score) << scored.moves;
        const int sign = scored.score > 0 ? 1 : scored.score < 0 ? -1 : 0;
        weak += *engine.solve(*position, true) == sign;
    }
    EXPECT_EQ(exact, 1000);
    EXPECT_EQ(weak, 1000);
}

INSTANTIATE_TEST_SUITE_P(C4, Benchmark, testing::Values("Test_L3_R1", "Test_L2_R1"));

TEST(Solve, ScoresTheEndsOfTheScale) {
    engine::Engine engine;
    // A full board: a draw.
    const Position full = *Position::parse({4, 1}, "1234");
    EXPECT_EQ(*engine.solve(full), 0);
    // 7 x 6, three up the first column: a win with the fourth piece, on 42 cells: (43 - 6) / 2.
    EXPECT_EQ(*engine.solve(*Position::parse(classic_board, "121212")), 18);
    // 9 x 7, blue to move with two on the bottom row: an open three next, which red cannot stop
    // at both ends; blue wins with its fourth piece, 6 pieces before it: (64 - 6) / 2.
    EXPECT_EQ(*engine.solve(*Position::parse(game_board, "5545")), 29);
    // 4 x 4 has no winner.
    EXPECT_EQ(*engine.solve(Position({4, 4})), 0);
}

// ---- The levels.

// The names the settings keep the computer's level by, and the tool takes: they must go on naming
// the same levels.
struct Named {
    const char* name;
    std::optional<engine::Level> level;
};

const Named names[] = {
    {"facile", engine::Level::facile},
    {"moyen", engine::Level::moyen},
    {"difficile", engine::Level::difficile},
    {"Facile", std::nullopt},
    {"moyen ", std::nullopt},
    {"expert", std::nullopt},
    {"", std::nullopt},
};

TEST(Levels, AreFoundByTheNamesTheSettingsKeep) {
    for (const Named& named : names) EXPECT_EQ(engine::level_named(named.name), named.level) << '"' << named.name << '"';
}

TEST(Levels, ComeOneEachInTheOrderOfTheEnumeration) {
    // The window's captions are indexed by the level, and the settings read back by the name.
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < engine::levels.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(engine::levels[i].level), i);
        EXPECT_EQ(engine::level_named(engine::levels[i].name), engine::levels[i].level) << engine::levels[i].name;
        EXPECT_TRUE(seen.insert(engine::levels[i].name).second) << engine::levels[i].name;
    }
}

struct Must {
    const char* name;
    Size size;
    std::vector<std::string> rows;  // '*' is the one move to play
    bool facile_too;
};

const Must musts[] = {
    {"win_across_rather_than_block", game_board,
     {".........", ".........", ".........", ".........", ".........", "OOO......", "OXXX*...."}, true},
    {"win_up", game_board, {".........", ".........", ".........", "...*.....", "...X.....", "...XO....", "...XOO..."}, true},
    {"win_on_a_diagonal_rather_than_block", classic_board,
     {".......", ".......", "...*...", "..XO...", ".XOX...", "XOXOOO."}, true},
    {"block_across", game_board,
     {".........", ".........", ".........", ".........", ".........", ".O....X..", ".XOOO*XX."}, false},
    {"block_up", classic_board, {".......", ".......", "......*", "......O", "X.....O", "XX....O"}, false},
    {"block_rather_than_make_three", game_board,
     {".........", ".........", ".........", "....*....", "....O....", "....O....", ".XX.O.X.."}, false},
};

void PrintTo(const Must& must, std::ostream* out) { *out << must.name; }

class MustTest : public testing::TestWithParam<Must> {};

TEST_P(MustTest, EveryLevelThatShouldPlaysIt) {
    const Must& must = GetParam();
    const Picture start = picture(must.size, must.rows);
    engine::Engine engine;
    for (const engine::LevelRules& rules : engine::levels) {
        if (rules.level == engine::Level::facile && !must.facile_too) continue;
        for (std::uint64_t seed = 0; seed < 10; ++seed) {
            const engine::Choice choice = engine.choose(start.position, {rules.level, std::chrono::milliseconds(2000), seed});
            EXPECT_EQ(choice.column, start.star_column) << rules.name << " seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, MustTest, testing::ValuesIn(musts),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(Facile, OftenMissesAThreatAndFollowsItsSeed) {
    const Picture start = picture(game_board, musts[3].rows);
    engine::Engine engine;
    int blocked = 0;
    std::vector<int> first, again;
    for (std::uint64_t seed = 0; seed < 100; ++seed) {
        const int column = engine.choose(start.position, {engine::Level::facile, std::chrono::milliseconds(100), seed}).column;
        ASSERT_TRUE(start.position.can_play(column));
        blocked += column == 5;
        first.push_back(column);
    }
    for (std::uint64_t seed = 0; seed < 100; ++seed)
        again.push_back(engine.choose(start.position, {engine::Level::facile, std::chrono::milliseconds(100), seed}).column);
    EXPECT_GT(blocked, 20);
    EXPECT_LT(blocked, 80);
    EXPECT_EQ(first, again);
    EXPECT_GT(std::set<int>(first.begin(), first.end()).size(), 3u);
}

TEST(Difficile, PlaysAMoveThatKeepsTheExactScore) {
    // Late positions of the public set, whose scores are known and which any machine solves in a
    // few milliseconds: difficile proves each within its budget and plays a move after which the
    // other side's score is the opposite. Only a position with one move that does not lose at once
    // is played unproven: it has nothing to prove.
    const auto set = read_set("Test_L3_R1");
    engine::Engine engine, checker;
    int proven = 0;
    for (std::size_t i = 0; i < 40; ++i) {
        SCOPED_TRACE(set[i].moves);
        const Position position = *Position::parse(classic_board, set[i].moves);
        const engine::Choice choice = engine.choose(position, {engine::Level::difficile, std::chrono::milliseconds(5000), {}});
        if (choice.score) {
            ++proven;
            EXPECT_EQ(*choice.score, set[i].score);
        } else {
            int not_losing_at_once = 0;
            for (int column = 0; column < classic_board.columns; ++column) {
                if (!position.can_play(column)) continue;
                Position next = position;
                next.play(column);
                not_losing_at_once += !next.can_win_now();
            }
            EXPECT_EQ(not_losing_at_once, 1) << "unproven";
        }
        ASSERT_TRUE(position.can_play(choice.column));
        if (position.wins(choice.column)) {
            EXPECT_EQ(set[i].score, (43 - position.moves()) / 2);
        } else {
            Position next = position;
            next.play(choice.column);
            EXPECT_EQ(-*checker.solve(next), set[i].score) << "then " << choice.column + 1;
        }
    }
    EXPECT_GT(proven, 0);
}

TEST(Difficile, MakesTheDoubleThreat) {
    // Blue to move on the game's board: the fourth column makes an open three on the bottom row,
    // which wins with blue's fourth piece: 6 pieces before it, (64 - 6) / 2.
    const Picture start = picture(game_board, {".........", ".........", ".........", ".........", ".........", ".OO......", ".XX*....."});
    engine::Engine engine;
    for (const engine::Level level : {engine::Level::moyen, engine::Level::difficile}) {
        const engine::Choice choice = engine.choose(start.position, {level, std::chrono::milliseconds(2000), 1});
        EXPECT_EQ(choice.column, start.star_column);
        if (level == engine::Level::difficile) {
            EXPECT_EQ(choice.score, 29);
        }
    }
}

// Positions from games between the levels on the game's board, just past the first third of it
// (21 of its 63 cells), where perfect play wins late: the deepening search proves none of them
// within the budget, the exact solver each within a small part of it. The columns (0-based) are
// those after which the other side's exact score is the opposite.
struct Past {
    const char* moves;
    int score;
    std::set<int> keeping;
};

const Past pasts[] = {
    {"5755464896323233679656", 7, {1, 8}},
    {"575546489632323367965622", 7, {8}},
    {"454455455225256422448966", 7, {0, 1, 5, 7, 8}},
};

TEST(Difficile, ProvesAndKeepsTheScoreJustPastTheFirstThird) {
    engine::Engine engine;
    for (const Past& past : pasts) {
        const Position position = *Position::parse(game_board, past.moves);
        engine.forget();
        const engine::Choice choice = engine.choose(position, {engine::Level::difficile, std::chrono::milliseconds(2000), 1});
        EXPECT_EQ(choice.score, past.score) << past.moves;
        EXPECT_TRUE(past.keeping.contains(choice.column)) << past.moves << " then " << choice.column;
        EXPECT_FALSE(choice.stopped) << past.moves;
    }
}

TEST(Moyen, LooksSixMovesAheadAndDifficileFurther) {
    // Openings, where no search of a few moves proves anything: moyen stops at its own depth
    // however long its budget, difficile goes on while its time allows.
    engine::Engine engine;
    for (const char* moves : {"", "5", "54", "4556"}) {
        const Position position = *Position::parse(game_board, moves);
        const engine::Choice moyen = engine.choose(position, {engine::Level::moyen, std::chrono::seconds(20), 1});
        EXPECT_EQ(moyen.depth, 6) << '"' << moves << '"';
        EXPECT_FALSE(moyen.score) << '"' << moves << '"';
        // Some fourteen moves within the deepening's share of one second here (13 to 15 pinned to
        // one core): within three, deeper than six on a machine hundreds of times slower, or as
        // loaded (a run of the suite pinned to one core that a whole build shared failed it at one).
        const engine::Choice difficile = engine.choose(position, {engine::Level::difficile, std::chrono::seconds(3), 1});
        EXPECT_GT(difficile.depth, 6) << '"' << moves << '"';
    }
}

TEST(Engine, AllocatesItsTableOnlyWhenItFirstSearches) {
    engine::Engine engine;
    EXPECT_FALSE(engine.allocated());
    engine.choose(Position(), {engine::Level::facile, std::chrono::milliseconds(100), 1});
    EXPECT_FALSE(engine.allocated());
    engine.choose(Position(), {engine::Level::moyen, std::chrono::milliseconds(100), 1});
    EXPECT_TRUE(engine.allocated());
}

// ---- Stopping: a search stopped, or out of its budget, ends and gives a move it can play. How
// soon it ends is the benchmarks' to measure; here a search that does not end fails the test.

TEST(Stop, EndsASearchFromAnotherThread) {
    engine::Engine engine;
    for (const bool solving : {false, true}) {
        SCOPED_TRACE(solving ? "solving" : "choosing");
        std::stop_source source;
        // Stopped once the search has likely begun; stopped before it begins, it ends all the same.
        std::jthread stopper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            source.request_stop();
        });
        if (solving) {
            EXPECT_FALSE(tests::ended("a stopped solve", [&] { return engine.solve(Position(), false, source.get_token()); }).has_value());
        } else {
            const engine::Choice choice = tests::ended("a stopped search", [&] {
                return engine.choose(Position(), {engine::Level::difficile, tests::never, {}}, source.get_token());
            });
            EXPECT_TRUE(choice.stopped);
            EXPECT_TRUE(Position().can_play(choice.column));
        }
    }
}

TEST(Stop, TheBudgetEndsASearch) {
    // Nothing on the empty board is proven within a tenth of a second: only the budget ends it.
    engine::Engine engine;
    const engine::Choice choice = tests::ended("a search of a tenth of a second", [&] {
        return engine.choose(Position(), {engine::Level::difficile, std::chrono::milliseconds(100), {}});
    });
    EXPECT_TRUE(Position().can_play(choice.column));
    EXPECT_GT(choice.depth, 0);
    EXPECT_FALSE(choice.score);
}

TEST(Thinker, DeliversItsChoiceOnItsOwnThread) {
    engine::Thinker thinker;
    EXPECT_FALSE(thinker.thinking());
    std::promise<std::pair<int, std::thread::id>> delivered;
    auto result = delivered.get_future();
    const Position position = *Position::parse(game_board, "5545");
    thinker.start(position, {engine::Level::difficile, std::chrono::milliseconds(2000), {}},
                  [&](const engine::Choice& choice) { delivered.set_value({choice.column, std::this_thread::get_id()}); });
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto [column, thread] = result.get();
    EXPECT_TRUE(column == 2 || column == 5) << column;  // either end of the open three
    EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(Thinker, StopsAtOnceAndDoesNotDeliver) {
    engine::Thinker thinker;
    std::atomic<int> delivered = 0;
    thinker.start(Position(), {engine::Level::difficile, tests::never, {}}, [&](const engine::Choice&) { ++delivered; });
    EXPECT_TRUE(thinker.thinking());
    tests::ended("stopping the thinker", [&] {
        thinker.stop();
        return 0;
    });
    EXPECT_FALSE(thinker.thinking());
    // A new search in place of a running one stops that one, delivering only its own.
    std::promise<void> second;
    auto second_delivered = second.get_future();
    thinker.start(Position(), {engine::Level::difficile, tests::never, {}}, [&](const engine::Choice&) { ++delivered; });
    thinker.start(Position(), {engine::Level::moyen, std::chrono::milliseconds(50), 3}, [&](const engine::Choice&) {
        delivered += 10;
        second.set_value();
    });
    const auto arrived = second_delivered.wait_for(tests::ends_within);
    thinker.stop();  // before the test's end, whatever came
    ASSERT_EQ(arrived, std::future_status::ready);
    EXPECT_EQ(delivered, 10);
    EXPECT_FALSE(thinker.thinking());
}

}  // namespace
