// The headless window's part in keeping the game: file dialogs answered from the test's script and
// recorded with the board they stood over, the data folder the test gives, and the end told once.
#include <gtest/gtest.h>

#include "tests/board.h"
#include "toolkit/headless/headless.h"

namespace {

using toolkit::FileChoice;

// Counts how often the window reports its end. The other three overrides do nothing, so the tests
// see only what the form itself does.
struct Handlers : toolkit::Events {
    int unloads = 0;
    void Form_Load() override {}
    void grille_Click(int) override {}
    void grille_MouseMove(int, int, int, toolkit::Twips, toolkit::Twips) override {}
    void Form_Unload() override { ++unloads; }
};

// A window with cells 1 to 63 and the handlers above.
struct Window {
    toolkit::headless::Form form;
    Handlers handlers;
    Window() {
        // All 63 cells share one rectangle because these tests never look at the layout, only at
        // the colours by index.
        for (int index = 1; index <= 63; ++index) form.addCell(index, {0, 0, 495, 495}, 0);
        form.attach(handlers);
    }
};

TEST(HeadlessFiles, DialogsAreAnsweredFromTheScriptAndRecorded) {
    Window window;
    // Rows are given top first, so the single B lands in cell 1, bottom left. A board that is not
    // empty shows that the record holds the real cells.
    put(window.form, {".........", ".........", ".........", ".........", ".........", ".........", "B........"});
    window.form.answerFile("/parties/a.varlune");
    // An explicit cancel, queued behind the path: answers are used in the order they were given.
    window.form.answerFile(std::nullopt);
    const FileChoice open{FileChoice::Purpose::open, "Ouvrir une partie", "Parties de Varlune", "varlune", "/parties"};
    const FileChoice save{FileChoice::Purpose::save, "Enregistrer la partie", "Parties de Varlune", "varlune", "a.varlune"};
    EXPECT_EQ(window.form.chooseFile(open), "/parties/a.varlune");
    EXPECT_EQ(window.form.chooseFile(save), std::nullopt);
    EXPECT_EQ(window.form.chooseFile(open), std::nullopt);  // the script has run out: cancelled

    const auto& shown = window.form.fileDialogs();
    // Three dialogs for two scripted answers: one that finds the script empty is still recorded.
    // Stops the test here if the count is wrong, since the entries are indexed below.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].choice.title, "Ouvrir une partie");
    EXPECT_EQ(shown[0].choice.purpose, FileChoice::Purpose::open);
    EXPECT_EQ(shown[0].choice.proposed, "/parties");
    EXPECT_EQ(shown[1].choice.title, "Enregistrer la partie");
    EXPECT_EQ(shown[1].choice.extension, "varlune");
    EXPECT_EQ(shown[0].answer, "/parties/a.varlune");
    EXPECT_EQ(shown[1].answer, std::nullopt);
    EXPECT_EQ(text_of(shown[0].board), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                                     ".........", "B........"}));
    // File dialogs are kept apart from the message boxes, so a test that counts boxes is not
    // disturbed by them.
    EXPECT_TRUE(window.form.boxes().empty());
}

TEST(HeadlessFiles, TheDataFolderIsTheOneTheTestGives) {
    toolkit::headless::Form form;
    EXPECT_EQ(form.dataFolder(), "");
    form.dataFolder("/donnees/varlune");
    EXPECT_EQ(form.dataFolder(), "/donnees/varlune");
}

TEST(HeadlessFiles, TheEndIsToldOnceWhetherTheProgramOrTheDesktopEndsIt) {
    // Each round builds its own window, so unloads starts again from 0.
    for (bool by_program : {true, false}) {
        SCOPED_TRACE(by_program ? "close()" : "end()");
        Window window;
        EXPECT_FALSE(window.form.unloaded());
        by_program ? window.form.close() : window.form.end();
        EXPECT_EQ(window.handlers.unloads, 1);
        EXPECT_TRUE(window.form.closed());
        EXPECT_TRUE(window.form.unloaded());
        // Ends the window again both ways, whichever came first; the count must stay at 1.
        window.form.close();
        window.form.end();
        EXPECT_EQ(window.handlers.unloads, 1);
    }
}

TEST(HeadlessFiles, TablePagesAreAnsweredFromTheScriptAndRecorded) {
    toolkit::headless::Form form;
    const toolkit::Table table{"Statistiques", "Les parties finies", {"Adversaire", "Parties"}, {{"Deux joueurs", "3"}, {"facile", "0"}}};
    // The answer is the position of a button in the actions passed to showTable, so 0 is
    // "&Effacer"; -1 stands for closing the page without one.
    form.answerTable(0);
    EXPECT_EQ(form.showTable(table, {"&Effacer"}), 0);
    EXPECT_EQ(form.showTable(table, {"&Effacer"}), -1);  // the script has run out: closed
    ASSERT_EQ(form.tablePages().size(), 2u);
    EXPECT_EQ(form.tablePages()[0].table.rows, table.rows);
    EXPECT_EQ(form.tablePages()[0].table.headings, table.headings);
    EXPECT_EQ(form.tablePages()[0].actions, std::vector<std::string>{"&Effacer"});
    EXPECT_EQ(form.tablePages()[1].answer, -1);
}

TEST(HeadlessFiles, ATableOrAScriptThatDoesNotFitIsAnError) {
    toolkit::headless::Form form;
    // One cell under two headings. No answer is queued yet, and an empty script alone only gives
    // -1, so the error comes from the row's width.
    EXPECT_THROW(form.showTable({"T", "", {"a", "b"}, {{"1"}}}, {}), toolkit::Error);
    form.answerTable(1);
    // Here the table fits, but answer 1 points past the single action, whose position is 0.
    EXPECT_THROW(form.showTable({"T", "", {"a"}, {{"1"}}}, {"seule"}), toolkit::Error);
}

}  // namespace
