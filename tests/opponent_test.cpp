// The computer opponent, the hint, and taking moves back, on the headless window: the computer's
// search runs on its own thread and its move comes back as a task posted to the window, which the
// tests run as the event loop would.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/bounded.h"
#include "tests/game.h"

namespace {

using namespace std::chrono_literals;
using namespace regles;
using engine::Level;
using Headless = toolkit::headless::Form;
namespace key = toolkit::key;
namespace pointer = toolkit::pointer;

// Far more than any search given 100 ms takes, and well within the tests' TIMEOUT (60 s): a lost
// answer fails the test, which then stops (ASSERT_NO_FATAL_FAILURE), before it can time out.
constexpr auto patience = 10s;


const char* const captions[] = {"Contre l'ordinateur (&facile)", "Contre l'ordinateur (&moyen)",
                                "Contre l'ordinateur (d&ifficile)"};
const char* const two_players = "&Deux joueurs";
const char* const undo = "&Annuler le coup";
const char* const redo = "&Rétablir";

// A game on the headless window with quick, seeded searches.
struct Solo : Game {
    explicit Solo(std::optional<Level> level = std::nullopt, std::chrono::milliseconds budget = 100ms) {
        choose(level, budget);
    }
    Solo(const Board& board, bool red, std::optional<Level> level, std::chrono::milliseconds budget = 100ms)
        : Game(board, red) {
        choose(level, budget);
    }
    // The searches' budget and seed, then the opponent from the menu.
    void choose(std::optional<Level> level, std::chrono::milliseconds budget) {
        window.reglages_du_moteur(budget, 7);
        if (level) form.menu(menu_item(form, captions[static_cast<int>(*level)]));
    }
    // Runs what the search posts, once it has; fails when nothing comes.
    void await() {
        ASSERT_TRUE(form.waitPosted(patience)) << "nothing was posted";
        form.runPosted();
    }
    // The computer's move: one red piece more, in a cell where a piece could go, and that cell the
    // active control as after a click; returns it. A fatal failure when nothing comes.
    int computerMoves() {
        EXPECT_TRUE(window.reflechit());
        const std::string before = board();
        const std::size_t boxes = form.boxes().size();
        await();
        if (testing::Test::HasFatalFailure()) return 0;
        EXPECT_FALSE(window.reflechit());
        if (form.boxes().size() != boxes) return 0;  // the move ended the game and emptied the board
        const std::string after = board();
        int played = 0;
        for (int index = 1; index <= cases; ++index)
            if (form.grille(index).BackColor() != colour_of(before[text_index(index)])) {
                EXPECT_EQ(played, 0) << "two cells changed:\n" << before << "\n\n" << after;
                played = index;
            }
        EXPECT_NE(played, 0) << "the computer did not play";
        if (played == 0) return 0;
        EXPECT_EQ(after[text_index(played)], 'R');
        EXPECT_TRUE(played <= colonnes || before[text_index(played - colonnes)] != '.') << "cell " << played << " floats";
        EXPECT_EQ(form.ActiveControl(), &form.grille(played));
        return played;
    }
    bool enabled(const char* caption) { return form.enabled(menu_item(form, caption)); }
    // The lowest empty cell of a column (0 is the leftmost), or 0 when it is full.
    int lowest(int column) { return lowest_empty(text_of(form), column); }
};

// A whole game against each level: blue drops into the columns from left to right, the computer
// answers every move through the turn cycle, until a box ends the game as it would between people.
TEST(Computer, PlaysAWholeGameAtEachLevelThroughTheTurnCycle) {
    for (Level level : {Level::facile, Level::moyen, Level::difficile}) {
        SCOPED_TRACE(captions[static_cast<int>(level)]);
        Solo game(level);
        int column = 0, moves = 0;
        while (game.form.boxes().empty()) {
            ASSERT_LT(++moves, 40) << "the game does not end";
            while (!game.lowest(column)) column = (column + 1) % colonnes;
            game.form.click(game.lowest(column));
            column = (column + 1) % colonnes;
            if (!game.form.boxes().empty()) break;
            EXPECT_EQ(game.label("Label3").Caption(), main_rouge);
            EXPECT_EQ(game.label("Label3").ForeColor(), rouge);
            ASSERT_NO_FATAL_FAILURE(game.computerMoves());
            if (!game.form.boxes().empty()) break;
            EXPECT_EQ(game.label("Label3").Caption(), main_bleu);
            EXPECT_EQ(game.label("Label3").ForeColor(), bleu);
        }
        ASSERT_EQ(game.form.boxes().size(), 1u);
        const auto& box = game.form.boxes()[0];
        const Shown seen{box.title, box.prompt, box.style};
        EXPECT_EQ(game.board(), text_of(empty_board));
        if (seen == red_wins_box) {
            EXPECT_EQ(text_of(box.board), filled_text('R'));
            EXPECT_EQ(game.label("text1").Caption(), "0");
            EXPECT_EQ(game.label("Text2").Caption(), "1");
            EXPECT_FALSE(game.window.reflechit()) << "blue opens the next game";
        } else {
            EXPECT_EQ(seen, blue_wins_box);  // blue's drops never fill the board
            EXPECT_EQ(text_of(box.board), filled_text('B'));
            EXPECT_EQ(game.label("text1").Caption(), "1");
            EXPECT_EQ(game.label("Text2").Caption(), "0");
            EXPECT_TRUE(game.window.reflechit()) << "the computer does not open the next game";
        }
        if (level == Level::difficile) {
            EXPECT_EQ(seen, red_wins_box) << "difficile lost to left-to-right drops";
        }
    }
}

// Blue wins; the computer, which did not make the last move, opens the next game as soon as the
// box is answered.
TEST(Computer, OpensTheGameAfterOneItLost) {
    const Board board{".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"};
    for (Level level : {Level::facile, Level::difficile}) {
        Solo game(board, false, level);
        EXPECT_FALSE(game.window.reflechit()) << "the computer plays on blue's turn";
        game.form.click(4);
        EXPECT_EQ(shown(game.form), std::vector<Shown>{blue_wins_box});
        EXPECT_EQ(game.label("text1").Caption(), "1");
        EXPECT_EQ(game.label("Text2").Caption(), "0");
        int opening = 0;
        ASSERT_NO_FATAL_FAILURE(opening = game.computerMoves());
        EXPECT_GE(opening, 1);
        EXPECT_LE(opening, colonnes);
        EXPECT_EQ(shown(game.form), std::vector<Shown>{blue_wins_box}) << "a box followed the opening";
        EXPECT_EQ(game.label("Label3").Caption(), main_bleu);
    }
}

// Choosing the computer on red's turn makes it play at once; while it thinks, clicks and the keys
// that play do nothing, the pointer is the busy one, and the cursor still moves.
TEST(Computer, TakesItsTurnAtOnceAndTheBoardWaitsForIt) {
    const Board board{".........", ".........", ".........", ".........", ".........", ".........", "....B...."};
    Solo game(board, true, Level::difficile, tests::never);
    ASSERT_TRUE(game.window.reflechit());
    for (int index : {1, 4, 6, 14}) game.form.mouseMove(index);
    for (int index : {1, 4, 6, 14}) EXPECT_EQ(game.form.grille(index).MousePointer(), pointer::busy);
    game.form.click(4);
    game.form.click(14);
    game.form.key(key::right);
    for (int code : {key::down, key::enter, key::space}) game.form.key(code);
    EXPECT_EQ(game.board(), text_of(board));
    EXPECT_TRUE(game.form.boxes().empty());
    EXPECT_TRUE(game.jeu.tour);
    EXPECT_EQ(game.window.colonne_du_curseur(), 5);
    EXPECT_TRUE(game.form.grille(6).framed());
    EXPECT_TRUE(game.window.reflechit());
    // Back to two players: the search stops, the board is the players' again.
    game.form.menu(menu_item(game.form, two_players));
    EXPECT_FALSE(game.window.reflechit());
    EXPECT_EQ(game.form.grille(1).MousePointer(), pointer::crosshair);
    EXPECT_EQ(game.form.grille(14).MousePointer(), pointer::crosshair);
    EXPECT_EQ(game.form.grille(5).MousePointer(), pointer::no_drop);
    EXPECT_EQ(game.form.grille(15).MousePointer(), pointer::no_drop);
    game.form.click(14);
    EXPECT_EQ(game.board()[text_index(14)], 'R');
}

// Once the computer has played, every cell shows again, without the mouse moving, whether a piece
// may go there: the crosshair where one may, the no-entry sign elsewhere (the busy pointer gone).
TEST(Computer, CellsShowWhereAPieceMayGoOnceItHasPlayed) {
    struct Case {
        const char* name;
        Board board;  // blue to move
        int click;
        std::vector<int> crosshairs;  // once the computer has played
    };
    const Case cases_[] = {
        // Blue's third piece in column 1 threatens; the computer blocks on cell 28.
        {"the computer blocks",
         {".........", ".........", ".........", ".........", ".........", "B........", "BRR......"},
         19,
         {37, 11, 12, 4, 5, 6, 7, 8, 9}},
        // Blue does not stop red's three: the computer wins on cell 6, and the board is emptied.
        {"the computer wins", {".........", ".........", ".........", ".........", ".........", ".........", ".BRRR..B."},
         1,
         {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    for (const Case& c : cases_) {
        SCOPED_TRACE(c.name);
        Solo game(c.board, false, Level::moyen);
        game.form.click(c.click);
        ASSERT_TRUE(game.window.reflechit());
        for (int index = 1; index <= cases; ++index) ASSERT_EQ(game.form.grille(index).MousePointer(), pointer::busy);
        ASSERT_NO_FATAL_FAILURE(game.await());
        ASSERT_FALSE(game.window.reflechit());
        for (int index = 1; index <= cases; ++index) {
            const bool crosshair = std::find(c.crosshairs.begin(), c.crosshairs.end(), index) != c.crosshairs.end();
            EXPECT_EQ(game.form.grille(index).MousePointer(), crosshair ? pointer::crosshair : pointer::no_drop)
                << "cell " << index;
        }
    }
}

// A search whose answer is on its way to the event loop when it is stopped: the answer is dropped.
// The ways to stop it: back to two players, a new game, taking the move back.
TEST(Computer, DropsTheAnswerOfAStoppedSearch) {
    struct Way {
        const char* name;
        std::function<void(Solo&)> stop;
        const char* after;  // the board once the answers posted are run
    };
    const Way ways[] = {
        {"two players", [](Solo& g) { g.form.menu(menu_item(g.form, two_players)); }, "....B...."},
        {"new game, No", [](Solo& g) { g.form.answer(toolkit::box::no); g.form.key('N', key::ctrl); }, "....B...."},
        {"new game, Yes", [](Solo& g) { g.form.answer(toolkit::box::yes); g.form.key('N', key::ctrl); }, "........."},
        {"taking back", [](Solo& g) { g.form.key('Z', key::ctrl); }, "........."},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        // Blue has played in cell 5; the computer's answer waits to be run. Where the board is left
        // with red to move, the computer searches again, at difficile with no end to its time, so
        // that no new answer can come before the test has run what was posted (moyen stops at its
        // depth whatever its time, and its answer could).
        Solo game(Level::difficile);
        game.form.click(5);
        ASSERT_TRUE(game.form.waitPosted(patience));  // posted, not yet run
        if (std::string(way.name) != "taking back") game.window.reglages_du_moteur(tests::never, 7);
        way.stop(game);
        game.form.runPosted();
        EXPECT_EQ(game.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                              ".........", way.after}));
        EXPECT_TRUE(game.form.boxes().empty() || shown(game.form) == std::vector<Shown>{new_game_box});
    }
}

// Whatever stops the search, it stops at once: even one given no end of time ends as soon as it is
// stopped, by closing the window (the window's object going), a new game, or two players.
TEST(Computer, SearchStopsWhenTheWindowGoesOrTheGameChanges) {
    {
        Headless form;
        auto window = std::make_unique<Form1>(form);
        form.load();
        window->reglages_du_moteur(tests::never, 7);
        window->adversaire(Level::difficile);
        form.click(5);
        ASSERT_TRUE(window->reflechit());
        window.reset();
        EXPECT_FALSE(form.waitPosted(200ms));
        EXPECT_EQ(form.runPosted(), 0);
        EXPECT_EQ(text_of(form), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                               ".........", "....B...."}));
    }
    {
        Solo game(Level::difficile, tests::never);
        game.form.click(5);
        game.form.answer(toolkit::box::yes);
        game.form.key(key::f2);
        EXPECT_EQ(shown(game.form), std::vector<Shown>{new_game_box});
        EXPECT_EQ(game.board(), text_of(empty_board));
        // Red opens the new game: a new search, the old one gone.
        EXPECT_TRUE(game.window.reflechit());
        game.form.menu(menu_item(game.form, two_players));
        EXPECT_FALSE(game.window.reflechit());
        EXPECT_FALSE(game.form.waitPosted(200ms));
    }
}

// Taking back and replaying between two players: one move at a time, the turn label and the frame
// following, the items greyed out when there is nothing to do.
TEST(History, TakesBackAndReplaysOneMoveAtATime) {
    Solo game;
    EXPECT_FALSE(game.enabled(undo));
    EXPECT_FALSE(game.enabled(redo));
    game.form.key(key::home);  // the frame shows, on cell 1
    for (int index : {1, 10, 2}) game.form.click(index);
    EXPECT_TRUE(game.enabled(undo));
    EXPECT_FALSE(game.enabled(redo));
    game.form.key('Z', key::ctrl);
    EXPECT_EQ(game.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                          "R........", "B........"}));
    EXPECT_FALSE(game.jeu.tour);
    EXPECT_EQ(game.label("Label3").Caption(), main_bleu);
    EXPECT_EQ(game.label("Label3").ForeColor(), bleu);
    EXPECT_TRUE(game.enabled(redo));
    game.form.menu(menu_item(game.form, undo));
    EXPECT_TRUE(game.jeu.tour);
    EXPECT_EQ(game.label("Label3").Caption(), main_rouge);
    EXPECT_EQ(game.label("Label3").ForeColor(), rouge);
    EXPECT_TRUE(game.form.grille(10).framed()) << "the frame did not follow to the emptied cell";
    game.form.key('Z', key::ctrl);
    EXPECT_EQ(game.board(), text_of(empty_board));
    EXPECT_FALSE(game.enabled(undo));
    game.form.key('Z', key::ctrl);  // greyed: nothing happens
    EXPECT_EQ(game.board(), text_of(empty_board));

    game.form.key('Z', key::ctrl | key::shift);
    game.form.menu(menu_item(game.form, redo));
    EXPECT_EQ(game.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                          "R........", "B........"}));
    EXPECT_FALSE(game.jeu.tour);
    EXPECT_EQ(game.label("Label3").Caption(), main_bleu);
    EXPECT_TRUE(game.form.grille(19).framed());
    // A move of one's own ends what could be replayed.
    game.form.click(3);
    EXPECT_FALSE(game.enabled(redo));
    game.form.key('Z', key::ctrl | key::shift);
    EXPECT_EQ(game.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                          "R........", "B.B......"}));
    EXPECT_TRUE(game.form.boxes().empty());
}

// A victory, a draw or a new game (upon Yes) ends the game's history.
TEST(History, EndsWithTheGame) {
    struct End {
        const char* name;
        std::vector<int> moves;  // from an empty board, blue first
        bool new_game;
    };
    std::vector<int> draw(drawn_game.begin(), drawn_game.end());
    const End ends[] = {
        {"victory", {1, 10, 2, 11, 3, 12, 4}, false},
        {"draw", draw, false},
        {"new game", {1, 10, 2}, true},
    };
    for (const End& end : ends) {
        SCOPED_TRACE(end.name);
        Solo game;
        for (int index : end.moves) game.form.click(index);
        if (end.new_game) {
            game.form.key('Z', key::ctrl);  // one taken back and replayed, still in the history
            game.form.key('Z', key::ctrl | key::shift);
            game.form.answer(toolkit::box::no);
            game.form.key('N', key::ctrl);
            EXPECT_TRUE(game.enabled(undo)) << "a new game refused ended the history";
            game.form.answer(toolkit::box::yes);
            game.form.key('N', key::ctrl);
        }
        EXPECT_EQ(game.board(), text_of(empty_board));
        EXPECT_FALSE(game.enabled(undo));
        EXPECT_FALSE(game.enabled(redo));
        const bool tour = game.jeu.tour;
        game.form.key('Z', key::ctrl);
        game.form.key('Z', key::ctrl | key::shift);
        EXPECT_EQ(game.board(), text_of(empty_board));
        EXPECT_EQ(game.jeu.tour, tour);
    }
}

// Every move taken back, then a new game: nothing of the old game comes back into the new one.
TEST(History, NewGameAfterEverythingWasTakenBackReplaysNothing) {
    Solo game;
    for (int index : {1, 10}) game.form.click(index);
    game.form.key('Z', key::ctrl);
    game.form.key('Z', key::ctrl);
    EXPECT_TRUE(game.enabled(redo));
    game.form.answer(toolkit::box::yes);
    game.form.key(key::f2);
    EXPECT_FALSE(game.enabled(redo));
    game.form.key('Z', key::ctrl | key::shift);
    EXPECT_EQ(game.board(), text_of(empty_board));
}

// Against the computer: taking back removes the computer's answer and the player's move before
// it; replaying puts both back, and the computer does not play again.
TEST(History, AgainstTheComputerGoesBackToThePlayersTurn) {
    Solo game(Level::moyen);
    game.form.click(5);
    int answer = 0, second = 0;
    ASSERT_NO_FATAL_FAILURE(answer = game.computerMoves());
    const int mine = game.lowest(0);
    game.form.click(mine);
    ASSERT_NO_FATAL_FAILURE(second = game.computerMoves());
    const std::string two_rounds = game.board();
    game.form.key('Z', key::ctrl);
    EXPECT_EQ(game.board()[text_index(second)], '.');
    EXPECT_EQ(game.board()[text_index(mine)], '.');
    EXPECT_EQ(game.board()[text_index(answer)], 'R');
    EXPECT_FALSE(game.jeu.tour);
    EXPECT_FALSE(game.window.reflechit());
    game.form.key('Z', key::ctrl);
    EXPECT_EQ(game.board(), text_of(empty_board));
    EXPECT_FALSE(game.enabled(undo));
    game.form.key('Z', key::ctrl | key::shift);
    game.form.key('Z', key::ctrl | key::shift);
    EXPECT_EQ(game.board(), two_rounds);
    EXPECT_FALSE(game.jeu.tour);
    EXPECT_FALSE(game.window.reflechit());
    EXPECT_FALSE(game.enabled(redo));

    // While the computer thinks, taking back stops it and removes the player's move alone.
    game.window.reglages_du_moteur(tests::never, 7);
    game.form.click(game.lowest(8));
    ASSERT_TRUE(game.window.reflechit());
    game.form.key('Z', key::ctrl);
    EXPECT_FALSE(game.window.reflechit());
    EXPECT_EQ(game.board(), two_rounds);
    EXPECT_FALSE(game.jeu.tour);
    // moyen stops at its depth, however long its time: its answer may have been posted before the
    // move was taken back, and is dropped when it runs.
    game.form.waitPosted(200ms);
    game.form.runPosted();
    EXPECT_EQ(game.board(), two_rounds);
    EXPECT_FALSE(game.window.reflechit());
}

// The news of the announcements told since the count `from` of Form::told(), oldest first.
std::vector<std::string> news_since(const Headless& form, std::int64_t from) {
    std::vector<std::string> news;
    const auto& kept = form.announcements();
    const auto count = static_cast<std::size_t>(form.told() - from);
    for (std::size_t i = kept.size() - std::min(count, kept.size()); i < kept.size(); ++i) news.push_back(kept[i].news);
    return news;
}

// What a screen reader is told against the computer, played by keys: the player's move at once,
// and the computer's answer with whose turn it is then, nothing else between; the moves taken back
// and replayed by name; the last news again with the scores; nothing left to replay.
TEST(News, AgainstTheComputerEachMoveIsToldThenItsAnswer) {
    // Blue's third piece along the bottom row leaves red one cell to block: column 5.
    Solo game(Board{".........", ".........", ".........", ".........", ".........", "R........", "RBB......"}, false,
              Level::moyen);
    struct Step {
        const char* what;
        std::function<void(Headless&)> keys;
        bool answered;  // the computer answers
        std::vector<std::string> news;
    };
    const Step steps[] = {
        {"the frame", [](Headless& f) { f.key(key::left); }, false, {"Colonne 4 : vide."}},
        {"the player's move", [](Headless& f) { f.key(key::down); }, true,
         {"Vous jouez colonne 4.", "L'ordinateur joue colonne 5, rangée 1. À vous."}},
        {"the frame onto the answer", [](Headless& f) { f.key(key::right); }, false, {"Colonne 5 : 1 pion, rouge en haut."}},
        {"taken back", [](Headless& f) { f.key('Z', key::ctrl); }, false,
         {"Coups annulés : vous, colonne 4 ; l'ordinateur, colonne 5. À vous."}},
        {"replayed", [](Headless& f) { f.key('Z', key::ctrl | key::shift); }, false,
         {"Coups rétablis : vous, colonne 4 ; l'ordinateur, colonne 5. À vous."}},
        {"repeated", [](Headless& f) { f.key('R'); }, false,
         {"Coups rétablis : vous, colonne 4 ; l'ordinateur, colonne 5. À vous. Scores : vous 0, l'ordinateur 0."}},
        {"nothing left to replay", [](Headless& f) { f.key('Z', key::ctrl | key::shift); }, false, {"Rien à rétablir."}},
        {"two players chosen", [](Headless& f) { f.menu(menu_item(f, two_players)); }, false,
         {"Deux joueurs : la partie continue avec les pions de la grille. Scores : bleu 0, rouge 0. La main est au "
          "joueur bleu."}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const std::int64_t from = game.form.told();
        step.keys(game.form);
        if (step.answered) {
            ASSERT_NO_FATAL_FAILURE(game.computerMoves());
        }
        EXPECT_EQ(news_since(game.form, from), step.news);
        EXPECT_FALSE(game.window.reflechit());
    }
}

// A win of the player's is told with both scores, once its box is answered, and then the
// computer's opening move of the next game; a win of the computer's, with the scores and the turn.
TEST(News, AgainstTheComputerEveryResultIsToldWithItsScores) {
    Solo game(Board{".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"}, false,
              Level::moyen);
    std::int64_t from = game.form.told();
    game.form.key(key::left);
    game.form.key(key::down);
    ASSERT_EQ(shown(game.form), std::vector<Shown>{blue_wins_box});
    ASSERT_TRUE(game.window.reflechit()) << "the computer does not open the next game";
    ASSERT_NO_FATAL_FAILURE(game.computerMoves());
    // The column of the computer's opening piece, read off the bottom row of the board's text.
    const std::string bottom = game.board().substr(60);
    ASSERT_EQ(bottom.find('R'), bottom.rfind('R')) << bottom;
    const std::string column = std::to_string(bottom.find('R') + 1);
    EXPECT_EQ(news_since(game.form, from),
              (std::vector<std::string>{"Colonne 4 : vide.", "Vous jouez colonne 4, rangée 1 et gagnez : rangée 1, colonnes 1 à 4.",
                                        "Vous jouez colonne 4 et gagnez. Scores : vous 1, l'ordinateur 0. Nouvelle partie.",
                                        "L'ordinateur joue colonne " + column + ", rangée 1. À vous."}));

    // Red with three up the first column, to move: the computer, chosen, plays and wins.
    Solo lost(Board{".........", ".........", ".........", ".........", "R........", "RB.......", "RBB......"}, true,
              std::nullopt);
    from = lost.form.told();
    lost.window.reglages_du_moteur(100ms, 7);
    lost.form.menu(menu_item(lost.form, captions[static_cast<int>(Level::moyen)]));
    ASSERT_NO_FATAL_FAILURE(lost.computerMoves());
    EXPECT_EQ(shown(lost.form), std::vector<Shown>{red_wins_box});
    EXPECT_EQ(news_since(lost.form, from),
              (std::vector<std::string>{"Contre l'ordinateur (moyen) : la partie continue avec les pions de la grille. Scores : "
                                        "vous 0, l'ordinateur 0. La main est au joueur rouge.",
                                        "L'ordinateur joue colonne 1, rangée 4 et gagne : colonne 1, rangées 1 à 4.",
                                        "L'ordinateur joue colonne 1, rangée 4 et gagne. Scores : vous 0, l'ordinateur 1. "
                                        "Nouvelle partie. À vous."}));
}

// A board the moves noted did not make (here laid down by the test) is not taken back.
TEST(History, LeavesABoardItDidNotMake) {
    Solo game;
    game.form.click(1);
    put(game.form, Board{".........", ".........", ".........", ".........", ".........", ".........", "BR......."});
    game.form.key('Z', key::ctrl);
    EXPECT_EQ(game.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                          ".........", "BR......."}));
    EXPECT_TRUE(game.jeu.tour);
    EXPECT_FALSE(game.enabled(undo));
}

// The hint frames the column the engine recommends to whoever is to move, and plays nothing.
TEST(Hint, FramesTheRecommendedColumnForThePlayerToMove) {
    struct Case {
        const char* name;
        Board board;
        bool red;
        int cell;  // the winning cell the hint must frame
    };
    const Case cases_[] = {
        {"blue wins across", {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"}, false, 4},
        {"red wins up", {".........", ".........", ".........", ".........", "......R..", "......R.B", "..BB..R.B"}, true, 34},
    };
    for (const Case& c : cases_) {
        SCOPED_TRACE(c.name);
        Solo game(c.board, c.red, std::nullopt);
        game.form.key('I', key::ctrl);
        ASSERT_NO_FATAL_FAILURE(game.await());
        EXPECT_EQ(game.board(), text_of(c.board));
        EXPECT_TRUE(game.form.boxes().empty());
        EXPECT_EQ(game.jeu.tour, c.red);
        EXPECT_TRUE(game.form.grille(c.cell).framed()) << "cell " << c.cell << " is not framed";
        EXPECT_EQ(game.window.case_du_curseur(), c.cell);
    }
    // Asked, then a move: the hint for the board before the move never shows, whether its answer
    // was already posted when the move came (a win in one is found at once) or its search was still
    // under way. The move stops the search and waits for its thread, so that nothing is posted after
    // it: what was posted before is run, and must be dropped.
    struct Late {
        const char* name;
        Board board;
        int move;
        std::chrono::milliseconds budget;
        bool posted_first;
    };
    const Late lates[] = {
        {"answer posted before the move", cases_[0].board, 9, 100ms, true},
        {"search under way at the move", empty_board, 5, tests::never, false},
    };
    for (const Late& late : lates) {
        SCOPED_TRACE(late.name);
        Solo game(late.board, false, std::nullopt, late.budget);
        game.form.menu(menu_item(game.form, "&Indice"));
        if (late.posted_first) {
            ASSERT_TRUE(game.form.waitPosted(patience));
        }
        game.form.click(late.move);
        EXPECT_FALSE(game.window.cherche());
        game.form.runPosted();
        EXPECT_FALSE(game.form.waitPosted(0ms)) << "an answer was posted after the move";
        for (int index = 1; index <= cases; ++index) EXPECT_FALSE(game.form.grille(index).framed()) << index;
        EXPECT_NE(game.form.announcements().back().news.substr(0, 6), "Indice");
    }
}

// The engine's position of the window's board: the pieces and the player to move that the moves
// given make from the empty board; nothing for a board no game leads to.
TEST(PositionDe, BuildsTheBoardsPositionOrNothing) {
    struct Case {
        const char* name;
        Board board;
        bool red;                          // to move
        std::optional<std::string> moves;  // the columns that make it, from 1, the opener first
    };
    const Case cases_[] = {
        {"empty, blue to move", empty_board, false, ""},
        {"empty, red to move", empty_board, true, ""},
        {"blue's first piece", {".........", ".........", ".........", ".........", ".........", ".........", "....B...."}, true, "5"},
        {"red's first piece", {".........", ".........", ".........", ".........", ".........", ".........", "R........"}, false, "1"},
        {"the hint's board", {".........", ".........", ".........", ".........", "......R..", "......R.B", "..BB..R.B"}, true, "3747979"},
        {"an order that has to open in the second column",
         {".........", ".........", ".........", ".........", "RR.......", "BR.......", "BB......."}, false, "221211"},
        {"full", drawn_board, false, std::nullopt},
        {"a piece above an empty cell", {".........", ".........", ".........", ".........", ".........", "B........", ".R......."}, false, std::nullopt},
        {"three pieces more", {".........", ".........", ".........", ".........", ".........", ".........", "BBB......"}, true, std::nullopt},
        {"the wrong player to move", {".........", ".........", ".........", ".........", ".........", ".........", "....B...."}, false, std::nullopt},
        {"a line of four", {".........", ".........", ".........", ".........", ".........", ".........", "BBBB.RRR."}, true, std::nullopt},
    };
    for (const Case& c : cases_) {
        SCOPED_TRACE(c.name);
        Game game(c.board, c.red);
        const std::optional<engine::Position> position = position_de(plateau_de(game.jeu), c.red);
        ASSERT_EQ(position.has_value(), c.moves.has_value());
        if (!position) continue;
        const std::optional<engine::Position> played = engine::Position::parse({colonnes, rangees}, *c.moves);
        ASSERT_TRUE(played);
        EXPECT_EQ(position->moves(), played->moves());
        EXPECT_TRUE(position->key() == played->key()) << "not the pieces, or not the player to move, of " << *c.moves;
    }
}

// The opponent chosen is kept in the settings, and read back by the next window.
TEST(Settings, OpponentIsRememberedFromOneRunToTheNext) {
    Headless form;
    auto first = std::make_unique<Form1>(form);
    EXPECT_EQ(first->adversaire(), std::nullopt);
    EXPECT_TRUE(form.checked(menu_item(form, two_players)));
    for (int n = 0; n < 3; ++n) EXPECT_FALSE(form.checked(menu_item(form, captions[n])));
    form.menu(menu_item(form, captions[1]));
    EXPECT_EQ(form.readSetting("partie/adversaire"), "moyen");
    EXPECT_TRUE(form.checked(menu_item(form, captions[1])));
    EXPECT_FALSE(form.checked(menu_item(form, two_players)));
    first.reset();

    const struct {
        const char* stored;
        std::optional<Level> level;
        const char* checked;
    } runs[] = {
        {"moyen", Level::moyen, captions[1]},
        {"difficile", Level::difficile, captions[2]},
        {"deux joueurs", std::nullopt, two_players},
        {"n'importe quoi", std::nullopt, two_players},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.stored);
        Headless next;
        next.writeSetting("partie/adversaire", run.stored);
        Form1 window(next);
        next.load();
        EXPECT_EQ(window.adversaire(), run.level);
        EXPECT_TRUE(next.checked(menu_item(next, run.checked)));
        EXPECT_FALSE(window.reflechit()) << "blue opens the first game";
    }
    Headless last;
    Form1 window(last);
    last.menu(menu_item(last, captions[2]));
    last.menu(menu_item(last, two_players));
    EXPECT_EQ(last.readSetting("partie/adversaire"), "deux joueurs");
}

// A game between two people, from start to victory, makes no engine; the first search does.
TEST(Engine, TwoPlayersMakeNoEngine) {
    Solo game;
    game.form.key(key::right);
    for (int index : {1, 10, 2, 11, 3, 19}) game.form.click(index);
    game.form.key('Z', key::ctrl);
    game.form.key('Z', key::ctrl | key::shift);
    game.form.mouseMove(20);
    game.form.click(4);
    EXPECT_EQ(shown(game.form), std::vector<Shown>{blue_wins_box});
    EXPECT_FALSE(game.window.moteur_alloue());
    // Red opens the next game: choosing the computer now makes it search at once.
    game.form.menu(menu_item(game.form, captions[0]));
    EXPECT_TRUE(game.window.moteur_alloue());
    ASSERT_NO_FATAL_FAILURE(game.computerMoves());
}

}  // namespace
