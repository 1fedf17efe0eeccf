// The program as a desktop user meets it: the menus' commands from the keyboard, the window's class
// that docks match to the desktop entry, and the window's place and size kept from one run to the
// next.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include <sys/wait.h>

#include "tests/board.h"
#include "tests/e2e/assistive.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/temp_folder.h"
#include "tests/e2e/wayland.h"

namespace {

using namespace std::chrono_literals;
using e2e::Geometry;
using e2e::Program;

// Each way of quitting gets a fresh process, so the exit status checked at the end of a round
// belongs to that way alone. A failed ASSERT leaves the whole test, and the ways after it are not
// tried.
TEST(MenuCommands, QuitEndsTheProgramWithStatusZero) {
    e2e::Assistive& reader = e2e::Assistive::get();  // before the game, which then reaches it
    struct Way {
        const char* menu;  // the keys opening a menu first, or none
        const char* keys;
    };
    const Way ways[] = {{nullptr, "ctrl+q"}, {"alt+p", "q"}};  // the shortcut, and the menu through its mnemonics
    for (const Way& way : ways) {
        SCOPED_TRACE(way.keys);
        Program game(VARLUNE_EXECUTABLE);
        game.click(1);
        // The click is handled in another process, so the board is polled until the piece shows;
        // the quitting keys are sent after that wait.
        EXPECT_TRUE(e2e::eventually([&] { return game.board().find('B') != std::string::npos; }));
        // With no menu the keys go straight to the window as a shortcut. Otherwise the menu must
        // be open first, or "q" would go to the board.
        if (way.menu) {
            ASSERT_TRUE(reader.openMenu(game, way.menu));
        }
        game.keys(way.keys);
        EXPECT_EQ(game.awaitExit(), 0);
    }
}

TEST(MenuCommands, RulesAndAboutOpenAndClose) {
    e2e::Assistive& reader = e2e::Assistive::get();  // before the game, which then reaches it
    Program game(VARLUNE_EXECUTABLE);
    game.keys("F1");
    unsigned long box = game.awaitBox("Règles du jeu");
    ASSERT_NE(box, 0u) << "F1 showed no rules";
    EXPECT_TRUE(game.answer(box, "Escape"));
    ASSERT_TRUE(reader.openMenu(game, "alt+a"));
    game.keys("p");
    box = game.awaitBox("À propos de Varlune");
    ASSERT_NE(box, 0u) << "the Aide menu's second item showed nothing";
    EXPECT_TRUE(game.answer(box, "Return"));
    // The keys are the board's again.
    game.keys("Home Return");
    // The move shows that the closed boxes no longer take the keys: Home then Return must put
    // blue's piece in column 1 and leave the text's last cell empty.
    EXPECT_TRUE(e2e::eventually([&] { return game.board().back() == '.' && game.board()[text_index(1)] == 'B'; }))
        << game.board();
}

TEST(DesktopEntry, NamesTheWindowsClass) {
    std::ifstream entry(VARLUNE_DESKTOP_ENTRY);
    std::string line, startup_class;
    // 15 is the length of "StartupWMClass=", so what is kept is the rest of the line. Should the
    // key come twice, the last one wins; an entry that cannot be opened gives no lines and leaves
    // the class empty.
    while (std::getline(entry, line))
        if (line.rfind("StartupWMClass=", 0) == 0) startup_class = line.substr(15);
    ASSERT_FALSE(startup_class.empty()) << "the desktop entry has no StartupWMClass";
    Program game(VARLUNE_EXECUTABLE);
    const auto shown = e2e::shell("xprop -id " + std::to_string(game.window()) + " WM_CLASS");
    ASSERT_TRUE(shown);
    // WM_CLASS holds two strings, the instance and then the class; the second is the one compared
    // with the desktop entry. The line break is part of xprop's output.
    EXPECT_EQ(*shown, "WM_CLASS(STRING) = \"varlune\", \"" + startup_class + "\"\n");
}

bool same(const Geometry& a, const Geometry& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// A run on X whose window is resized to 600 by 330 plus its bars (their height given back in bars)
// and moved to 130, 90, then closed.
void leave_at_130_90(const TempFolder& settings, int& bars) {
    Program first(VARLUNE_EXECUTABLE, settings.path);
    bars = first.bar() + first.status();
    ASSERT_TRUE(first.resize(600, 330 + bars));
    ASSERT_TRUE(e2e::shell("xdotool windowmove " + std::to_string(first.window()) + " 130 90"));
    ASSERT_TRUE(e2e::eventually([&] { return e2e::Screen::get().geometry(first.window()).x == 130; }));
    e2e::Screen::get().requestClose(first.window());
    ASSERT_EQ(first.awaitExit(), 0);
}

TEST(Geometry, SizeAndPlaceAreKeptFromOneRunToTheNext) {
    const TempFolder settings;
    int bars = 0;  // the menu bar's height and the status bar's
    ASSERT_NO_FATAL_FAILURE(leave_at_130_90(settings, bars));
    Program second(VARLUNE_EXECUTABLE, settings.path);
    const Geometry where = e2e::Screen::get().geometry(second.window());
    EXPECT_TRUE(same(where, {130, 90, 600, 330 + bars}))
        << where.x << ',' << where.y << ' ' << where.width << 'x' << where.height;
    second.click(1);
    EXPECT_TRUE(e2e::eventually([&] { return second.board()[text_index(1)] == 'B'; })) << second.board();
    // Ctrl+0 still brings back the designed size.
    second.keys("ctrl+0");
    EXPECT_TRUE(e2e::eventually([&] {
        const Geometry now = e2e::Screen::get().geometry(second.window());
        return now.width == 452 && now.height == 248 + bars;
    }));
}

TEST(Geometry, AWindowLeftWhereItWasFoundLeavesTheSettingsUnwritten) {
    const TempFolder settings;
    const std::filesystem::path file = settings.path + "/io.github.varlune.Varlune.conf";
    // An ASSERT failing in here leaves only the lambda; the test itself goes on.
    const auto run_and_quit = [&] {
        Program game(VARLUNE_EXECUTABLE, settings.path);
        game.keys("ctrl+q");
        ASSERT_EQ(game.awaitExit(), 0);
    };
    run_and_quit();  // the first run keeps where its window was
    ASSERT_TRUE(std::filesystem::exists(file));
    // Set a day back, the file's time would visibly change on any rewrite, even one made within
    // the same clock tick as the first run.
    const auto long_ago = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(file, long_ago);
    // Read in a lambda so that the stream is closed before the program runs again.
    const std::string kept = [&] {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    run_and_quit();
    EXPECT_EQ(std::filesystem::last_write_time(file), long_ago);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
    // Moved, it is written again.
    {
        Program game(VARLUNE_EXECUTABLE, settings.path);
        ASSERT_TRUE(e2e::shell("xdotool windowmove " + std::to_string(game.window()) + " 130 90"));
        ASSERT_TRUE(e2e::eventually([&] { return e2e::Screen::get().geometry(game.window()).x == 130; }));
        game.keys("ctrl+q");
        ASSERT_EQ(game.awaitExit(), 0);
    }
    EXPECT_NE(std::filesystem::last_write_time(file), long_ago);
}

// The window at 600 by 350, wholly on the tests' 1024 by 768 screen.
void expect_600_by_350_on_screen(const Geometry& where) {
    EXPECT_EQ(where.width, 600);
    EXPECT_EQ(where.height, 350);
    // On the 1024 by 768 screen.
    EXPECT_GE(where.x, 0);
    EXPECT_GE(where.y, 0);
    EXPECT_LE(where.x + where.width, 1024);
    EXPECT_LE(where.y + where.height, 768);
}

TEST(Geometry, PlaceNoScreenShowsAnyMoreIsNotRestored) {
    const TempFolder settings;
    std::ofstream(settings.path + "/io.github.varlune.Varlune.conf")
        << "[window]\ngeometry=@Rect(3000 2000 600 350)\nmaximized=false\n";
    Program game(VARLUNE_EXECUTABLE, settings.path);
    const Geometry where = e2e::Screen::get().geometry(game.window());
    expect_600_by_350_on_screen(where);
}

// A place no screen shows any more, kept by Qt's geometry saving (the window left beyond the screen's
// edge, as a screen unplugged leaves it), comes back on the screen at its size.
TEST(Geometry, APlaceOffEveryScreenComesBackOnOne) {
    const TempFolder settings;
    {
        Program first(VARLUNE_EXECUTABLE, settings.path);
        ASSERT_TRUE(first.resize(600, 350));
        ASSERT_TRUE(e2e::shell("xdotool windowmove " + std::to_string(first.window()) + " 3000 2000"));
        ASSERT_TRUE(e2e::eventually([&] { return e2e::Screen::get().geometry(first.window()).x == 3000; }));
        e2e::Screen::get().requestClose(first.window());
        ASSERT_EQ(first.awaitExit(), 0);
    }
    ASSERT_NE(contents(settings.path + "/io.github.varlune.Varlune.conf").find("geometry=@ByteArray("), std::string::npos);
    Program second(VARLUNE_EXECUTABLE, settings.path);
    const Geometry where = e2e::Screen::get().geometry(second.window());
    expect_600_by_350_on_screen(where);
}

// Wayland tells a program no place of its windows: a run there keeps the size it was left at and
// not a place, so that the next run on X puts the window where the last run on X left it, at the
// size the Wayland run left, and on screen.
TEST(Geometry, ARunOnWaylandKeepsTheSizeAndNotThePlace) {
    if (!e2e::have_weston()) GTEST_SKIP() << "no weston to test Wayland with";
    const TempFolder settings, data;
    int bars = 0;
    ASSERT_NO_FATAL_FAILURE(leave_at_130_90(settings, bars));
    {
        // An output as wide as the X screen (Qt's restoreGeometry refuses a place kept on a screen
        // of another width) and lower than the window: Qt makes the window fit it, and that size
        // is kept.
        const e2e::Weston weston(1024, 350);
        ASSERT_TRUE(weston.ready()) << "weston did not start";
        e2e::WaylandGame game(VARLUNE_EXECUTABLE, weston, {{"XDG_CONFIG_HOME", settings.path}, {"XDG_DATA_HOME", data.path}});
        ASSERT_TRUE(game.awaitDrawn()) << game.said().substr(0, 4000);
        const int raw = game.end();
        ASSERT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGTERM) << raw;
    }
    Program third(VARLUNE_EXECUTABLE, settings.path);
    const Geometry where = e2e::Screen::get().geometry(third.window());
    EXPECT_EQ(where.x, 130);
    EXPECT_EQ(where.y, 90);
    EXPECT_EQ(where.width, 600);
    // No taller than the Wayland output: the size the Wayland run left, not the one before.
    EXPECT_LE(where.height, 350) << "the size of the Wayland run was not kept";
}

}  // namespace
