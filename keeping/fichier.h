// The game file: a game of Varlune as a small text, for people and tools as much as for the
// program, which takes the game up from it exactly where it was left. Version 1, line by line:
//
//     varlune-partie 1
//     # Les coups : les colonnes jouées depuis la grille vide, de 1 (à gauche) à 9.
//     adversaire: moyen
//     ouvre: bleu
//     trait: rouge
//     score-bleu: 3
//     score-rouge: 40000
//     coups: 4455
//     retablir: 6
//     fin
//
// The first line names the format and its version. Then each field once, in any order, as
// "name: value": the opponent ("deux joueurs", or the computer's level "facile", "moyen",
// "difficile"), who opened the game under way and who is to move ("bleu" or "rouge"), the two
// scores (whole numbers, 0 to 9223372036854775807), the game's moves from the empty board as the
// digits of their columns (1 is the leftmost), and the moves taken back that "Rétablir" replays, in
// the order it replays them, from the board the moves make. The line "fin" ends the file, so that
// one cut short is told from a whole one. Blank lines and lines starting with # are for people and
// are skipped; a line may end with CR LF, and the file may start with a UTF-8 byte order mark.
//
// A game as the program keeps it is always one in progress: its moves and then the moves to
// replay are legal ones, none after a line of four, and neither ends with a line of four or a full
// board (a victory or a draw empties the board and ends what can be taken back).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace fichier {

// The file name's extension (without its dot) and the file's MIME type.
inline constexpr const char* extension = "varlune";
inline constexpr const char* type_mime = "application/x-varlune";
// The longest file read, in bytes. The program writes less than 400 of them; people's comments
// have room to spare.
inline constexpr std::size_t taille_maximale = 64 * 1024;

// A game as the file holds it: all the window needs to show it again and go on with it.
struct Partie {
    std::optional<engine::Level> adversaire;  // who plays red: none for two people
    bool rouge_ouvre = false;                 // red made, or makes, the game's first move
    std::vector<int> coups;                   // the moves from the empty board: columns 0 (left) to 8
    std::vector<int> a_retablir;              // the moves taken back, in the order they are replayed
    std::int64_t score_bleu = 0, score_rouge = 0;

    // Whether red is to move after the moves: the opener after an even number of them.
    bool rouge_joue() const { return rouge_ouvre != (coups.size() % 2 == 1); }
    friend bool operator==(const Partie&, const Partie&) = default;
};

// The cell each move lands in, as the window numbers its cells (1 is bottom left, +1 the cell to
// the right, +9 the cell above): the moves first, then the moves to replay after them. Needs a
// game defaut() finds nothing wrong with.
std::vector<int> cases(const Partie& partie);

// Why the game is not one the program can keep, in French (a clause, no full stop); nothing when
// it is: columns within the board, no move into a full column or after a line of four, no line of
// four and no full board at the end of the moves or of the moves to replay, scores not negative.
std::optional<std::string> defaut(const Partie& partie);

// The game as the file's text, in the order shown above, with one comment for people. Throws
// std::invalid_argument, with defaut()'s reason, for a game that is not one to keep.
std::string ecrire(const Partie& partie);

// What a text, or a file, held: the game, or else why it is none, in French (a clause starting in
// lower case, with no full stop, to follow the file's name in a message: "le fichier est vide").
struct Lu {
    std::optional<Partie> partie;
    std::string raison;  // empty when partie is there
};

// Reads the text: ecrire's output, or a text in the format above. Never throws for a bad text:
// the reason names what is wrong, with its line where there is one.
Lu lire(std::string_view texte);

// The game in that file, read whole (at most taille_maximale bytes), or why it cannot be: missing,
// unreadable, a folder, too big, or any reason lire() gives.
Lu ouvrir(const std::filesystem::path& chemin);

// Writes the game to that file as ecrire() gives it, whole or not at all (see disque::ecrire):
// nothing when it is written, else why not, in French, the file as it was before. Needs a game to
// keep (throws std::invalid_argument otherwise).
std::optional<std::string> enregistrer(const std::filesystem::path& chemin, const Partie& partie);

}  // namespace fichier
