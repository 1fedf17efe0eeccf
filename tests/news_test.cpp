// What a screen reader is told on the headless window: where assistive tools' focus goes, and the
// news that comes with it after each kind of event; and keys held down, which count once.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "tests/game.h"
#include "window/nouvelles.h"

namespace toolkit::headless {
void PrintTo(const Announcement& told, std::ostream* out) {
    *out << "{cell " << told.cell << (told.moved ? ", moved" : ", stayed") << ", \"" << told.name << "\", \""
         << told.news << "\"}";
}
}  // namespace toolkit::headless

namespace {

namespace key = toolkit::key;
using toolkit::headless::Announcement;

// The board one move short of the drawn game: blue fills the top right cell.
constexpr Board one_short_of_a_draw{"RRRBRBRB.", "BBBRBRBRR", "BBBRBRBRR", "RRRBRBRBB",
                                    "RRRBRBRBB", "BBBRBRBRR", "BBBRBRBRR"};
constexpr Board blue_to_win{".........", ".........", ".........", ".........",
                            ".........", "RRR......", "BBB......"};
constexpr Board red_to_win{".........", ".........", ".........", ".........",
                           "R........", "RB.......", "RBB......"};
constexpr Board column_five_full{"....B....", "....R....", "....B....", "....R....",
                                 "....B....", "....R....", "....B...."};

TEST(News, AtStartTheCursorsCellAndWhoseTurn) {
    Game game;
    EXPECT_EQ(game.form.focused(), 5);
    EXPECT_EQ(game.form.announcements(),
              (std::vector<Announcement>{{5, true, "Colonne 5, rangée 1 : vide", "Nouvelle partie. La main est au joueur bleu."}}));
    EXPECT_EQ(game.form.ActiveControl(), nullptr) << "telling a screen reader made a cell the active control";
}

TEST(News, AfterEachKindOfEvent) {
    struct Case {
        const char* name;
        Board board;
        bool red;
        std::function<void(toolkit::headless::Form&)> act;
        Announcement told;  // the last announcement, after the event
    };
    const Case cases[] = {
        {"move by a key, the cursor one row up", empty_board, false, [](auto& form) { form.key(key::down); },
         {14, true, "Colonne 5, rangée 2 : vide", "Bleu a joué colonne 5, rangée 1. La main est au joueur rouge."}},
        {"move by a click elsewhere, the cursor staying", empty_board, true, [](auto& form) { form.click(3); },
         {5, false, "Colonne 5, rangée 1 : vide", "Rouge a joué colonne 3, rangée 1. La main est au joueur bleu."}},
        {"move that fills the cursor's column", {".........", "....R....", "....B....", "....R....", "....B....", "....R....", "....B...."},
         false,
         [](auto& form) {
             form.key(key::left);  // and back, to put assistive tools on the column's top cell
             form.key(key::right);
             form.key(key::enter);
         },
         {59, false, "Colonne 5, rangée 7 : pion bleu", "Bleu a joué colonne 5, rangée 7. La main est au joueur rouge."}},
        {"gravity refusal", empty_board, false, [](auto& form) { form.click(14); },
         {5, false, "Colonne 5, rangée 1 : vide", "Coup refusé en colonne 5, rangée 2. La main est au joueur bleu."}},
        {"opponent's piece refused on a full column", column_five_full, true, [](auto& form) { form.key(key::space); },
         {59, true, "Colonne 5, rangée 7 : pion bleu", "Coup refusé en colonne 5, rangée 7. La main est au joueur rouge."}},
        {"blue's victory", blue_to_win, false, [](auto& form) { form.click(4); },
         {5, false, "Colonne 5, rangée 1 : vide",
          "Bleu a joué colonne 4, rangée 1 et gagné. Scores : bleu 1, rouge 0. Nouvelle partie. La main est au joueur rouge."}},
        {"red's victory", red_to_win, true, [](auto& form) { form.click(28); },
         {5, false, "Colonne 5, rangée 1 : vide",
          "Rouge a joué colonne 1, rangée 4 et gagné. Scores : bleu 0, rouge 1. Nouvelle partie. La main est au joueur bleu."}},
        {"draw", one_short_of_a_draw, false, [](auto& form) { form.click(63); },
         {5, false, "Colonne 5, rangée 1 : vide",
          "Bleu a joué colonne 9, rangée 7 : match nul. Scores : bleu 0, rouge 0. Nouvelle partie. La main est au joueur rouge."}},
        {"new game, Yes", blue_to_win, true,
         [](auto& form) {
             form.answer(toolkit::box::yes);
             form.key('N', key::ctrl);
         },
         {5, false, "Colonne 5, rangée 1 : vide", "Nouvelle partie. La main est au joueur rouge."}},
        {"new game, No", blue_to_win, false,
         [](auto& form) {
             form.answer(toolkit::box::no);
             form.key(key::f2);
         },
         {5, false, "Colonne 5, rangée 1 : vide", "La partie continue. La main est au joueur bleu."}},
        {"cursor move, no news", empty_board, false, [](auto& form) { form.key(key::end); },
         {9, true, "Colonne 9, rangée 1 : vide", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(c.board, c.red);
        c.act(game.form);
        ASSERT_FALSE(game.form.announcements().empty());
        EXPECT_EQ(game.form.announcements().back(), c.told);
        EXPECT_EQ(game.form.focused(), c.told.cell);
    }
}

TEST(News, NothingIsToldTwiceWithoutNews) {
    Game game;
    game.form.key(key::home);
    const std::int64_t told = game.form.told();
    game.form.key(key::home);  // the cursor stays where it is
    game.form.key(key::left);
    game.form.mouseMove(30);
    EXPECT_EQ(game.form.told(), told);
}

// The words alone, without a window: each event, as what it did is told to the news, and what
// assistive tools are then given, with whose turn it is.
TEST(News, WordsOfEachEvent) {
    using namespace nouvelles;
    using Fin = Issue::Fin;
    struct Case {
        const char* event;
        std::string words;
        const char* expected;
    };
    const Case cases[] = {
        {"blue's move", annonce(du_clic({.index = 5, .rouge = false, .accepte = true}, 0, 0), true),
         "Bleu a joué colonne 5, rangée 1. La main est au joueur rouge."},
        {"red's move in the top row", annonce(du_clic({.index = 63, .rouge = true, .accepte = true}, 4, 2), false),
         "Rouge a joué colonne 9, rangée 7. La main est au joueur bleu."},
        {"blue's refusal", annonce(du_clic({.index = 14, .rouge = false}, 0, 0), false),
         "Coup refusé en colonne 5, rangée 2. La main est au joueur bleu."},
        {"red's refusal", annonce(du_clic({.index = 55, .rouge = true}, 3, 1), true),
         "Coup refusé en colonne 1, rangée 7. La main est au joueur rouge."},
        {"own piece refused on a full board, then the draw",
         annonce(du_clic({.index = 63, .rouge = false, .fin = Fin::nul}, 0, 0), false),
         "Coup refusé en colonne 9, rangée 7. La main est au joueur bleu."},
        {"blue's victory", annonce(du_clic({.index = 4, .rouge = false, .accepte = true, .fin = Fin::victoire}, 1, 0), true),
         "Bleu a joué colonne 4, rangée 1 et gagné. Scores : bleu 1, rouge 0. Nouvelle partie. La main est au joueur rouge."},
        {"red's victory", annonce(du_clic({.index = 28, .rouge = true, .accepte = true, .fin = Fin::victoire}, 12, 10), false),
         "Rouge a joué colonne 1, rangée 4 et gagné. Scores : bleu 12, rouge 10. Nouvelle partie. La main est au joueur bleu."},
        {"draw", annonce(du_clic({.index = 63, .rouge = false, .accepte = true, .fin = Fin::nul}, 0, 0), true),
         "Bleu a joué colonne 9, rangée 7 : match nul. Scores : bleu 0, rouge 0. Nouvelle partie. La main est au joueur rouge."},
        {"click with no cell", annonce(du_clic({.rouge = true}, 0, 0), true), ""},
        {"new game", annonce(de_la_nouvelle_partie(true), false), "Nouvelle partie. La main est au joueur bleu."},
        {"new game refused", annonce(de_la_nouvelle_partie(false), true), "La partie continue. La main est au joueur rouge."},
        {"moves taken back", annonce(de_l_annulation(), false), "Coup annulé. La main est au joueur bleu."},
        {"hint, leftmost column", annonce(de_l_indice(0), true), "Indice : colonne 1. La main est au joueur rouge."},
        {"hint, rightmost column", annonce(de_l_indice(8), false), "Indice : colonne 9. La main est au joueur bleu."},
        {"cursor move", annonce("", true), ""},
        {"empty cell's name", nom_de_case(1, regles::vide), "Colonne 1, rangée 1 : vide"},
        {"blue piece's name", nom_de_case(23, regles::bleu), "Colonne 5, rangée 3 : pion bleu"},
        {"red piece's name", nom_de_case(63, regles::rouge), "Colonne 9, rangée 7 : pion rouge"},
        {"blue's score, blank", nom_d_etiquette("text1", ""), "Score du joueur bleu : 0"},
        {"red's score", nom_d_etiquette("Text2", "12"), "Score du joueur rouge : 12"},
        {"the turn label", nom_d_etiquette("Label3", "La main est au joueur bleu"), "La main est au joueur bleu"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.words, c.expected) << c.event;
}

TEST(HeldKeys, PlayKeysPlayOnceAndTheCursorGoesOn) {
    for (int code : {key::down, key::enter, key::space}) {
        SCOPED_TRACE(code);
        Game game;
        game.form.key(code);
        for (int repeat = 0; repeat < 10; ++repeat) game.form.keyRepeat(code);
        EXPECT_EQ(game.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                              ".........", "....B...."}));
        EXPECT_TRUE(game.form.boxes().empty());
    }
    Game game;
    game.form.key(key::right);
    game.form.keyRepeat(key::right);
    game.form.keyRepeat(key::right);
    EXPECT_EQ(game.window.colonne_du_curseur(), 7);
    EXPECT_EQ(game.form.focused(), 8);
    game.form.keyRepeat(key::left, key::ctrl);  // held with Ctrl, as when pressed: no cursor key
    EXPECT_EQ(game.window.colonne_du_curseur(), 7);
}

TEST(HeldKeys, NewGameShortcutsAskOnce) {
    Game game(blue_to_win, false);
    game.form.answer(toolkit::box::no);
    game.form.key('N', key::ctrl);
    game.form.keyRepeat('N', key::ctrl);
    game.form.keyRepeat(key::f2);
    EXPECT_EQ(shown(game.form), std::vector<Shown>{new_game_box});
}

}  // namespace
