// The game's rules. The board has no record of its own: a cell holds what its background colour
// says, and every rule reads and writes those colours through the toolkit. The procedures take no
// arguments and return nothing; their inputs and results are the shared variables below, which a
// caller sets before a call and reads after it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/toolkit.h"

// The rules' names: what a cell holds, the board's size and places, the texts shown.
namespace regles {

// What a cell holds.
inline constexpr toolkit::Colour vide = 12640511;  // 0x00C0E0FF, an empty cell
inline constexpr toolkit::Colour bleu = 16711680;  // 0x00FF0000, a blue piece
inline constexpr toolkit::Colour rouge = 255;      // 0x000000FF, a red piece

// The board: 9 columns of 7 rows, cells 1 to 63. Cell 1 is bottom left, +1 is the cell to the right
// and +9 the cell above.
inline constexpr int colonnes = 9;
inline constexpr int rangees = 7;
inline constexpr int cases = colonnes * rangees;

constexpr int colonne(int index) { return (index - 1) % colonnes; }  // 0 is the leftmost
constexpr int rangee(int index) { return (index - 1) / colonnes; }   // 0 is the bottom row

// Where each cell stands on the window, in twips. Cells are 495 twips square on a 480-twip pitch,
// so neighbours overlap by 15. The scan for lines of four decides its directions from these.
inline constexpr toolkit::Twips taille_case = 495;
constexpr toolkit::Twips gauche(int index) { return 120.0f + 480.0f * colonne(index); }
constexpr toolkit::Twips haut(int index) { return 3120.0f - 480.0f * rangee(index); }

// The texts the rules show.
inline constexpr const char* main_bleu = "La main est au joueur bleu";
inline constexpr const char* main_rouge = "La main est au joueur rouge";

// The whole number a text holds in decimal (as the scan writes a colour into texte), or NaN,
// which no colour equals, for any other text.
double nombre(std::string_view texte);

// A number in decimal, with no leading blank.
std::string decimal(std::int64_t valeur);

}  // namespace regles

class varlune {
public:
    // The labels the rules write to, all made on that window.
    struct Labels {
        toolkit::Label& Label3;  // whose turn it is
        toolkit::Label& text1;   // blue's score
        toolkit::Label& Text2;   // red's score
    };

    // Needs a window holding cells 1 to 63 (throws toolkit::Error otherwise); the window and the
    // labels must outlive this object.
    varlune(toolkit::Form& form, Labels labels);

    // The window's cell of that index, 1 to 63; throws toolkit::Error for any other index.
    toolkit::Cell& grille(int index) const {
        if (index < 1 || index > regles::cases) throw toolkit::Error("no cell of index " + std::to_string(index));
        return *cells_[index];
    }

    // Plays the active cell for the player whose turn it is. Accepted (an empty cell in the bottom
    // row or on a piece): paints it, flips tour. Refused: shows the refusal's box, and leaves
    // texte = "sortir" unless the player clicked their own piece. Afterwards the turn label names
    // the player to move, except after a gravity refusal, which changes nothing else. With no
    // active cell, leaves texte = "sortir" and changes nothing.
    void poser_pion();

    // Needs indice (the scanned cell), texte (its colour, in decimal), decalage and pas (the step,
    // such that the three cells beyond indice in that direction exist). Leaves in compte the length
    // of the line of texte's colour from indice, up to 4. At 4 it has carried out the victory: the
    // board painted in the winner's colour while the "Hourra" box shows, the winner's score raised,
    // both score labels refreshed, and the board emptied.
    void compter_pions();

    // When no cell is empty: shows the draw's box and empties the board. Leaves in decalage the
    // number of empty cells found.
    void tester_nul();

    // Empties every cell. When demander is non-zero, first asks whether to, and only goes on upon
    // Yes.
    void effacer_grille();

    // The shared variables.
    bool tour = false;           // false: blue to move; true: red. Kept across games.
    std::int16_t demander = 0;   // non-zero: effacer_grille asks first
    std::string texte;           // "sortir", a colour in decimal, or the winner's name
    std::int64_t decalage = 0;   // a step, a count of empty cells, or the winner's colour
    int indice = 0;              // the scanned cell
    int pas = 0;                 // the step of the direction counted
    int compte = 0;              // the length of the line counted, 4 for a win
    std::int64_t score_rouge = 0;
    std::int64_t score_bleu = 0;

private:
    toolkit::Form& form_;
    Labels labels_;
    toolkit::Cell* cells_[regles::cases + 1];  // the window's, looked up once; 0 is unused
};
