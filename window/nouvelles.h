// What a screen reader is given, in French: the news of each event, told with whose turn it is
// after it, the frame's column and the whole board in words, and the names of the cells and
// labels; and what the status bar says. Columns count from the left and rows from the bottom, from
// 1. Between two people the news names the players by their colours; against the computer, blue
// is "vous" and red "l'ordinateur". Functions of the game's data alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "toolkit/toolkit.h"
#include "window/camps.h"
#include "window/historique.h"
#include "window/issue.h"
#include "window/plateau.h"

namespace nouvelles {

// The news of a click: the move, the refusal, the victory or the draw, the last two with the scores
// after it; none for a click that played no cell. Between two people: "Bleu a joué colonne 4,
// rangée 1 et gagné. Scores : bleu 1, rouge 0. Nouvelle partie."; against the computer, the
// player's move by its column alone, which the computer's answer follows at once: "Vous jouez
// colonne 3.", "L'ordinateur joue colonne 4, rangée 2 et gagne. Scores : vous 0, l'ordinateur 1.
// Nouvelle partie.". A refusal that ends the game in a draw (one's own piece clicked on a full
// board) is told with the draw and the scores.
std::string du_clic(const Issue& issue, std::int64_t score_bleu, std::int64_t score_rouge,
                    Camps contre_l_ordinateur = false);
// Both scores: "Scores : bleu 1, rouge 0.", "Scores : vous 1, l'ordinateur 0.".
std::string des_scores(std::int64_t score_bleu, std::int64_t score_rouge, Camps contre_l_ordinateur);
// The news of a new game asked for: the board emptied, or the game going on upon No.
std::string de_la_nouvelle_partie(bool videe);
// The news of moves taken back, as Historique::annuler gives them: the moves, as the status bar
// says them (des_coups_annules), or "Rien à annuler." for none.
std::string de_l_annulation(const std::vector<Historique::Coup>& coups, Camps contre_l_ordinateur);
// The news of moves replayed, as Historique::rejouer gives them: the moves (des_coups_retablis),
// or "Rien à rétablir." for none.
std::string du_retablissement(const std::vector<Historique::Coup>& coups, Camps contre_l_ordinateur);
// The news of the hint: the column recommended, 0 the leftmost.
std::string de_l_indice(int colonne);
// The news of who plays red, at start and when it changes, with whose turn it is by colour:
// "Contre l'ordinateur (moyen). La main est au joueur bleu.", "Deux joueurs. La main est au joueur
// rouge.".
std::string de_l_adversaire_choisi(std::optional<engine::Level> adversaire, bool main_au_rouge);
// The news of a game laid onto the board: opened from that file ("Partie ouverte : « partie.varlune
// ».", by the file's name alone), or the interrupted one taken up.
std::string de_la_partie_ouverte(const std::string& chemin);
std::string de_la_partie_reprise();

// Whose turn it is: between two people "La main est au joueur bleu." (or rouge); against the
// computer "À vous." or "À l'ordinateur.".
std::string du_tour(Camps contre_l_ordinateur, bool main_au_rouge);
// What assistive tools are told with the news: the news, then whose turn it is now; nothing
// without news.
std::string annonce(std::string_view nouvelle, bool main_au_rouge);
// The same in either game: against the computer, with the computer to move, the news alone, since
// its answer comes right after it and says whose turn it is then.
std::string annonce(std::string_view nouvelle, Camps contre_l_ordinateur, bool main_au_rouge);
// What is told again on demand: the news last told, then both scores unless it said them already.
std::string rappel(std::string_view derniere, std::int64_t score_bleu, std::int64_t score_rouge,
                   Camps contre_l_ordinateur);

// Where the frame is, in the column (0 the leftmost) of the board: how many pieces the column
// holds and the colour of its top one, or that it is empty or full: "Colonne 4 : 3 pions, rouge
// en haut.", "Colonne 2 : 1 pion, bleu en haut.", "Colonne 7 : vide.", "Colonne 2 : pleine.".
std::string du_cadre(const Plateau& plateau, int colonne);
// The whole board, column by column from the left, each in the frame's words, one after another.
std::string de_la_grille(const Plateau& plateau);

// A cell's name: "Colonne 3, rangée 1 : pion bleu", "... : vide".
std::string nom_de_case(int index, toolkit::Colour couleur);
// A label's name given its caption: each score with its player (0 while blank), others as read.
std::string nom_d_etiquette(std::string_view etiquette, std::string_view legende);

// ---- Each action confirmed: one sentence, said to assistive tools and in the status bar alike.

// The game saved under that path: "Partie enregistrée : « partie.varlune », dans le dossier
// « /home/ana/Jeux ».".
std::string de_la_partie_enregistree(const std::string& chemin);
// Another opponent chosen, what became of the board and the scores: the game on the board goes on
// against it, and the scores are those of this run against it: "Contre l'ordinateur (moyen) : la
// partie continue avec les pions de la grille. Scores : vous 0, l'ordinateur 0."; on an empty
// board, the opponent ("Deux joueurs."), with the scores when they are not both 0.
std::string de_l_adversaire_change(std::optional<engine::Level> adversaire, Camps camps, bool pions,
                                   std::int64_t score_bleu, std::int64_t score_rouge);
// Who opens the new games against the computer, once chosen: "Vous ouvrirez les nouvelles parties
// contre l'ordinateur." or "L'ordinateur ouvrira les nouvelles parties contre vous."; between two
// people, with when it will count: "…, une fois un niveau choisi dans le menu Adversaire.".
std::string de_l_ouvreur(bool ordinateur, bool contre_l_ordinateur);
// While the hint is searched for.
inline constexpr const char* recherche_d_indice = "Recherche d'un indice…";
// The frame against an edge of the board, which a key would take beyond it: its column said again,
// "Bord de la grille. Colonne 1 : vide.".
std::string du_bord(const Plateau& plateau, int colonne);
// Why a move in that cell was refused, on the board as it stands (the refusal left it so), told
// after its box: "Colonne 9 pleine.", "Case déjà prise.", "Case en l'air : le pion irait en rangée
// 2.".
std::string du_refus(const Plateau& plateau, int index);
// At start, when an interrupted game is kept: that it can be taken up, and how.
inline constexpr const char* de_la_partie_gardee =
    "Une partie interrompue est gardée : Alt+P puis « Reprendre la partie interrompue » la reprend.";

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
std::string des_coups_annules(const std::vector<Historique::Coup>& coups, Camps contre_l_ordinateur);
// The moves replayed, as Historique::rejouer gives them (in the order played), told the same way:
// "Coup rétabli : rouge, colonne 4.", "Coups rétablis : …"; nothing for no move.
std::string des_coups_retablis(const std::vector<Historique::Coup>& coups, Camps contre_l_ordinateur);

}  // namespace nouvelles
