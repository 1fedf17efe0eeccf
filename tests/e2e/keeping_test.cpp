// The real program's end and its settings: SIGTERM, SIGINT and SIGHUP keep what closing the window
// keeps, even with a box open, and end it as the signal does; a settings file that is not one, or
// far too big, is set aside with one line; settings that cannot be written are told in one line.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "tests/e2e/assistive.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using e2e::Geometry;
using e2e::Program;


const char* const settings_file = "/io.github.varlune.Varlune.conf";

// The window's place and size as the next run finds them.
Geometry kept_geometry(const std::string& settings) {
    Program next(VARLUNE_EXECUTABLE, settings);
    const Geometry where = e2e::Screen::get().geometry(next.window());
    next.keys("ctrl+q");
    next.awaitExit();
    return where;
}

// Resizes and moves the window, as a user does, for the end to keep; returns once the program has
// seen it: a click after the move has played its piece, so the events before it have come.
void move_and_resize(Program& game) {
    ASSERT_TRUE(e2e::shell("xdotool windowmove " + std::to_string(game.window()) + " 130 90"));
    ASSERT_TRUE(e2e::eventually([&] { return e2e::Screen::get().geometry(game.window()).x == 130; }));
    ASSERT_TRUE(game.resize(600, 330 + game.bar()));  // which also tells the test where the window now is
    game.click(1);
    ASSERT_TRUE(e2e::eventually([&] { return game.board()[60] == 'B'; })) << game.board();
}

// How the program is started here: its standard error to that file, and a runtime folder of its
// own (Qt warns without one).
struct Started {
    TempFolder runtime, errors;
    e2e::Launch launch() const { return {{}, {{"XDG_RUNTIME_DIR", runtime.path}}, errors.path + "/stderr"}; }
    std::string told() const { return contents(errors.path + "/stderr"); }
};

struct Ending {
    const char* name;
    int number;
};

TEST(Signals, EachKeepsWhatACloseKeepsThenEndsAsTheSignalDoes) {
    for (const Ending& ending : {Ending{"SIGTERM", SIGTERM}, Ending{"SIGINT", SIGINT}, Ending{"SIGHUP", SIGHUP}}) {
        SCOPED_TRACE(ending.name);
        const TempFolder settings;
        int bar = 0;
        {
            Program game(VARLUNE_EXECUTABLE, settings.path);
            bar = game.bar();
            move_and_resize(game);
            game.sendSignal(ending.number);
            EXPECT_EQ(game.awaitExit(), 128 + ending.number);
        }
        const Geometry where = kept_geometry(settings.path);
        EXPECT_EQ(where.width, 600);
        EXPECT_EQ(where.height, 330 + bar);
        EXPECT_EQ(where.x, 130);
        EXPECT_EQ(where.y, 90);
    }
}

TEST(Signals, EndTheProgramWhileABoxIsOpen) {
    const TempFolder settings;
    int bar = 0;
    {
        Program game(VARLUNE_EXECUTABLE, settings.path);
        bar = game.bar();
        move_and_resize(game);
        game.keys("F1");
        ASSERT_NE(game.awaitBox("Règles du jeu"), 0u);
        game.sendSignal(SIGTERM);
        EXPECT_EQ(game.awaitExit(), 128 + SIGTERM);
    }
    const Geometry where = kept_geometry(settings.path);
    EXPECT_EQ(where.width, 600);
    EXPECT_EQ(where.height, 330 + bar);
}

// ---- Settings that fail loudly.

TEST(Settings, AFileThatIsNoSettingsIsSetAsideWithOneLine) {
    const TempFolder settings;
    const Started started;
    const std::string file = settings.path + settings_file;
    std::string noise(2000, '\0');
    std::mt19937 bytes(17);
    for (char& byte : noise) byte = static_cast<char>(bytes());
    std::ofstream(file, std::ios::binary) << noise;
    {
        Program game(VARLUNE_EXECUTABLE, settings.path, started.launch());
        game.keys("ctrl+q");
        EXPECT_EQ(game.awaitExit(), 0);
    }
    EXPECT_EQ(started.told(), "varlune: les réglages " + file + " sont illisibles : ils sont mis de côté dans " +
                                                     file + ".illisible, et ceux par défaut sont pris\n");
    EXPECT_EQ(contents(file + ".illisible"), noise);
    // What the close wrote is the program's own, small settings.
    const std::string written = contents(file);
    EXPECT_LT(written.size(), 512u) << written;
    EXPECT_NE(written.find("[window]"), std::string::npos) << written;
}

TEST(Settings, AFileFarTooBigIsSetAsideUnread) {
    const TempFolder settings;
    const Started started;
    const std::string file = settings.path + settings_file;
    std::ofstream(file) << "[window]\nmaximized=false\n";
    ASSERT_EQ(truncate(file.c_str(), 50 << 20), 0);
    {
        Program game(VARLUNE_EXECUTABLE, settings.path, started.launch());
        game.keys("ctrl+q");
        EXPECT_EQ(game.awaitExit(), 0);
    }
    EXPECT_EQ(started.told(), "varlune: les réglages " + file +
                                                     " sont bien trop gros (52428800 octets) : ils sont mis de côté dans " +
                                                     file + ".illisible, et ceux par défaut sont pris\n");
    EXPECT_EQ(std::filesystem::file_size(file + ".illisible"), 50u << 20);
    EXPECT_LT(std::filesystem::file_size(file), 512u);
}

TEST(Settings, ThatCannotBeWrittenAreToldInOneLine) {
    const TempFolder home;
    const Started started;
    // A file where the settings' folder should be: nothing can be written under it, even by root.
    const std::string blocked = home.path + "/config";
    std::ofstream(blocked) << "pas un dossier\n";
    e2e::Assistive& reader = e2e::Assistive::get();  // before the game, which then reaches it
    {
        Program game(VARLUNE_EXECUTABLE, blocked, started.launch());
        ASSERT_TRUE(reader.openMenu(game, "alt+d"));
        game.keys("f");  // the opponent, which is written at once
        ASSERT_TRUE(reader.openMenu(game, "alt+d"));
        game.keys("d");
        game.keys("ctrl+q");
        EXPECT_EQ(game.awaitExit(), 0);
    }
    EXPECT_EQ(started.told(),
              "varlune: impossible d'enregistrer les réglages dans " + blocked + settings_file + "\n");
}

}  // namespace
