// The window's menus on the headless window: what they hold, and what each item does.
#include <gtest/gtest.h>

#include "tests/game.h"

namespace {

namespace key = toolkit::key;
using Headless = toolkit::headless::Form;

// A menu as the user reads it: its name, then its entries, "-" for a separator.
std::vector<std::string> read(const Headless& form, const Headless::Menu& menu) {
    // The menu's own name opens the list without an indent, so one comparison of the returned
    // lines covers the name, the items, their order and the separators.
    std::vector<std::string> lines{menu.name};
    for (int entry : menu.entries) {
        // An entry is either the separator's value or an index into menuItems(), so the separator
        // has to be sorted out before the cast below turns the number into an index.
        if (entry == Headless::separator) {
            lines.push_back("-");
            continue;
        }
        const toolkit::MenuItem& item = form.menuItems()[static_cast<std::size_t>(entry)];
        std::string line = "  " + item.caption;
        // Shortcuts are joined in the order the item holds them, so that order counts too: Ctrl+N
        // then F2 reads "  &Nouvelle partie [Ctrl+N] [F2]".
        for (const std::string& shortcut : item.shortcuts) line += " [" + shortcut + "]";
        lines.push_back(line);
    }
    return lines;
}

TEST(Menus, BarHoldsTheGameTheOpponentAndTheHelpWithTheirKeys) {
    Game game;
    const auto& bar = game.form.menuBar();
    // The assertion ends the test on a wrong size, since bar[0] to bar[2] are indexed below.
    ASSERT_EQ(bar.size(), 3u);
    // The comparison is exact, the & before each access letter included. These letters differ from
    // one another within the menu (N, O, E, P, J, A, R, I, S, Q); a new item needs a letter still
    // free, and a line here at its place.
    EXPECT_EQ(read(game.form, bar[0]), (std::vector<std::string>{
                                           "&Partie",
                                           "  &Nouvelle partie [Ctrl+N] [F2]",
                                           "  &Ouvrir une partie… [Ctrl+O]",
                                           "  &Enregistrer la partie… [Ctrl+S]",
                                           "  Re&prendre la partie interrompue",
                                           "  &Jouer en réseau…",
                                           "-",
                                           "  &Annuler le coup [Ctrl+Z]",
                                           "  &Rétablir [Ctrl+Shift+Z]",
                                           "  &Indice [Ctrl+I]",
                                           "-",
                                           "  &Statistiques",
                                           "-",
                                           "  &Quitter [Ctrl+Q]",
                                       }));
    // The access letters of this menu are distinct as well: D, F, M, I, T, B, R, V, O. That is why
    // some of them fall inside a word, as in "d&ifficile", where D is already taken by "&Deux
    // joueurs".
    EXPECT_EQ(read(game.form, bar[1]), (std::vector<std::string>{
                                           "A&dversaire",
                                           "  &Deux joueurs",
                                           "-",
                                           "  Contre l'ordinateur (&facile)",
                                           "  Contre l'ordinateur (&moyen)",
                                           "  Contre l'ordinateur (d&ifficile)",
                                           "  Démons&tration",
                                           "-",
                                           "  Vous jouez &bleu",
                                           "  Vous jouez &rouge",
                                           "-",
                                           "  &Vous commencez",
                                           "  L'&ordinateur commence",
                                       }));
    EXPECT_EQ(read(game.form, bar[2]), (std::vector<std::string>{
                                           "&Aide",
                                           "  &Règles du jeu [F1]",
                                           "  À &propos de Varlune",
                                       }));
    // The context menu holds the game's commands and the opponents, not Quitter nor the help.
    std::vector<std::string> context;
    for (const toolkit::MenuItem& item : game.form.menuItems())
        if (item.context_menu) context.push_back(item.caption);
    // The captions come in the order of menuItems(), so moving an item in that list can fail this
    // check even when its flag is unchanged. Opening and saving a game, the statistics, and the
    // choices of colour and of who starts are expected to stay out too.
    EXPECT_EQ(context, (std::vector<std::string>{"&Nouvelle partie", "&Annuler le coup", "&Rétablir", "&Indice",
                                                 "&Deux joueurs", "Contre l'ordinateur (&facile)",
                                                 "Contre l'ordinateur (&moyen)", "Contre l'ordinateur (d&ifficile)",
                                                 "Démons&tration"}));
}


TEST(Menus, QuitClosesTheWindowAndNothingElse) {
    // A piece is already down, so that the last check can tell something: on an empty board, a
    // quit that wrongly started a new game would leave the same text.
    const Board board{".........", ".........", ".........", ".........", ".........", ".........", "B........"};
    for (const auto& quit : std::vector<std::function<void(Headless&)>>{
             [](Headless& form) { form.key('Q', key::ctrl); },
             [](Headless& form) { form.menu(menu_item(form, "&Quitter")); },
         }) {
        // Each way of quitting gets its own game, because the first one leaves its window closed.
        // The game object outlives that closing, which lets the boxes and the board be read
        // afterwards.
        Game game(board, true);
        quit(game.form);
        EXPECT_TRUE(game.form.closed());
        EXPECT_TRUE(game.form.boxes().empty()) << "quitting asked something";
        EXPECT_EQ(game.board(), text_of(board));
    }
}

TEST(Menus, RulesShowOnF1AndFromTheMenu) {
    for (const auto& ask : std::vector<std::function<void(Headless&)>>{
             [](Headless& form) { form.key(key::f1); },
             [](Headless& form) { form.menu(menu_item(form, "&Règles du jeu")); },
         }) {
        Game game;
        ask(game.form);
        // Exactly one page must have been shown; the assertion also keeps pages()[0] from reading
        // an empty list.
        ASSERT_EQ(game.form.pages().size(), 1u);
        const auto& page = game.form.pages()[0];
        EXPECT_EQ(page.title, "Règles du jeu");
        // The rules, the pointer, the marks, the status bar and the keys, each told.
        for (const char* told : {"quatre pions", "rangée du bas", "match nul", "une croix", "rond barré",
                                 "anneau blanc marque le dernier pion", "anneaux dorés marquent la ligne gagnante",
                                 "barre d'état",
                                 "Gauche et Droite", "Bas, Entrée ou Espace", "Ctrl+N ou F2", "Ctrl+0",
                                 "F1", "Ctrl+Q", "Ctrl+Z", "Ctrl+Maj+Z", "Ctrl+I", "contre l'ordinateur",
                                 "Ctrl+O", "Ctrl+S", "qui commence", "Reprendre la partie interrompue", "Statistiques",
                                 "P : lire la grille (deux fois : case par case)",
                                 "C : la colonne du cadre", "R : répéter la dernière nouvelle et les scores"})
            EXPECT_NE(page.text.find(told), std::string::npos) << "the rules do not tell " << told;
        // Pages and boxes are recorded apart, so showing the rules must leave the list of boxes
        // empty.
        EXPECT_TRUE(game.form.boxes().empty());
        EXPECT_FALSE(game.form.closed());
        EXPECT_EQ(game.board(), text_of(empty_board));
    }
}

TEST(Menus, AboutTellsTheVersionTheLicenceAndTheGame) {
    Game game;
    game.form.menu(menu_item(game.form, "À &propos de Varlune"));
    ASSERT_EQ(game.form.pages().size(), 1u);
    const auto& page = game.form.pages()[0];
    EXPECT_EQ(page.title, "À propos de Varlune");
    // The first line must be the name and the version with nothing after them. The two literals
    // are joined when compiling, so VARLUNE_VERSION has to be a string literal. If the text had no
    // line break, find would give npos and substr would take the whole text.
    EXPECT_EQ(page.text.substr(0, page.text.find('\n')), "Varlune " VARLUNE_VERSION);
    EXPECT_NE(page.text.find("licence MIT"), std::string::npos);
    // The sentence is searched for in one piece, so a line break put inside it would fail the
    // test.
    EXPECT_NE(page.text.find("quatre en ligne, à deux sur le même ordinateur ou seul contre lui"), std::string::npos);
}

}  // namespace
