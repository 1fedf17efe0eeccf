// difficile where the game is decided: the pieces of its policy on written-out positions (its
// evaluation, the ranking of its moves, the proofs that follow the ranking), and the position one
// move decides, within the game's budget of one second.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/book.h"
#include "engine/engine.h"
#include "engine/zugzwang.h"

namespace {

using engine::Position;

constexpr engine::Size game_board{9, 7};

// What a level plays with, made apart from an Engine, so that a test can hand the proofs a ranking
// of its own or value a position as it likes.
struct Means {
    explicit Means(engine::Size size) : centre(prepared(size)) {}
    static engine::Centre prepared(engine::Size size) {
        engine::Centre centre;
        centre.prepare(size);
        return centre;
    }
    engine::Table table;
    engine::ExactTable exact{engine::ExactTable::playing_bytes};  // the game's
    engine::Centre centre;
    engine::Limits limits;
    std::mt19937_64 random{1};
    engine::Solver solver{exact, limits};
    engine::Search search{table, centre, limits};
    operator engine::Means() { return {solver, search, limits, random}; }
};

// ---- The evaluation: a threat above one of the other side's in its column counts less.

struct Valued {
    const char* name;
    std::vector<std::string_view> rows;  // 'X' opened the game
    engine::Evaluation evaluation;
    int value;  // for the side to move
};

// X to move on every board. On the first four, its pieces worth 5 near the centre (a ring each),
// O's 7; on the first two its two threats on the third row each lie above one of O's on the second
// (at either end of the rows); on the next two, the other way up: O's above X's. On the last, X's
// two threats on the bottom row, its pieces worth 6, O's none, and O's threat at the top of the
// first column, below none of X's.
const Valued valued[] = {
    {"threats_alike", {".........", ".........", ".........", ".........", ".XXX.....", ".OOO.....", ".XOXO...."}, {6, 0}, -2},
    {"shadowed", {".........", ".........", ".........", ".........", ".XXX.....", ".OOO.....", ".XOXO...."}, {6, 3}, -8},
    {"theirs_alike", {".........", ".........", ".........", ".........", ".OOO.....", ".XXX.....", ".XOXO...."}, {6, 0}, -2},
    {"theirs_shadowed", {".........", ".........", ".........", ".........", ".OOO.....", ".XXX.....", ".XOXO...."}, {6, 3}, 4},
    {"not_above_the_top_of_the_column_before", {".........", "O........", "O........", "O........", "X........", "X.......O", "X.XXX..OO"}, {6, 3}, 12},
};

class ValuedTest : public testing::TestWithParam<Valued> {};

TEST_P(ValuedTest, TheEvaluationCountsAThreatAboveTheOtherSidesLess) {
    const Valued& c = GetParam();
    const auto position = Position::from_rows(game_board, c.rows, 'X', 'O');
    ASSERT_TRUE(position);
    Means means(game_board);
    means.search.use(c.evaluation);
    EXPECT_EQ(means.search.evaluate(*position), c.value);
}

INSTANTIATE_TEST_SUITE_P(Boards, ValuedTest, testing::ValuesIn(valued), [](const auto& instance) { return std::string(instance.param.name); });

// ---- Zugzwang: who the threats give the end of the game to, once the board fills.

struct Ended {
    const char* name;
    std::vector<std::string_view> rows;  // 'X' opened the game
    int side;                            // 1 the side to move, -1 the other, 0 neither
};

// On a board of 63 cells (an odd number) the opener plays the last one. A threat on row r (from 1
// at the bottom) keeps 9 - r cells of its column from being played harmlessly (from the one under
// it up): the side to move once the harmless cells run out is in zugzwang.
// - X's two threats on the third row (a3 and e3): 12 cells kept, an even number; the harmless
//   cells left after them are odd with X to move, even with O to move: O is in zugzwang either way,
//   and loses.
// - O's two threats on the second row (a2 and e2), X to move: 14 cells kept; 41 harmless, so O
//   is in zugzwang first, gives up a2 (X blocks it), and the 5 cells above it put X in zugzwang.
// - Both: X's two threats on the third row against O's one on the second (f2), O to move: 19
//   cells kept, 29 harmless, X in zugzwang; X gives up a3, then e3 (the 4 cells above each an even
//   number), and is in zugzwang again: on this board O's even row beats X's odd one.
const Ended endeds[] = {
    {"the_empty_board_fills_up", {".........", ".........", ".........", ".........", ".........", ".........", "........."}, 0},
    {"odd_threats_win_for_the_opener", {".........", ".........", ".........", ".........", ".XXX.....", ".XOX..O..", ".OXO..O.O"}, 1},
    {"odd_threats_win_for_the_opener_the_other_to_move", {".........", ".........", ".........", ".........", ".XXX.....", ".XOX..O..", ".OXO..OXO"}, -1},
    {"even_threats_win_for_the_second", {".........", ".........", ".........", ".........", ".........", ".OOO.....", ".XOX..X.X"}, -1},
    {"an_even_threat_of_the_second_beats_odd_ones", {".........", ".........", ".........", ".........", ".XXX.....", ".XOX..OOO", ".OXO..XOX"}, 1},
};

class EndedTest : public testing::TestWithParam<Ended> {};

TEST_P(EndedTest, TheThreatsRowsSayWhoIsInZugzwang) {
    const Ended& c = GetParam();
    const auto position = Position::from_rows(game_board, c.rows, 'X', 'O');
    ASSERT_TRUE(position);
    EXPECT_EQ(engine::zugzwang(*position), c.side);
}

INSTANTIATE_TEST_SUITE_P(Boards, EndedTest, testing::ValuesIn(endeds), [](const auto& instance) { return std::string(instance.param.name); });

// ---- difficile's evaluation at a fixed depth: where the end of the game decides, the move that
// wins by zugzwang.

struct Decided {
    const char* name;
    const char* moves;
    int depth;
    std::set<int> wins;  // the columns (from 1) that win, every other one loses
};

// Solved offline, move by move, on the game's board, O (the second side) to move after 33 pieces:
// after "942554757632435577634223364425476" columns 1 and 7 win (by the end of the game), every
// other loses; after "337336572424636648773867886441946" only 7 wins. Valuing threats alike
// wherever they are, a search of that depth plays a losing move there (6, then 2).
const Decided decideds[] = {
    {"two_wins_after_thirty_three_pieces", "942554757632435577634223364425476", 8, {1, 7}},
    {"one_win_after_thirty_three_pieces", "337336572424636648773867886441946", 6, {7}},
};

class DecidedTest : public testing::TestWithParam<Decided> {};

TEST_P(DecidedTest, DifficilesEvaluationFindsTheWinByZugzwang) {
    const Decided& c = GetParam();
    const auto position = Position::parse(game_board, c.moves);
    ASSERT_TRUE(position);
    Means means(game_board);
    // That depth and no shallower: a time no search of it comes near.
    const engine::Deepening deepening{c.depth, false, std::chrono::seconds(20), engine::rules_of(engine::Level::difficile).evaluation, true};
    means.limits.restart({}, engine::Clock::now() + std::chrono::seconds(20));
    const engine::Choice choice = means.search.deepen(*position, deepening, means.random);
    ASSERT_FALSE(choice.stopped);
    EXPECT_EQ(choice.depth, c.depth);
    EXPECT_TRUE(c.wins.count(choice.column + 1)) << "plays " << choice.column + 1;
}

INSTANTIATE_TEST_SUITE_P(Positions, DecidedTest, testing::ValuesIn(decideds), [](const auto& instance) { return std::string(instance.param.name); });

// ---- The ranking: a deepening that ranks gives every move by its value, best first.

TEST(Ranking, KeepsEveryMoveInTheOrderOfItsValue) {
    // Openings, where no search proves anything: whatever depth the time allows, every move is
    // there once, by its value.
    for (const char* moves : {"", "1", "4556", "5455", "91"}) {
        const auto position = Position::parse(game_board, moves);
        ASSERT_TRUE(position);
        Means means(game_board);
        const engine::Deepening deepening{engine::to_the_end, false, std::chrono::milliseconds(50), {6, 3}, true};
        means.limits.restart({}, engine::Clock::now() + std::chrono::seconds(5));
        means.search.deepen(*position, deepening, means.random);
        const engine::Ranking& ranking = means.search.ranking();
        ASSERT_EQ(ranking.count, 9) << moves;
        std::set<int> columns;
        for (int i = 0; i < ranking.count; ++i) {
            columns.insert(ranking.columns[i]);
            if (i > 0) {
                EXPECT_GE(ranking.values[i - 1], ranking.values[i]) << moves << " at " << i;
            }
        }
        EXPECT_EQ(columns.size(), 9u) << moves;
    }
}

TEST(Ranking, GivesEveryMoveByItsValueBestFirst) {
    // X to move: the fourth column makes an open three on the bottom row, a win; the first deepening
    // finds it and ranks it first, before the centre it tries first.
    const auto position = Position::from_rows(
        game_board, std::vector<std::string_view>{".........", ".........", ".........", ".........", ".........", ".OO......", ".XX......"}, 'X', 'O');
    ASSERT_TRUE(position);
    Means means(game_board);
    const engine::Deepening deepening{engine::to_the_end, false, std::chrono::milliseconds(300), {6, 3}, true};
    means.limits.restart({}, engine::Clock::now() + std::chrono::seconds(5));
    const engine::Choice choice = means.search.deepen(*position, deepening, means.random);
    EXPECT_EQ(choice.column, 3);
    const engine::Ranking& ranking = means.search.ranking();
    ASSERT_EQ(ranking.count, 9);
    EXPECT_EQ(ranking.columns[0], 3);
    EXPECT_GE(ranking.values[0], engine::Search::proven);
    std::set<int> columns;
    for (int i = 0; i < ranking.count; ++i) {
        columns.insert(ranking.columns[i]);
        if (i > 0) {
            EXPECT_GE(ranking.values[i - 1], ranking.values[i]) << "at " << i;
        }
    }
    EXPECT_EQ(columns.size(), 9u);
}

// ---- The proofs after the ranking: a move a proof refutes is not played while one no proof
// refutes is there; a proven win before anything else, a proven draw before an unproven move.

// What decide() makes of what the proofs know, in the ranking's order.
struct Judged {
    const char* name;
    std::vector<engine::Outcome> outcomes;
    int played;  // its place in the ranking
};

using enum engine::Outcome;
const Judged judged[] = {
    {"a_win_before_anything", {draws, unknown, loses, wins}, 3},
    {"the_first_of_two_wins", {loses, wins, wins}, 1},
    {"a_draw_before_an_unproven_move", {unknown, draws}, 1},
    {"a_draw_before_moves_not_winning", {no_win, draws, no_win}, 1},
    {"an_unproven_move_before_a_refuted_one", {loses, loses, unknown, unknown}, 2},
    {"the_first_when_every_move_loses", {loses, loses, loses}, 0},
    {"the_only_move", {unknown}, 0},
};

class DecideTest : public testing::TestWithParam<Judged> {};

TEST_P(DecideTest, PlaysWhatTheProofsAllow) {
    EXPECT_EQ(engine::decide(GetParam().outcomes), GetParam().played);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, DecideTest, testing::ValuesIn(judged), [](const auto& instance) { return std::string(instance.param.name); });

// The proofs themselves, on positions whose answer holds however fast the machine: each proof
// that settles a move takes a few milliseconds at most here, far inside its share of the budget on
// a slow or loaded machine (the budgets are seconds where a proof must come after another's share
// is spent, and cost nothing where every proof ends at once), and each that does not takes far
// longer than the budget on any (or settling it would not change the move played).
struct Ranked {
    const char* name;
    engine::Size size;
    const char* moves;
    std::vector<int> ranked;  // columns from 1, the first ranked first
    std::vector<int> values;  // the deepening's values (0 when not given)
    int budget_ms;
    int column;                // from 1
    std::optional<int> score;  // when every ranked move is proven
};

constexpr int lost_within_the_deepening = -(engine::Search::proven + 3);

// Solved offline, on the game's board: "968341584724443557677" then 6 loses at once (a few
// positions), then 1 wins, proven in seconds: played whether its proof ends in time or not;
// "555554446424433217175661" then 3 draws (some forty milliseconds to solve exactly), 6 wins at
// once, 7 loses (half a millisecond). No search proves the third move of the game within a
// second, nor the fifth. After "2233", X to move with two in a row on the bottom row and O two
// above them: column 4 wins within a few hundred positions, column 9 is the rest of a game just
// begun.
const Ranked rankeds[] = {
    {"a_refuted_move_gives_way", game_board, "968341584724443557677", {6, 1}, {}, 1000, 1, {}},
    {"a_move_the_deepening_refuted_is_not_played", game_board, "45", {1, 2}, {lost_within_the_deepening, 0}, 1000, 2, {}},
    {"a_proven_win_before_a_draw", game_board, "555554446424433217175661", {3, 6}, {}, 10000, 6, {}},
    {"a_proven_draw_before_a_loss", game_board, "555554446424433217175661", {7, 3}, {}, 10000, 3, 0},
    {"a_proven_win_before_a_move_not_proven", game_board, "2233", {9, 4}, {}, 8000, 4, {}},
};

class RankedTest : public testing::TestWithParam<Ranked> {};

TEST_P(RankedTest, ThePolicyPlaysWhatItsProofsAllow) {
    const Ranked& c = GetParam();
    const auto position = Position::parse(c.size, c.moves);
    ASSERT_TRUE(position);
    engine::Ranking ranking;
    for (std::size_t i = 0; i < c.ranked.size(); ++i) {
        ranking.columns[ranking.count] = c.ranked[i] - 1;
        ranking.values[ranking.count++] = i < c.values.size() ? c.values[i] : 0;
    }
    Means means(c.size);
    // The proofs alone: no exact score sought after them.
    const engine::Proving proving{{}, {}, {1, 2}, {0, 1}};
    const engine::Choice choice = engine::play_ranked(*position, proving, std::chrono::milliseconds(c.budget_ms), ranking, {}, means);
    EXPECT_EQ(choice.column, c.column - 1);
    EXPECT_EQ(choice.score, c.score);
}

INSTANTIATE_TEST_SUITE_P(Positions, RankedTest, testing::ValuesIn(rankeds), [](const auto& instance) { return std::string(instance.param.name); });

// Waits for a faster solver too: positions of games difficile lost against the depth-7 player,
// where one of its moves loses and the solver refutes it, but not within its second. Each was
// solved offline, move by move, on the game's board.
struct Refuted {
    const char* name;
    const char* moves;
    int loses;  // the column (from 1) that a proof refutes: difficile must not play it
};

// Red (second) to move after thirteen pieces: column 8 leaves blue a win, proven in some nine
// million positions (close to three seconds on one core); no proof refutes column 5 within a
// minute. The deepening ranks 8 first at every depth it reaches within a second or three (16 to 18
// moves), and within its second its proofs do not refute it: the book carries the proof (and those
// of 1, 2, 3, 4, 7 and 9).
const Refuted refuteds[] = {
    {"column_8_after_thirteen_pieces", "4555564786676", 8},
};

class RefutedTest : public testing::TestWithParam<Refuted> {};

TEST_P(RefutedTest, DoesNotPlayTheMoveAProofRefutesWithinItsSecond) {
    const Refuted& c = GetParam();
    const auto position = engine::Position::parse(game_board, c.moves);
    ASSERT_TRUE(position);
    engine::Engine engine;
    const engine::Choice choice = engine.choose(*position, {engine::Level::difficile, std::chrono::milliseconds(1000), 1});
    EXPECT_NE(choice.column, c.loses - 1);
}

INSTANTIATE_TEST_SUITE_P(Lost, RefutedTest, testing::ValuesIn(refuteds), [](const auto& instance) { return std::string(instance.param.name); });

// Blue to move on the game's board wins only with column 7 (solved offline, move by move: every
// other column leaves red a winning score, column 4 a win at once, column 7 leaves red -6), and
// every one of those wins comes at the end of the game, by zugzwang, far beyond what a search of a
// second sees: the deepening ranks column 7 about fifth at any depth it reaches, and the proof of
// column 7 alone takes about three seconds on one core (some seventeen million positions), each
// refutation of the others from a third of a second to ten. Within its second, on two threads,
// difficile's own search plays another column; the book has this position from the game it lost.
TEST(Difficile, KeepsTheWinWhereOnlyOneMoveDoesWithinItsSecond) {
    const auto position = engine::Position::parse({9, 7}, "5546655523363644335662");
    ASSERT_TRUE(position);
    engine::Engine engine(engine::ExactTable::playing_bytes, 2);
    const engine::Choice choice = engine.choose(*position, {engine::Level::difficile, std::chrono::milliseconds(1000), 1});
    EXPECT_EQ(choice.column, 6);
}

// ---- The book: each entry a position of the game's board where the game goes on, with columns it
// can play; difficile plays its column there, and the mirrored column in the mirrored position.

std::string mirrored(std::string_view moves) {
    std::string mirror(moves);
    for (char& move : mirror) move = static_cast<char>('0' + 10 - (move - '0'));
    return mirror;
}

TEST(Book, EachEntryIsAPositionWhereTheGameGoesOnAndItsColumnsCanBePlayed) {
    ASSERT_FALSE(engine::book_entries().empty());
    for (const engine::BookEntry& entry : engine::book_entries()) {
        SCOPED_TRACE(std::string(entry.moves));
        const auto position = Position::parse(game_board, entry.moves);
        ASSERT_TRUE(position);
        EXPECT_FALSE(position->can_win_now());
        // A column that keeps a result, or the columns that lose, one of the two.
        EXPECT_NE(entry.column > 0, !entry.loses.empty());
        if (entry.column > 0) {
            EXPECT_TRUE(position->can_play(entry.column - 1));
            EXPECT_TRUE(entry.result == 0 || entry.result == 1);
        }
        for (const char column : entry.loses) EXPECT_TRUE(position->can_play(column - '1')) << column;
        // At least one column left to play.
        EXPECT_LT(entry.loses.size(), 9u);
    }
}

TEST(Book, DifficilePlaysItsColumnAndTheMirroredOneInTheMirror) {
    int entries = 0;
    for (const engine::BookEntry& entry : engine::book_entries()) {
        engine::Engine engine;
        for (const bool mirror : {false, true}) {
            SCOPED_TRACE(std::string(entry.moves) + (mirror ? ", mirrored" : ""));
            const auto position = Position::parse(game_board, mirror ? mirrored(entry.moves) : std::string(entry.moves));
            ASSERT_TRUE(position);
            const engine::Choice choice = engine.choose(*position, {engine::Level::difficile, std::chrono::milliseconds(1000), 1});
            if (entry.column > 0) {
                EXPECT_EQ(choice.column, mirror ? 9 - entry.column : entry.column - 1);
            } else {
                for (const char column : entry.loses) EXPECT_NE(choice.column, mirror ? 9 - (column - '0') : column - '1');
            }
        }
        ++entries;
    }
    EXPECT_GT(entries, 0);
}

TEST(Book, KnowsOnlyItsOwnPositionsOnTheGameBoard) {
    // The same moves on another board, or one more move, are no position of the book.
    const engine::BookEntry& entry = engine::book_entries().front();
    EXPECT_FALSE(engine::book_move(*Position::parse({9, 8}, entry.moves)).column);
    EXPECT_TRUE(engine::book_move(*Position::parse(game_board, entry.moves)).column);
    EXPECT_FALSE(engine::book_move(*Position::parse(game_board, std::string(entry.moves) + "5")).column);
}

}  // namespace
