// The operations the game needs from a window toolkit: a window holding an array of cells and a few
// labels (controls.h), modal message boxes, the window's active control, its events, tasks, settings
// and files, and the status bar. Everything here speaks in the game's own units (units.h): colours
// are 0x00BBGGRR values and positions are twips (1/1440 inch). A backend (toolkit/qt,
// toolkit/headless) turns them into pixels and real widgets, or keeps them in memory.
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/controls.h"
#include "toolkit/units.h"

namespace toolkit {

class Form {
public:
    virtual ~Form() = default;

    // Gives the window its caption, client size, colours and font.
    virtual void style(const FormStyle& style) = 0;
    // Gives the window that caption, the rest of its style as it was.
    virtual void caption(std::string_view text) = 0;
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
    // record of results), which the caller makes when it is not there yet: a path in UTF-8, the
    // same all run long; empty when there is none to be had (said once on standard error), and then
    // nothing is to be kept.
    virtual std::string dataFolder() = 0;
    // Shows the table on a modal page, with a button for each action (an & marks its letter, as in
    // a menu) and one to close the page, until one of them is pressed. Returns the action's number,
    // counting from 0, or -1 when the page was closed (its button, Escape, the window's close
    // button). Throws Error for a row that has not as many texts as there are headings.
    virtual int showTable(const Table& table, const std::vector<std::string>& actions) = 0;
    // Asks for one line of text, of at most longest_text bytes, in a modal dialog with the proposed
    // text filled in: the text typed (UTF-8) upon OK, nothing upon Cancel, Escape or its close
    // button. As during a box, no other event is delivered meanwhile.
    virtual std::optional<std::string> askText(std::string_view title, std::string_view prompt,
                                               std::string_view proposed) = 0;
    static constexpr std::size_t longest_text = 255;

    // ---- The status bar
    // Says the text in the window's status bar, in place of what it said; an empty text leaves it
    // blank. The bar stands under the cells and labels from the first call on, in the desktop's
    // own style, and the window's designed size (its client size, FormStyle) is then that of the
    // area between the menu bar and the status bar.
    virtual void status(std::string_view text) = 0;
};

}  // namespace toolkit
