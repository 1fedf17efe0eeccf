// What a screen reader is given, in French: the news of each event, told with whose turn it is
// after it, and the names of the cells and labels; and what the status bar says. Columns count
// from the left and rows from the bottom, from 1. Functions of the game's data alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "toolkit/toolkit.h"
#include "window/historique.h"
#include "window/issue.h"

namespace nouvelles {

// The news of a click: the move, the refusal, the victory or the draw, the last two with the scores
// after it ("Bleu a joué colonne 4, rangée 1 et gagné. Scores : bleu 1, rouge 0. Nouvelle
// partie."); none for a click that played no cell.
std::string du_clic(const Issue& issue, std::int64_t score_bleu, std::int64_t score_rouge);
// The news of a new game asked for: the board emptied, or the game going on upon No.
std::string de_la_nouvelle_partie(bool videe);
// The news of moves taken back.
std::string de_l_annulation();
// The news of the hint: the column recommended, 0 the leftmost.
std::string de_l_indice(int colonne);
// The news of a game laid onto the board: opened from a file, or the interrupted one taken up.
std::string de_la_partie_ouverte();
std::string de_la_partie_reprise();

// What assistive tools are told with the news: the news, then whose turn it is now; nothing
// without news.
std::string annonce(std::string_view nouvelle, bool main_au_rouge);

// A cell's name: "Colonne 3, rangée 1 : pion bleu", "... : vide".
std::string nom_de_case(int index, toolkit::Colour couleur);
// A label's name given its caption: each score with its player (0 while blank), others as read.
std::string nom_d_etiquette(std::string_view etiquette, std::string_view legende);

// ---- What the status bar says

// What the status bar says: while the computer thinks, "L'ordinateur réfléchit…"; otherwise what
// was last done, when there is something to say of it; otherwise the opponent.
std::string statut(std::optional<engine::Level> adversaire, bool reflechit, std::string_view fait);
// Who plays red, as its item in the "Adversaire" menu reads: "Deux joueurs", "Contre l'ordinateur
// (moyen)".
std::string de_l_adversaire(std::optional<engine::Level> adversaire);
// The hint, the column recommended (0 the leftmost): "Indice : colonne 5".
std::string indice(int colonne);
// The moves taken back, as Historique::annuler gives them (the last played first), told in the
// order they were played, each with who played it and its column: against the computer "vous"
// (blue) or "l'ordinateur" (red), else the colour. "Coup annulé : bleu, colonne 3.", "Coups annulés :
// vous, colonne 3 ; l'ordinateur, colonne 5."; nothing for no move.
std::string des_coups_annules(const std::vector<Historique::Coup>& coups, bool contre_l_ordinateur);
// The moves replayed, as Historique::rejouer gives them (in the order played), told the same way:
// "Coup rétabli : rouge, colonne 4.", "Coups rétablis : …"; nothing for no move.
std::string des_coups_retablis(const std::vector<Historique::Coup>& coups, bool contre_l_ordinateur);

}  // namespace nouvelles
