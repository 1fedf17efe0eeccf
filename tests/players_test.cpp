// The reference players (tests/players.h) and the sets of positions made from their games
// (tests/data/9x7): the moves each must play, the alpha-beta player's depth, evaluation and ties,
// the plausible player's chance, and the sets as their README says they were made.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/position.h"
#include "tests/players.h"

namespace {

using engine::Position;
using engine::Size;
using players::AlphaBeta;
using players::Plausible;

constexpr Size game_board{9, 7};
constexpr Size classic_board{7, 6};

// A picture of a position, one string a row, the top row first: 'X' for a piece of the side to
// move, 'O' for the other side's, '.' for an empty cell. Throws when the picture is no position.
Position picture(Size size, const std::vector<std::string>& rows) {
    long xs = 0, os = 0;
    for (const auto& row : rows) {
        xs += std::count(row.begin(), row.end(), 'X');
        os += std::count(row.begin(), row.end(), 'O');
    }
    const std::vector<std::string_view> views(rows.begin(), rows.end());
    // The side to move opened the game when both have as many pieces.
    const auto position = xs == os ? Position::from_rows(size, views, 'X', 'O') : Position::from_rows(size, views, 'O', 'X');
    if (!position) throw std::invalid_argument("not a position");
    return *position;
}

Position moves(Size size, const std::string& text) {
    const auto position = Position::parse(size, text);
    if (!position) throw std::invalid_argument("not a position: " + text);
    return *position;
}

// ---- The moves both players must play, whatever their seed.

struct Must {
    const char* name;
    Size size;
    std::vector<std::string> rows;
    std::set<int> columns;  // the moves allowed (0-based)
};

const Must musts[] = {
    {"win_across_rather_than_block", game_board,
     {".........", ".........", ".........", ".........", ".........", "OOO......", "XXX......"}, {3}},
    {"win_up", game_board, {".........", ".........", ".........", ".........", "...X.....", "...XO....", "...XOO..."}, {3}},
    {"block_across", game_board,
     {".........", ".........", ".........", ".........", ".........", "X........", "OOO.XX..."}, {3}},
    {"block_up", classic_board, {".......", ".......", ".......", "......O", "X.....O", "XX....O"}, {6}},
    // The other side wins on the second row at either end of its three: never the cell under.
    {"not_under_their_win", game_board,
     {".........", ".........", ".........", ".........", ".........", ".OOO.....", ".XXO.X..."}, {1, 2, 3, 5, 6, 7, 8}},
};

void PrintTo(const Must& must, std::ostream* out) { *out << must.name; }

class MustTest : public testing::TestWithParam<Must> {};

TEST_P(MustTest, BothPlayersPlayIt) {
    const Must& must = GetParam();
    const Position position = picture(must.size, must.rows);
    EXPECT_TRUE(must.columns.count(AlphaBeta().choose(position))) << "alpha-beta, no seed";
    for (std::uint64_t seed = 0; seed < 50; ++seed) {
        EXPECT_TRUE(must.columns.count(AlphaBeta(7, seed).choose(position))) << "alpha-beta, seed " << seed;
        EXPECT_TRUE(must.columns.count(Plausible(seed).choose(position))) << "plausible, seed " << seed;
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, MustTest, testing::ValuesIn(musts),
                         [](const auto& instance) { return std::string(instance.param.name); });

// ---- The alpha-beta player.

// Positions of the public 7 x 6 set whose side to move wins with its fourth piece from now and no
// sooner (their exact scores say so): seven moves ahead, not six. The winning first moves are
// those after which the exact score of the other side is the opposite.
struct Deep {
    const char* moves;
    std::set<int> winning;  // 0-based
};

const Deep deeps[] = {
    {"72276133256716235275764", {2, 3}},
    {"757154666551751363272", {1, 2}},
    {"761471225521321", {3}},
};

TEST(AlphaBeta, SeesAWinSevenMovesAheadAndNoFurther) {
    for (const Deep& deep : deeps) {
        const Position position = moves(classic_board, deep.moves);
        AlphaBeta seven(7), six(6);
        EXPECT_GT(seven.value(position), AlphaBeta::win) << deep.moves;
        EXPECT_LT(six.value(position), AlphaBeta::win) << deep.moves;
        EXPECT_TRUE(deep.winning.count(seven.choose(position))) << deep.moves;
        EXPECT_GT(seven.nodes(), 0u);
    }
}

TEST(AlphaBeta, SeesALossSixMovesAheadAndNoFurther) {
    // The other side wins with its third piece from now whatever this side plays (exact score -11:
    // 21 pieces before the winning one, 16 now).
    const Position position = moves(classic_board, "7614712255213214");
    EXPECT_LT(AlphaBeta(6).value(position), -AlphaBeta::win);
    EXPECT_LT(AlphaBeta(7).value(position), -AlphaBeta::win);
    EXPECT_GT(AlphaBeta(5).value(position), -AlphaBeta::win);
}

TEST(AlphaBeta, EvaluatesTheOpenLinesAndTheMiddle) {
    // Counted by hand on the game's board, for the side to move.
    struct Case {
        const char* moves;
        int value;
    };
    const Case cases[] = {
        {"", 0},
        {"1", -3},   // the other side's corner piece: across, up, one diagonal
        {"5", -8},   // its middle bottom piece: 4 across, 1 up, 2 diagonals, and the middle
        {"55", -3},  // 6 lines for the bottom piece, 9 for the one on it; a middle piece each
        // The last column four high, this side's pieces 1st and 3rd: its own lines 2 across and 2
        // on one diagonal; the other side's 2 across, 1 up, 2 and 1 on the two diagonals.
        {"9999", -2},
    };
    AlphaBeta player;
    for (const Case& c : cases) {
        const Position position = moves(game_board, c.moves);
        player.value(position);  // prepares for the board
        EXPECT_EQ(player.evaluate(position), c.value) << '"' << c.moves << '"';
    }
}

TEST(AlphaBeta, TakesTheLeftOfEqualMovesOrOneAtRandomWithASeed) {
    // Three in the middle of the bottom row: a win at either end, as near the centre.
    const Position position = picture(game_board, {".........", ".........", ".........", ".........", ".........",
                                                   "...OOO...", "...XXX..."});
    EXPECT_EQ(AlphaBeta().choose(position), 2);
    std::set<int> picked;
    std::vector<int> first, again;
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        first.push_back(AlphaBeta(7, seed).choose(position));
        again.push_back(AlphaBeta(7, seed).choose(position));
        picked.insert(first.back());
    }
    EXPECT_EQ(picked, (std::set<int>{2, 6}));
    EXPECT_EQ(first, again);
}

TEST(AlphaBeta, LooksAtLeastOneMoveAhead) { EXPECT_THROW(AlphaBeta(0), std::invalid_argument); }

// ---- The plausible player.

// A whole game of two plausible players of those seeds, as its moves.
std::string plausible_game(std::uint64_t first, std::uint64_t second) {
    Plausible sides[2] = {Plausible(first), Plausible(second)};
    Position position(game_board);
    std::vector<int> played;
    while (!position.full()) {
        const int column = sides[position.moves() % 2].choose(position);
        EXPECT_TRUE(position.can_play(column));
        played.push_back(column);
        if (position.wins(column)) break;
        position.play(column);
    }
    return players::moves_text(played);
}

TEST(Plausible, FollowsItsSeed) {
    std::set<std::string> games;
    for (std::uint64_t seed = 0; seed < 10; ++seed) {
        const std::string game = plausible_game(2 * seed, 2 * seed + 1);
        EXPECT_EQ(plausible_game(2 * seed, 2 * seed + 1), game);
        games.insert(game);
    }
    EXPECT_EQ(games.size(), 10u);
}

TEST(Plausible, PlaysNearTheCentreMoreOften) {
    // Weights 1 to 5 from the edge in: the centre five times as often as an edge, in the long run.
    std::map<int, int> played;
    for (std::uint64_t seed = 0; seed < 2500; ++seed) ++played[Plausible(seed).choose(Position(game_board))];
    EXPECT_EQ(played.size(), 9u);
    EXPECT_GT(played[4], 3 * played[0]);
    EXPECT_GT(played[4], 3 * played[8]);
    EXPECT_GT(played[3], played[1]);
    EXPECT_GT(played[5], played[7]);
}

// ---- The sets of positions of tests/data/9x7, as their README says they were made.

struct Line {
    std::string moves;
    std::optional<int> score;
};

std::vector<Line> read_set(const std::string& name) {
    std::ifstream in(std::string(VARLUNE_DATA_DIR) + "/9x7/" + name);
    std::vector<Line> lines;
    for (std::string text; std::getline(in, text);) {
        std::istringstream fields(text);
        Line line;
        fields >> line.moves;
        if (int score; fields >> score) line.score = score;
        std::string more;
        EXPECT_FALSE(fields >> more) << text;
        lines.push_back(line);
    }
    return lines;
}

struct Set {
    const char* name;
    int pieces;
};

void PrintTo(const Set& set, std::ostream* out) { *out << set.name; }

class SetTest : public testing::TestWithParam<Set> {};

TEST_P(SetTest, HoldsPositionsOfPlausibleGamesThatGoOn) {
    const auto lines = read_set(GetParam().name);
    const int pieces = GetParam().pieces;
    ASSERT_GE(lines.size(), 20u);
    std::vector<std::string> made = players::plausible_positions(game_board, pieces, static_cast<int>(lines.size()), 1);
    std::set<std::pair<std::uint64_t, std::uint64_t>> keys;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        EXPECT_EQ(line.moves, made[i]);
        const Position position = moves(game_board, line.moves);
        EXPECT_EQ(position.moves(), pieces) << line.moves;
        EXPECT_FALSE(position.can_win_now()) << line.moves;
        EXPECT_NE(position.safe_moves(), 0) << line.moves;
        EXPECT_TRUE(keys.emplace(static_cast<std::uint64_t>(position.key() >> 64), static_cast<std::uint64_t>(position.key())).second)
            << line.moves;
        // A known score is one of the scale's, (64 - m) / 2 with m the pieces before the winning
        // one: the side to move cannot win with this piece, nor the other side with its next.
        if (line.score) {
            EXPECT_LE(*line.score, (64 - (pieces + 2)) / 2) << line.moves;
            EXPECT_GE(*line.score, -(64 - (pieces + 3)) / 2) << line.moves;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Data, SetTest, testing::Values(Set{"plies18", 18}, Set{"plies21", 21}),
                         [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
