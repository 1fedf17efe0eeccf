// The game kept, on the real program as a user keeps it: Ctrl+S into a file through the desktop's
// file dialog and Ctrl+O back from it, `varlune FILE`, a bad file's box over the window, and a game
// ended by SIGTERM taken up at the next start with "Reprendre la partie interrompue".
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/board.h"
#include "tests/e2e/assistive.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/three_moves.h"
#include "tests/e2e/temp_folder.h"

namespace {

using e2e::Program;
using e2e::three_moves;
using e2e::three_moves_file;

struct Kept : testing::Test {
    TempFolder settings, files;

    void TearDown() override {
        if (HasFailure())
            e2e::Screen::get().save(std::string("e2e-") + testing::UnitTest::GetInstance()->current_test_info()->name() + ".ppm");
    }

    static void play_three_moves(Program& game) {
        for (int index : {5, 6, 14}) {
            game.click(index);
            ASSERT_TRUE(e2e::eventually([&] { return game.board()[text_index(index)] != '.'; })) << game.board();
        }
        ASSERT_EQ(game.board(), three_moves);
    }
    // Focuses that window and types the text into it, then presses the keys.
    static void type(unsigned long window, const std::string& text, const std::string& keys) {
        const std::string id = std::to_string(window);
        if (!text.empty()) {
            ASSERT_TRUE(e2e::shell("xdotool windowfocus --sync " + id + " type --delay 20 '" + text + "'"));
        }
        ASSERT_TRUE(e2e::shell("xdotool windowfocus --sync " + id + " key --delay 50 " + keys));
    }
};

TEST_F(Kept, CtrlSSavesThroughTheFileDialogAndCtrlOOpensItBack) {
    const std::string path = files.path + "/essai.varlune";
    {
        Program game(VARLUNE_EXECUTABLE, settings.path);
        play_three_moves(game);
        game.keys("ctrl+s");
        const unsigned long dialog = game.awaitBox("Enregistrer la partie");
        ASSERT_NE(dialog, 0u) << "Ctrl+S showed no dialog";
        type(dialog, "", "ctrl+a");
        type(dialog, files.path + "/essai", "Return");  // the extension added
        ASSERT_TRUE(e2e::eventually([&] { return contents(path) == three_moves_file; })) << contents(path);
        EXPECT_TRUE(e2e::eventually([&] { return !e2e::Screen::get().viewable(dialog); }));
        // The board as it was, once the window has repainted what the dialog covered.
        EXPECT_TRUE(e2e::eventually([&] { return game.board() == three_moves; })) << game.board();
        game.keys("ctrl+q");
        EXPECT_EQ(game.awaitExit(), 0);
    }
    Program game(VARLUNE_EXECUTABLE);
    game.keys("ctrl+o");
    const unsigned long dialog = game.awaitBox("Ouvrir une partie");
    ASSERT_NE(dialog, 0u) << "Ctrl+O showed no dialog";
    type(dialog, path, "Return");
    EXPECT_TRUE(e2e::eventually([&] { return game.board() == three_moves; })) << game.board();
    // Red is to move: the next click is red's.
    game.click(7);
    EXPECT_TRUE(e2e::eventually([&] { return game.board()[text_index(7)] == 'R'; })) << game.board();
}

TEST_F(Kept, TheFileOnTheCommandLineOpensAsTheWindowShows) {
    const std::string path = files.path + "/partie.varlune";
    std::ofstream(path) << three_moves_file;
    Program game(VARLUNE_EXECUTABLE, settings.path, {{path}, {}, {}, true});
    EXPECT_TRUE(e2e::eventually([&] { return game.board() == three_moves; })) << game.board();
    EXPECT_FALSE(game.boxAppears("Ouvrir une partie", std::chrono::milliseconds(300)));
}

TEST_F(Kept, ABadFileGetsABoxOverTheWindowAndTheBoardStaysEmpty) {
    const std::string path = files.path + "/mauvaise.varlune";
    std::ofstream(path) << "varlune-partie 2\nfin\n";
    Program game(VARLUNE_EXECUTABLE, settings.path, {{path}, {}, {}, true});
    const unsigned long box = game.awaitBox("Ouvrir une partie");
    ASSERT_NE(box, 0u) << "a bad file got no box";
    EXPECT_TRUE(e2e::eventually([&] { return e2e::shows_around(game.board(box), text_of(empty_board)); }));
    EXPECT_TRUE(game.answer(box));
    EXPECT_EQ(game.board(), text_of(empty_board));
    // The window goes on as at any start.
    game.click(1);
    EXPECT_TRUE(e2e::eventually([&] { return game.board()[text_index(1)] == 'B'; })) << game.board();
}

TEST_F(Kept, AGameEndedBySigtermIsTakenUpAtTheNextStart) {
    {
        Program game(VARLUNE_EXECUTABLE, settings.path);
        play_three_moves(game);
        game.sendSignal(SIGTERM);
        EXPECT_EQ(game.awaitExit(), 128 + SIGTERM);
    }
    EXPECT_EQ(contents(settings.path + "/data/io.github.varlune.Varlune/partie-interrompue.varlune"), three_moves_file);
    e2e::Assistive& reader = e2e::Assistive::get();  // before the game, which then reaches it
    Program game(VARLUNE_EXECUTABLE, settings.path);  // which waits for an empty board
    ASSERT_TRUE(reader.openMenu(game, "alt+p"));
    game.keys("p");  // Re&prendre la partie interrompue
    EXPECT_TRUE(e2e::eventually([&] { return game.board() == three_moves; })) << game.board();
    game.click(7);
    EXPECT_TRUE(e2e::eventually([&] { return game.board()[text_index(7)] == 'R'; })) << game.board();
}

}  // namespace
