// The real program's end and its settings: SIGTERM, SIGINT and SIGHUP keep what closing the window
// keeps, even with a box open, and end it as the signal does; a settings file that is not one, or
// far too big, is set aside with one line; settings that cannot be written are told in one line.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>

#include "tests/board.h"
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

// A settings file that is no regular file, or a link to one that is none, is never opened (a named
// pipe would hold the start before any window) nor replaced: the file, or the link itself, is set
// aside, and what it led to stays as it was.
TEST(Settings, NoRegularFileIsSetAsideUnopenedAndWhatItLeadsToIsLeftAlone) {
    struct Kind {
        const char* name;
        std::function<void(const std::string& folder, const std::string& file)> make;
        std::string why;
        std::string left;  // the path, in the folder, that must still be a named pipe afterwards
    };
    const Kind kinds[] = {
        {"a named pipe", [](const std::string&, const std::string& file) { mkfifo(file.c_str(), 0600); },
         "ne sont pas un fichier ordinaire", settings_file + std::string(".illisible")},
        {"a link to a named pipe",
         [](const std::string& folder, const std::string& file) {
             mkfifo((folder + "/tube").c_str(), 0600);
             std::filesystem::create_symlink(folder + "/tube", file);
         },
         "ne sont pas un fichier ordinaire", "/tube"},
        {"a link to a folder",
         [](const std::string& folder, const std::string& file) {
             std::filesystem::create_directory(folder + "/dossier");
             std::filesystem::create_symlink("dossier", file);
         },
         "ne sont pas un fichier ordinaire", ""},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const TempFolder settings;
        const Started started;
        const std::string file = settings.path + settings_file;
        kind.make(settings.path, file);
        {
            Program game(VARLUNE_EXECUTABLE, settings.path, started.launch());
            game.keys("ctrl+q");
            EXPECT_EQ(game.awaitExit(), 0);
        }
        EXPECT_EQ(started.told(), "varlune: les réglages " + file + " " + kind.why + " : ils sont mis de côté dans " + file +
                                      ".illisible, et ceux par défaut sont pris\n");
        if (!kind.left.empty()) {
            EXPECT_TRUE(std::filesystem::is_fifo(settings.path + kind.left)) << kind.left;
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) << "no settings written";
    }
}

// The settings and the data go where the XDG base directory standard says: a relative
// XDG_CONFIG_HOME or XDG_DATA_HOME is ignored, and without HOME nothing is written outside a real home.
TEST(Settings, RelativeFoldersAreIgnoredAndWithoutAHomeNothingIsWritten) {
    const TempFolder home, here;
    ASSERT_EQ(chdir(here.path.c_str()), 0);  // where relative paths would lead
    const Started started;
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::optional<std::string>>> environment;
        std::string kept;  // where the settings file is then, empty: nowhere
    };
    const Case cases[] = {
        {"relative XDG folders",
         {{"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"HOME", home.path}},
         home.path + "/.config" + settings_file},
        {"no HOME", {{"XDG_CONFIG_HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}, {"HOME", std::nullopt}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e2e::Launch launch = started.launch();
        for (const auto& variable : c.environment) launch.environment.push_back(variable);
        {
            Program game(VARLUNE_EXECUTABLE, "", launch);
            game.click(5);  // a game in progress, to keep
            ASSERT_TRUE(e2e::eventually([&] { return game.board()[text_index(5)] == 'B'; }));
            game.keys("ctrl+q");
            EXPECT_EQ(game.awaitExit(), 0);
        }
        EXPECT_EQ(names_in(here.path), "") << "written relative to the current folder";
        if (!c.kept.empty()) {
            EXPECT_TRUE(std::filesystem::is_regular_file(c.kept)) << c.kept;
        }
    }
    EXPECT_FALSE(std::filesystem::exists("/.config" + std::string(settings_file)));
    EXPECT_FALSE(std::filesystem::exists("/.local/share/io.github.varlune.Varlune"));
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
    e2e::Launch launch = started.launch();
    launch.environment.emplace_back("XDG_DATA_HOME", home.path + "/data");  // a data folder that can be made
    {
        Program game(VARLUNE_EXECUTABLE, blocked, launch);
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
