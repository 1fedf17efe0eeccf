// The operations the game needs from a window toolkit: a window holding an array of cells and a few
// labels, modal message boxes, the window's active control, and three events. Everything here speaks
// in the game's own units: colours are 0x00BBGGRR values and positions are twips (1/1440 inch). A
// backend (toolkit/qt, toolkit/headless) turns them into pixels and real widgets, or keeps them in
// memory.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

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

// The button a box of this style answers when the user dismisses it (Escape or its close button):
// No for a Yes/No box, OK otherwise.
constexpr int dismissed(int style) { return (style & 7) == yes_no ? no : ok; }
}  // namespace box

// A toolkit call that cannot be carried out (a cell index outside the array, a style the backend
// cannot show). The game catches none: the backend reports it and ends the program.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One cell of the window's cell array. Left and Top read back exactly the twips the cell was
// created with, whatever the display does with them.
class Cell {
public:
    virtual ~Cell() = default;
    virtual int Index() const = 0;
    virtual Colour BackColor() const = 0;
    virtual void BackColor(Colour colour) = 0;
    virtual Twips Left() const = 0;
    virtual Twips Top() const = 0;
    // One of the pointer:: shapes, shown while the mouse is over the cell.
    virtual void MousePointer(int shape) = 0;
};

// A label showing one line or a few wrapped words of text.
class Label {
public:
    virtual ~Label() = default;
    virtual void Caption(std::string_view text) = 0;
    virtual void ForeColor(Colour colour) = 0;
};

// What the window tells the program. A backend calls these on the event loop's thread, one at a
// time; a handler may show message boxes, during which no other event is delivered.
class Events {
public:
    virtual ~Events() = default;
    // Once, before the window is first shown.
    virtual void Form_Load() = 0;
    // A press and a release on the same cell. The clicked cell is the active control meanwhile.
    virtual void grille_Click(int index) = 0;
    // The mouse moved over a cell; x and y are twips from the cell's top-left corner.
    virtual void grille_MouseMove(int index, int button, int shift, Twips x, Twips y) = 0;
};

// The window. It owns every control made through it: the references it hands out stay valid for
// its whole life.
class Form {
public:
    virtual ~Form() = default;

    // Gives the window its caption, client size, colours and font.
    virtual void style(const FormStyle& style) = 0;
    // Adds the cell of the given index (1 to 63) to the cell array. A cell added later is drawn
    // over, and takes the clicks on, any part of an earlier one it overlaps.
    virtual Cell& addCell(int index, const Rect& place, Colour back) = 0;
    // Adds a label; the name identifies it to tests and assistive tools.
    virtual Label& addLabel(std::string_view name, const Rect& place, Colour back, Colour fore,
                            const Font& font, std::string_view caption) = 0;
    // Sends the window's events to the given handlers from now on.
    virtual void attach(Events& events) = 0;

    // The cell of that index; throws Error when there is none.
    virtual Cell& grille(int index) = 0;
    // The control that has the focus: during a click, the cell just clicked. Null before any click.
    virtual Cell* ActiveControl() = 0;
    // Shows a modal box and returns the number of the button pressed (box::ok, box::yes, box::no).
    virtual int MsgBox(std::string_view prompt, int style, std::string_view title) = 0;
};

}  // namespace toolkit
