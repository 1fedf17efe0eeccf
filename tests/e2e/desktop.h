// The program as a user runs it: the real executable on a real X display, driven with real input
// through xdotool and watched through the screen's pixels.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/temp_folder.h"

struct _XDisplay;  // Xlib's Display

namespace e2e {

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& colour);

struct Geometry {
    int x, y, width, height;
};

// Runs a shell command; returns what it printed, or nullopt when it failed.
std::optional<std::string> shell(const std::string& command);

// The board shown around a box (as Program::board gives it, '-' where the box hides it): as
// expected wherever the box leaves it visible, and visible in at least half of its cells.
testing::AssertionResult shows_around(const std::string& shown, const std::string& expected);

// Calls the test until it holds or the time runs out; tells whether it held.
bool eventually(const std::function<bool()>& test,
                std::chrono::milliseconds patience = std::chrono::milliseconds(5000));

// The X display the tests run on: the one named by VARLUNE_TEST_DISPLAY, or else a private Xvfb
// started for the test program and stopped with it (never the desktop the tests are run from), of
// 1024 by 768 pixels unless VARLUNE_TEST_SCREEN gives its size ("1920x1080").
class Screen {
public:
    static Screen& get();
    const std::string& name() const { return name_; }

    // The colours on screen in that rectangle, row by row.
    std::vector<Rgb> grab(const Geometry& area);
    Rgb pixel(int x, int y);
    // Writes the whole screen to a binary PPM file, to see what a failing test saw.
    void save(const std::string& path);

    // The visible top-level windows whose title is exactly that (inside their frames, under a
    // window manager).
    std::vector<unsigned long> windows(const std::string& title);
    Geometry geometry(unsigned long window);
    // The window with the frame a window manager draws around it, if one does.
    Geometry framed(unsigned long window);
    // Whether the window exists and is shown.
    bool viewable(unsigned long window);
    // The process that made the window, as it says (_NET_WM_PID); 0 when it says none.
    long pid(unsigned long window);
    // Asks the window to close, as a window manager's close button does.
    void requestClose(unsigned long window);

    ~Screen();

private:
    Screen();
    std::string name_;
    pid_t server_ = 0;  // our own Xvfb, if we started one
    _XDisplay* display_ = nullptr;  // the Xlib connection; Xlib itself stays out of this header
};

// What else a test may give the program it starts: arguments after its name, environment
// variables (set to the value, or unset without one), a file for its standard error (empty: the
// test's own), and whether its window may show something else than an empty board at once (a game
// file opened as it starts, or a box over it).
struct Launch {
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::optional<std::string>>> environment;
    std::string errors;
    bool any_board = false;
    std::string output = {};  // a file for its standard output (empty: the test's own)
    std::string title = {};   // a title the window may bear instead of "Varlune" by the time it is found
};

// The game, started as a user starts it, on the test display.
class Program {
public:
    // Starts the executable and waits for its window (with an empty board, unless the launch says
    // otherwise); fails the test when none appears. It keeps
    // its settings in the given folder (as XDG_CONFIG_HOME), or else in a fresh one of its own, and
    // its data (the interrupted game, the record of results) in its folder "data" (XDG_DATA_HOME),
    // unless the launch's environment says otherwise.
    explicit Program(const std::string& executable, const std::string& settings = {}, const Launch& launch = {});
    ~Program();  // kills the program if it still runs

    // Sends the program a signal (SIGTERM, ...).
    void sendSignal(int number);

    unsigned long window() const { return window_; }
    // The whole window, and its client area between the menu bar and the status bar, on the screen.
    const Geometry& where() const { return where_; }
    Geometry client() const { return {where_.x, where_.y + bar_, where_.width, where_.height - bar_ - status_}; }
    // How tall the menu bar is, and the status bar.
    int bar() const { return bar_; }
    int status() const { return status_; }

    // Whether the program's window comes to bear that title, within the time given.
    bool titled(const std::string& title, std::chrono::milliseconds patience = std::chrono::milliseconds(5000));
    // Gives the window the keyboard's focus, as a click on its frame would.
    bool focus();
    // Moves the window to that place of the screen (beside another program's) and waits until it
    // is there; whether it went.
    bool moveTo(int x, int y);

    // Clicks at a point of the window's client area, in pixels; clicks more than once as a fast
    // double click does.
    void clickAt(int x, int y, int clicks = 1);
    // Resizes the window (as a user dragging its border would) and waits until it has that size.
    bool resize(int width, int height);
    // How much larger than its designed 452 by 248 pixels the client area draws its board.
    double zoom() const;
    // A point of the client area at its designed size, in window pixels at its current size.
    std::pair<int, int> scaled(int x, int y) const;
    // The centre of a cell, in window pixels.
    std::pair<int, int> centre(int index) const;
    void click(int index) { auto [x, y] = centre(index); clickAt(x, y); }
    // Sends keys (xdotool key names) to whichever window has the focus.
    void keys(const std::string& names);
    // Opens a menu with its keys ("alt+d") and waits until `shows` (given how long it may wait)
    // tells that it shows; only then may an item's letter follow, which would otherwise go to the
    // window. On a loaded machine the keys, which Qt passes to assistive tools before it takes
    // them, may come to the window too late to make one press: the menu is then closed and opened
    // again, a few times at most. Whether it showed.
    bool openMenu(const std::string& keys, const std::function<bool(std::chrono::milliseconds)>& shows);

    // The colour at the centre of each cell 1 to 63, as the screen shows it.
    std::vector<Rgb> cells();
    // The board as text, top row first ('.', 'B', 'R', '?'), rows joined by newlines; '-' for the
    // cells that the given window (a box) hides.
    std::string board(unsigned long covering = 0);

    // The marks the cells carry, as the screen shows them, in the same text: 'o' for the last
    // piece's (a white ring), '*' for a winning piece's (a golden one), '.' for none, and '-' for
    // the cells whose centre the given window (a box) hides.
    std::string marks(unsigned long covering = 0);

    // Waits for a box with that title; returns its window, or 0 after the time runs out.
    unsigned long awaitBox(const std::string& title);
    // Answers the box with a key (Return, Escape) and waits for it to go and for the board it
    // covered to show again.
    bool answer(unsigned long box, const std::string& key = "Return");
    // Whether a box of that title appears within the time given.
    bool boxAppears(const std::string& title, std::chrono::milliseconds patience);

    // Waits for the program to end; returns its exit status, or nullopt if it still runs.
    std::optional<int> awaitExit(std::chrono::milliseconds patience = std::chrono::milliseconds(5000));

private:
    // The shown windows of that title that are this program's (or say no process), so that two
    // programs on one display each find their own window and boxes.
    std::vector<unsigned long> own(const std::string& title);
    // The first row of the window, from the top, that shows the client area's colour.
    int findBar();
    // How many rows at the bottom of the window come after the last one showing it.
    int findStatus();

    pid_t pid_ = 0;
    std::unique_ptr<TempFolder> own_settings_;  // the folder made for the program, if it was given none
    unsigned long window_ = 0;
    int bar_ = 0, status_ = 0;
    std::optional<std::pair<std::pair<int, int>, std::chrono::steady_clock::time_point>> last_click_;
    Geometry where_{};
};

}  // namespace e2e
