// What the window is made of and tells the program, for the toolkit's interface (toolkit.h): its
// cells and labels, its menu items, its events, what a file dialog asks, a table to read, and what
// names the controls for assistive tools.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/units.h"

namespace toolkit {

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

    // ---- Marks on cells (units.h)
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
// with a line above it saying what it is. Assistive tools read each text but the first of a row
// with its column's heading ("Parties : 3").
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

}  // namespace toolkit
