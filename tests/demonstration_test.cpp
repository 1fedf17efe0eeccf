// The demonstration on the headless window: the computer plays both colours, one piece at a time
// at its pace on the window's clock (which only the test moves: no real time is waited for but
// the searches' own), game after game, until a click on the board or another opponent ends it;
// it counts no result and keeps no game.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "tests/e2e/temp_folder.h"
#include "tests/game.h"
#include "window/demonstration.h"

namespace {

using namespace std::chrono_literals;
using namespace regles;
using Headless = toolkit::headless::Form;
namespace mark = toolkit::mark;
namespace pointer = toolkit::pointer;

// Far more than a search given 100 ms takes, well within the test's TIMEOUT.
constexpr auto patience = 10s;
const char* const demonstration = "Démons&tration";
const std::string playing = "Démonstration : bleu (difficile) contre rouge (moyen)";

struct Demo {
    Headless form;
    std::unique_ptr<Form1> window;

    explicit Demo(const std::string& data = "") {
        form.dataFolder(data);
        window = std::make_unique<Form1>(form);
        window->reglages_du_moteur(100ms, 7);
        form.load();
    }
    void choose(const char* caption) { form.menu(menu_item(form, caption)); }
    std::string board() { return text_of(form); }
    int pieces() {
        int count = 0;
        for (int index = 1; index <= cases; ++index) count += form.grille(index).BackColor() != vide;
        return count;
    }
    // The search's answer, which waits for the pace.
    void search() {
        ASSERT_TRUE(form.waitPosted(patience)) << "the search's answer did not come";
        form.runPosted();
    }
    // One move: the search's answer, then the pace on the window's clock.
    void move() {
        ASSERT_NO_FATAL_FAILURE(search());
        form.advance(pas_de_la_demonstration);
        form.runPosted();
    }
    // Moves until a result is on the board; returns how many.
    int playToTheEnd() {
        for (int moves = 1; moves <= cases; ++moves) {
            move();
            if (testing::Test::HasFatalFailure()) return moves;
            if (form.status() != playing) return moves;
        }
        ADD_FAILURE() << "no result after a full board";
        return cases;
    }
};

TEST(Demonstration, PlaysOnePieceAtATimeAtItsPace) {
    Demo demo;
    demo.choose(demonstration);
    EXPECT_TRUE(demo.form.checked(menu_item(demo.form, demonstration)));
    EXPECT_EQ(demo.form.status(), playing);
    EXPECT_EQ(demo.form.label("Label3").Caption(), main_bleu);
    EXPECT_TRUE(demo.window->reflechit());
    EXPECT_EQ(demo.form.grille(1).MousePointer(), pointer::normal) << "a click ends it: no busy pointer";
    for (bool red : {false, true, false}) {
        SCOPED_TRACE(red ? "red" : "blue");
        const int before = demo.pieces();
        ASSERT_NO_FATAL_FAILURE(demo.search());
        EXPECT_EQ(demo.pieces(), before) << "played before its pace";
        demo.form.advance(pas_de_la_demonstration - 1ms);
        demo.form.runPosted();
        EXPECT_EQ(demo.pieces(), before) << "played before its pace";
        demo.form.advance(1ms);
        demo.form.runPosted();
        ASSERT_EQ(demo.pieces(), before + 1);
        // The piece carries the last piece's mark, and the turn passed, told in one sentence.
        int played = 0;
        for (int index = 1; index <= cases; ++index)
            if (demo.form.grille(index).Mark() == mark::last_piece) played = index;
        ASSERT_NE(played, 0);
        EXPECT_EQ(demo.form.grille(played).BackColor(), red ? rouge : bleu);
        EXPECT_EQ(demo.form.label("Label3").Caption(), red ? main_bleu : main_rouge);
        const std::string news = demo.form.announcements().back().news;
        EXPECT_EQ(news.rfind(red ? "Rouge joue colonne " : "Bleu joue colonne ", 0), 0u) << news;
        EXPECT_NE(news.find(red ? "La main est au joueur bleu." : "La main est au joueur rouge."), std::string::npos) << news;
        EXPECT_EQ(demo.form.status(), playing);
    }
}

// A game between the two computer players to its end, the result shown a while with no box and no
// score, then the next game, opened by the player who did not make the last move.
TEST(Demonstration, PlaysAGameToItsEndAndTheNextAfterAPause) {
    const TempFolder data;
    Demo demo(data.path);
    demo.choose(demonstration);
    const int moves = demo.playToTheEnd();
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const bool red_last = moves % 2 == 0;
    const std::string status = demo.form.status();
    EXPECT_TRUE(status == "Démonstration : bleu gagne." || status == "Démonstration : rouge gagne." ||
                status == "Démonstration : match nul.")
        << status;
    EXPECT_TRUE(demo.form.boxes().empty()) << "a box to answer";
    EXPECT_EQ(demo.form.label("text1").Caption(), "");
    EXPECT_EQ(demo.form.label("Text2").Caption(), "");
    if (status != "Démonstration : match nul.") {
        EXPECT_EQ(status, red_last ? "Démonstration : rouge gagne." : "Démonstration : bleu gagne.");
        int winning = 0;
        for (int index = 1; index <= cases; ++index) winning += demo.form.grille(index).Mark() == mark::winning;
        EXPECT_GE(winning, 4) << demo.board();
    }
    EXPECT_EQ(demo.pieces(), moves);
    // Nobody plays on the result, however long it stays.
    demo.form.advance(pause_de_la_demonstration - 1ms);
    demo.form.runPosted();
    EXPECT_FALSE(demo.form.waitPosted(200ms)) << "a search on the result";
    EXPECT_EQ(demo.pieces(), moves);
    demo.form.advance(1ms);
    demo.form.runPosted();
    EXPECT_EQ(demo.board(), text_of(empty_board));
    EXPECT_EQ(demo.form.status(), playing);
    EXPECT_EQ(demo.form.label("Label3").Caption(), red_last ? main_bleu : main_rouge);
    ASSERT_NO_FATAL_FAILURE(demo.move());
    EXPECT_EQ(demo.pieces(), 1);
    // Nothing counted, nothing kept: no record of results, and the program ends keeping nothing.
    demo.form.end();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data.path) / "statistiques"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(data.path) / "partie-interrompue.varlune"));
}

// A click on the board, a play key or another opponent ends it at once: the game on the board
// before it comes back, with the opponent chosen, and its last move never comes.
TEST(Demonstration, EndsAtOnceOnAClickOrAnotherOpponentTheGameBeforeComingBack) {
    struct Case {
        const char* name;
        std::function<void(Demo&)> end;
        const char* status;
    };
    const Case cases[] = {
        {"a click", [](Demo& demo) { demo.form.click(40); }, "Deux joueurs"},
        {"a play key", [](Demo& demo) { demo.form.key(toolkit::key::enter); }, "Deux joueurs"},
        // The game before it on the board, which goes on between two people: so says the bar.
        {"two players", [](Demo& demo) { demo.choose("&Deux joueurs"); },
         "Deux joueurs : la partie continue avec les pions de la grille. Scores : bleu 0, rouge 0."},
        {"facile", [](Demo& demo) { demo.choose("Contre l'ordinateur (&facile)"); }, "L'ordinateur réfléchit…"},
    };
    const std::string before = text_of(Board{".........", ".........", ".........", ".........", ".........",
                                             "....B....", "...BR...."});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TempFolder data;
        Demo demo(data.path);
        for (int cell : {4, 5, 14}) demo.form.click(cell);
        ASSERT_EQ(demo.board(), before);
        demo.choose(demonstration);
        EXPECT_EQ(demo.board(), text_of(empty_board));
        ASSERT_NO_FATAL_FAILURE(demo.move());
        ASSERT_NO_FATAL_FAILURE(demo.search());  // red's answer found, waiting for its pace
        c.end(demo);
        EXPECT_EQ(demo.board(), before);
        EXPECT_EQ(demo.form.label("Label3").Caption(), main_rouge);
        EXPECT_EQ(demo.form.status(), c.status);
        EXPECT_FALSE(demo.form.checked(menu_item(demo.form, demonstration)));
        EXPECT_EQ(demo.form.grille(14).Mark(), mark::last_piece);
        if (std::string(c.name) == "facile") {
            // The computer, which plays red, thinks: its move comes, and it is the only one.
            EXPECT_TRUE(demo.window->reflechit());
            ASSERT_NO_FATAL_FAILURE(demo.search());
            EXPECT_EQ(demo.pieces(), 4);
        } else {
            // Its pace comes and goes: nothing more is played; between two people red plays on.
            demo.form.advance(pause_de_la_demonstration);
            demo.form.runPosted();
            EXPECT_EQ(demo.board(), before);
            demo.form.click(6);
            EXPECT_EQ(demo.form.grille(6).BackColor(), rouge);
        }
        demo.form.advance(pause_de_la_demonstration);
        demo.form.runPosted();
        EXPECT_EQ(demo.pieces(), 4) << "the demonstration played on";
        // And it is the game the program keeps as it ends, not the demonstration's.
        demo.form.end();
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(data.path) / "partie-interrompue.varlune"));
    }
}

}  // namespace
