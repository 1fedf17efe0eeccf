// The real program as a screen reader hears it through AT-SPI: a game played by keys, what each
// focus event says, and a screen reader started while the game runs.
#include <gtest/gtest.h>

#include "tests/board.h"
#include "tests/e2e/assistive.h"
#include "tests/e2e/desktop.h"

namespace {

using namespace std::chrono_literals;
using e2e::Assistive;
using e2e::Focus;
using e2e::Program;

// The last focus event, as a test failure tells it.
std::string last(const Assistive& reader) {
    if (reader.focuses().empty()) return "no focus event";
    const Focus& focus = reader.focuses().back();
    return focus.role + " \"" + focus.name + "\" described \"" + focus.description + "\"";
}

struct Heard : testing::Test {
    Assistive& reader = Assistive::get();

    // Waits until the last focus event is on the cell of that name with that description, and
    // stays the last for a while (no focus of the window's own comes after it).
    testing::AssertionResult told(const std::string& name, const std::string& description) {
        const auto matches = [&] {
            return !reader.focuses().empty() && reader.focuses().back().name == name &&
                   reader.focuses().back().description == description;
        };
        const bool heard = reader.eventually(matches);
        if (heard) reader.listen(300ms);
        if (!heard || !matches())
            return testing::AssertionFailure() << "heard " << last(reader) << ", not \"" << name << "\" described \""
                                               << description << "\"";
        return testing::AssertionSuccess();
    }
};

struct Played : Heard {
    Program game{VARLUNE_EXECUTABLE};
};

TEST_F(Played, AGameByKeysSaysEachMoveEachBoxAndTheScores) {
    ASSERT_TRUE(told("Colonne 5, rangée 1 : vide", "Nouvelle partie. La main est au joueur bleu."));
    const Focus& first = reader.focuses().back();
    EXPECT_EQ(first.role, "table cell");
    EXPECT_EQ(first.parent_role, "table");
    EXPECT_EQ(first.rows, 7);
    EXPECT_EQ(first.columns, 9);

    struct Step {
        const char* keys;
        const char* box;  // the title of the box the keys bring up, answered with Return, or null
        const char* name;  // of the cell then focused, and its description
        const char* description;
    };
    const Step steps[] = {
        {"Home", nullptr, "Colonne 1, rangée 1 : vide", ""},
        // Column 1 filled, blue first: the last piece leaves the cursor on the column's top cell.
        {"Return", nullptr, "Colonne 1, rangée 2 : vide", "Bleu a joué colonne 1, rangée 1. La main est au joueur rouge."},
        {"Return", nullptr, "Colonne 1, rangée 3 : vide", "Rouge a joué colonne 1, rangée 2. La main est au joueur bleu."},
        {"Return", nullptr, "Colonne 1, rangée 4 : vide", "Bleu a joué colonne 1, rangée 3. La main est au joueur rouge."},
        {"Return", nullptr, "Colonne 1, rangée 5 : vide", "Rouge a joué colonne 1, rangée 4. La main est au joueur bleu."},
        {"Return", nullptr, "Colonne 1, rangée 6 : vide", "Bleu a joué colonne 1, rangée 5. La main est au joueur rouge."},
        {"Return", nullptr, "Colonne 1, rangée 7 : vide", "Rouge a joué colonne 1, rangée 6. La main est au joueur bleu."},
        {"Return", nullptr, "Colonne 1, rangée 7 : pion bleu", "Bleu a joué colonne 1, rangée 7. La main est au joueur rouge."},
        // Red on blue's piece at the top: refused.
        {"Return", "Eh oh", "Colonne 1, rangée 7 : pion bleu", "Coup refusé en colonne 1, rangée 7. La main est au joueur rouge."},
        // Red up the last column, blue along the bottom row to its fourth piece.
        {"End Return", nullptr, "Colonne 9, rangée 2 : vide", "Rouge a joué colonne 9, rangée 1. La main est au joueur bleu."},
        {"Home Right Return", nullptr, "Colonne 2, rangée 2 : vide", "Bleu a joué colonne 2, rangée 1. La main est au joueur rouge."},
        {"End Return", nullptr, "Colonne 9, rangée 3 : vide", "Rouge a joué colonne 9, rangée 2. La main est au joueur bleu."},
        {"Home Right Right Return", nullptr, "Colonne 3, rangée 2 : vide", "Bleu a joué colonne 3, rangée 1. La main est au joueur rouge."},
        {"End Return", nullptr, "Colonne 9, rangée 4 : vide", "Rouge a joué colonne 9, rangée 3. La main est au joueur bleu."},
        {"Home Right Right Right Return", "Hourra", "Colonne 4, rangée 1 : vide",
         "Bleu a joué colonne 4, rangée 1 et gagné. Scores : bleu 1, rouge 0. Nouvelle partie. La main est au joueur rouge."},
        // The next game, which red opens.
        {"Down", nullptr, "Colonne 4, rangée 2 : vide", "Rouge a joué colonne 4, rangée 1. La main est au joueur bleu."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.keys) + " for " + step.name);
        game.keys(step.keys);
        if (step.box) {
            const unsigned long box = game.awaitBox(step.box);
            ASSERT_NE(box, 0u) << "no box " << step.box;
            EXPECT_TRUE(game.answer(box));
        }
        EXPECT_TRUE(told(step.name, step.description));
    }
}

TEST_F(Played, QuestionAnsweredGivesTheFocusBack) {
    ASSERT_TRUE(told("Colonne 5, rangée 1 : vide", "Nouvelle partie. La main est au joueur bleu."));
    game.keys("Return");
    EXPECT_TRUE(told("Colonne 5, rangée 2 : vide", "Bleu a joué colonne 5, rangée 1. La main est au joueur rouge."));
    game.keys("ctrl+n");
    unsigned long box = game.awaitBox("Question:");
    ASSERT_NE(box, 0u);
    EXPECT_TRUE(game.answer(box, "Escape"));
    EXPECT_TRUE(told("Colonne 5, rangée 2 : vide", "La partie continue. La main est au joueur rouge."));
    game.keys("F2");
    box = game.awaitBox("Question:");
    ASSERT_NE(box, 0u);
    EXPECT_TRUE(game.answer(box, "Return"));  // Oui, the default button
    EXPECT_TRUE(told("Colonne 5, rangée 1 : vide", "Nouvelle partie. La main est au joueur rouge."));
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
    EXPECT_TRUE(told("Colonne 4, rangée 1 : vide", ""));
}

}  // namespace
