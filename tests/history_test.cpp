// The game's history alone, without a window: told what each turn did, as the window tells it, on
// a board kept here as text.
#include <gtest/gtest.h>

#include <vector>

#include "tests/board.h"
#include "window/historique.h"

// A move as a failure shows it.
static void PrintTo(const Historique::Coup& coup, std::ostream* out) {
    *out << "{cell " << coup.index << (coup.rouge ? ", red}" : ", blue}");
}

namespace {

using Coup = Historique::Coup;
using Coups = std::vector<Coup>;
constexpr bool blue = false, red = true;

Plateau plateau_of(const Board& board) {
    Plateau plateau{};
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 9; ++column)
            plateau[static_cast<std::size_t>(cell_at(row, column) - 1)] = colour_of(board[row][column]);
    return plateau;
}

// A game told to a history as the window tells it: each turn's outcome with the board before it,
// the cells taken back emptied and those replayed played again, the turn passing each time.
struct Told {
    Historique history;
    Plateau board;
    bool red_to_move;
    bool computer;  // red is the computer

    explicit Told(const Board& start = empty_board, bool red_first = blue, bool against_the_computer = false)
        : board(plateau_of(start)), red_to_move(red_first), computer(against_the_computer) {}

    // A piece put down on that cell by the player to move, ending nothing.
    void play(int index) { turn({.index = index, .rouge = red_to_move, .accepte = true}); }
    // A turn that did what the outcome says, on the board as it stands.
    void turn(const Issue& issue, bool replay = false) {
        history.noter(issue, board, replay);
        if (issue.fin != Issue::Fin::aucune) {
            board = plateau_of(empty_board);
        } else if (issue.accepte) {
            board[static_cast<std::size_t>(issue.index - 1)] = red_to_move ? regles::rouge : regles::bleu;
        }
        if (issue.accepte) red_to_move = !red_to_move;
    }
    Coups take_back() {
        const Coups taken = history.annuler(board, red_to_move, computer);
        for (const Coup& coup : taken) {
            board[static_cast<std::size_t>(coup.index - 1)] = regles::vide;
            red_to_move = !red_to_move;
        }
        return taken;
    }
    Coups replay() {
        const Coups replayed = history.rejouer(board, red_to_move, computer);
        for (const Coup& coup : replayed) {
            EXPECT_EQ(coup.rouge, red_to_move) << "cell " << coup.index << " replayed out of turn";
            turn({.index = coup.index, .rouge = red_to_move, .accepte = true}, true);
        }
        return replayed;
    }
    bool can_take_back() const { return history.annulable(computer); }
    bool can_replay() const { return history.retablissable(); }
    std::string text() const { return text_of(board); }
};

TEST(HistoryAlone, TakesBackAndReplaysOneMoveAtATime) {
    Told game;
    EXPECT_FALSE(game.can_take_back());
    EXPECT_FALSE(game.can_replay());
    for (int index : {1, 10, 2}) game.play(index);
    EXPECT_TRUE(game.can_take_back());
    EXPECT_FALSE(game.can_replay());

    EXPECT_EQ(game.take_back(), (Coups{{2, blue}}));
    EXPECT_EQ(game.text(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                         "R........", "B........"}));
    EXPECT_TRUE(game.can_replay());
    EXPECT_EQ(game.take_back(), (Coups{{10, red}}));
    EXPECT_EQ(game.take_back(), (Coups{{1, blue}}));
    EXPECT_EQ(game.text(), text_of(empty_board));
    EXPECT_FALSE(game.red_to_move);
    EXPECT_FALSE(game.can_take_back());
    EXPECT_TRUE(game.history.a_jour(game.board, blue)) << "the board before the first move is the history's start";

    EXPECT_EQ(game.replay(), (Coups{{1, blue}}));
    EXPECT_EQ(game.replay(), (Coups{{10, red}}));
    EXPECT_EQ(game.text(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                         "R........", "B........"}));
    EXPECT_TRUE(game.can_replay());
    // A move of one's own ends what could be replayed; the history goes on from it.
    game.play(3);
    EXPECT_FALSE(game.can_replay());
    EXPECT_EQ(game.replay(), Coups{});
    EXPECT_EQ(game.take_back(), (Coups{{3, blue}}));
    EXPECT_EQ(game.take_back(), (Coups{{10, red}}));
}

// The history starts from the board and the turn before its first move, whatever they were.
TEST(HistoryAlone, StartsFromTheBoardBeforeItsFirstMove) {
    const Board laid{".........", ".........", ".........", ".........", ".........", ".........", "BR......."};
    Told game(laid, red);
    game.play(10);
    game.play(11);
    EXPECT_TRUE(game.history.a_jour(game.board, red));
    EXPECT_FALSE(game.history.a_jour(game.board, blue)) << "the turn is part of what the moves made";
    game.take_back();
    game.take_back();
    EXPECT_EQ(game.text(), text_of(laid));
    EXPECT_TRUE(game.red_to_move);
    EXPECT_FALSE(game.can_take_back()) << "the board it started from is not taken back";
}

// A victory, a draw, and a new game (the board emptied otherwise) each end the history; a refused
// click that ends nothing changes nothing.
TEST(HistoryAlone, EndsWithTheGame) {
    struct End {
        const char* name;
        Issue last;  // after blue at 1, red at 10, blue at 2, a move taken back and replayed
        bool ended;
    };
    const End ends[] = {
        {"red's victory", {.index = 11, .rouge = red, .accepte = true, .fin = Issue::Fin::victoire}, true},
        {"draw", {.index = 11, .rouge = red, .accepte = true, .fin = Issue::Fin::nul}, true},
        {"own piece refused on a full board, then the draw", {.index = 10, .rouge = red, .fin = Issue::Fin::nul}, true},
        {"refusal", {.index = 20, .rouge = red}, false},
        {"click with no cell", {.rouge = red}, false},
    };
    for (const End& end : ends) {
        SCOPED_TRACE(end.name);
        Told game;
        for (int index : {1, 10, 2, 3}) game.play(index);
        game.take_back();
        game.take_back();
        game.replay();
        ASSERT_TRUE(game.can_replay());
        game.turn(end.last);
        EXPECT_EQ(game.can_take_back(), !end.ended);
        EXPECT_EQ(game.can_replay(), !end.ended);
        if (end.ended) {
            EXPECT_EQ(game.take_back(), Coups{});
            EXPECT_EQ(game.replay(), Coups{});
        } else {
            EXPECT_EQ(game.take_back(), (Coups{{2, blue}}));
        }
    }
    Told game;
    for (int index : {1, 10}) game.play(index);
    game.take_back();
    game.history.finir();
    EXPECT_FALSE(game.can_take_back());
    EXPECT_FALSE(game.can_replay());
}

// Against the computer, taking back goes back to before the player's last move, the computer's
// answer with it, and replaying puts both back: whole turns.
TEST(HistoryAlone, AgainstTheComputerByWholeTurns) {
    Told game(empty_board, blue, true);
    for (int index : {5, 14, 4, 23}) game.play(index);  // blue, red's answer, blue, red's answer
    EXPECT_EQ(game.take_back(), (Coups{{23, red}, {4, blue}}));
    EXPECT_FALSE(game.red_to_move);
    EXPECT_EQ(game.take_back(), (Coups{{14, red}, {5, blue}}));
    EXPECT_EQ(game.text(), text_of(empty_board));
    EXPECT_FALSE(game.can_take_back());
    EXPECT_EQ(game.replay(), (Coups{{5, blue}, {14, red}}));
    EXPECT_EQ(game.replay(), (Coups{{4, blue}, {23, red}}));
    EXPECT_EQ(game.text(), text_of(Board{".........", ".........", ".........", ".........", "....R....",
                                         "....R....", "...BB...."}));
    EXPECT_FALSE(game.can_replay());

    // Taken back while the computer thinks: the player's move alone, then replayed alone, red to
    // move again.
    game.play(3);
    EXPECT_EQ(game.take_back(), (Coups{{3, blue}}));
    EXPECT_EQ(game.replay(), (Coups{{3, blue}}));
    EXPECT_TRUE(game.red_to_move);

    // Red's moves alone are not the player's: nothing to take back against the computer, though
    // two players could.
    Told reds(Board{".........", ".........", ".........", ".........", ".........", ".........", "B........"}, red,
              true);
    reds.play(2);
    EXPECT_FALSE(reds.can_take_back());
    EXPECT_EQ(reds.take_back(), Coups{});
    reds.computer = false;
    EXPECT_TRUE(reds.can_take_back());
}

// A board the moves did not make (changed otherwise) ends the history when asked to take back or
// to replay; with nothing to replay, replaying leaves it as it is.
TEST(HistoryAlone, LeavesABoardItDidNotMake) {
    const Board changed{".........", ".........", ".........", ".........", ".........", ".........", "BR......."};
    {
        Told game;
        game.play(1);
        game.board = plateau_of(changed);
        EXPECT_EQ(game.replay(), Coups{});
        EXPECT_TRUE(game.can_take_back()) << "nothing to replay ended the history";
        EXPECT_EQ(game.take_back(), Coups{});
        EXPECT_EQ(game.text(), text_of(changed));
        EXPECT_FALSE(game.can_take_back());
    }
    {
        Told game;
        game.play(1);
        game.play(10);
        game.take_back();
        game.board = plateau_of(changed);
        EXPECT_EQ(game.replay(), Coups{});
        EXPECT_FALSE(game.can_replay());
        EXPECT_FALSE(game.can_take_back());
    }
    {
        Told game;
        game.play(1);
        game.red_to_move = false;  // the turn changed otherwise
        EXPECT_EQ(game.take_back(), Coups{});
        EXPECT_FALSE(game.can_take_back());
    }
}

}  // namespace
