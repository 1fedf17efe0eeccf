/*
 * Runs the game as a child process on an X display and lets tests see and touch it as a user
 * would. One shared Screen holds the Xlib connection and reads pixels, windows and their
 * properties, while input goes through xdotool commands run by shell. Program starts the game,
 * finds its window and measures it, and those measurements turn cell numbers into pixels for
 * clicks and for reading the board as text. Since the game answers in its own time, waits go
 * through eventually, which polls until a condition holds or patience runs out.
 */
#include "tests/e2e/desktop.h"

#include <gtest/gtest.h>

#include "tests/board.h"

// After gtest, whose names Xlib's macros would clash with.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <stdexcept>
#include <thread>

namespace e2e {

using namespace std::chrono_literals;

std::ostream& operator<<(std::ostream& out, const Rgb& colour) {
    return out << "rgb(" << colour.r << ',' << colour.g << ',' << colour.b << ')';
}

// Returns what the command wrote to its standard output, or nothing when it could not start or
// ended with a status other than 0. A command that succeeds silently gives an empty string, which
// still counts as success.
std::optional<std::string> shell(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::string output;
    std::array<char, 256> chunk;
    while (std::fgets(chunk.data(), chunk.size(), pipe)) output += chunk.data();
    if (pclose(pipe) != 0) return std::nullopt;
    return output;
}

// Compares two board texts character by character, so expected must be laid out like shown. Cells
// under a box, '-', are skipped and line breaks are compared but not counted. At least 32 of the
// 63 cells must be visible: a box over 31 cells passes, one over 32 fails, so a match cannot rest
// on a few cells.
testing::AssertionResult shows_around(const std::string& shown, const std::string& expected) {
    int seen = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == '-') continue;
        if (shown[i] != expected[i]) return testing::AssertionFailure() << "the board shows\n" << shown << "\ninstead of\n" << expected;
        seen += shown[i] != '\n';
    }
    if (seen < 32) return testing::AssertionFailure() << "the box hides most of the board:\n" << shown;
    return testing::AssertionSuccess();
}

// The test runs before the clock is looked at, so it is tried at least once even with a patience
// of 0 ms. The deadline is checked only between tries: a slow test can overrun it.
bool eventually(const std::function<bool()>& test, std::chrono::milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (test()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(10ms);
    }
}

// ---- Screen


Screen& Screen::get() {
    // Built on first use and shared from then on, so the whole test process uses one display
    // connection and at most one Xvfb.
    static Screen screen;
    return screen;
}

Screen::Screen() {
    const char* given = std::getenv("VARLUNE_TEST_DISPLAY");
    if (given && *given) {
        name_ = given;
    } else {
        // Xvfb picks a free display number and writes it to the pipe.
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("no pipe for Xvfb");
        server_ = fork();
        if (server_ == 0) {
            // The write end stays open across the exec, because Xvfb reports its display number
            // through that descriptor.
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            const char* size = std::getenv("VARLUNE_TEST_SCREEN");
            const std::string screen = std::string(size && *size ? size : "1024x768") + "x24";
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            // Reached only if Xvfb could not be run. _exit leaves at once, without running the
            // exit handlers and static destructors copied from the test process.
            _exit(127);
        }
        // The parent must drop its own write end: otherwise the read below would never see the end
        // of the pipe if Xvfb died without writing, and would wait forever.
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (number.empty()) throw std::runtime_error("Xvfb did not start");
        name_ = ":" + number;
        // Processes started later, the game and xdotool among them, inherit this and so reach the
        // same server.
        setenv("DISPLAY", name_.c_str(), 1);
    }
    display_ = XOpenDisplay(name_.c_str());
    if (!display_) throw std::runtime_error("cannot open display " + name_);
    // Windows come and go under the tests' feet: asking about one that has just gone is no error.
    XSetErrorHandler([](::Display*, XErrorEvent*) { return 0; });
}

// The connection is closed before the server is stopped, since Xlib ends the process when it finds
// its server gone. waitpid then collects the child so that no zombie remains.
Screen::~Screen() {
    if (display_) XCloseDisplay(display_);
    if (server_ > 0) {
        kill(server_, SIGTERM);
        waitpid(server_, nullptr, 0);
    }
}

// Returns the area's pixels row by row from the top left, so the pixel at (x, y) is at y * width +
// x. Reading the root window gives what is really shown, including anything lying over the game.
// The area must lie within the screen.
std::vector<Rgb> Screen::grab(const Geometry& area) {
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                              AllPlanes, ZPixmap);
    if (!image) throw std::runtime_error("cannot read the screen");
    std::vector<Rgb> pixels;
    pixels.reserve(static_cast<std::size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x) {
            const unsigned long value = XGetPixel(image, x, y);
            // The shifts expect eight bits a channel with red highest: 0xFFC080 gives 255, 192,
            // 128.
            pixels.push_back({static_cast<int>((value & image->red_mask) >> 16),
                              static_cast<int>((value & image->green_mask) >> 8),
                              static_cast<int>(value & image->blue_mask)});
        }
    XDestroyImage(image);
    return pixels;
}

Rgb Screen::pixel(int x, int y) { return grab({x, y, 1, 1}).front(); }

// Writes the whole screen as a binary PPM: a short text header, then three bytes a pixel. If the
// file cannot be opened, nothing is written and no error is raised.
void Screen::save(const std::string& path) {
    const int width = DisplayWidth(display_, DefaultScreen(display_));
    const int height = DisplayHeight(display_, DefaultScreen(display_));
    const std::vector<Rgb> pixels = grab({0, 0, width, height});
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return;
    std::fprintf(file, "P6\n%d %d\n255\n", width, height);
    for (const Rgb& pixel : pixels) {
        const unsigned char bytes[3] = {static_cast<unsigned char>(pixel.r), static_cast<unsigned char>(pixel.g),
                                        static_cast<unsigned char>(pixel.b)};
        std::fwrite(bytes, 1, 3, file);
    }
    std::fclose(file);
}

bool Screen::viewable(unsigned long window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display_, window, &attributes) && attributes.map_state == IsViewable;
}

// Finds the viewable windows whose UTF-8 title equals the given one exactly. A window that has
// such a title is not searched further; only untitled ones, such as frames, are entered, down to
// three levels below the root's children.
std::vector<unsigned long> Screen::windows(const std::string& title) {
    std::vector<unsigned long> found;
    const Atom utf8_name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    // The root's children, and under a window manager the windows inside its frames, a few levels
    // down.
    const std::function<void(::Window, int)> search = [&](::Window under, int depth) {
        ::Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, under, &root, &parent, &children, &count)) return;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display_, children[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            Atom type;
            int format;
            unsigned long items, left;
            unsigned char* name = nullptr;
            if (XGetWindowProperty(display_, children[i], utf8_name, 0, 1024, False, utf8, &type, &format, &items,
                                   &left, &name) == Success && name) {
                // Xlib ends property data with a zero byte, so it can be compared as a C string.
                if (title == reinterpret_cast<char*>(name)) found.push_back(children[i]);
                XFree(name);
            } else if (depth < 3) {
                search(children[i], depth + 1);
            }
        }
        if (children) XFree(children);
    };
    search(DefaultRootWindow(display_), 0);
    return found;
}

// Returns the process the window says it belongs to, or 0 when it does not say.
long Screen::pid(unsigned long window) {
    Atom type;
    int format;
    unsigned long items, left;
    unsigned char* data = nullptr;
    long found = 0;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &items, &left, &data) == Success && data) {
        // Xlib hands over 32-bit property items as an array of long, even where long has 64 bits,
        // hence the cast.
        if (items == 1 && format == 32) found = *reinterpret_cast<const long*>(data);
        XFree(data);
    }
    return found;
}

// Widens the window's geometry by the borders the window manager announces; without them it is
// returned unchanged. For example, a 400x300 window at (100, 100) with extents 1, 1, 20, 1 gives
// 402x321 at (99, 80).
Geometry Screen::framed(unsigned long window) {
    Geometry place = geometry(window);
    Atom type;
    int format;
    unsigned long items, left;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display_, window, XInternAtom(display_, "_NET_FRAME_EXTENTS", False), 0, 4, False,
                           XA_CARDINAL, &type, &format, &items, &left, &data) == Success && data) {
        if (items == 4 && format == 32) {
            const long* extents = reinterpret_cast<const long*>(data);  // left, right, top, bottom
            place = {place.x - static_cast<int>(extents[0]), place.y - static_cast<int>(extents[2]),
                     place.width + static_cast<int>(extents[0] + extents[1]),
                     place.height + static_cast<int>(extents[2] + extents[3])};
        }
        XFree(data);
    }
    return place;
}

Geometry Screen::geometry(unsigned long window) {
    XWindowAttributes attributes;
    XGetWindowAttributes(display_, window, &attributes);
    int x = 0, y = 0;
    ::Window child;
    // The attributes give a position relative to the parent, which may be a window manager's
    // frame, so the window's origin is translated to root coordinates.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

// Asks the window to close as a window manager does for its close button, so the program can run
// its own closing steps. The message goes straight to the window and needs no window manager.
void Screen::requestClose(unsigned long window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    // Xlib buffers requests: without the flush the message could wait here while the test waits
    // for the program to exit.
    XFlush(display_);
}

// ---- Program

namespace {
constexpr Rgb empty{255, 224, 192}, blue{0, 0, 255}, red{255, 0, 0};

// Colours must match exactly. Anything else, such as a cell not yet painted or covered by another
// window, gives '?', which callers take as a sign to look again.
char piece(const Rgb& colour) {
    if (colour == empty) return '.';
    if (colour == blue) return 'B';
    if (colour == red) return 'R';
    return '?';
}
}  // namespace

Program::Program(const std::string& executable, const std::string& settings, const Launch& launch) {
    // Obtained before the fork, so that the display exists and DISPLAY is set when the child
    // copies the environment.
    Screen& screen = Screen::get();
    // With no settings folder given, the program gets a temporary one of its own, kept as long as
    // this object; passing a folder lets several launches share their settings.
    if (settings.empty()) own_settings_ = std::make_unique<TempFolder>();
    const std::string folder = own_settings_ ? own_settings_->path : settings;
    pid_ = fork();
    if (pid_ == 0) {
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        // Applied after the two folders above, so a launch can override them. An entry without a
        // value removes the variable.
        for (const auto& [name, value] : launch.environment)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
        if (!launch.errors.empty()) {
            const int errors = open(launch.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            // dup2 gives a copy without the close-on-exec flag, so the game keeps its standard
            // error while the descriptor opened here closes at the exec.
            if (errors >= 0) dup2(errors, STDERR_FILENO);
        }
        if (!launch.output.empty()) {
            const int output = open(launch.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (output >= 0) dup2(output, STDOUT_FILENO);
        }
        std::vector<char*> argv{const_cast<char*>(executable.c_str())};
        for (const std::string& argument : launch.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        execv(executable.c_str(), argv.data());
        _exit(127);
    }
    // The order matters: the window gives where_, where_ lets the two edges be found, and board
    // needs both to place the cells. Any step that fails makes the next try start again from the
    // window search, so a window still being laid out or painted is simply measured again.
    const bool shown = eventually([&] {
        auto found = own("Varlune");
        if (found.empty() && !launch.title.empty()) found = own(launch.title);
        if (found.size() != 1) return false;
        window_ = found.front();
        where_ = screen.geometry(window_);
        if (where_.width <= 100) return false;
        bar_ = findBar();
        status_ = findStatus();
        return bar_ >= 0 && status_ >= 0 && (launch.any_board || board() == text_of(empty_board));
    });
    // This records a failure without throwing, so the object still exists and its destructor still
    // ends the child.
    if (!shown) ADD_FAILURE() << "the game's window did not appear" << (launch.any_board ? "" : " with an empty board");
}

// Leaves out windows that name another process, so games running side by side are not confused.
// Windows that name no process are kept, since they cannot be told apart.
std::vector<unsigned long> Program::own(const std::string& title) {
    std::vector<unsigned long> found = Screen::get().windows(title);
    std::erase_if(found, [&](unsigned long window) {
        const long made_by = Screen::get().pid(window);
        return made_by != 0 && made_by != pid_;
    });
    return found;
}

bool Program::titled(const std::string& title, std::chrono::milliseconds patience) {
    return eventually([&] { return !own(title).empty(); }, patience);
}

bool Program::focus() { return shell("xdotool windowfocus --sync " + std::to_string(window_)).has_value(); }

// The window may move some time after xdotool returns, so where_ is refreshed until it matches;
// later clicks and grabs rely on it.
bool Program::moveTo(int x, int y) {
    if (!shell("xdotool windowmove " + std::to_string(window_) + " " + std::to_string(x) + " " + std::to_string(y)))
        return false;
    return eventually([&] {
        where_ = Screen::get().geometry(window_);
        return where_.x == x && where_.y == y;
    });
}

void Program::sendSignal(int number) {
    if (pid_ > 0) kill(pid_, number);
}

// Polls once for a program that has already ended, and otherwise kills and collects it. Members
// are destroyed after this body, so a temporary settings folder outlives the process using it.
Program::~Program() {
    if (pid_ > 0 && !awaitExit(0ms)) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// Looks down a column two pixels inside the left edge for the first pixel of the client area's
// colour. Its offset is the height of what lies above, or -1 if the colour is not there yet.
int Program::findBar() {
    const std::vector<Rgb> column = Screen::get().grab({where_.x + 2, where_.y, 1, where_.height});
    const auto client = std::find(column.begin(), column.end(), Rgb{255, 192, 128});
    return client == column.end() ? -1 : static_cast<int>(client - column.begin());
}

// Same column, read from the bottom: the result is the number of rows below the last
// client-coloured pixel, or -1 when there is none.
int Program::findStatus() {
    const std::vector<Rgb> column = Screen::get().grab({where_.x + 2, where_.y, 1, where_.height});
    const auto client = std::find(column.rbegin(), column.rend(), Rgb{255, 192, 128});
    return client == column.rend() ? -1 : static_cast<int>(client - column.rbegin());
}

bool Program::resize(int width, int height) {
    if (!shell("xdotool windowsize " + std::to_string(window_) + " " + std::to_string(width) + " " +
               std::to_string(height)))
        return false;
    return eventually([&] {
        where_ = Screen::get().geometry(window_);
        return where_.width == width && where_.height == height;
    });
}

// The drawing keeps its proportions, so the tighter direction decides. A width of 904 with a
// client height of 496 gives 2; the same width with a height of 248 gives 1.
double Program::zoom() const { return std::min(where_.width / 452.0, client().height / 248.0); }

// Turns a point of the 452x248 layout into window pixels, the drawing being centred in the space
// left over. With a width of 904 and a client height of 248, zoom is 1 and the left margin is 226.
std::pair<int, int> Program::scaled(int x, int y) const {
    const double z = zoom();
    const int left = static_cast<int>((where_.width - 452 * z) / 2);
    const int top = bar_ + static_cast<int>((client().height - 248 * z) / 2);
    return {left + static_cast<int>(x * z), top + static_cast<int>(y * z)};
}

// Cells are numbered from 1, left to right and then upwards, while y grows downwards. Cell 1 is
// centred at (24, 224) in the layout, cell 11 at (56, 192) and cell 63 at (280, 32).
std::pair<int, int> Program::centre(int index) const {
    const int column = (index - 1) % 9, row = (index - 1) / 9;
    return scaled(8 + 32 * column + 16, 208 - 32 * row + 16);
}

void Program::clickAt(int x, int y, int clicks) {
    // Two clicks on one spot closer together than the double-click interval make a double click,
    // which the game does not count twice: a user clicking the same cell again waits that long.
    const auto now = std::chrono::steady_clock::now();
    if (last_click_ && last_click_->first == std::pair{x, y} && now - last_click_->second < 600ms)
        std::this_thread::sleep_for(600ms - (now - last_click_->second));
    // The time is read again after any sleep, so the next call measures from this click and not
    // from when this call began.
    last_click_ = {{x, y}, std::chrono::steady_clock::now()};
    const std::string command = "xdotool mousemove " + std::to_string(where_.x + x) + " " +
                                std::to_string(where_.y + y) + " click --repeat " +
                                std::to_string(clicks) + " --delay 60 1";
    if (!shell(command)) ADD_FAILURE() << "xdotool failed: " << command;
}

// Names are xdotool's own, separated by spaces and pressed in turn; a chord such as "alt+d" is one
// name. They go to whichever window has the focus.
void Program::keys(const std::string& names) {
    if (!shell("xdotool key --delay 20 " + names)) ADD_FAILURE() << "xdotool failed to type " << names;
}

bool Program::openMenu(const std::string& names, const std::function<bool(std::chrono::milliseconds)>& shows) {
    // Five tries of six seconds and a pause: 35 s at most, within an end-to-end test's minute. Under
    // load, three tries in a row were seen to miss (Orca's key listener answering late), and the
    // pause lets the bus catch up before the next.
    for (int attempt = 0; attempt < 5; ++attempt) {
        keys(names);
        if (shows(std::chrono::milliseconds(6000))) return true;
        // Closes a menu that may have opened unnoticed, so the next try starts from the same
        // state.
        keys("Escape");
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
    return false;
}

// The 63 colours come from one grab, so they show a single moment. They are in cell order, cell 1
// first.
std::vector<Rgb> Program::cells() {
    const std::vector<Rgb> shot = Screen::get().grab(where_);
    std::vector<Rgb> colours;
    for (int index = 1; index <= 63; ++index) {
        auto [x, y] = centre(index);
        colours.push_back(shot[static_cast<std::size_t>(y) * where_.width + x]);
    }
    return colours;
}

// Writes the board as seven lines of nine characters, top row first, so the text starts with cell
// 55 and its last line with cell 1. Cells whose centre lies under the covering window become '-'.
std::string Program::board(unsigned long covering) {
    const std::vector<Rgb> colours = cells();
    // Without a covering window the rectangle has no size, so no point falls inside it.
    const Geometry hidden = covering ? Screen::get().geometry(covering) : Geometry{0, 0, 0, 0};
    std::string text;
    for (int row = 6; row >= 0; --row) {
        if (row != 6) text += '\n';
        for (int column = 0; column < 9; ++column) {
            const int index = row * 9 + column + 1;
            auto [x, y] = centre(index);
            // Cell centres are relative to the game's window, the covering box to the screen, so
            // they are brought to the same origin before comparing.
            x += where_.x;
            y += where_.y;
            const bool under = x >= hidden.x && x < hidden.x + hidden.width && y >= hidden.y && y < hidden.y + hidden.height;
            text += under ? '-' : piece(colours[index - 1]);
        }
    }
    return text;
}

// Same layout as board, but tells the marks drawn on the cells: 'o' for white, '*' for gold, '.'
// for neither.
std::string Program::marks(unsigned long covering) {
    const std::vector<Rgb> shot = Screen::get().grab(where_);
    const Geometry hidden = covering ? Screen::get().geometry(covering) : Geometry{0, 0, 0, 0};
    // A mark's pixels lie within a third of the cell's side from its centre, clear of the frame.
    const double reach = 33 * zoom() / 3;
    std::string text;
    for (int row = 6; row >= 0; --row) {
        if (row != 6) text += '\n';
        for (int column = 0; column < 9; ++column) {
            auto [x, y] = centre(row * 9 + column + 1);
            const int sx = where_.x + x, sy = where_.y + y;
            if (sx >= hidden.x && sx < hidden.x + hidden.width && sy >= hidden.y && sy < hidden.y + hidden.height) {
                text += '-';
                continue;
            }
            int white = 0, gold = 0;
            for (int dy = -static_cast<int>(reach); dy <= reach; ++dy)
                for (int dx = -static_cast<int>(reach); dx <= reach; ++dx) {
                    // Keeps to a disc: at zoom 1 the reach is 11, so (11, 0) counts and (8, 8),
                    // with 128 against 121, does not.
                    if (dx * dx + dy * dy > reach * reach) continue;
                    const Rgb& pixel = shot[static_cast<std::size_t>(y + dy) * where_.width + x + dx];
                    white += pixel.r >= 250 && pixel.g >= 250 && pixel.b >= 250;
                    gold += pixel.r >= 250 && pixel.g >= 195 && pixel.g <= 215 && pixel.b <= 10;
                }
            // Ten pixels are required, so a few stray ones do not make a mark. White is tested
            // first and wins when both colours reach ten.
            text += white >= 10 ? 'o' : gold >= 10 ? '*' : '.';
        }
    }
    return text;
}

// Returns the first matching window, or 0 if none appears in time.
unsigned long Program::awaitBox(const std::string& title) {
    unsigned long box = 0;
    eventually([&] {
        auto found = own(title);
        if (found.empty()) return false;
        box = found.front();
        return true;
    });
    return box;
}

bool Program::answer(unsigned long box, const std::string& key) {
    // The short sleep lets the focus settle before the key is sent, in the same xdotool run.
    if (!shell("xdotool windowfocus " + std::to_string(box) + " sleep 0.05 key " + key)) return false;
    if (!eventually([&] { return !Screen::get().viewable(box); })) return false;
    // The board shows again once the window has repainted what the box covered.
    return eventually([&] { return board().find('?') == std::string::npos; });
}

bool Program::boxAppears(const std::string& title, std::chrono::milliseconds patience) {
    return eventually([&] { return !own(title).empty(); }, patience);
}

// Returns the exit code, or 128 plus the signal number if a signal ended the program, as shells
// do: SIGKILL, 9, gives 137. Nothing is returned if it is still running when patience ends.
std::optional<int> Program::awaitExit(std::chrono::milliseconds patience) {
    std::optional<int> status;
    eventually(
        [&] {
            int raw = 0;
            if (waitpid(pid_, &raw, WNOHANG) != pid_) return false;
            status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            // The process has been collected and its number may be reused, so it is forgotten:
            // sendSignal and the destructor then leave it alone.
            pid_ = 0;
            return true;
        },
        patience);
    return status;
}

}  // namespace e2e
