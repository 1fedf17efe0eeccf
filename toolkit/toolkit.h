// The operations the game needs from a window toolkit: a window holding an array of cells and a few
// labels, modal message boxes, the window's active control, and three events; and, in a part of
// their own at the end, the marks drawn on cells and the status bar. Everything here speaks
// in the game's own units: colours are 0x00BBGGRR values and positions are twips (1/1440 inch). A
// backend (toolkit/qt, toolkit/headless) turns them into pixels and real widgets, or keeps them in
// memory.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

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
    // Makes this cell the active control.
    virtual void SetFocus() = 0;
    // Shows or hides a frame around the cell, which marks it without changing its colour.
    virtual void Frame(bool shown) = 0;

    // ---- Marks on cells (see the end of this file)
    // Draws that mark (one of the mark:: values) over the cell's colour, in place of the one it
    // carried; mark::none takes it off. The mark stays whatever the colour becomes, until changed.
    // Throws Error for any other value.
    virtual void Mark(int mark) = 0;
};

// A label showing one line or a few wrapped words of text.
class Label {
public:
    virtual ~Label() = default;
    virtual void Caption(std::string_view text) = 0;
    virtual void ForeColor(Colour colour) = 0;
};

// A command of the window's menus. It shows in the menu bar's menu of that name (the bar gets the
// menu, at its right end, with the menu's first item), and with context_menu in the window's
// context menu too; with no menu, only there. Any of its shortcuts ("Ctrl+N", "F2") chooses it as
// well. An & in a name marks the letter that opens the menu, or chooses the item in its menu, from
// the keyboard ("&Partie", "&Nouvelle partie"). Items given the same group are a choice of one:
// they show a check mark, on one of them at most (Form::checkMenuItem).
struct MenuItem {
    std::string menu;
    std::string caption;
    std::vector<std::string> shortcuts;
    bool context_menu = false;
    std::string group = {};
};

// What the window tells the program. A backend calls these on the event loop's thread, one at a
// time; a handler may show message boxes, during which no other event is delivered (posted tasks
// may run, see Form::post). Until Form::attach the window's events are dropped.
//
// An exception escaping a handler or a posted task ends the program: the backend reports it and
// from then on delivers no event and runs no task. The Qt backend reports it in a box and ends its
// event loop with status 1; the headless one lets it out of the call that delivered the event (a
// test's click, key or runPosted), and marks itself failed.
class Events {
public:
    virtual ~Events() = default;
    // Once, before the window is first shown.
    virtual void Form_Load() = 0;
    // A press and a release on the same cell. The clicked cell is the active control meanwhile.
    virtual void grille_Click(int index) = 0;
    // The mouse moved over a cell; x and y are twips from the cell's top-left corner.
    virtual void grille_MouseMove(int index, int button, int shift, Twips x, Twips y) = 0;
    // A key went down while the window had the focus (key:: codes and shift bits). Keys bound to
    // a menu item come as its Menu_Click instead.
    virtual void Form_KeyDown(int /*code*/, int /*shift*/) {}
    // A key held down came again, repeated by the keyboard: after its Form_KeyDown, once for each
    // repeat until it is let go. A repeated shortcut of a menu item chooses nothing.
    virtual void Form_KeyRepeat(int /*code*/, int /*shift*/) {}
    // A menu item was chosen, from the window's menu or by one of its shortcuts.
    virtual void Menu_Click(int /*item*/) {}
    // The shortcut of a greyed-out menu item was pressed, which chose nothing: the program may say
    // why. Once a press; a shortcut held down does not come again.
    virtual void Menu_Greyed(int /*item*/) {}
    // Once, as the program ends: its window is closed (by close(), its close button or the
    // desktop) or a signal ends it (SIGTERM, SIGINT, SIGHUP). What the next run is to find is kept
    // here; no event follows. It comes within close() when a handler closes the window, and a
    // signal does not wait for a box to be answered: it may come while a handler waits on one.
    virtual void Form_Unload() {}
};

// What a file dialog asks the user for: a file to open, or the name to save one under.
struct FileChoice {
    enum class Purpose { open, save };
    Purpose purpose = Purpose::open;
    std::string title;      // the dialog's caption: "Ouvrir une partie"
    std::string kind;       // what the files are, naming them in the dialog: "Parties de Varlune"
    std::string extension;  // the extension of their names, without its dot: "varlune"
    // Where the dialog starts: a folder; to save, also a file's path, or its name in the folder
    // last used. Empty: the folder the dialog was last in, or at first the working folder.
    std::string proposed = {};
};

// A table to read, as a page of its own shows it: one text a cell, under the columns' headings,
// with a line above it saying what it is.
struct Table {
    std::string title;    // the page's caption
    std::string caption;  // the line above the table, or empty
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;  // each as many texts as there are headings
};

// What a screen reader says of the controls: a name for each cell, and for each label given its
// caption. Called whenever an assistive tool asks, so it must not change anything.
class Describer {
public:
    virtual ~Describer() = default;
    virtual std::string cellName(int index) = 0;
    virtual std::string labelName(std::string_view label, std::string_view caption) = 0;
};

// The window. It owns every control made through it: the references it hands out stay valid for
// its whole life.
class Form {
public:
    virtual ~Form() = default;

    // Gives the window its caption, client size, colours and font.
    virtual void style(const FormStyle& style) = 0;
    // Adds the cell of the given index (1 to 63) to the cell array. A cell added later is drawn
    // over, and takes the clicks on, any part of an earlier one it overlaps. Throws Error for an
    // index outside 1 to 63 or one already taken.
    virtual Cell& addCell(int index, const Rect& place, Colour back) = 0;
    // Adds a label; the name identifies it to tests and assistive tools. Throws Error when the
    // window has a label of that name already.
    virtual Label& addLabel(std::string_view name, const Rect& place, Colour back, Colour fore,
                            const Font& font, std::string_view caption) = 0;
    // Sends the window's events to the given handlers from now on (events before are dropped).
    virtual void attach(Events& events) = 0;
    // Adds the item at the end of its menus; returns its number for Menu_Click, counting from 0.
    // Throws Error for an item in no menu at all.
    virtual int addMenuItem(const MenuItem& item) = 0;
    // Adds a line after the items of the menu bar's menu of that name added so far.
    virtual void addMenuSeparator(std::string_view menu) = 0;
    // Greys the item out, or makes it choosable again; a greyed item's shortcuts do nothing either.
    // Items start choosable. Throws Error for no such item.
    virtual void enableMenuItem(int item, bool enabled) = 0;
    // Puts the check mark on that item of a group, taking it off the group's others. Throws Error
    // for an item in no group.
    virtual void checkMenuItem(int item) = 0;
    // Names the controls for assistive tools from now on. The window asks the describer only while
    // it delivers events or its controls change, never as it is destroyed: the describer must stay
    // until the window's last event, and may go before the window itself.
    virtual void describe(Describer& describer) = 0;

    // The cell of that index; throws Error when there is none.
    virtual Cell& grille(int index) = 0;
    // The control that has the focus: during a click, the cell just clicked. Null before any click.
    virtual Cell* ActiveControl() = 0;
    // Shows a modal box of that style and returns the number of the button pressed: one the box
    // shows (box::shows), or box::dismissed(style) when the user dismisses it. Throws Error, showing
    // nothing, for a style that is not box::valid.
    virtual int MsgBox(std::string_view prompt, int style, std::string_view title) = 0;
    // Shows a modal page to read (help, about), with the program's icon and an OK button, until it
    // is closed. The text is paragraphs separated by blank lines; a single line break stays one.
    virtual void showPage(std::string_view title, std::string_view text) = 0;
    // Closes the window, which ends the program with status 0 once the handler has returned.
    virtual void close() = 0;

    // Tells assistive tools of the cell of that index, the one the next move would fill (the
    // active control stays as it is), with the news: what has just happened, in words, or nothing.
    // A screen reader then says the news, or without news the cell's name; the same cell again
    // without news tells nothing. Every announcement is told, once, in the order they came, none
    // replacing or cutting off another: those made while the window is inactive or a box is open
    // are all told once it is active again with no box, after its own focus. Throws Error when
    // there is no such cell. (The headless window, whose boxes close as they open, tells them at
    // once, unless a task makes them while a box is open.)
    virtual void announce(int index, std::string_view news) = 0;

    // Hands the task to the event loop, which runs it on its own thread after the events already
    // waiting, as it runs a handler (an error escaping it ends the program, as one escaping a
    // handler does), whether handlers are attached or not. A box has an event loop of its own, so
    // a task may run while a box or a page is open. Callable from any thread, at any time while the
    // window exists; a task still waiting when the window goes is dropped. (The headless window
    // runs tasks when the test says, see its runPosted.)
    virtual void post(std::function<void()> task) = 0;
    // The same once that delay has passed: the task is handed to the event loop no sooner than
    // that long after the call (later when the loop is busy), tasks due earlier first, and those
    // due together in the order they were given. From the event loop's thread only. (The headless
    // window keeps a clock of its own, which only the test moves: see its advance().)
    virtual void postAfter(std::chrono::milliseconds delay, std::function<void()> task) = 0;

    // The program's settings, kept from one run to the next: the value last written under that key
    // ("partie/adversaire"), or an empty text when none was. Both throw Error for an empty key.
    // (The headless window keeps them for its own life.)
    virtual std::string readSetting(std::string_view key) = 0;
    virtual void writeSetting(std::string_view key, std::string_view value) = 0;

    // ---- Files of the user's, and the program's own.

    // Shows the desktop's modal dialog for choosing a file, and returns its path (UTF-8), or
    // nothing when the user cancels. To open: an existing file, the files with the extension shown
    // first (any file may be shown instead). To save: a name, given the extension when typed
    // without one, the dialog asking before an existing file is replaced. As during a box, no
    // other event is delivered meanwhile.
    virtual std::optional<std::string> chooseFile(const FileChoice& choice) = 0;
    // The folder this user's data is kept in from one run to the next (the interrupted game, the
    // record of results), made when it was not there yet: a path in UTF-8, the same all run long;
    // empty when there is none to be had, and then nothing is to be kept.
    virtual std::string dataFolder() = 0;
    // Shows the table on a modal page, with a button for each action (an & marks its letter, as in
    // a menu) and one to close the page, until one of them is pressed. Returns the action's number,
    // counting from 0, or -1 when the page was closed (its button, Escape, the window's close
    // button). Throws Error for a row that has not as many texts as there are headings.
    virtual int showTable(const Table& table, const std::vector<std::string>& actions) = 0;

    // ---- The status bar (see the end of this file)
    // Says the text in the window's status bar, in place of what it said; an empty text leaves it
    // blank. The bar stands under the cells and labels from the first call on, in the desktop's
    // own style, and the window's designed size (its client size, FormStyle) is then that of the
    // area between the menu bar and the status bar.
    virtual void status(std::string_view text) = 0;
};

// ==== Marks on cells and the status bar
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
