// The person's colour against the computer ("Vous jouez bleu", "Vous jouez rouge"), on the headless
// window: as red, the computer plays blue, answering each of the person's moves; the choice is kept
// like the opponent; who opens and the rule after a result stay as they were, by player.
#include <gtest/gtest.h>

#include <memory>

#include "tests/game.h"

namespace {

using namespace std::chrono_literals;
using namespace regles;
using Headless = toolkit::headless::Form;

// Far more than a search given 100 ms takes, well within the test's TIMEOUT.
constexpr auto patience = 10s;
const char* const as_red = "Vous jouez &rouge";
const char* const as_blue = "Vous jouez &bleu";
const char* const facile = "Contre l'ordinateur (&facile)";

struct Red {
    Headless form;
    std::unique_ptr<Form1> window;

    explicit Red(const std::vector<std::pair<std::string, std::string>>& settings = {}) {
        for (const auto& [key, value] : settings) form.writeSetting(key, value);
        window = std::make_unique<Form1>(form);
        window->reglages_du_moteur(100ms, 7);
        form.load();
    }
    void choose(const char* caption) { form.menu(menu_item(form, caption)); }
    bool checked(const char* caption) { return form.checked(menu_item(form, caption)); }
    // The computer's move, once its search is over: one more piece of that colour; returns its cell.
    int computerMoves(toolkit::Colour colour) {
        EXPECT_TRUE(window->reflechit());
        const std::string before = text_of(form);
        EXPECT_TRUE(form.waitPosted(patience)) << "the computer did not answer";
        form.runPosted();
        int played = 0;
        for (int index = 1; index <= cases; ++index)
            if (text_of(form)[text_index(index)] != before[text_index(index)]) played = index;
        EXPECT_NE(played, 0) << "the computer did not play";
        if (played) {
            EXPECT_EQ(form.grille(played).BackColor(), colour);
        }
        return played;
    }
    std::string news() { return form.announcements().back().news; }
    varlune& jeu() { return window->jeu(); }
};

TEST(YourColour, AsRedTheComputerPlaysBlueAndAnswersEachMove) {
    Red game;
    game.choose(as_red);
    EXPECT_TRUE(game.checked(as_red));
    EXPECT_FALSE(game.checked(as_blue));
    EXPECT_EQ(game.form.readSetting("partie/couleur"), "rouge");
    EXPECT_FALSE(game.window->reflechit()) << "between two people the colour changes nothing";
    game.choose(facile);
    // Blue to move: the computer opens.
    const int opening = game.computerMoves(bleu);
    ASSERT_NE(opening, 0);
    EXPECT_EQ(game.form.label("Label3").Caption(), main_rouge);
    EXPECT_EQ(game.news().substr(0, 19), "L'ordinateur joue c") << game.news();
    EXPECT_NE(game.news().find("À vous."), std::string::npos) << game.news();
    // The person's click plays red, told by its column alone; the computer answers in blue.
    const int mine = opening == 5 ? 6 : 5;
    game.form.click(mine);
    EXPECT_EQ(game.form.grille(mine).BackColor(), rouge);
    EXPECT_EQ(game.form.announcements()[game.form.announcements().size() - 1].news,
              "Vous jouez colonne " + std::to_string(mine) + ".");
    ASSERT_NE(game.computerMoves(bleu), 0);
    // Taking back takes back the person's move and the computer's answer to it.
    game.form.key('Z', toolkit::key::ctrl);
    int pieces = 0;
    for (int index = 1; index <= cases; ++index) pieces += game.form.grille(index).BackColor() != vide;
    EXPECT_EQ(pieces, 1);
    EXPECT_EQ(game.form.grille(opening).BackColor(), bleu);
    EXPECT_EQ(game.form.label("Label3").Caption(), main_rouge);
    EXPECT_FALSE(game.window->reflechit());
}

TEST(YourColour, IsKeptForTheNextRunLikeTheOpponent) {
    Red game({{"partie/adversaire", "facile"}, {"partie/couleur", "rouge"}});
    EXPECT_TRUE(game.checked(as_red));
    EXPECT_TRUE(game.window->vous_rouge());
    EXPECT_NE(game.computerMoves(bleu), 0) << "blue's turn at start: the computer, blue, opens";
    Red unchosen(std::vector<std::pair<std::string, std::string>>{{"partie/adversaire", "facile"}});
    EXPECT_FALSE(unchosen.checked(as_red));
    EXPECT_FALSE(unchosen.checked(as_blue));
    EXPECT_FALSE(unchosen.window->reflechit()) << "blue by default, the person's turn";
}

// Who opens is chosen by player: as red, "Vous commencez" gives red the first move.
TEST(YourColour, WhoOpensIsThePlayerChosenWhateverTheirColour) {
    Red game({{"partie/adversaire", "facile"}, {"partie/couleur", "rouge"}, {"partie/ouvreur", "joueur"}});
    EXPECT_EQ(game.form.label("Label3").Caption(), main_rouge);
    EXPECT_FALSE(game.window->reflechit());
    game.choose("L'&ordinateur commence");
    EXPECT_EQ(game.form.label("Label3").Caption(), main_bleu);
    EXPECT_NE(game.computerMoves(bleu), 0);
}

// After a result the player who did not make the last move opens: the computer, as blue, after
// the person's winning red piece.
TEST(YourColour, AfterAResultTheOtherPlayerOpens) {
    Red game(std::vector<std::pair<std::string, std::string>>{{"partie/couleur", "rouge"}});
    put(game.form, Board{".........", ".........", ".........", ".........", ".........", "RRR......", "BBBRB...B"});
    game.jeu().tour = true;
    game.form.label("Label3").Caption(main_rouge);
    game.choose(facile);
    EXPECT_FALSE(game.window->reflechit()) << "red's turn: the person's";
    game.form.click(13);
    ASSERT_EQ(shown(game.form), std::vector<Shown>{red_wins_box});
    EXPECT_EQ(game.news().find("Vous jouez colonne 4 et gagnez."), 0u) << game.news();
    EXPECT_NE(game.news().find("Scores : vous 1, l'ordinateur 0."), std::string::npos) << game.news();
    EXPECT_NE(game.computerMoves(bleu), 0) << "the computer, which lost, opens the next game";
}

}  // namespace
