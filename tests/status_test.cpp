// What the status bar says, on the headless window after each kind of event, and its sentences
// alone, as functions of the moves.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/game.h"
#include "window/nouvelles.h"

namespace {

using namespace std::chrono_literals;
namespace key = toolkit::key;
using engine::Level;

// Picks the opponent through the menu, as a player would; an empty level stands for two people.
// The engine's settings come first because the choice itself can start a search: on red's turn the
// computer thinks at once, and it would do so with whatever settings it had before.
void choose(Game& game, std::optional<Level> level) {
    game.window.reglages_du_moteur(100ms, 7);
    game.form.menu(menu_item(game.form, level ? legende(*level) : "&Deux joueurs"));
}

// Runs what the engine posts (the computer's move, a hint) until nothing more comes of it.
void engine_answers(Game& game) {
    // One posted task need not end the search, so the loop asks again after each. When nothing is
    // being searched it does nothing.
    while (game.window.cherche()) {
        // The wait is bounded, so a silent engine fails the test instead of hanging it. ASSERT
        // returns from this helper only, not from its caller, which is why the tests wrap the
        // calls in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(game.form.waitPosted(10s)) << "the engine did not answer";
        game.form.runPosted();
    }
}

void take_back(Game& game) { game.form.key('Z', key::ctrl); }
void replay(Game& game) { game.form.key('Z', key::ctrl | key::shift); }
void hint(Game& game) { game.form.key('I', key::ctrl); }

// Blue to move: its third piece on the bottom row makes the computer block on cell 4.
constexpr Board blue_threatens{".........", ".........", ".........", ".........",
                               ".........", "RR.......", "BB......."};

// Each row starts a game of its own, acts on it and compares only the last sentence shown. Clicks
// give cell numbers, counted from 1 at the left of the bottom row, nine to a row: cells 1 to 9 are
// the bottom row, 10 to 18 the one above.
TEST(StatusBar, SaysWhatTheGameIsDoingAfterEachKindOfEvent) {
    struct Case {
        const char* name;
        Board board;
        bool red;  // to move
        std::function<void(Game&)> act;
        const char* says;
    };
    const Case table[] = {
        {"at the start, between two people", empty_board, false, [](Game&) {}, "Deux joueurs"},
        {"the computer chosen, facile", empty_board, false, [](Game& g) { choose(g, Level::facile); },
         "Contre l'ordinateur (facile)"},
        {"moyen", empty_board, false, [](Game& g) { choose(g, Level::moyen); }, "Contre l'ordinateur (moyen)"},
        {"difficile", empty_board, false, [](Game& g) { choose(g, Level::difficile); },
         "Contre l'ordinateur (difficile)"},
        {"back to two people", empty_board, false,
         [](Game& g) {
             choose(g, Level::moyen);
             // Going back to two people must leave nothing of the computer's sentence.
             choose(g, std::nullopt);
         },
         "Deux joueurs"},
        {"while the computer thinks", blue_threatens, false,
         [](Game& g) {
             choose(g, Level::difficile);
             // No posted task is run after this click, so the computer's answer cannot have been
             // played when the bar is read.
             g.form.click(3);
         },
         "L'ordinateur réfléchit…"},
        {"once it has played", blue_threatens, false,
         [](Game& g) {
             choose(g, Level::difficile);
             g.form.click(3);
             // The same moves as the row before, but with the answer run: the bar falls back from
             // thinking to the opponent.
             engine_answers(g);
         },
         "Contre l'ordinateur (difficile)"},
        {"choosing it on red's turn, thinking at once", empty_board, true, [](Game& g) { choose(g, Level::facile); },
         "L'ordinateur réfléchit…"},
        {"the hint", blue_to_win, false,
         [](Game& g) {
             hint(g);
             engine_answers(g);
         },
         "Indice : colonne 4"},
        {"a move after the hint", blue_to_win, false,
         [](Game& g) {
             hint(g);
             engine_answers(g);
             // An accepted move clears the hint, and with nothing else to tell the bar names the
             // opponent again.
             g.form.click(5);
         },
         "Deux joueurs"},
        {"a refusal after the hint, told in its place with its reason", blue_to_win, false,
         [](Game& g) {
             hint(g);
             engine_answers(g);
             // Cell 13 is column (13 - 1) % 9 + 1 = 4 and row (13 - 1) / 9 + 1 = 2. Cell 4 below
             // it is empty, so the move is refused, and the refusal takes the hint's place.
             g.form.click(13);
         },
         "Coup refusé en colonne 4, rangée 2. Case en l'air : le pion irait en rangée 1."},
        {"a move taken back between two people", empty_board, false,
         [](Game& g) {
             g.form.click(1);
             g.form.click(2);
             // Between two people one Ctrl+Z takes back one move, here red's, the last played.
             take_back(g);
         },
         "Coup annulé : rouge, colonne 2."},
        {"two taken back, one at a time", empty_board, false,
         [](Game& g) {
             g.form.click(1);
             g.form.click(2);
             take_back(g);
             // The second take-back replaces the first one's sentence: only blue's move is named,
             // in the singular.
             take_back(g);
         },
         "Coup annulé : bleu, colonne 1."},
        {"a move replayed", empty_board, false,
         [](Game& g) {
             g.form.click(1);
             g.form.click(2);
             take_back(g);
             replay(g);
         },
         "Coup rétabli : rouge, colonne 2."},
        {"the computer's answer taken back with the move before it", blue_threatens, false,
         [](Game& g) {
             choose(g, Level::difficile);
             g.form.click(3);
             // The answer has to be on the board before Ctrl+Z, which then takes back both moves
             // at once and leaves the player to move.
             engine_answers(g);
             take_back(g);
         },
         "Coups annulés : vous, colonne 3 ; l'ordinateur, colonne 4."},
        {"both replayed", blue_threatens, false,
         [](Game& g) {
             choose(g, Level::difficile);
             g.form.click(3);
             engine_answers(g);
             take_back(g);
             // One replay restores the pair as well, told in the order played, like the take-back.
             replay(g);
         },
         "Coups rétablis : vous, colonne 3 ; l'ordinateur, colonne 4."},
        {"a move after a take-back", empty_board, false,
         [](Game& g) {
             g.form.click(1);
             take_back(g);
             g.form.click(5);
         },
         "Deux joueurs"},
        {"a new game after a take-back", empty_board, false,
         [](Game& g) {
             g.form.click(1);
             g.form.click(2);
             take_back(g);
             // The answer is given before Ctrl+N because the question is put while that key is
             // being handled.
             g.form.answer(toolkit::box::yes);
             g.form.key('N', key::ctrl);
         },
         "Deux joueurs"},
        {"a new game refused, which leaves it", empty_board, false,
         [](Game& g) {
             g.form.click(1);
             g.form.click(2);
             take_back(g);
             // With no, the game stays as it was, and so does the sentence about the move taken
             // back.
             g.form.answer(toolkit::box::no);
             g.form.key('N', key::ctrl);
         },
         "Coup annulé : rouge, colonne 2."},
        {"a victory", blue_to_win, false, [](Game& g) { g.form.click(4); }, "Deux joueurs"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        Game game(c.board, c.red);
        // A failure inside act, such as an engine that never answers, ends the whole test here, so
        // the rows after it are not run.
        ASSERT_NO_FATAL_FAILURE(c.act(game));
        EXPECT_EQ(game.form.status(), c.says);
    }
}

// Against the computer the bar says it thinks from the move to the answer, and nothing of it after:
// what it said, in order, over a move and its answer, and a victory of the computer's own.
TEST(StatusBar, SaysTheComputerThinksOnlyUntilItHasPlayed) {
    Game game(blue_threatens, false);
    choose(game, Level::difficile);
    game.form.click(3);
    // The answer must have been played before the list is read, since its last entry appears only
    // then.
    ASSERT_NO_FATAL_FAILURE(engine_answers(game));
    // Chosen with pieces on the board, the computer's choice is told with what became of them.
    EXPECT_EQ(game.form.statuses(), (std::vector<std::string>{"Deux joueurs", "Contre l'ordinateur (difficile) : la partie continue avec les pions de la grille. Scores : vous 0, l'ordinateur 0.",
                                                              "L'ordinateur réfléchit…", "Contre l'ordinateur (difficile)"}));

    // Red to win on cell 4: while its victory's box shows, the bar no longer says it thinks.
    Game wins({".........", ".........", ".........", ".........", ".........", "BBB......", "RRR...B.."}, true);
    // Red is to move, so the choice alone sets the computer playing, without a click.
    choose(wins, Level::difficile);
    ASSERT_NO_FATAL_FAILURE(engine_answers(wins));
    // Stops here if the box is missing, since the next line indexes the first one.
    ASSERT_EQ(shown(wins.form), std::vector<Shown>{red_wins_box});
    // The status kept with the box is the one showing while it was open: the sentence of the
    // choice, back once the thinking ended. After the box only the opponent is left.
    EXPECT_EQ(wins.form.boxes()[0].status, "Contre l'ordinateur (difficile) : la partie continue avec les pions de la grille. Scores : vous 0, l'ordinateur 0.");
    EXPECT_EQ(wins.form.status(), "Contre l'ordinateur (difficile)");
}

// The sentences alone, without a window.
TEST(StatusBar, WordsOfEachEvent) {
    using namespace nouvelles;
    using Coups = std::vector<Historique::Coup>;
    const bool computer = true, two_players = false;
    struct Case {
        const char* event;
        std::string words;
        const char* expected;
    };
    // indice counts columns from 0, while a Coup holds a cell from 1: cell 14 is column (14 - 1) %
    // 9 + 1 = 5. Moves taken back are listed latest first and replayed ones earliest first, yet
    // both sentences follow the order of play. In statut thinking comes before what was done, and
    // that before the opponent.
    const Case table[] = {
        {"two people", de_l_adversaire(std::nullopt), "Deux joueurs"},
        {"facile", de_l_adversaire(Level::facile), "Contre l'ordinateur (facile)"},
        {"moyen", de_l_adversaire(Level::moyen), "Contre l'ordinateur (moyen)"},
        {"difficile", de_l_adversaire(Level::difficile), "Contre l'ordinateur (difficile)"},
        {"the hint, leftmost", indice(0), "Indice : colonne 1"},
        {"the hint, rightmost", indice(8), "Indice : colonne 9"},
        {"nothing taken back", des_coups_annules({}, two_players), ""},
        {"blue's move taken back", des_coups_annules(Coups{{3, false}}, two_players), "Coup annulé : bleu, colonne 3."},
        {"red's, in the top row", des_coups_annules(Coups{{63, true}}, two_players), "Coup annulé : rouge, colonne 9."},
        {"the player's alone, against the computer", des_coups_annules(Coups{{12, false}}, computer),
         "Coup annulé : vous, colonne 3."},
        {"the answer and the move, told as played", des_coups_annules(Coups{{14, true}, {3, false}}, computer),
         "Coups annulés : vous, colonne 3 ; l'ordinateur, colonne 5."},
        {"nothing replayed", des_coups_retablis({}, computer), ""},
        {"one replayed", des_coups_retablis(Coups{{4, true}}, two_players), "Coup rétabli : rouge, colonne 4."},
        {"the move and the answer replayed", des_coups_retablis(Coups{{3, false}, {14, true}}, computer),
         "Coups rétablis : vous, colonne 3 ; l'ordinateur, colonne 5."},
        {"thinking, over anything done", statut(Level::moyen, true, "Indice : colonne 2"), "L'ordinateur réfléchit…"},
        {"what was done, over the opponent", statut(Level::moyen, false, "Indice : colonne 2"), "Indice : colonne 2"},
        {"nothing done: the opponent", statut(Level::facile, false, ""), "Contre l'ordinateur (facile)"},
        {"nothing done between two people", statut(std::nullopt, false, ""), "Deux joueurs"},
    };
    for (const Case& c : table) EXPECT_EQ(c.words, c.expected) << c.event;
}

}  // namespace
