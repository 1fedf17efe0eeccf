// The real program as a screen reader hears it through AT-SPI: a game played by keys, the focus
// staying on the board, the news each move gives, and a screen reader started while the game runs.
#include <gtest/gtest.h>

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
    ASSERT_TRUE(told("Nouvelle partie. La main est au joueur bleu."));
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
        // The frame's move: the name of the cell it goes to.
        {"Home", nullptr, "Colonne 1, rangée 1 : vide"},
        // Column 1 filled, blue first.
        {"Return", nullptr, "Bleu a joué colonne 1, rangée 1. La main est au joueur rouge."},
        {"Return", nullptr, "Rouge a joué colonne 1, rangée 2. La main est au joueur bleu."},
        {"Return", nullptr, "Bleu a joué colonne 1, rangée 3. La main est au joueur rouge."},
        {"Return", nullptr, "Rouge a joué colonne 1, rangée 4. La main est au joueur bleu."},
        {"Return", nullptr, "Bleu a joué colonne 1, rangée 5. La main est au joueur rouge."},
        {"Return", nullptr, "Rouge a joué colonne 1, rangée 6. La main est au joueur bleu."},
        {"Return", nullptr, "Bleu a joué colonne 1, rangée 7. La main est au joueur rouge."},
        // Red on blue's piece at the top: refused.
        {"Return", "Eh oh", "Coup refusé en colonne 1, rangée 7. La main est au joueur rouge."},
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
    ASSERT_TRUE(told("Nouvelle partie. La main est au joueur bleu."));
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
    EXPECT_TRUE(told("Colonne 4, rangée 1 : vide"));
}

}  // namespace
