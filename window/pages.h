// The two pages of the "Aide" menu: the rules of the game with its keys and pointer, and what the
// program is.
#pragma once

#include <string_view>

struct Page {
    std::string_view titre, texte;
};

// "Règles du jeu" (F1).
extern const Page page_des_regles;
// "À propos de Varlune": its version, what it is, its licence.
extern const Page page_a_propos;
