// What each action is told with, on the headless window: the words assistive tools are given (all
// of them, in order, from the action on) and what the status bar says then, for every kind of
// action the game confirms: reading a column cell by cell and the board so, the move that ends a
// game before its box, a save, a game opened, an opponent chosen mid-game, who opens, the hint, the
// frame at an edge, a refusal's reason, and a kept game at start; and the scores shown against
// each opponent.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "tests/board.h"
#include "tests/e2e/temp_folder.h"
#include "tests/game.h"

namespace {

using namespace std::chrono_literals;
namespace key = toolkit::key;
using Headless = toolkit::headless::Form;

// The window on the headless backend, with a data folder of its own (holding an interrupted game
// when given one), its board laid out as given.
struct Window {
    TempFolder data;
    Headless form;
    std::unique_ptr<Form1> window;

    Window(const Board& board, bool red, const std::string& interrupted) {
        if (!interrupted.empty()) std::ofstream(data.path + "/partie-interrompue.varlune") << interrupted;
        form.dataFolder(data.path);
        window = std::make_unique<Form1>(form);
        window->reglages_du_moteur(100ms, 7);
        form.load();
        put(form, board);
        window->jeu().tour = red;
        form.label("Label3").Caption(red ? regles::main_rouge : regles::main_bleu);
    }
    void choose(const char* caption) { form.menu(menu_item(form, caption)); }
    // Runs what the engine posts until nothing more comes of it.
    void engine() {
        while (window->cherche()) {
            ASSERT_TRUE(form.waitPosted(10s)) << "the engine did not answer";
            form.runPosted();
        }
    }
    std::vector<std::string> news_since(std::size_t from) const {
        std::vector<std::string> news;
        for (std::size_t n = from; n < form.announcements().size(); ++n)
            if (!form.announcements()[n].news.empty()) news.push_back(form.announcements()[n].news);
        return news;
    }
};

constexpr Board some_columns{".........", "....R....", "..B.R....", "..B.B....",
                             "..R.R....", "..B.BB.R.", "B.R.BBRB."};
constexpr Board column_nine_full{"........R", "........B", "........R", "........B",
                                 "........R", "........B", "........R"};
// Red three up a diagonal from cell 1, to move: cell 31 (column 4, row 4) wins.
constexpr Board red_diagonal{".........", ".........", ".........", ".........",
                             "..RB.....", ".RBB.....", "RBBR....."};
constexpr const char* kept_game =
    "varlune-partie 1\nadversaire: deux joueurs\nouvre: bleu\ntrait: rouge\nscore-bleu: 0\nscore-rouge: 0\n"
    "coups: 5\nretablir:\nfin\n";

TEST(Confirmations, EachActionIsToldAndShownInTheStatusBar) {
    struct Case {
        const char* name;
        Board board;
        bool red;  // to move
        std::function<void(Window&)> act;
        std::vector<std::string> told;  // from the action on
        std::string status;
        std::string interrupted = {};  // the game kept from an earlier run
    };
    const TempFolder files;
    const std::string& folder_of_files = files.path;
    const Case cases[] = {
        // A column cell by cell, and the board so on P pressed twice.
        {"the frame's column", some_columns, false, [](Window& r) { r.form.key('C'); },
         {"Colonne 5, de bas en haut : bleu, bleu, rouge, bleu, rouge, rouge ; prochain pion en rangée 7."}, "Deux joueurs"},
        {"a column of one piece", some_columns, false,
         [](Window& r) {
             r.form.key(key::home);
             r.form.key('C');
         },
         {"Colonne 1 : 1 pion, bleu en haut.", "Colonne 1, de bas en haut : bleu ; prochain pion en rangée 2."},
         "Deux joueurs"},
        {"a full column", column_nine_full, false,
         [](Window& r) {
             r.form.key(key::end);
             r.form.key('C');
         },
         {"Colonne 9 : pleine.", "Colonne 9, de bas en haut : rouge, bleu, rouge, bleu, rouge, bleu, rouge ; pleine."},
         "Deux joueurs"},
        {"the board cell by cell", blue_to_win, false,
         [](Window& r) {
             r.form.key('P');
             r.form.key('P');
         },
         {"Colonne 1 : 2 pions, rouge en haut. Colonne 2 : 2 pions, rouge en haut. Colonne 3 : 2 pions, rouge en haut. "
          "Colonne 4 : vide. Colonne 5 : vide. Colonne 6 : vide. Colonne 7 : vide. Colonne 8 : vide. Colonne 9 : vide.",
          "Colonne 1, de bas en haut : bleu, rouge ; prochain pion en rangée 3. Colonne 2, de bas en haut : bleu, rouge ; "
          "prochain pion en rangée 3. Colonne 3, de bas en haut : bleu, rouge ; prochain pion en rangée 3. Colonne 4 : "
          "vide ; prochain pion en rangée 1. Colonne 5 : vide ; prochain pion en rangée 1. Colonne 6 : vide ; prochain "
          "pion en rangée 1. Colonne 7 : vide ; prochain pion en rangée 1. Colonne 8 : vide ; prochain pion en rangée 1. "
          "Colonne 9 : vide ; prochain pion en rangée 1."},
         "Deux joueurs"},
        // The move that ends a game, with where its lines lie, before its box; the scores after.
        {"a victory along a row", blue_to_win, false, [](Window& r) { r.form.click(4); },
         {"Bleu a joué colonne 4, rangée 1 et gagné : rangée 1, colonnes 1 à 4.",
          "Bleu a joué colonne 4, rangée 1 et gagné. Scores : bleu 1, rouge 0. Nouvelle partie. La main est au joueur rouge."},
         "Deux joueurs"},
        {"a victory on a diagonal", red_diagonal, true, [](Window& r) { r.form.click(31); },
         {"Rouge a joué colonne 4, rangée 4 et gagné : en diagonale, de la colonne 1, rangée 1 à la colonne 4, rangée 4.",
          "Rouge a joué colonne 4, rangée 4 et gagné. Scores : bleu 0, rouge 1. Nouvelle partie. La main est au joueur bleu."},
         "Deux joueurs"},
        {"a draw", one_short_of_a_draw, false, [](Window& r) { r.form.click(63); },
         {"Bleu a joué colonne 9, rangée 7 : grille pleine, match nul.",
          "Bleu a joué colonne 9, rangée 7 : match nul. Scores : bleu 0, rouge 0. Nouvelle partie. La main est au joueur rouge."},
         "Deux joueurs"},
        // A save and an opening, by the file's name and folder.
        {"a save", empty_board, false,
         [&](Window& r) {
             r.form.click(5);
             r.form.answerFile(folder_of_files + "/essai.varlune");
             r.form.key('S', key::ctrl);
         },
         {"Bleu a joué colonne 5, rangée 1. La main est au joueur rouge.",
          "Partie enregistrée : « essai.varlune », dans le dossier « " + folder_of_files + " ». La main est au joueur rouge."},
         "Partie enregistrée : « essai.varlune », dans le dossier « " + folder_of_files + " »."},
        // A name's characters that would turn the sentence around or break it are written out.
        {"a save under a name that turns text around", empty_board, false,
         [&](Window& r) {
             r.form.answerFile(folder_of_files + "/\u202Eessai\n.varlune");
             r.form.key('S', key::ctrl);
         },
         {"Partie enregistrée : « <U+202E>essai\u240A.varlune », dans le dossier « " + folder_of_files +
          " ». La main est au joueur bleu."},
         "Partie enregistrée : « <U+202E>essai\u240A.varlune », dans le dossier « " + folder_of_files + " »."},
        {"a game opened", empty_board, false,
         [&](Window& r) {
             const std::string file = folder_of_files + "/ouverte.varlune";
             std::ofstream(file) << kept_game;
             r.form.answerFile(file);
             r.form.key('O', key::ctrl);
         },
         {"Partie ouverte : « ouverte.varlune ». Deux joueurs. La main est au joueur rouge."},
         "Partie ouverte : « ouverte.varlune »."},
        // Another opponent mid-game: the pieces stay, the scores are this run's against it.
        {"the computer chosen mid-game", blue_to_win, false, [](Window& r) { r.choose("Contre l'ordinateur (&moyen)"); },
         {"Contre l'ordinateur (moyen) : la partie continue avec les pions de la grille. Scores : vous 0, l'ordinateur 0. "
          "La main est au joueur bleu."},
         "Contre l'ordinateur (moyen) : la partie continue avec les pions de la grille. Scores : vous 0, l'ordinateur 0."},
        // Who opens, between two people and against the computer.
        {"the computer to open, between two people", empty_board, false,
         [](Window& r) { r.choose("L'&ordinateur commence"); },
         {"L'ordinateur ouvrira les nouvelles parties contre vous, une fois un niveau choisi dans le menu Adversaire."},
         "L'ordinateur ouvrira les nouvelles parties contre vous, une fois un niveau choisi dans le menu Adversaire."},
        {"the player to open, against the computer mid-game", blue_to_win, false,
         [](Window& r) {
             r.choose("Contre l'ordinateur (&facile)");
             r.choose("&Vous commencez");
         },
         {"Contre l'ordinateur (facile) : la partie continue avec les pions de la grille. Scores : vous 0, l'ordinateur 0. "
          "La main est au joueur bleu.",
          "Vous ouvrirez les nouvelles parties contre l'ordinateur."},
         "Vous ouvrirez les nouvelles parties contre l'ordinateur."},
        // The hint: its search, then its column.
        {"the hint", blue_to_win, false,
         [](Window& r) {
             r.form.key('I', key::ctrl);
             r.engine();
         },
         {"Recherche d'un indice…", "Indice : colonne 4. La main est au joueur bleu."}, "Indice : colonne 4"},
        // The frame at either edge.
        {"Home and Left on column 1", empty_board, false,
         [](Window& r) {
             r.form.key(key::home);
             r.form.key(key::home);
             r.form.key(key::left);
         },
         {"Colonne 1 : vide.", "Bord de la grille. Colonne 1 : vide.", "Bord de la grille. Colonne 1 : vide."},
         "Bord de la grille. Colonne 1 : vide."},
        {"End and Right on column 9", column_nine_full, false,
         [](Window& r) {
             r.form.key(key::end);
             r.form.key(key::end);
             r.form.key(key::right);
         },
         {"Colonne 9 : pleine.", "Bord de la grille. Colonne 9 : pleine.", "Bord de la grille. Colonne 9 : pleine."},
         "Bord de la grille. Colonne 9 : pleine."},
        // Each refusal's reason, after its box.
        {"a full column", column_nine_full, false,
         [](Window& r) {
             r.form.key(key::end);
             r.form.key(key::enter);
         },
         {"Colonne 9 : pleine.", "Coup refusé en colonne 9, rangée 7. Colonne 9 pleine. La main est au joueur bleu."},
         "Coup refusé en colonne 9, rangée 7. Colonne 9 pleine."},
        {"a piece in the air", empty_board, false, [](Window& r) { r.form.click(22); },
         {"Coup refusé en colonne 4, rangée 3. Case en l'air : le pion irait en rangée 1. La main est au joueur bleu."},
         "Coup refusé en colonne 4, rangée 3. Case en l'air : le pion irait en rangée 1."},
        {"a cell taken", blue_to_win, true, [](Window& r) { r.form.click(1); },
         {"Coup refusé en colonne 1, rangée 1. Case déjà prise. La main est au joueur rouge."},
         "Coup refusé en colonne 1, rangée 1. Case déjà prise."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window run(c.board, c.red, c.interrupted);
        const std::size_t from = run.form.announcements().size();
        ASSERT_NO_FATAL_FAILURE(c.act(run));
        EXPECT_EQ(run.news_since(from), c.told);
        EXPECT_EQ(run.form.status(), c.status);
    }
}

// At start, a game kept from an interrupted run is told, with how to take it up, by ear and in the
// status bar.
TEST(Confirmations, AKeptGameIsToldAtStart) {
    Window run(empty_board, false, kept_game);
    ASSERT_FALSE(run.form.announcements().empty());
    EXPECT_EQ(run.form.announcements().back().news,
              "Deux joueurs. La main est au joueur bleu. Une partie interrompue est gardée : Alt+P puis « Reprendre la "
              "partie interrompue » la reprend.");
    EXPECT_EQ(run.form.status(), "Une partie interrompue est gardée : Alt+P puis « Reprendre la partie interrompue » la reprend.");
    // None kept: the opponent alone.
    Window none(empty_board, false, "");
    EXPECT_EQ(none.form.announcements().back().news, "Deux joueurs. La main est au joueur bleu.");
    EXPECT_EQ(none.form.status(), "Deux joueurs");
}

// The score boxes show the results of this run against the opponent chosen: another's own, blank
// before its first victory, and the first's again when it comes back.
TEST(Confirmations, TheScoresShownAreThoseAgainstTheOpponentChosen) {
    Window run(blue_to_win, false, "");
    run.form.click(4);  // blue wins between two people
    EXPECT_EQ(run.form.label("text1").Caption(), "1");
    run.choose("Contre l'ordinateur (&moyen)");
    EXPECT_EQ(run.window->jeu().score_bleu, 0);
    EXPECT_EQ(run.form.label("text1").Caption(), "");
    EXPECT_EQ(run.form.label("Text2").Caption(), "");
    run.choose("&Deux joueurs");
    EXPECT_EQ(run.window->jeu().score_bleu, 1);
    EXPECT_EQ(run.window->jeu().score_rouge, 0);
    EXPECT_EQ(run.form.label("text1").Caption(), "1");
    EXPECT_EQ(run.form.label("Text2").Caption(), "0");
    EXPECT_EQ(run.form.announcements().back().news, "Deux joueurs. Scores : bleu 1, rouge 0. La main est au joueur rouge.");
}

}  // namespace
