// The toolkit's units and codes, as the game speaks them: colours as 0x00BBGGRR values, positions
// and sizes in twips (1/1440 inch), fonts, the window's style, the pointer's shapes, the message
// boxes' styles and buttons, the keys, the marks on cells, and the error a call that cannot be
// carried out throws. Part of the toolkit's interface (toolkit.h).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace toolkit {

// A colour laid out as 0x00BBGGRR. Values with the top bit set name a colour of the system's
// palette instead (see system_highlight_text).
using Colour = std::uint32_t;

// The system's colour for text drawn on a highlight, whatever the desktop's palette makes it.
inline constexpr Colour system_highlight_text = 0x8000000Eu;

// A position or a length in twips, read as a single-precision number.
using Twips = float;

struct Rect {
    Twips left, top, width, height;
};

// A font by face name, size in points and weight (400 normal, 700 bold). A backend that lacks the
// face uses the closest one it has.
struct Font {
    std::string face;
    double points;
    int weight;
};

// How the window itself looks: its caption, the size of its client area, its colours and the font
// its labels inherit.
struct FormStyle {
    std::string caption;
    Twips width, height;
    Colour back, fore;
    Font font;
};

// Mouse pointer shapes a cell can show.
namespace pointer {
inline constexpr int normal = 0;
inline constexpr int crosshair = 2;
inline constexpr int busy = 11;  // the program is working: wait
inline constexpr int no_drop = 12;
}  // namespace pointer

// Message box styles (buttons plus icon, added together) and the numbers of the buttons it returns.
namespace box {
inline constexpr int ok_only = 0;
inline constexpr int yes_no = 4;
inline constexpr int question = 32;
inline constexpr int exclamation = 48;
inline constexpr int information = 64;

inline constexpr int ok = 1;
inline constexpr int yes = 6;
inline constexpr int no = 7;

// The styles a box may have: ok_only or yes_no, with no icon or one of question, exclamation and
// information added. Form::MsgBox throws Error for any other.
constexpr bool valid(int style) {
    const int buttons = style & 7, icon = style & ~7;
    return (buttons == ok_only || buttons == yes_no) &&
           (icon == 0 || icon == question || icon == exclamation || icon == information);
}
// Whether a box of this (valid) style shows that button: OK alone, or Yes and No.
constexpr bool shows(int style, int button) {
    return (style & 7) == yes_no ? button == yes || button == no : button == ok;
}
// The button a box of this style answers when the user dismisses it (Escape or its close button):
// No for a Yes/No box, OK otherwise.
constexpr int dismissed(int style) { return (style & 7) == yes_no ? no : ok; }
}  // namespace box

// Key codes of the keys the game reads, and the bits of the shift state that comes with them.
namespace key {
inline constexpr int enter = 13;
inline constexpr int space = 32;
inline constexpr int end = 35;
inline constexpr int home = 36;
inline constexpr int left = 37;
inline constexpr int up = 38;
inline constexpr int right = 39;
inline constexpr int down = 40;
inline constexpr int f1 = 112;  // F2 to F12 follow
inline constexpr int f2 = 113;
// Letters and digits have the code of their capital ASCII character.

inline constexpr int shift = 1;
inline constexpr int ctrl = 2;
inline constexpr int alt = 4;
}  // namespace key

// A toolkit call that cannot be carried out (a cell index outside the array, a style the backend
// cannot show). The game catches none: the backend reports it and ends the program.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One cell of the window's cell array. Left and Top read back exactly the twips the cell was

// What the window shows of the game beyond its controls' colours and texts. The game says which
// cell carries which mark and what the status bar says; a backend only draws them (the headless
// one records them, for tests to read).

// The marks a cell may carry (Cell::Mark). Each is drawn over the cell's colour, centred and sized
// with the cell, visible on every colour a cell takes, and covering less than half of it: the
// cell's colour stays readable around it and at its centre. The two look unlike each other and
// unlike the frame.
namespace mark {
inline constexpr int none = 0;
inline constexpr int last_piece = 1;  // the piece played last
inline constexpr int winning = 2;     // a piece of a line that has won

// Whether the value is one of the marks above.
constexpr bool known(int value) { return value == none || value == last_piece || value == winning; }
}  // namespace mark

}  // namespace toolkit
