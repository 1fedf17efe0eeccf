// What a screen reader is told on the headless window: where assistive tools' focus goes, and the
// news that comes with it after each kind of event; and keys held down, which count once.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "tests/game.h"
#include "window/nouvelles.h"

namespace toolkit::headless {
// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// Announcement. It makes a failed comparison show the cell, whether the focus moved, the cell's
// name and the news in readable form.
void PrintTo(const Announcement& told, std::ostream* out) {
    *out << "{cell " << told.cell << (told.moved ? ", moved" : ", stayed") << ", \"" << told.name << "\", \""
         << told.news << "\"}";
}
}  // namespace toolkit::headless

namespace {

namespace key = toolkit::key;
using toolkit::headless::Announcement;

// Red holds cells 1, 10 and 19, the three lowest of column 1, so a red piece on cell 28 makes four
// upwards. Cells are numbered from the bottom left, nine to a row: column 1, row 4 is 3 * 9 + 1 =
// 28.
constexpr Board red_to_win{".........", ".........", ".........", ".........",
                           "R........", "RB.......", "RBB......"};
// The colours alternate up the column, so it is full without holding a line of four. Its top cell
// is 6 * 9 + 5 = 59, with a blue piece on it, which is the cell told when red tries to play there.
constexpr Board column_five_full{"....B....", "....R....", "....B....", "....R....",
                                 "....B....", "....R....", "....B...."};

// A board written as text, as the window's rooms take it.
Plateau plateau_of(const Board& board) {
    // The text has the top row first while cells count from the bottom, and the array starts at 0.
    // The bottom left character, row 6 and column 0, is cell 1 and goes to slot 0; the top left
    // one is cell 55 and goes to slot 54. The two loops fill all 63 slots.
    Plateau plateau{};
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 9; ++column)
            plateau[static_cast<std::size_t>(cell_at(row, column) - 1)] = colour_of(board[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
    return plateau;
}

// Columns 1 and 9 empty, 2 full, the others partly filled: 4 with one blue piece, 5 with three
// under a red one, 3 with six.
constexpr Board some_columns{".B.......", ".RB......", ".BR......", ".RB.R....",
                             ".BR.B....", ".RB.R.B..", ".BRBB.RR."};

TEST(News, AtStartTheCursorsCellAndWhoseTurn) {
    Game game;
    // The frame starts on the middle column, and the cell focused is the lowest free one there.
    EXPECT_EQ(game.form.focused(), 5);
    // The whole list is compared, so opening the window must tell one thing only, with the
    // opponent and the turn together in a single announcement.
    EXPECT_EQ(game.form.announcements(),
              (std::vector<Announcement>{{5, true, "Colonne 5, rangée 1 : vide", "Deux joueurs. La main est au joueur bleu."}}));
    // The focus given to assistive tools is kept apart from the form's active control, which must
    // stay null although cell 5 is focused.
    EXPECT_EQ(game.form.ActiveControl(), nullptr) << "telling a screen reader made a cell the active control";
}

TEST(News, AfterEachKindOfEvent) {
    struct Case {
        const char* name;
        Board board;
        // True when red is to move on the board given.
        bool red;
        std::function<void(toolkit::headless::Form&)> act;
        Announcement told;  // the last announcement, after the event
    };
    // The cell told is where the next piece would land in the frame's column, or the top cell when
    // that column is full. After a move on cell 5 it is 14 (column 5, row 2); after a click in
    // column 3 it stays 5, since a click does not bring the frame along. The second value says
    // whether the focus changed cell, not whether the cell's name changed.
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
             // The frame is already on cell 59, the last free one of the column. The move fills
             // it, so the focus stays and only the name changes, from "vide" to "pion bleu".
             form.key(key::enter);
         },
         {59, false, "Colonne 5, rangée 7 : pion bleu", "Bleu a joué colonne 5, rangée 7. La main est au joueur rouge."}},
        {"gravity refusal", empty_board, false, [](auto& form) { form.click(14); },
         {5, false, "Colonne 5, rangée 1 : vide", "Coup refusé en colonne 5, rangée 2. Case en l'air : le pion irait en rangée 1. La main est au joueur bleu."}},
        {"opponent's piece refused on a full column", column_five_full, true, [](auto& form) { form.key(key::space); },
         {59, true, "Colonne 5, rangée 7 : pion bleu", "Coup refusé en colonne 5, rangée 7. Colonne 5 pleine. La main est au joueur rouge."}},
        {"blue's victory", blue_to_win, false, [](auto& form) { form.click(4); },
         {5, false, "Colonne 5, rangée 1 : vide",
          "Bleu a joué colonne 4, rangée 1 et gagné. Scores : bleu 1, rouge 0. Nouvelle partie. La main est au joueur rouge."}},
        {"red's victory", red_to_win, true, [](auto& form) { form.click(28); },
         {5, false, "Colonne 5, rangée 1 : vide",
          "Rouge a joué colonne 1, rangée 4 et gagné. Scores : bleu 0, rouge 1. Nouvelle partie. La main est au joueur bleu."}},
        // (The frame was on column 5, full, when the move was told before the box.)
        {"draw", one_short_of_a_draw, false, [](auto& form) { form.click(63); },
         {5, true, "Colonne 5, rangée 1 : vide",
          "Bleu a joué colonne 9, rangée 7 : match nul. Scores : bleu 0, rouge 0. Nouvelle partie. La main est au joueur rouge."}},
        {"new game, Yes", blue_to_win, true,
         [](auto& form) {
             // The answer has to be given before the key, because the box opens and is answered
             // within the call that presses it. Starting again this way keeps the turn: red was to
             // move and still is, whereas after a victory the loser opens the next game.
             form.answer(toolkit::box::yes);
             form.key('N', key::ctrl);
         },
         {5, false, "Colonne 5, rangée 1 : vide", "Nouvelle partie. La main est au joueur rouge."}},
        {"new game, No", blue_to_win, false,
         [](auto& form) {
             // Refusing also produces news, "La partie continue", with the turn unchanged, so that
             // a screen reader's user hears that the question was settled. F2 leads to the same
             // question as Ctrl+N in the case above.
             form.answer(toolkit::box::no);
             form.key(key::f2);
         },
         {5, false, "Colonne 5, rangée 1 : vide", "La partie continue. La main est au joueur bleu."}},
        // The frame's moves, each telling its column.
        {"frame onto an empty column", empty_board, false, [](auto& form) { form.key(key::end); },
         {9, true, "Colonne 9, rangée 1 : vide", "Colonne 9 : vide."}},
        {"frame onto a partly filled column", some_columns, false, [](auto& form) { form.key(key::left); },
         {13, true, "Colonne 4, rangée 2 : vide", "Colonne 4 : 1 pion, bleu en haut."}},
        {"frame onto a full column", some_columns, true,
         [](auto& form) {
             // Home puts the frame on column 1, so one step right reaches column 2, which holds
             // seven pieces. With no free cell left there, the focus goes to the top one, 6 * 9 +
             // 2 = 56, and its name tells the piece on it.
             form.key(key::home);
             form.key(key::right);
         },
         {56, true, "Colonne 2, rangée 7 : pion bleu", "Colonne 2 : pleine."}},
        // Taking back and replaying, with and without something to do.
        {"nothing to take back", empty_board, false, [](auto& form) { form.key('Z', key::ctrl); },
         {5, false, "Colonne 5, rangée 1 : vide", "Rien à annuler."}},
        {"nothing to replay", empty_board, true, [](auto& form) { form.key('Z', key::ctrl | key::shift); },
         {5, false, "Colonne 5, rangée 1 : vide", "Rien à rétablir."}},
        {"a move taken back", empty_board, false,
         [](auto& form) {
             // A move is needed first, or the shortcut would only tell "Rien à annuler." The move
             // raises the focus from 5 to 14 and taking it back lowers it to 5 again, hence a
             // focus that moved. The turn returns to the player whose move was taken back.
             form.key(key::down);
             form.key('Z', key::ctrl);
         },
         {5, true, "Colonne 5, rangée 1 : vide", "Coup annulé : bleu, colonne 5. La main est au joueur bleu."}},
        {"a move replayed", empty_board, false,
         [](auto& form) {
             // Replaying needs a move that was taken back, so the three steps depend on their
             // order. Only the announcement of the last one is compared: the piece is on cell 5
             // again, the focus on 14, and red is to move.
             form.key(key::down);
             form.key('Z', key::ctrl);
             form.key('Z', key::ctrl | key::shift);
         },
         {14, true, "Colonne 5, rangée 2 : vide", "Coup rétabli : bleu, colonne 5. La main est au joueur rouge."}},
        // The opponent chosen, and the turn said again after a page.
        {"two players chosen", empty_board, true, [](auto& form) { form.menu(menu_item(form, "&Deux joueurs")); },
         {5, false, "Colonne 5, rangée 1 : vide", "Deux joueurs. La main est au joueur rouge."}},
        {"the rules closed", empty_board, true, [](auto& form) { form.key(key::f1); },
         {5, false, "Colonne 5, rangée 1 : vide", "La main est au joueur rouge."}},
        {"the about page closed", empty_board, false,
         [](auto& form) { form.menu(menu_item(form, "À &propos de Varlune")); },
         {5, false, "Colonne 5, rangée 1 : vide", "La main est au joueur bleu."}},
        // The board on demand, and the last news again with the scores.
        {"the board read aloud", some_columns, false, [](auto& form) { form.key('P'); },
         {41, true, "Colonne 5, rangée 5 : vide",
          "Colonne 1 : vide. Colonne 2 : pleine. Colonne 3 : 6 pions, bleu en haut. Colonne 4 : 1 pion, bleu en "
          "haut. Colonne 5 : 4 pions, rouge en haut. Colonne 6 : vide. Colonne 7 : 2 pions, bleu en haut. "
          "Colonne 8 : 1 pion, rouge en haut. Colonne 9 : vide."}},
        {"the last news repeated", empty_board, false,
         [](auto& form) {
             // Moving the frame right tells "Colonne 6 : vide.", yet R repeats the news of the
             // move before it. The frame's words therefore must not replace the news kept for
             // repeating. The scores are added at the end because that news had none.
             form.key(key::down);
             form.key(key::right);
             form.key('R');
         },
         {6, false, "Colonne 6, rangée 1 : vide",
          "Bleu a joué colonne 5, rangée 1. La main est au joueur rouge. Scores : bleu 0, rouge 0."}},
        {"the scores repeated after a victory", blue_to_win, false,
         [](auto& form) {
             // The news of a victory already holds the scores, so repeating it must not add them a
             // second time. Shift held with R makes no difference.
             form.click(4);
             form.key('R', key::shift);
         },
         {5, false, "Colonne 5, rangée 1 : vide",
          "Bleu a joué colonne 4, rangée 1 et gagné. Scores : bleu 1, rouge 0. Nouvelle partie. La main est au joueur rouge."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case plays on a new game, so neither the announcements nor the frame's column carry
        // over from the case before.
        Game game(c.board, c.red);
        c.act(game.form);
        // The assertion comes first because back() on an empty vector is undefined.
        ASSERT_FALSE(game.form.announcements().empty());
        // Only the last announcement is compared. A case whose action takes several steps, such as
        // a move followed by taking it back, says nothing here about the earlier ones.
        EXPECT_EQ(game.form.announcements().back(), c.told);
        // The focus is asked of the form as well, so that the cell named in the announcement and
        // the cell actually focused cannot drift apart.
        EXPECT_EQ(game.form.focused(), c.told.cell);
    }
}

TEST(News, NothingIsToldTwiceWithoutNews) {
    Game game;
    game.form.key(key::home);
    // The count is taken after Home, so the opening announcement and the one for this key are left
    // out of the comparisons below.
    const std::int64_t told = game.form.told();
    // Cells 30 and 31 lie in columns 3 and 4, so the pointer passes from one column to another,
    // and still nothing may be told.
    game.form.mouseMove(30);
    game.form.mouseMove(31);
    EXPECT_EQ(game.form.told(), told);
    // The frame against the edge is told each time, as news.
    game.form.key(key::home);
    // Home and Left both find the frame on column 1 already. Each must still tell its column,
    // which makes two more, so that a key pressed at the edge does not seem dead.
    game.form.key(key::left);
    EXPECT_EQ(game.form.told(), told + 2);
}

// The words alone, without a window: each event, as what it did is told to the news, and what
// assistive tools are then given, with whose turn it is; between two people and against the
// computer.
TEST(News, WordsOfEachEvent) {
    using namespace nouvelles;
    using Fin = Issue::Fin;
    using Coup = Historique::Coup;
    // No window is opened for these cases: the words are computed while the table is built, and
    // the loop at the end only compares them.
    struct Case {
        const char* event;
        // With two arguments, annonce takes the words and whether red is to move. With three, the
        // middle one says whether the game is against the computer, and the last one whether red,
        // then the computer, is to move. The turn is added after the words, except on the
        // computer's turn, which adds nothing: the player's move reads just "Vous jouez colonne
        // 3." Empty words stay empty, with no turn alone.
        std::string words;
        // Columns and rows come from the cell's number: cell 48 is (48 - 1) % 9 + 1 = column 3 and
        // (48 - 1) / 9 + 1 = row 6. Hints and the frame count columns from 0 instead, so
        // de_l_indice(8) tells column 9.
        const char* expected;
    };
    // A result given without accepte reads as a refusal, and one without an index gives no words.
    // Moves taken back are passed latest first but told in the order they were played: {14 red, 3
    // blue} gives "vous, colonne 3 ; l'ordinateur, colonne 5". Replayed moves are passed in
    // playing order already. The two scores are passed blue first, which is the player's when the
    // game is against the computer.
    const Case cases[] = {
        // Between two people, the moves, refusals and results as they have always been told.
        {"blue's move", annonce(du_clic({.index = 5, .rouge = false, .accepte = true}, 0, 0), true),
         "Bleu a joué colonne 5, rangée 1. La main est au joueur rouge."},
        {"red's move in the top row", annonce(du_clic({.index = 63, .rouge = true, .accepte = true}, 4, 2), false),
         "Rouge a joué colonne 9, rangée 7. La main est au joueur bleu."},
        {"blue's move, the game's mode said", annonce(du_clic({.index = 5, .rouge = false, .accepte = true}, 0, 0, false), false, true),
         "Bleu a joué colonne 5, rangée 1. La main est au joueur rouge."},
        {"blue's refusal", annonce(du_clic({.index = 14, .rouge = false}, 0, 0), false),
         "Coup refusé en colonne 5, rangée 2. La main est au joueur bleu."},
        {"red's refusal", annonce(du_clic({.index = 55, .rouge = true}, 3, 1), true),
         "Coup refusé en colonne 1, rangée 7. La main est au joueur rouge."},
        {"own piece refused on a full board, then the draw",
         annonce(du_clic({.index = 63, .rouge = false, .fin = Fin::nul}, 2, 1), false),
         "Coup refusé en colonne 9, rangée 7 : match nul. Scores : bleu 2, rouge 1. Nouvelle partie. La main est au joueur bleu."},
        {"blue's victory, red opening next", annonce(du_clic({.index = 4, .rouge = false, .accepte = true, .fin = Fin::victoire}, 1, 0), true),
         "Bleu a joué colonne 4, rangée 1 et gagné. Scores : bleu 1, rouge 0. Nouvelle partie. La main est au joueur rouge."},
        {"red's victory, blue opening next", annonce(du_clic({.index = 28, .rouge = true, .accepte = true, .fin = Fin::victoire}, 12, 10), false),
         "Rouge a joué colonne 1, rangée 4 et gagné. Scores : bleu 12, rouge 10. Nouvelle partie. La main est au joueur bleu."},
        {"draw, red opening next", annonce(du_clic({.index = 63, .rouge = false, .accepte = true, .fin = Fin::nul}, 0, 0), true),
         "Bleu a joué colonne 9, rangée 7 : match nul. Scores : bleu 0, rouge 0. Nouvelle partie. La main est au joueur rouge."},
        {"click with no cell", annonce(du_clic({.rouge = true}, 0, 0), true), ""},

        // Against the computer: the player's move alone, the computer's answer with the turn.
        {"the player's move", annonce(du_clic({.index = 3, .rouge = false, .accepte = true}, 0, 0, true), true, true),
         "Vous jouez colonne 3."},
        {"the player's move up a column", annonce(du_clic({.index = 48, .rouge = false, .accepte = true}, 5, 3, true), true, true),
         "Vous jouez colonne 3."},
        {"the computer's answer", annonce(du_clic({.index = 13, .rouge = true, .accepte = true}, 0, 0, true), true, false),
         "L'ordinateur joue colonne 4, rangée 2. À vous."},
        {"the player's refusal", annonce(du_clic({.index = 14, .rouge = false}, 0, 0, true), true, false),
         "Coup refusé en colonne 5, rangée 2. À vous."},
        {"the player's victory, the computer opening next",
         annonce(du_clic({.index = 4, .rouge = false, .accepte = true, .fin = Fin::victoire}, 1, 0, true), true, true),
         "Vous jouez colonne 4 et gagnez. Scores : vous 1, l'ordinateur 0. Nouvelle partie."},
        {"the player's victory, the player opening next",
         annonce(du_clic({.index = 22, .rouge = false, .accepte = true, .fin = Fin::victoire}, 3, 2, true), true, false),
         "Vous jouez colonne 4 et gagnez. Scores : vous 3, l'ordinateur 2. Nouvelle partie. À vous."},
        {"the computer's victory, the player opening next",
         annonce(du_clic({.index = 28, .rouge = true, .accepte = true, .fin = Fin::victoire}, 0, 1, true), true, false),
         "L'ordinateur joue colonne 1, rangée 4 et gagne. Scores : vous 0, l'ordinateur 1. Nouvelle partie. À vous."},
        {"the computer's victory, the computer opening next",
         annonce(du_clic({.index = 28, .rouge = true, .accepte = true, .fin = Fin::victoire}, 4, 7, true), true, true),
         "L'ordinateur joue colonne 1, rangée 4 et gagne. Scores : vous 4, l'ordinateur 7. Nouvelle partie."},
        {"the player's draw, the computer opening next",
         annonce(du_clic({.index = 63, .rouge = false, .accepte = true, .fin = Fin::nul}, 2, 2, true), true, true),
         "Vous jouez colonne 9 : match nul. Scores : vous 2, l'ordinateur 2. Nouvelle partie."},
        {"the computer's draw, the player opening next",
         annonce(du_clic({.index = 62, .rouge = true, .accepte = true, .fin = Fin::nul}, 0, 0, true), true, false),
         "L'ordinateur joue colonne 8, rangée 7 : match nul. Scores : vous 0, l'ordinateur 0. Nouvelle partie. À vous."},

        // New games, hints.
        {"new game", annonce(de_la_nouvelle_partie(true), false), "Nouvelle partie. La main est au joueur bleu."},
        {"new game refused", annonce(de_la_nouvelle_partie(false), true), "La partie continue. La main est au joueur rouge."},
        {"new game against the computer, the player opening", annonce(de_la_nouvelle_partie(true), true, false),
         "Nouvelle partie. À vous."},
        {"new game against the computer, the computer opening", annonce(de_la_nouvelle_partie(true), true, true),
         "Nouvelle partie."},
        {"hint, leftmost column", annonce(de_l_indice(0), true), "Indice : colonne 1. La main est au joueur rouge."},
        {"hint, rightmost column, against the computer", annonce(de_l_indice(8), true, false), "Indice : colonne 9. À vous."},
        {"cursor move", annonce("", true), ""},
        {"cursor move, against the computer", annonce("", true, false), ""},

        // Moves taken back and replayed, and nothing to take back or replay.
        {"a move taken back", annonce(de_l_annulation({Coup{12, true}}, false), true),
         "Coup annulé : rouge, colonne 3. La main est au joueur rouge."},
        {"the player's move and the answer taken back",
         annonce(de_l_annulation({Coup{14, true}, Coup{3, false}}, true), true, false),
         "Coups annulés : vous, colonne 3 ; l'ordinateur, colonne 5. À vous."},
        {"nothing to take back", de_l_annulation({}, false), "Rien à annuler."},
        {"nothing to take back, against the computer", de_l_annulation({}, true), "Rien à annuler."},
        {"a move replayed", annonce(du_retablissement({Coup{4, false}}, false), true),
         "Coup rétabli : bleu, colonne 4. La main est au joueur rouge."},
        {"the player's move and the answer replayed",
         annonce(du_retablissement({Coup{3, false}, Coup{14, true}}, true), true, false),
         "Coups rétablis : vous, colonne 3 ; l'ordinateur, colonne 5. À vous."},
        {"the player's move alone replayed", annonce(du_retablissement({Coup{3, false}}, true), true, true),
         "Coup rétabli : vous, colonne 3."},
        {"nothing to replay", du_retablissement({}, false), "Rien à rétablir."},

        // The opponent, at start and when it changes, with the turn by colour.
        {"two players at start", de_l_adversaire_choisi(std::nullopt, false), "Deux joueurs. La main est au joueur bleu."},
        {"moyen at start", de_l_adversaire_choisi(engine::Level::moyen, false),
         "Contre l'ordinateur (moyen). La main est au joueur bleu."},
        {"facile chosen, red to move", de_l_adversaire_choisi(engine::Level::facile, true),
         "Contre l'ordinateur (facile). La main est au joueur rouge."},
        {"difficile chosen", de_l_adversaire_choisi(engine::Level::difficile, false),
         "Contre l'ordinateur (difficile). La main est au joueur bleu."},
        {"two players chosen, red to move", de_l_adversaire_choisi(std::nullopt, true),
         "Deux joueurs. La main est au joueur rouge."},

        // Whose turn it is, again, as after a page.
        {"blue's turn", du_tour(false, false), "La main est au joueur bleu."},
        {"red's turn", du_tour(false, true), "La main est au joueur rouge."},
        {"the player's turn", du_tour(true, false), "À vous."},
        {"the computer's turn", du_tour(true, true), "À l'ordinateur."},

        // The frame's words.
        {"empty column", du_cadre(plateau_of(some_columns), 0), "Colonne 1 : vide."},
        {"full column", du_cadre(plateau_of(some_columns), 1), "Colonne 2 : pleine."},
        {"column of six", du_cadre(plateau_of(some_columns), 2), "Colonne 3 : 6 pions, bleu en haut."},
        {"column of one", du_cadre(plateau_of(some_columns), 3), "Colonne 4 : 1 pion, bleu en haut."},
        {"column of four, red on top", du_cadre(plateau_of(some_columns), 4), "Colonne 5 : 4 pions, rouge en haut."},
        {"column of one red", du_cadre(plateau_of(some_columns), 7), "Colonne 8 : 1 pion, rouge en haut."},
        {"rightmost column, empty", du_cadre(plateau_of(some_columns), 8), "Colonne 9 : vide."},
        {"the empty board's middle column", du_cadre(plateau_of(empty_board), 4), "Colonne 5 : vide."},

        // The board read aloud, and the last news repeated with the scores.
        {"the board read aloud", de_la_grille(plateau_of(some_columns)),
         "Colonne 1 : vide. Colonne 2 : pleine. Colonne 3 : 6 pions, bleu en haut. Colonne 4 : 1 pion, bleu en haut. "
         "Colonne 5 : 4 pions, rouge en haut. Colonne 6 : vide. Colonne 7 : 2 pions, bleu en haut. "
         "Colonne 8 : 1 pion, rouge en haut. Colonne 9 : vide."},
        {"the empty board read aloud", de_la_grille(plateau_of(empty_board)),
         "Colonne 1 : vide. Colonne 2 : vide. Colonne 3 : vide. Colonne 4 : vide. Colonne 5 : vide. "
         "Colonne 6 : vide. Colonne 7 : vide. Colonne 8 : vide. Colonne 9 : vide."},
        {"the last move repeated", rappel("Rouge a joué colonne 4, rangée 2. La main est au joueur bleu.", 3, 1, false),
         "Rouge a joué colonne 4, rangée 2. La main est au joueur bleu. Scores : bleu 3, rouge 1."},
        {"the computer's answer repeated", rappel("L'ordinateur joue colonne 4, rangée 2. À vous.", 0, 2, true),
         "L'ordinateur joue colonne 4, rangée 2. À vous. Scores : vous 0, l'ordinateur 2."},
        {"a victory repeated, its scores once",
         rappel("Vous jouez colonne 4 et gagnez. Scores : vous 1, l'ordinateur 0. Nouvelle partie.", 1, 0, true),
         "Vous jouez colonne 4 et gagnez. Scores : vous 1, l'ordinateur 0. Nouvelle partie."},
        {"the scores alone, before any news", rappel("", 0, 0, false), "Scores : bleu 0, rouge 0."},

        // The controls' names.
        {"empty cell's name", nom_de_case(1, regles::vide), "Colonne 1, rangée 1 : vide"},
        {"blue piece's name", nom_de_case(23, regles::bleu), "Colonne 5, rangée 3 : pion bleu"},
        {"red piece's name", nom_de_case(63, regles::rouge), "Colonne 9, rangée 7 : pion rouge"},
        {"blue's score, blank", nom_d_etiquette("text1", ""), "Score du joueur bleu : 0"},
        {"red's score", nom_d_etiquette("Text2", "12"), "Score du joueur rouge : 12"},
        {"the turn label", nom_d_etiquette("Label3", "La main est au joueur bleu"), "La main est au joueur bleu"},
    };
    // The check does not stop at a failure, so one run lists every wording that differs, each with
    // its event's name. The left side is a std::string, so the text is compared and not the
    // pointers.
    for (const Case& c : cases) EXPECT_EQ(c.words, c.expected) << c.event;
}

TEST(HeldKeys, PlayKeysPlayOnceAndTheCursorGoesOn) {
    for (int code : {key::down, key::enter, key::space}) {
        SCOPED_TRACE(code);
        Game game;
        game.form.key(code);
        // Ten repeats are more than the six cells left in the column. If repeats played, blue and
        // red pieces would pile up above cell 5; the board must instead hold the one piece of the
        // first press.
        for (int repeat = 0; repeat < 10; ++repeat) game.form.keyRepeat(code);
        EXPECT_EQ(game.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                              ".........", "....B...."}));
        // A repeat must not count as a refused move either, so no box may have opened.
        EXPECT_TRUE(game.form.boxes().empty());
    }
    Game game;
    game.form.key(key::right);
    game.form.keyRepeat(key::right);
    game.form.keyRepeat(key::right);
    // This column counts from 0: the frame starts at 4, and one press and two repeats bring it to
    // 7. The focused cell counts from 1, hence 8 on the next line.
    EXPECT_EQ(game.window.colonne_du_curseur(), 7);
    EXPECT_EQ(game.form.focused(), 8);
    game.form.keyRepeat(key::left, key::ctrl);  // held with Ctrl, as when pressed: no cursor key
    EXPECT_EQ(game.window.colonne_du_curseur(), 7);
}

TEST(HeldKeys, TheBoardAndTheLastNewsAreToldOnce) {
    for (int code : {'P', 'R'}) {
        // The cast makes a failure show the letter of the key and not its number.
        SCOPED_TRACE(static_cast<char>(code));
        Game game;
        // The window has already told its opening news by now, so the count is compared with this
        // value and not with zero.
        const std::int64_t before = game.form.told();
        game.form.key(code);
        for (int repeat = 0; repeat < 10; ++repeat) game.form.keyRepeat(code);
        // R has something to tell even though no move was played, so both keys add exactly one
        // announcement, and the ten repeats add none.
        EXPECT_EQ(game.form.told(), before + 1);
    }
}

TEST(HeldKeys, NewGameShortcutsAskOnce) {
    Game game(blue_to_win, false);
    // Answering No keeps the game going, so a repeat that was wrongly taken for a new press would
    // have a game to ask about again.
    game.form.answer(toolkit::box::no);
    game.form.key('N', key::ctrl);
    game.form.keyRepeat('N', key::ctrl);
    game.form.keyRepeat(key::f2);
    // The full list is compared: a second box from either repeat would fail it. F2 is sent only as
    // a repeat, without a first press of its own, and must not ask either.
    EXPECT_EQ(shown(game.form), std::vector<Shown>{new_game_box});
}

}  // namespace
