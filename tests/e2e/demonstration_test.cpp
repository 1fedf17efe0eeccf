// The demonstration on the real program, from its menu: the pieces come one at a time, blue and
// red in turn, a new game follows a result with no box to answer, and "Deux joueurs" stops it,
// giving back the board as it was.
#include <gtest/gtest.h>

#include "tests/board.h"
#include "tests/e2e/assistive.h"
#include "tests/e2e/desktop.h"

namespace {

using namespace std::chrono_literals;
using e2e::Program;

int pieces(const std::string& board) {
    int count = 0;
    for (char c : board) count += c == 'B' || c == 'R';
    return count;
}

// Whether a box of the game's results shows.
bool box_shows() {
    return !e2e::Screen::get().windows("Hourra").empty() ||
           !e2e::Screen::get().windows("C'est quoi ce boulot???").empty();
}

TEST(DemonstrationOnScreen, PlaysPieceByPieceGameAfterGameUntilTwoPlayersStopsIt) {
    e2e::Assistive& reader = e2e::Assistive::get();  // before the program, which then reaches it
    Program game(VARLUNE_EXECUTABLE);
    ASSERT_TRUE(reader.openMenu(game, "alt+d"));
    game.keys("t");  // Adversaire, Démonstration

    // Each change of the board is one piece more, of the colour whose turn it is, until a game
    // ends: then the board is emptied, with no box, and the next game starts.
    std::string seen = text_of(empty_board);
    bool red = false, new_game = false;
    for (int changes = 0; changes < 80 && !new_game; ++changes) {
        std::string now;
        ASSERT_TRUE(e2e::eventually(
            [&] {
                now = game.board();
                return now.find('?') == std::string::npos && now != seen;
            },
            20s))
            << "the demonstration stopped at:\n" << seen;
        EXPECT_FALSE(box_shows()) << "a box to answer";
        if (pieces(now) == 0) {
            new_game = true;
            break;
        }
        ASSERT_EQ(pieces(now), pieces(seen) + 1) << "more than one piece at once:\n" << seen << "\n\n" << now;
        int played = 0;
        for (int index = 1; index <= 63; ++index)
            if (now[text_index(index)] != seen[text_index(index)]) played = index;
        EXPECT_EQ(now[text_index(played)], red ? 'R' : 'B') << now;
        EXPECT_TRUE(played <= 9 || now[text_index(played - 9)] != '.') << "a piece floats in cell " << played;
        red = !red;
        seen = now;
    }
    ASSERT_TRUE(new_game) << "no game ended";
    EXPECT_FALSE(box_shows());
    // The next game's first piece, by the player who did not make the last move.
    std::string first;
    ASSERT_TRUE(e2e::eventually([&] { return pieces(first = game.board()) == 1 && first.find('?') == std::string::npos; }, 20s))
        << game.board();
    EXPECT_NE(first.find(red ? 'R' : 'B'), std::string::npos) << first;

    // "Deux joueurs" stops it at once: the empty board of before comes back, and stays so.
    ASSERT_TRUE(reader.openMenu(game, "alt+d"));
    game.keys("d");
    EXPECT_TRUE(e2e::eventually([&] { return game.board() == text_of(empty_board); }, 10s)) << game.board();
    EXPECT_FALSE(e2e::eventually([&] { return game.board() != text_of(empty_board); }, 2s)) << game.board();
    game.click(5);
    EXPECT_TRUE(e2e::eventually([&] { return game.board()[text_index(5)] == 'B'; })) << game.board();
    e2e::Screen::get().requestClose(game.window());
    EXPECT_EQ(game.awaitExit(), 0);
}

}  // namespace
