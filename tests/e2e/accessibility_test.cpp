// The real program as a screen reader hears it through AT-SPI: a game played by keys, the focus
// staying on the board, the news each move gives, and a screen reader started while the game runs.
#include <gtest/gtest.h>

#include <cctype>

#include "tests/board.h"
#include "tests/e2e/assistive.h"
#include "tests/e2e/desktop.h"

namespace {

using namespace std::chrono_literals;
using e2e::Assistive;
using e2e::Focus;
using e2e::Program;

struct Heard : testing::Test {
    Assistive& reader = Assistive::get();

    // What was heard, as a test failure tells it.
    std::string transcript() const {
        std::string text = "focus events:";
        for (const Focus& focus : reader.focuses()) text += "\n  " + focus.role + " \"" + focus.name + "\"";
        text += "\nnews:";
        for (const std::string& news : reader.notifications()) text += "\n  \"" + news + "\"";
        return text;
    }
    // Waits until the last news heard, after the first `from`, is these words, and stays the last
    // for a while; the last focus event must then be the board's.
    testing::AssertionResult told(const std::string& news, std::size_t from = 0) {
        const auto matches = [&] {
            return reader.notifications().size() > from && reader.notifications().back() == news;
        };
        const bool heard = reader.eventually(matches);
        if (heard) reader.listen(300ms);
        if (!heard || !matches()) return testing::AssertionFailure() << "no news \"" << news << "\" last\n" << transcript();
        if (!reader.focuses().empty() && reader.focuses().back().name != "Grille")
            return testing::AssertionFailure() << "the focus is not on the board\n" << transcript();
        return testing::AssertionSuccess();
    }
    // Waits until the news heard after the first `from` ends with the last of these words, and for
    // a while longer; tells whether that news is exactly these words, in this order, the last
    // focus event the board's.
    testing::AssertionResult toldExactly(const std::vector<std::string>& news, std::size_t from) {
        const auto since = [&] {
            const auto& all = reader.notifications();
            return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
        };
        const bool heard = reader.eventually([&] { return !since().empty() && since().back() == news.back(); });
        if (heard) reader.listen(300ms);
        if (!heard || since() != news) {
            testing::AssertionResult failure = testing::AssertionFailure() << "expected the news";
            for (const std::string& words : news) failure << "\n  \"" << words << "\"";
            return failure << "\n" << transcript();
        }
        if (!reader.focuses().empty() && reader.focuses().back().name != "Grille")
            return testing::AssertionFailure() << "the focus is not on the board\n" << transcript();
        return testing::AssertionSuccess();
    }
    // No focus event went to a cell.
    testing::AssertionResult noCellFocused() const {
        for (const Focus& focus : reader.focuses())
            if (focus.role == "table cell") return testing::AssertionFailure() << "a cell had the focus\n" << transcript();
        return testing::AssertionSuccess();
    }
};

struct Played : Heard {
    Program game{VARLUNE_EXECUTABLE};
};

TEST_F(Played, AGameByKeysSaysEachMoveEachBoxAndTheScores) {
    ASSERT_TRUE(told("Deux joueurs. La main est au joueur bleu."));
    const Focus& first = reader.focuses().back();
    EXPECT_EQ(first.role, "table");
    EXPECT_EQ(first.name, "Grille");
    EXPECT_EQ(first.rows, 7);
    EXPECT_EQ(first.columns, 9);

    struct Step {
        const char* keys;
        const char* box;  // the title of the box the keys bring up, answered with Return, or null
        const char* news;  // the last news then heard
    };
    const Step steps[] = {
        // The frame's move: its column, and what the column holds.
        {"Home", nullptr, "Colonne 1 : vide."},
        // Column 1 filled, blue first.
        {"Return", nullptr, "Bleu a joué colonne 1, rangée 1. La main est au joueur rouge."},
        {"Return", nullptr, "Rouge a joué colonne 1, rangée 2. La main est au joueur bleu."},
        {"Return", nullptr, "Bleu a joué colonne 1, rangée 3. La main est au joueur rouge."},
        {"Return", nullptr, "Rouge a joué colonne 1, rangée 4. La main est au joueur bleu."},
        {"Return", nullptr, "Bleu a joué colonne 1, rangée 5. La main est au joueur rouge."},
        {"Return", nullptr, "Rouge a joué colonne 1, rangée 6. La main est au joueur bleu."},
        {"Return", nullptr, "Bleu a joué colonne 1, rangée 7. La main est au joueur rouge."},
        // Red on blue's piece at the top: refused.
        {"Return", "Eh oh", "Coup refusé en colonne 1, rangée 7. Colonne 1 pleine. La main est au joueur rouge."},
        // Red up the last column, blue along the bottom row to its fourth piece.
        {"End Return", nullptr, "Rouge a joué colonne 9, rangée 1. La main est au joueur bleu."},
        {"Home Right Return", nullptr, "Bleu a joué colonne 2, rangée 1. La main est au joueur rouge."},
        {"End Return", nullptr, "Rouge a joué colonne 9, rangée 2. La main est au joueur bleu."},
        {"Home Right Right Return", nullptr, "Bleu a joué colonne 3, rangée 1. La main est au joueur rouge."},
        {"End Return", nullptr, "Rouge a joué colonne 9, rangée 3. La main est au joueur bleu."},
        {"Home Right Right Right Return", "Hourra",
         "Bleu a joué colonne 4, rangée 1 et gagné. Scores : bleu 1, rouge 0. Nouvelle partie. La main est au joueur rouge."},
        // The next game, which red opens.
        {"Down", nullptr, "Rouge a joué colonne 4, rangée 1. La main est au joueur bleu."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.keys) + " for " + step.news);
        const std::size_t from = reader.notifications().size();
        game.keys(step.keys);
        if (step.box) {
            const unsigned long box = game.awaitBox(step.box);
            ASSERT_NE(box, 0u) << "no box " << step.box;
            EXPECT_TRUE(game.answer(box));
        }
        EXPECT_TRUE(told(step.news, from));
    }
    EXPECT_TRUE(noCellFocused());
}

TEST_F(Played, QuestionAnsweredGivesTheFocusBack) {
    ASSERT_TRUE(told("Deux joueurs. La main est au joueur bleu."));
    game.keys("Return");
    EXPECT_TRUE(told("Bleu a joué colonne 5, rangée 1. La main est au joueur rouge."));
    game.keys("ctrl+n");
    unsigned long box = game.awaitBox("Question:");
    ASSERT_NE(box, 0u);
    reader.forget();
    EXPECT_TRUE(game.answer(box, "Escape"));
    EXPECT_TRUE(told("La partie continue. La main est au joueur rouge."));
    ASSERT_FALSE(reader.focuses().empty()) << "the focus did not come back to the board";
    game.keys("F2");
    box = game.awaitBox("Question:");
    ASSERT_NE(box, 0u);
    reader.forget();
    EXPECT_TRUE(game.answer(box, "Return"));  // Oui, the default button
    EXPECT_TRUE(told("Nouvelle partie. La main est au joueur rouge."));
    ASSERT_FALSE(reader.focuses().empty()) << "the focus did not come back to the board";
    EXPECT_TRUE(noCellFocused());
}

// The cell where the board on screen gained a red piece since `before` (both as Program::board
// gives them), as the game names it: "colonne 3, rangée 1"; empty unless exactly one empty cell
// became red, and no other changed but to blue (the player's own move).
std::string red_piece_gained(const std::string& before, const std::string& after) {
    std::string place;
    int changed = 0;
    for (std::size_t at = 0; at < after.size() && at < before.size(); ++at) {
        if (after[at] == before[at] || (before[at] == '.' && after[at] == 'B')) continue;
        ++changed;
        if (before[at] != '.' || after[at] != 'R') return "";
        const std::size_t row_from_top = at / 10, column = at % 10;
        place = "colonne " + std::to_string(column + 1) + ", rangée " + std::to_string(7 - row_from_top);
    }
    return changed == 1 ? place : "";
}

// One step of a game by keys: the keys (in the menu that other keys open first, when given), the
// box they bring up (answered with Escape, which closes
// a page as it answers a box), and the news then heard, exactly. With `answered`, the computer answers the move too, its cell read off the
// screen: its news is "L'ordinateur joue " + that cell + `then`.
struct Step {
    const char* keys;
    std::vector<std::string> news;
    const char* box = nullptr;
    bool answered = false;
    const char* then = ". À vous.";
    const char* menu = nullptr;  // the keys that open a menu first, `keys` then choosing in it
};

struct HeardAgainstTheComputer : Played {
    // Plays the steps, checking after each exactly what the screen reader was given; no focus
    // event may go to a cell on the way.
    void play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string("keys \"") + step.keys + "\"");
            std::string before;
            if (step.answered) {
                ASSERT_TRUE(e2e::eventually([&] { return (before = game.board()).find('?') == std::string::npos; }))
                    << "the board cannot be read:\n" << before;
            }
            const std::size_t from = reader.notifications().size();
            if (step.menu) {
                ASSERT_TRUE(reader.openMenu(game, step.menu)) << "the menu does not show\n" << transcript();
            }
            game.keys(step.keys);
            if (step.box) {
                const unsigned long box = game.awaitBox(step.box);
                ASSERT_NE(box, 0u) << "no box " << step.box;
                ASSERT_TRUE(game.answer(box, "Escape"));
                if (step.answered) before = text_of(empty_board);  // the box emptied the board
            }
            std::vector<std::string> news = step.news;
            if (step.answered) {
                // The computer's piece on screen, once its news has come.
                const auto answer_told = [&] {
                    const auto& all = reader.notifications();
                    return all.size() > from + news.size() && all.back().rfind("L'ordinateur joue colonne ", 0) == 0;
                };
                ASSERT_TRUE(reader.eventually(answer_told)) << "no answer heard\n" << transcript();
                std::string place;
                ASSERT_TRUE(e2e::eventually([&] { return !(place = red_piece_gained(before, game.board())).empty(); }))
                    << "no answer on screen:\n" << before << "\n\n" << game.board();
                news.push_back("L'ordinateur joue " + place + step.then);
            }
            EXPECT_TRUE(toldExactly(news, from));
        }
        EXPECT_TRUE(noCellFocused());
    }
};

// Against the computer (moyen) by keys, after a start between two people: each move heard as the
// player's move and then the computer's answer, with the turn, and nothing else; the frame's
// column, the board read aloud, the last news again, the moves taken back and replayed by name,
// nothing to replay, and the turn again after the rules.
TEST_F(HeardAgainstTheComputer, EachMoveIsHeardThenItsAnswerAndNothingElse) {
    ASSERT_TRUE(told("Deux joueurs. La main est au joueur bleu."));
    play({
        // Between two people: blue along the bottom row, red up the first column.
        {"Home Right", {"Colonne 1 : vide.", "Colonne 2 : vide."}},
        {"Return", {"Bleu a joué colonne 2, rangée 1. La main est au joueur rouge."}},
        {"Left Return", {"Colonne 1 : vide.", "Rouge a joué colonne 1, rangée 1. La main est au joueur bleu."}},
        {"Right Right Return",
         {"Colonne 2 : 1 pion, bleu en haut.", "Colonne 3 : vide.", "Bleu a joué colonne 3, rangée 1. La main est au joueur rouge."}},
        {"Home Return", {"Colonne 1 : 1 pion, rouge en haut.", "Rouge a joué colonne 1, rangée 2. La main est au joueur bleu."}},
        // The computer chosen; blue's third piece leaves it one cell to block, in column 5.
        {.keys = "m",
         .news = {"Contre l'ordinateur (moyen) : la partie continue avec les pions de la grille. Scores : vous 0, "
                  "l'ordinateur 0. La main est au joueur bleu."},
         .menu = "alt+d"},
        {"Right Right Right", {"Colonne 2 : 1 pion, bleu en haut.", "Colonne 3 : 1 pion, bleu en haut.", "Colonne 4 : vide."}},
        {"Return", {"Vous jouez colonne 4.", "L'ordinateur joue colonne 5, rangée 1. À vous."}},
        {"Right", {"Colonne 5 : 1 pion, rouge en haut."}},
        {"p",
         {"Colonne 1 : 2 pions, rouge en haut. Colonne 2 : 1 pion, bleu en haut. Colonne 3 : 1 pion, bleu en haut. "
          "Colonne 4 : 1 pion, bleu en haut. Colonne 5 : 1 pion, rouge en haut. Colonne 6 : vide. Colonne 7 : vide. "
          "Colonne 8 : vide. Colonne 9 : vide."}},
        {"r", {"L'ordinateur joue colonne 5, rangée 1. À vous. Scores : vous 0, l'ordinateur 0."}},
        {"ctrl+z", {"Coups annulés : vous, colonne 4 ; l'ordinateur, colonne 5. À vous."}},
        {"ctrl+shift+z", {"Coups rétablis : vous, colonne 4 ; l'ordinateur, colonne 5. À vous."}},
        {"ctrl+shift+z", {"Rien à rétablir."}},
        // A move the computer answers as it likes.
        {"Return", {"Vous jouez colonne 5."}, nullptr, true},
        {"F1", {"À vous."}, "Règles du jeu"},
    });
}

// A win against the computer: the winning move and its line as its box comes, the result and both
// scores once the box is answered, and then the computer's opening move of the next game.
TEST_F(HeardAgainstTheComputer, AWinIsHeardWithTheScoresBeforeTheComputersOpeningMove) {
    ASSERT_TRUE(told("Deux joueurs. La main est au joueur bleu."));
    play({
        // Between two people: blue along the bottom row, red on top of each piece.
        {"Home Return", {"Colonne 1 : vide.", "Bleu a joué colonne 1, rangée 1. La main est au joueur rouge."}},
        {"Return", {"Rouge a joué colonne 1, rangée 2. La main est au joueur bleu."}},
        {"Right Return", {"Colonne 2 : vide.", "Bleu a joué colonne 2, rangée 1. La main est au joueur rouge."}},
        {"Return", {"Rouge a joué colonne 2, rangée 2. La main est au joueur bleu."}},
        {"Right Return", {"Colonne 3 : vide.", "Bleu a joué colonne 3, rangée 1. La main est au joueur rouge."}},
        {"Return", {"Rouge a joué colonne 3, rangée 2. La main est au joueur bleu."}},
        {.keys = "m",
         .news = {"Contre l'ordinateur (moyen) : la partie continue avec les pions de la grille. Scores : vous 0, "
                  "l'ordinateur 0. La main est au joueur bleu."},
         .menu = "alt+d"},
        {"Right", {"Colonne 4 : vide."}},
        // The winning move and its line before the box, the scores after it.
        {"Return",
         {"Vous jouez colonne 4, rangée 1 et gagnez : rangée 1, colonnes 1 à 4.",
          "Vous jouez colonne 4 et gagnez. Scores : vous 1, l'ordinateur 0. Nouvelle partie."},
         "Hourra",
         true},
    });
}

// The game starts while the desktop's accessibility is off, and its bus is known only from the
// session bus; then a screen reader starts and turns it on.
TEST_F(Heard, ScreenReaderStartedLaterFindsTheGame) {
    ASSERT_TRUE(reader.hideFromX());
    ASSERT_TRUE(reader.setEnabled(false));
    Program game{VARLUNE_EXECUTABLE};
    reader.listen(500ms);
    ASSERT_TRUE(reader.setEnabled(true));
    EXPECT_TRUE(reader.eventually([&] { return reader.onDesktop("varlune"); })) << "the game is not on the desktop";
    reader.forget();
    game.keys("Left");
    EXPECT_TRUE(told("Colonne 4 : vide."));
}

}  // namespace
