// A game on the headless window, for tests: the window laid out and loaded, with the board and the
// turn set from text.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/board.h"
#include "toolkit/headless/headless.h"
#include "window/Form1.h"

struct Game {
    toolkit::headless::Form form;
    Form1 window{form};
    varlune& jeu = window.jeu();

    Game() { form.load(); }
    // The board as given, with red to move when red is true, and the turn label saying so.
    Game(const Board& board, bool red) : Game() {
        put(form, board);
        jeu.tour = red;
        form.label("Label3").Caption(red ? regles::main_rouge : regles::main_bleu);
        form.label("Label3").ForeColor(red ? regles::rouge : regles::bleu);
    }

    std::string board() { return text_of(form); }
    const toolkit::headless::Label& label(const std::string& name) { return form.label(name); }
};

// The number of the window's menu item with that caption; fails the test when there is none.
inline int menu_item(const toolkit::headless::Form& form, const std::string& caption) {
    const auto& items = form.menuItems();
    for (std::size_t number = 0; number < items.size(); ++number)
        if (items[number].caption == caption) return static_cast<int>(number);
    ADD_FAILURE() << "no menu item " << caption;
    return -1;
}

// What a test expects of a message box.
struct Shown {
    std::string title, prompt;
    int style;
    friend bool operator==(const Shown&, const Shown&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const Shown& box) {
    return out << '{' << box.title << " | " << box.prompt << " | " << box.style << '}';
}

// Every box the game showed, without the boards recorded with them.
inline std::vector<Shown> shown(const toolkit::headless::Form& form) {
    std::vector<Shown> boxes;
    for (const auto& box : form.boxes()) boxes.push_back({box.title, box.prompt, box.style});
    return boxes;
}

// The game's boxes, as their texts stand.
inline const Shown gravity_box{"Eh oh", "Ce ne sont pas des pions volants!!!.", 0};
inline const Shown own_piece_box{"Eh oh", "Vous ne pouvez pas modifier votre pion.", 0};
inline const Shown their_piece_box{"Eh oh", "Vous ne pouvez pas modifier le pion de votre adversaire.", 0};
inline const Shown blue_wins_box{"Hourra", "Le joueur BLEU a gagné!!!!!!", 48};
inline const Shown red_wins_box{"Hourra", "Le joueur ROUGE a gagné!!!!!!", 48};
inline const Shown draw_box{"C'est quoi ce boulot???", "La partie est terminée, match nul, match pourri", 64};
inline const Shown new_game_box{"Question:", "Etes vous sûr de vouloir effacer la grille???", 36};
