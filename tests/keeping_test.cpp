// The window keeping the game, on the headless window with a data folder of the test's own: the
// game in progress kept as the program ends and taken up at a later start; each victory and draw
// counted against its opponent, kept from one run to the next and cleared after a question; who
// opens a new game against the computer; a game saved and opened through the file dialog, a bad
// file told in a box with the game on screen left as it was, and the file given on the command line.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "tests/bounded.h"
#include "tests/e2e/temp_folder.h"
#include "tests/game.h"
#include "keeping/reprise.h"

namespace {

using namespace std::chrono_literals;
using namespace regles;
using engine::Level;
using Headless = toolkit::headless::Form;
namespace fs = std::filesystem;
namespace key = toolkit::key;
namespace box = toolkit::box;

constexpr auto patience = 10s;  // for an answer of the engine given 100 ms; the TIMEOUT is 60 s

// The ampersands are part of the captions: menu_item is given the whole text, so a caption changed
// in the window must be changed here with its ampersand in the same place.
const char* const resume = "Re&prendre la partie interrompue";
const char* const statistics = "&Statistiques";
const char* const undo = "&Annuler le coup";
const char* const redo = "&Rétablir";
const char* const you_open = "&Vous commencez";
const char* const computer_opens = "L'&ordinateur commence";
const char* const two_players = "&Deux joueurs";
// Indexed in the order of the levels: captions[0] is facile, captions[1] moyen and captions[2]
// difficile. The tests pick a level by that index, so the order must hold.
const char* const captions[] = {"Contre l'ordinateur (&facile)", "Contre l'ordinateur (&moyen)",
                                "Contre l'ordinateur (d&ifficile)"};


// One run of the program on the headless window: its data folder (none when empty), the settings
// the last run left, quick seeded searches, then the window's load.
struct Session {
    // Declared before the window, which is built on a reference to it: members are destroyed in
    // reverse order, so the window goes first and the form outlives it.
    Headless form;
    std::unique_ptr<Form1> window;

    // One pass through a start of the program, in its order. When it returns the window has
    // loaded, but what the load posted has not run yet: a test runs it with await() or
    // runPosted().
    explicit Session(const std::string& data, const std::vector<std::pair<std::string, std::string>>& settings = {},
                 const std::string& file_to_open = {}) {
        // The folder and the settings are in place before the window is built, so that the window
        // finds them as it starts. A setting written after load() would not stand for one left by
        // an earlier run.
        form.dataFolder(data);
        for (const auto& [key, value] : settings) form.writeSetting(key, value);
        window = std::make_unique<Form1>(form);
        // Set before the load, since loading may already start a search: with a level kept and the
        // computer chosen to open, the computer is thinking as soon as load() returns.
        window->reglages_du_moteur(100ms, 7);
        // Named before load() because the load posts the task that opens it. With no file named
        // nothing is asked for, and the start is an ordinary one.
        if (!file_to_open.empty()) window->ouvrir_au_chargement(file_to_open);
        form.load();
    }
    // The board, as the given one with the player to move, the turn label saying so.
    void lay(const Board& board, bool red) {
        // The pieces are put straight on the board, with no click and so no move in the game's
        // history. The turn and its label do not follow by themselves and are set by hand. A game
        // laid this way can be won or drawn, but it cannot be saved, as its moves do not give its
        // board.
        put(form, board);
        window->jeu().tour = red;
        form.label("Label3").Caption(red ? main_rouge : main_bleu);
        form.label("Label3").ForeColor(red ? rouge : bleu);
    }
    int item(const char* caption) { return menu_item(form, caption); }
    void choose(const char* caption) { form.menu(item(caption)); }
    bool enabled(const char* caption) { return form.enabled(item(caption)); }
    bool checked(const char* caption) { return form.checked(item(caption)); }
    std::string board() { return text_of(form); }
    // The players alternate, so the cells are blue's and red's in turn, beginning with whoever has
    // the move. Cells count from 1 at the bottom left, nine to a row: 10 lies on 1, and 14 on 5. A
    // list must name each cell once the one below it is filled.
    void clicks(const std::vector<int>& cells) {
        for (int index : cells) form.click(index);
    }
    // Runs what the engine posts, once it has.
    void await() {
        // A fatal assertion leaves this function but not the test that called it. Callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE, or they would go on with a board the engine has not
        // played on.
        ASSERT_TRUE(form.waitPosted(patience)) << "the engine's answer did not come";
        form.runPosted();
    }
    // The last news given to assistive tools.
    std::string news() { return form.announcements().empty() ? "" : form.announcements().back().news; }
};

// The game on screen, all of it that a game taken up or left alone must give back.
struct Screen {
    // The scores are held twice, as the labels show them and as the game counts them, because the
    // two can differ: at a start the label is blank while the count is 0.
    std::string board, turn, blue, red;
    bool red_to_move;
    std::int64_t blue_score, red_score;
    std::optional<Level> opponent;
    bool can_undo, can_redo;
    // Defaulted, it compares all the fields, so a field added to the struct is compared at once.
    // It must then also be filled in seen() and printed below, or a failure would show two screens
    // that look alike.
    friend bool operator==(const Screen&, const Screen&) = default;
};
// GoogleTest prints both screens through this when they differ; without it a failure would show
// raw bytes. No opponent prints as -1, which sets a game of two players apart from the levels.
std::ostream& operator<<(std::ostream& out, const Screen& s) {
    return out << "\n" << s.board << "\n" << s.turn << " | scores '" << s.blue << "' '" << s.red << "' (" << s.blue_score
               << ", " << s.red_score << ") | opponent " << (s.opponent ? static_cast<int>(*s.opponent) : -1)
               << " | undo " << s.can_undo << " redo " << s.can_redo;
}
Screen seen(Session& run) {
    // The values follow the order of the fields in Screen. Two neighbours of one type, such as the
    // two captions or the two flags, could be swapped here without the compiler saying anything.
    return {run.board(),
            run.form.label("Label3").Caption(),
            run.form.label("text1").Caption(),
            run.form.label("Text2").Caption(),
            run.window->jeu().tour,
            run.window->jeu().score_bleu,
            run.window->jeu().score_rouge,
            run.window->adversaire(),
            run.enabled(undo),
            run.enabled(redo)};
}

// The game file's text for those fields, as the program writes it.
std::string game_file(const char* opponent, const char* opens, const char* to_move, int blue, int red, const std::string& moves,
                      const std::string& replays) {
    return std::string("varlune-partie 1\n"
                       "# Les coups : les colonnes jouées depuis la grille vide, de 1 (à gauche) à 9.\n") +
           "adversaire: " + opponent + "\nouvre: " + opens + "\ntrait: " + to_move + "\nscore-bleu: " + std::to_string(blue) +
           "\nscore-rouge: " + std::to_string(red) + "\ncoups:" + (moves.empty() ? "" : " ") + moves + "\nretablir:" + (replays.empty() ? "" : " ") +
           replays + "\nfin\n";
}

// Blue's line of four up column 1, red answering in column 2: seven clicks from the empty board.
const std::vector<int> blue_wins_up_column_1 = {1, 2, 10, 11, 19, 20, 28};

// ---- The interrupted game.

struct End {
    // The name is shown by SCOPED_TRACE when a check fails, to tell which of the ends was under
    // way.
    const char* name;
    std::function<void(Headless&)> end;
};
// Three ways out that must keep the same game. The test runs its whole course for each of them, in
// a new folder.
const End ends[] = {
    {"the window closed, or a signal", [](Headless& form) { form.end(); }},
    {"Ctrl+Q", [](Headless& form) { form.key('Q', key::ctrl); }},
    {"Quitter", [](Headless& form) { form.menu(menu_item(form, "&Quitter")); }},
};

// Red opens the second game, as blue made the last move of the first: red 5, blue 6, red 14, blue
// 15. Ctrl+Z takes 15 back, which leaves columns 5, 6, 5 played, a 6 to replay and blue to move.
// That is the text "565" and "6" expected in the file.
TEST(InterruptedGame, EachEndKeepsTheGameAndALaterStartTakesItUpExactly) {
    for (const End& end : ends) {
        SCOPED_TRACE(end.name);
        const TempFolder data;
        const fs::path kept = fs::path(data.path) / "partie-interrompue.varlune";
        // Declared outside the block so that it outlives the first run. It is the reference the
        // second run is held to.
        Screen before;
        {
            // This run lives in a block of its own and is gone before the next starts: a run still
            // holding the folder would keep the next one from offering the game.
            Session first(data.path);
            EXPECT_FALSE(first.enabled(resume));
            first.clicks(blue_wins_up_column_1);  // blue 1, red 0; red opens the next game
            first.clicks({5, 6, 14, 15});
            first.form.key('Z', key::ctrl);  // blue's last move taken back, to be replayed
            before = seen(first);
            end.end(first.form);
            EXPECT_TRUE(first.form.closed());
            // The victory's box is from the game itself. A box more would mean that the end had
            // stopped to ask something, which a signal leaves nobody to answer.
            EXPECT_EQ(shown(first.form), std::vector<Shown>{blue_wins_box}) << "the end asked something";
        }
        // Read before the next run starts, so what is checked is what the end left and not
        // something the next start wrote.
        EXPECT_EQ(contents(kept), game_file("deux joueurs", "rouge", "bleu", 1, 0, "565", "6"));

        Session next(data.path);
        // The start is as any other: an empty board, blue to move, blank scores.
        EXPECT_EQ(next.board(), text_of(empty_board));
        // Blue has the move although the game kept gives it to blue too after red's opening: the
        // checks on the board and the blank score are what show that nothing was taken up unasked.
        EXPECT_EQ(next.form.label("Label3").Caption(), main_bleu);
        EXPECT_EQ(next.form.label("text1").Caption(), "");
        ASSERT_TRUE(next.enabled(resume));
        next.choose(resume);
        EXPECT_EQ(seen(next), before);
        EXPECT_EQ(next.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                              "....R....", "....RB..."}));
        EXPECT_EQ(next.form.label("text1").Caption(), "1");
        // A score of 0 is written out once a game is taken up, where the plain start left the
        // label blank.
        EXPECT_EQ(next.form.label("Text2").Caption(), "0");
        EXPECT_EQ(next.news(), "Partie interrompue reprise. Deux joueurs. La main est au joueur bleu.");
        EXPECT_FALSE(next.enabled(resume)) << "the game taken up is still offered";
        // Taken up, it is this run's game, kept as it goes on.
        EXPECT_EQ(contents(kept), game_file("deux joueurs", "rouge", "bleu", 1, 0, "565", "6"));
        // What could be replayed and taken back still can be.
        next.form.key('Z', key::ctrl | key::shift);
        EXPECT_EQ(next.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                              "....RB...", "....RB..."}));
        EXPECT_TRUE(next.window->jeu().tour);
        // Between two players each Ctrl+Z takes back one move: the first removes the 15 just
        // replayed, the second the 14. Red, who played 14, has the move again.
        next.form.key('Z', key::ctrl);
        next.form.key('Z', key::ctrl);
        EXPECT_EQ(next.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                              ".........", "....RB..."}));
        EXPECT_TRUE(next.window->jeu().tour);
        EXPECT_TRUE(next.form.boxes().empty());
    }
}

// The computer's moves are not known beforehand, so nothing here names them: the board is read
// once both have played twice, and the later states are compared with what was read.
TEST(InterruptedGame, AgainstTheComputerComesBackWithItsLevelAndWhatWasTakenBack) {
    const TempFolder data;
    Screen before;
    std::string played;
    {
        Session first(data.path);
        first.choose(captions[1]);
        first.form.click(5);
        ASSERT_NO_FATAL_FAILURE(first.await());
        // The second move goes on top of the first, in 14, unless the computer has just played
        // there. In that case 14 is the one cell it holds, so 4, on the bottom row, is still
        // empty.
        first.form.click(first.board()[text_index(14)] == '.' ? 14 : 4);
        ASSERT_NO_FATAL_FAILURE(first.await());
        played = first.board();
        // Against the computer one Ctrl+Z takes back two moves, so that the turn comes back to the
        // player and not to the computer, which would answer again.
        first.form.key('Z', key::ctrl);  // the player's move and the computer's answer
        before = seen(first);
        ASSERT_TRUE(before.can_redo);
        first.form.end();
    }
    Session next(data.path);  // its settings those of two players
    EXPECT_EQ(next.window->adversaire(), std::nullopt);
    next.choose(resume);
    EXPECT_EQ(seen(next), before);
    EXPECT_EQ(next.window->adversaire(), Level::moyen);
    EXPECT_TRUE(next.checked(captions[1]));
    // Taking the game up also changes the opponent kept in the settings, which this run started
    // without: the level comes from the file and then stands as if it had been chosen in the menu.
    EXPECT_EQ(next.form.readSetting("partie/adversaire"), "moyen");
    EXPECT_FALSE(next.window->reflechit()) << "the computer plays on the player's turn";
    // One replay brings back the pair that one undo removed. The board must match cell for cell,
    // which a new search by the computer would not ensure.
    next.form.key('Z', key::ctrl | key::shift);  // both moves, as they were taken back
    EXPECT_EQ(next.board(), played);
    EXPECT_FALSE(next.window->jeu().tour);
    next.form.key('Z', key::ctrl);
    EXPECT_EQ(seen(next).board, before.board);
}

// A signal may end the program while the victory's box shows the board in the winner's colour, or
// the draw's the full board: the game kept is the one before the move that ended it.
TEST(InterruptedGame, AnEndDuringTheLastMovesBoxKeepsTheGameBeforeThatMove) {
    struct Last {
        const char* name;
        // Leaves out the move that ends the game, which is in last: the box opens from within that
        // click, and the task posted beforehand runs there.
        std::vector<int> moves;  // from the empty board, blue first
        int last;
        std::string board_in_the_box;
        std::string kept;
    };
    // Turns the cells of the drawn game into the columns the file lists, without the last move.
    // Cell 14 gives (14 - 1) % 9 = 4, and so the character 5. Writing the bound as n + 1 < size()
    // stops one short of the end with no subtraction from an unsigned size.
    std::string drawn_columns;
    for (std::size_t n = 0; n + 1 < drawn_game.size(); ++n) drawn_columns += static_cast<char>('1' + (drawn_game[n] - 1) % 9);
    // In the victory, blue's 1, 10 and 19 await 28. The six moves kept are columns 1 and 2 in
    // turn, which leaves blue to move, and the scores stay 0 since the winning move is not part of
    // what is kept.
    const Last lasts[] = {
        {"victory", {1, 2, 10, 11, 19, 20}, 28, filled_text('B'), game_file("deux joueurs", "bleu", "bleu", 0, 0, "121212", "")},
        {"draw", std::vector<int>(drawn_game.begin(), drawn_game.end() - 1), drawn_game.back(), text_of(drawn_board),
         game_file("deux joueurs", "bleu", "bleu", 0, 0, drawn_columns, "")},
    };
    for (const Last& last : lasts) {
        SCOPED_TRACE(last.name);
        const TempFolder data;
        {
            Session run(data.path);
            run.clicks(last.moves);
            // Both this and the post come before the click. The click returns once its box is
            // closed, so a task posted after it would run too late to end the program during the
            // box.
            run.form.runPostedInBoxes(true);
            run.form.post([&run] { run.form.end(); });  // run while the box is open, as a signal is
            run.form.click(last.last);
            // Fatal, because the next line reads the first box: with none shown it would read past
            // the end of the list.
            ASSERT_EQ(run.form.boxes().size(), 1u);
            EXPECT_EQ(text_of(run.form.boxes()[0].board), last.board_in_the_box);
            EXPECT_TRUE(run.form.unloaded());
        }
        EXPECT_EQ(contents(fs::path(data.path) / "partie-interrompue.varlune"), last.kept);
    }
}

// Four runs share the folder one after the other, each ended and destroyed before the next: one
// with nothing played, one with a move, one that ignores the game kept, and one with a game of its
// own.
TEST(InterruptedGame, NothingInProgressKeepsNothingAndLeavesTheOneKeptAlone) {
    const TempFolder data;
    const fs::path kept = fs::path(data.path) / "partie-interrompue.varlune";
    {
        Session fresh(data.path);
        fresh.form.end();
    }
    EXPECT_FALSE(fs::exists(kept));
    {
        Session first(data.path);
        first.form.click(5);
        first.form.end();
    }
    // A single move, in column 5: blue opened and red has the move. The same text must still be
    // there after the run that ignores it.
    const std::string one = game_file("deux joueurs", "bleu", "rouge", 0, 0, "5", "");
    EXPECT_EQ(contents(kept), one);
    {
        // Not taken up, and the board left empty: the game kept stays for a later start.
        Session second(data.path);
        EXPECT_TRUE(second.enabled(resume));
        second.form.key('Q', key::ctrl);
    }
    EXPECT_EQ(contents(kept), one);
    {
        // A game in progress at the end replaces it.
        Session third(data.path);
        third.clicks({1, 2});
        third.form.end();
    }
    EXPECT_EQ(contents(kept), game_file("deux joueurs", "bleu", "bleu", 0, 0, "12", ""));
}

// The victory empties the board, so there is no move to keep. The score of 1 and red's turn to
// open are what would be lost, and they are enough for the game to be kept.
TEST(InterruptedGame, ScoresAloneAreAGameInProgress) {
    const TempFolder data;
    {
        Session first(data.path);
        first.clicks(blue_wins_up_column_1);
        first.form.end();
    }
    Session next(data.path);
    next.choose(resume);
    EXPECT_EQ(next.board(), text_of(empty_board));
    EXPECT_TRUE(next.window->jeu().tour) << "red opens the game after blue's victory";
    EXPECT_EQ(next.form.label("Label3").Caption(), main_rouge);
    EXPECT_EQ(next.form.label("text1").Caption(), "1");
    EXPECT_EQ(next.form.label("Text2").Caption(), "0");
}

// Sends what the program writes on its standard error (the descriptor, whatever writes to it) to a
// file while it lives; text() reads what came so far.
class Caught {
public:
    // The members are set in the order of their declaration: the file first, then a duplicate of
    // the descriptor for standard error, which is the way back when this object goes.
    Caught() : file_(std::tmpfile()), before_(dup(STDERR_FILENO)) {
        // What is still buffered was written before the capture, so it is pushed out to the old
        // destination before the descriptor changes.
        std::fflush(stderr);
        dup2(fileno(file_), STDERR_FILENO);
    }
    // The reverse of the constructor: the last buffered text goes to the file, then the descriptor
    // gets its old destination back. Flushing after dup2 would send captured text to the real
    // standard error.
    ~Caught() {
        std::fflush(stderr);
        dup2(before_, STDERR_FILENO);
        close(before_);
        std::fclose(file_);
    }
    // A copy would hold the same file and descriptor, and the second destructor would close both
    // again.
    Caught(const Caught&) = delete;
    Caught& operator=(const Caught&) = delete;

    // Gives all that was written since the capture began, not just what is new since the last
    // call, so a test can compare it twice to see that nothing was added.
    std::string text() const {
        std::fflush(stderr);
        std::string said;
        // The file and the redirected standard error share one position. Rewinding moves it for
        // the writer too, and reading on to the end of the file puts it back, so that later text
        // is added after the earlier one. A read stopped halfway would make the next message
        // overwrite part of it.
        std::rewind(file_);
        for (int c; (c = std::fgetc(file_)) != EOF;) said += static_cast<char>(c);
        return said;
    }

private:
    // From std::tmpfile, so it has no name to clean up and disappears when it is closed.
    std::FILE* file_;
    // The duplicate of the first standard error, closed by the destructor once it has been put
    // back.
    int before_;
};

TEST(InterruptedGame, OneThatCannotBeReadIsSetAsideWithOneLine) {
    const TempFolder data;
    const fs::path kept = fs::path(data.path) / "partie-interrompue.varlune";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the run reads it. With no last line "fin" the program takes it for a file cut short.
    std::ofstream(kept) << "varlune-partie 1\ncoups: 4455\n";
    // Started before the run, since the line is written as the window loads. Being declared first,
    // it also outlives the run.
    const Caught errors;
    Session run(data.path);
    EXPECT_FALSE(run.enabled(resume));
    EXPECT_EQ(errors.text(), "varlune: la partie interrompue " + kept.string() +
                                     " est illisible (le fichier est tronqué : il manque sa dernière ligne, « fin ») : "
                                     "elle est mise de côté dans " +
                                     kept.string() + ".illisible\n");
    // The file is moved under another name, not deleted: its contents stay for the user, and the
    // next start does not stumble on it again.
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_TRUE(run.form.boxes().empty());
}

// An empty path means no data folder at all, which is not an error. The second run shows that the
// first left nothing behind for it to offer.
TEST(InterruptedGame, WithoutADataFolderNothingIsKept) {
    Session run("");
    run.form.click(5);
    EXPECT_FALSE(run.enabled(resume));
    run.form.end();
    Session next("");
    EXPECT_FALSE(next.enabled(resume));
}

// Two runs at once on one data folder: the first to start keeps the interrupted game, the other
// neither takes it up nor keeps its own over it, and says so.
TEST(InterruptedGame, OnlyOneOfTwoRunsTakesItUpOrKeepsItsGame) {
    const TempFolder data;
    const fs::path kept = fs::path(data.path) / "partie-interrompue.varlune";
    const std::string earlier = game_file("deux joueurs", "bleu", "rouge", 0, 0, "5", "");
    std::ofstream(kept) << earlier;
    const Caught errors;
    // Both runs are alive together, and the order of these two lines decides which one keeps the
    // game: the first to load has it.
    Session first(data.path);
    Session second(data.path);
    EXPECT_TRUE(first.enabled(resume));
    EXPECT_FALSE(second.enabled(resume)) << "both runs offer the game kept";
    EXPECT_EQ(errors.text(), "varlune: la partie interrompue de " + data.path +
                                 " est gardée par une autre fenêtre de Varlune : celle-ci n'en reprend ni n'en garde aucune\n");
    EXPECT_EQ(second.form.status(), "Une autre fenêtre de Varlune garde la partie interrompue : celle-ci ne garde pas la sienne.");
    first.choose(resume);
    first.clicks({6});
    // The second run can still be played; its three moves must simply leave no trace in the file.
    second.clicks({1, 2, 3});
    const std::string firsts = game_file("deux joueurs", "bleu", "bleu", 0, 0, "56", "");
    EXPECT_EQ(contents(kept), firsts);
    first.form.end();
    // Ended after the first on purpose: a run that wrote its game at its end would now have the
    // last word, and the next check would find its three moves.
    second.form.end();  // the last to end
    EXPECT_EQ(contents(kept), firsts) << "the other run's game replaced the first one's";
}

// Taking the game up takes it from the folder in one step: of two takers, one gets it.
TEST(InterruptedGame, TakenUpByOneOnly) {
    const TempFolder data;
    const fs::path kept = fs::path(data.path) / "partie-interrompue.varlune";
    std::ofstream(kept) << game_file("moyen", "bleu", "rouge", 2, 3, "5", "");
    PartieInterrompue one(data.path), other(data.path);
    // Both must have read the file before either claims it. This is the case where two windows
    // each offer the same game, and the offer alone does not settle who gets it.
    ASSERT_TRUE(one.lire() && other.lire());
    // The program counts columns from 0 where the file counts from 1, so the file's 5 is a 4 here.
    // The false is for blue opening, and the two last numbers are blue's score and red's.
    EXPECT_EQ(one.reclamer(), (fichier::Partie{Level::moyen, false, {4}, {}, 2, 3}));
    EXPECT_EQ(other.reclamer(), std::nullopt);
    // The claim leaves the folder empty: neither the game nor some working file stays after it.
    EXPECT_EQ(names_in(data.path), "");
}

// Each change of the game is kept as it is made, before any end: an end the program does not see
// (the display's, a kill) loses nothing.
TEST(InterruptedGame, EachChangeIsKeptAsItIsMade) {
    // The changes are steps of one run and build on each other, so their order in the table
    // matters: the take-back needs the second move, and the replay needs the take-back.
    const TempFolder data;
    const fs::path kept = fs::path(data.path) / "partie-interrompue.varlune";
    const fs::path file = fs::path(data.path) / "ailleurs.varlune";
    std::ofstream(file) << game_file("deux joueurs", "rouge", "rouge", 4, 2, "12", "");
    Session run(data.path);
    struct Change {
        const char* name;
        std::function<void()> make;
        std::string kept;  // the file's contents after it; empty: none kept
    };
    // The file opened gives red the opening and the move, with red on 1 and blue on 2. Then red
    // plays 4, 5, 6 and 7 along the bottom while blue plays 13, 14 and 15 above, so the seventh
    // click makes red's four and takes red's score from 2 to 3. That last step has an empty text
    // here, and its result is compared after the loop.
    const Change changes[] = {
        {"a move", [&] { run.clicks({5}); }, game_file("deux joueurs", "bleu", "rouge", 0, 0, "5", "")},
        {"another", [&] { run.clicks({6}); }, game_file("deux joueurs", "bleu", "bleu", 0, 0, "56", "")},
        {"a take-back", [&] { run.form.key('Z', key::ctrl); }, game_file("deux joueurs", "bleu", "rouge", 0, 0, "5", "6")},
        {"a replay", [&] { run.form.key('Z', key::ctrl | key::shift); }, game_file("deux joueurs", "bleu", "bleu", 0, 0, "56", "")},
        {"a file opened", [&] { run.window->ouvrir_la_partie(file.string()); },
         game_file("deux joueurs", "rouge", "rouge", 4, 2, "12", "")},
        {"red's victory along the bottom row", [&] { run.clicks({4, 13, 5, 14, 6, 15, 7}); }, ""},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        // Steps with a text are compared as soon as they are made, with the run still open: a game
        // written only as the program ends would fail here.
        if (!change.kept.empty()) {
            EXPECT_EQ(contents(kept), change.kept);
        }
    }
    // After the victory: an empty board and the scores.
    EXPECT_EQ(contents(kept), game_file("deux joueurs", "bleu", "bleu", 4, 3, "", "")) << run.board();
}

// Once this run keeps a game of its own, it stands where the interrupted one was: that one is no
// longer offered.
TEST(InterruptedGame, ReplacedByThisRunsGameIsNoLongerOffered) {
    // The game kept is against moyen with scores of 2 and 3, unlike anything one click can make,
    // so taking it up by mistake would show at once.
    const TempFolder data;
    std::ofstream(fs::path(data.path) / "partie-interrompue.varlune") << game_file("moyen", "bleu", "rouge", 2, 3, "5", "");
    Session run(data.path);
    EXPECT_TRUE(run.enabled(resume));
    run.clicks({1});
    EXPECT_FALSE(run.enabled(resume)) << "the game this run replaced is still offered";
    // Asked for again although the item is disabled: nothing may come back, neither the old game
    // nor this run's own, and blue's piece in 1 stays as it is.
    run.choose(resume);  // its shortcut, or the item as it was
    EXPECT_EQ(run.board(), text_of(Board{".........", ".........", ".........", ".........", ".........", ".........",
                                         "B........"}));
}

TEST(InterruptedGame, ThisRunsGameNoLongerInProgressIsForgottenAndAnEarlierOneLeftAlone) {
    const TempFolder data;
    const fs::path kept = fs::path(data.path) / "partie-interrompue.varlune";
    {
        Session run(data.path);
        run.clicks({5});
        EXPECT_TRUE(fs::exists(kept));
        // Queued before the call that asks: the question is answered from within nouvelle_partie,
        // which returns once it is over.
        run.form.answer(box::yes);
        run.window->nouvelle_partie();  // the board empty, the scores 0: nothing in progress
        EXPECT_FALSE(fs::exists(kept));
    }
    // The second half: this run makes no move, so the file in the folder is not its own. A new
    // game and an end, which would clear a game of this run, must not touch it.
    const std::string earlier = game_file("deux joueurs", "bleu", "rouge", 0, 0, "5", "");
    std::ofstream(kept) << earlier;
    Session run(data.path);
    run.form.answer(box::yes);
    run.window->nouvelle_partie();
    run.form.end();
    EXPECT_EQ(contents(kept), earlier);
}

// A data folder that cannot be made is told in one line and in the status bar, and nothing is kept.
TEST(DataFolder, ThatCannotBeMadeIsToldOnStandardErrorAndInTheStatusBar) {
    const TempFolder home;
    // An ordinary file whose name stands in the way. It serves twice, as the data folder itself
    // and as the folder above it.
    std::ofstream(home.path + "/fichier") << "x";
    struct Folder {
        const char* name;
        std::string path, line, status;
    };
    const std::string unmade = "Le dossier de données ne peut être fait : rien ne sera gardé.";
    // The first two lines name the same obstacle, whether it is the folder asked for or its
    // parent. The third relies on /proc, where the kernel lets nobody make a folder, root
    // included, so the case does not depend on who runs the tests.
    const Folder folders[] = {
        {"a file where the folder should be", home.path + "/fichier",
         "varlune: le dossier de données " + home.path + "/fichier ne peut être fait (« " + home.path +
             "/fichier » n'est pas un dossier) : ni la partie ni les statistiques ne seront gardées\n",
         unmade},
        {"a file where a folder above it should be", home.path + "/fichier/varlune",
         "varlune: le dossier de données " + home.path + "/fichier/varlune ne peut être fait (« " + home.path +
             "/fichier » n'est pas un dossier) : ni la partie ni les statistiques ne seront gardées\n",
         unmade},
        {"a folder where none can be made", "/proc/varlune",
         "varlune: le dossier de données /proc/varlune ne peut être fait (le dossier « /proc/varlune » ne peut être fait : "
         "le fichier ou son dossier n'existe pas) : ni la partie ni les statistiques ne seront gardées\n",
         unmade},
    };
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.name);
        // A new capture for each folder, made before the run: its text starts empty, so the line
        // of one case is not mixed with the next.
        const Caught errors;
        Session run(folder.path);
        EXPECT_EQ(errors.text(), folder.line);
        EXPECT_EQ(run.form.status(), folder.status);
        // A whole game with a victory, then the end: each of these would normally write the game
        // or the statistics. The text must still be the single line from the start, and the home
        // folder must still hold nothing but the file.
        run.clicks(blue_wins_up_column_1);
        run.form.end();
        EXPECT_EQ(errors.text(), folder.line) << "said more than once";
        EXPECT_EQ(names_in(home.path), "fichier");
    }
}

// ---- The record of results.

// The table's rows for those counts of two players, facile, moyen, difficile and the games between
// two machines: blue's wins, red's wins and the draws of each.
using Counts = std::array<std::array<int, 3>, 5>;
// Builds the rows as the page shows them, one per opponent even when nothing was played. The
// second column is the sum of the three counts: blue 1, red 1 and no draw give 2, 1, 1, 0. Rows
// left out of a Counts initialiser are zeros, which is why rows({}) is the empty record.
std::vector<std::vector<std::string>> rows(const Counts& counts) {
    const char* names[] = {"Deux joueurs", "Contre l'ordinateur (facile)", "Contre l'ordinateur (moyen)",
                           "Contre l'ordinateur (difficile)", "En réseau"};
    std::vector<std::vector<std::string>> table;
    for (std::size_t n = 0; n < 5; ++n) {
        const auto [blue, red, draws] = counts[n];
        table.push_back({names[n], std::to_string(blue + red + draws), std::to_string(blue), std::to_string(red),
                         std::to_string(draws)});
    }
    return table;
}
// The file's text for the same counts, in the same order of opponents as rows() but with the names
// the file uses. It has no totals: those are worked out for the page.
std::string record(const Counts& counts) {
    const char* names[] = {"deux joueurs", "facile", "moyen", "difficile", "en réseau"};
    std::string text = "varlune-statistiques 1\n# adversaire: victoires du bleu, victoires du rouge, matchs nuls\n";
    for (std::size_t n = 0; n < 5; ++n)
        text += std::string(names[n]) + ": " + std::to_string(counts[n][0]) + " " + std::to_string(counts[n][1]) + " " +
                std::to_string(counts[n][2]) + "\n";
    return text + "fin\n";
}
// The rows of the table page shown by Statistiques now (closed at once).
std::vector<std::vector<std::string>> shown_rows(Session& run) {
    // The pages of a run pile up in the list, so the number before the call is what tells a page
    // shown now from an earlier one. Without that check, a menu item that showed nothing would
    // pass with the rows of the last page.
    const std::size_t pages = run.form.tablePages().size();
    run.choose(statistics);
    if (run.form.tablePages().size() != pages + 1) {
        ADD_FAILURE() << "Statistiques showed no table";
        return {};
    }
    return run.form.tablePages().back().table.rows;
}

// Blue holds 1, 2 and 3, so a piece in 4 completes the bottom row's four.
const Board blue_wins_on_4{".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"};
// Red holds 10, 11 and 12. Cell 13 rests on the piece in 4, so red can play there and complete the
// second row's four.
const Board red_wins_on_13{".........", ".........", ".........", ".........", ".........", "RRR......", "BBBRB...."};
// Full except for the top right cell: 6 rows of 9 below it, then the ninth of its own row, make it
// 63. Blue's piece there fills the board without a line of four.
const Board drawn_but_63{"RRRBRBRB.", "BBBRBRBRR", "BBBRBRBRR", "RRRBRBRBB", "RRRBRBRBB", "BBBRBRBRR", "BBBRBRBRR"};

TEST(Statistics, EachVictoryAndDrawCountsOnceAgainstItsOpponent) {
    struct Ending {
        const char* name;
        std::optional<Level> opponent;
        Board board;
        bool red;
        int click;
        std::size_t boxes;  // shown by the click
        Counts after;
    };
    // Each ending is counted in the row of its opponent and nowhere else. The fourth case starts
    // from a board already full: the click on a taken cell shows two boxes, and still counts a
    // single draw.
    const Ending endings[] = {
        {"blue wins, two players", std::nullopt, blue_wins_on_4, false, 4, 1, {{{1, 0, 0}, {}, {}, {}}}},
        {"red wins, two players", std::nullopt, red_wins_on_13, true, 13, 1, {{{0, 1, 0}, {}, {}, {}}}},
        {"a draw, two players", std::nullopt, drawn_but_63, false, 63, 1, {{{0, 0, 1}, {}, {}, {}}}},
        {"a draw by one's own piece on a full board", std::nullopt, drawn_board, true, 4, 2, {{{0, 0, 1}, {}, {}, {}}}},
        {"blue wins against facile", Level::facile, blue_wins_on_4, false, 4, 1, {{{}, {1, 0, 0}, {}, {}}}},
        {"red wins against moyen", Level::moyen, red_wins_on_13, true, 13, 1, {{{}, {}, {0, 1, 0}, {}}}},
        {"a draw against difficile", Level::difficile, drawn_but_63, false, 63, 1, {{{}, {}, {}, {0, 0, 1}}}},
        {"blue wins against difficile", Level::difficile, blue_wins_on_4, false, 4, 1, {{{}, {}, {}, {1, 0, 0}}}},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        const TempFolder data;
        // The opponent kept from the last run: blue opens, so the computer waits.
        Session run(data.path, {{"partie/adversaire", std::string(ending.opponent ? engine::rules_of(*ending.opponent).name : "deux joueurs")}});
        // Checked first because a name the window did not recognise would leave another opponent,
        // and the count would then land in another row for a reason hard to see.
        ASSERT_EQ(run.window->adversaire(), ending.opponent);
        EXPECT_EQ(shown_rows(run), rows({})) << "counted before any game";
        run.lay(ending.board, ending.red);
        run.form.click(ending.click);
        ASSERT_EQ(run.form.boxes().size(), ending.boxes);
        EXPECT_EQ(shown_rows(run), rows(ending.after));
        EXPECT_EQ(contents(fs::path(data.path) / "statistiques"), record(ending.after));
        // Refusals and moves that end nothing count nothing.
        run.choose(two_players);  // the computer, which may open the next game, stops
        // After the result the board is empty. Cell 1 takes a piece, the second click finds it
        // taken, and 20 is in the third row of column 2 with nothing beneath it. None of the three
        // ends a game, so the counts stand.
        run.form.click(1);
        run.form.click(1);
        run.form.click(20);
        EXPECT_EQ(shown_rows(run), rows(ending.after));
    }
}

TEST(Statistics, AreKeptFromOneRunToTheNextAndClearedOnlyAfterYes) {
    const TempFolder data;
    {
        Session first(data.path);
        first.clicks(blue_wins_up_column_1);
        // Boards are laid to reach each ending with one click. Together with the game played
        // before, this run makes one victory for each colour between two players and one for blue
        // against facile.
        first.lay(red_wins_on_13, true);
        first.form.click(13);
        first.choose(captions[0]);
        first.lay(blue_wins_on_4, false);
        first.form.click(4);
        first.form.end();
    }
    Session next(data.path);
    const Counts counts{{{1, 1, 0}, {1, 0, 0}, {}, {}}};
    // Both answers are queued before the menu item is chosen, because the page and its question
    // run their course within that call. The action is given by its index in the page's list,
    // where 0 is the first.
    next.form.answerTable(0);  // Effacer les statistiques…
    next.form.answer(box::no);
    // One choice shows two pages: the first, on which clearing is asked for, and a second after
    // the question, which shows what the answer did.
    next.choose(statistics);  // the page again after the question, then closed
    ASSERT_EQ(next.form.tablePages().size(), 2u);
    const toolkit::headless::Form::TablePage& page = next.form.tablePages()[0];
    EXPECT_EQ(page.table.title, "Statistiques");
    EXPECT_EQ(page.table.caption,
              "Les parties gagnées ou nulles contre chaque adversaire, comptées d'un lancement à l'autre.");
    EXPECT_EQ(page.table.headings,
              (std::vector<std::string>{"Adversaire", "Parties", "Victoires du bleu", "Victoires du rouge", "Matchs nuls"}));
    EXPECT_EQ(page.table.rows, rows(counts));
    EXPECT_EQ(page.actions, std::vector<std::string>{"&Effacer les statistiques…"});
    EXPECT_EQ(shown(next.form), (std::vector<Shown>{{"Statistiques", "Effacer les statistiques de toutes les parties ?", 36}}));
    EXPECT_EQ(next.form.tablePages()[1].table.rows, rows(counts)) << "No cleared them";
    EXPECT_EQ(contents(fs::path(data.path) / "statistiques"), record(counts));

    // The same course again with Yes. Two more pages are added to the two before, so index 3 is
    // the one shown after clearing.
    next.form.answerTable(0);
    next.form.answer(box::yes);
    next.choose(statistics);
    ASSERT_EQ(next.form.tablePages().size(), 4u);
    EXPECT_EQ(next.form.tablePages()[3].table.rows, rows({})) << "Yes did not clear them";
    // Clearing writes a record of zeros and does not remove the file, so the next run reads zeros
    // like any other counts.
    EXPECT_EQ(contents(fs::path(data.path) / "statistiques"), record({}));
    next.form.end();
    Session last(data.path);
    EXPECT_EQ(shown_rows(last), rows({}));
}

// ---- Who opens against the computer.

TEST(WhoOpens, ANewGameAgainstTheComputerOpensAsChosen) {
    struct Case {
        const char* name;
        const char* chosen;  // the setting the last run left: "", "joueur" or "ordinateur"
        const char* opponent;
        // What the test does once the window has loaded. The checks that follow are the same for
        // all the cases, so this part is where they differ.
        std::function<void(Session&)> then;
        bool red_to_move;  // and the computer thinking, when it is the opponent
        std::string board;
    };
    // Makes a step out of an answer: the answer is queued, then F2 asks for the new game. The
    // inner function holds its own copy of the answer, as it is called long after this one has
    // returned.
    const auto new_game = [](int answer) {
        return [answer](Session& run) {
            run.form.answer(answer);
            run.form.key(key::f2);
        };
    };
    const std::string empty = text_of(empty_board);
    const std::string one_blue = text_of(Board{".........", ".........", ".........", ".........", ".........", ".........", "....B...."});
    const std::string blue_red = text_of(Board{".........", ".........", ".........", ".........", ".........", ".........", "....BR..."});
    // Where the computer must stay on its turn, the step sets tests::never as the search's time,
    // so that no answer comes to change the board or the turn before the checks. Where the
    // computer opens, await() lets its first move come before the new game is asked for. The
    // choice of who opens acts on an empty board against the computer; in mid-game, between two
    // players or on a No, the turn stays as it is.
    const Case cases[] = {
        // At start, with a level kept.
        {"at start, the computer chosen", "ordinateur", "moyen", [](Session&) {}, true, empty},
        {"at start, the player chosen", "joueur", "moyen", [](Session&) {}, false, empty},
        {"at start, nothing chosen", "", "moyen", [](Session&) {}, false, empty},
        {"at start, two players, the computer chosen", "ordinateur", "deux joueurs", [](Session&) {}, false, empty},
        // Nouvelle partie, on Yes.
        {"a new game on the computer's turn, the player chosen", "joueur", "moyen",
         [&](Session& run) {
             run.form.click(5);
             new_game(box::yes)(run);
         },
         false, empty},
        {"a new game on the player's turn, the computer chosen", "ordinateur", "facile",
         [&](Session& run) {
             run.await();  // the computer's opening
             new_game(box::yes)(run);
         },
         true, empty},
        {"a new game on No, the player chosen", "joueur", "moyen",
         [&](Session& run) {
             run.window->reglages_du_moteur(tests::never, 7);
             run.form.click(5);
             new_game(box::no)(run);
         },
         true, one_blue},
        {"a new game, nothing chosen: the turn as it stands", "", "moyen",
         [&](Session& run) {
             run.window->reglages_du_moteur(tests::never, 7);
             run.form.click(5);
             new_game(box::yes)(run);
         },
         true, empty},
        {"a new game between two players, the computer chosen", "ordinateur", "deux joueurs",
         [&](Session& run) {
             run.form.click(5);
             new_game(box::yes)(run);
         },
         true, empty},
        // Choosing a level.
        {"a level chosen on an empty board, the computer chosen", "ordinateur", "deux joueurs",
         [](Session& run) { run.choose(captions[0]); }, true, empty},
        {"a level chosen on red's turn on an empty board, the player chosen", "joueur", "deux joueurs",
         [](Session& run) {
             run.clicks(blue_wins_up_column_1);  // red, who did not make the last move, is to open
             run.choose(captions[2]);
         },
         false, empty},
        {"a level chosen mid-game, the computer chosen: the turn as it stands", "ordinateur", "deux joueurs",
         [](Session& run) {
             run.clicks({5, 6});
             run.choose(captions[0]);
         },
         false, blue_red},
        // Choosing who opens.
        {"the computer chosen to open, on an empty board against it", "", "facile",
         [](Session& run) { run.choose(computer_opens); }, true, empty},
        {"the player chosen to open, on an empty board as the computer opens", "ordinateur", "difficile",
         [](Session& run) {
             run.window->reglages_du_moteur(tests::never, 7);
             run.choose(you_open);
         },
         false, empty},
        {"the computer chosen to open, mid-game", "joueur", "facile",
         [](Session& run) {
             run.window->reglages_du_moteur(tests::never, 7);
             run.form.click(5);
             run.choose(computer_opens);
         },
         true, one_blue},
        {"the computer chosen to open, between two players", "", "deux joueurs",
         [](Session& run) { run.choose(computer_opens); }, false, empty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<std::string, std::string>> settings{{"partie/adversaire", c.opponent}};
        // An empty text begins with its terminating zero, so the test on its first character is
        // false and no setting is written. That is the state of a user who never chose, which
        // differs from either choice.
        if (*c.chosen) settings.emplace_back("partie/ouvreur", c.chosen);
        Session run("", settings);
        ASSERT_NO_FATAL_FAILURE(c.then(run));
        EXPECT_EQ(run.window->jeu().tour, c.red_to_move);
        EXPECT_EQ(run.form.label("Label3").Caption(), c.red_to_move ? main_rouge : main_bleu);
        // The computer plays red, so it must be thinking exactly when red has the move and there
        // is an opponent. This one line covers both mistakes: a search not started, and one
        // started on the player's turn or between two players.
        EXPECT_EQ(run.window->reflechit(), c.red_to_move && run.window->adversaire().has_value());
        EXPECT_EQ(run.board(), c.board);
    }
}

TEST(WhoOpens, TheChoiceIsCheckedAndKeptForTheNextRun) {
    Session first("");
    // Three states, not two: until something is chosen neither item is checked, and the turn is
    // left as it stands.
    EXPECT_EQ(first.window->ordinateur_ouvre(), std::nullopt);
    EXPECT_FALSE(first.checked(you_open));
    EXPECT_FALSE(first.checked(computer_opens));
    // The choice of opponent and the choice of who opens are separate groups of checked items;
    // checking one of a group must not uncheck one of the other.
    EXPECT_TRUE(first.checked(two_players)) << "the opponents' check mark moved";
    first.choose(computer_opens);
    EXPECT_TRUE(first.checked(computer_opens));
    EXPECT_FALSE(first.checked(you_open));
    EXPECT_TRUE(first.checked(two_players));
    EXPECT_EQ(first.form.readSetting("partie/ouvreur"), "ordinateur");
    first.choose(you_open);
    EXPECT_EQ(first.form.readSetting("partie/ouvreur"), "joueur");
    for (const char* kept : {"joueur", "ordinateur"}) {
        Session next("", {{"partie/ouvreur", kept}});
        const bool computer = std::string(kept) == "ordinateur";
        // Compared as an optional, so a setting that was not read fails for both values: no value
        // is not equal to false.
        EXPECT_EQ(next.window->ordinateur_ouvre(), computer);
        EXPECT_EQ(next.checked(computer_opens), computer);
        EXPECT_EQ(next.checked(you_open), !computer);
    }
}

// The turn after a result stays the rules': who did not make the last move opens, whoever is chosen.
TEST(WhoOpens, AfterAResultTheOtherPlayerOpensWhateverIsChosen) {
    {
        Session run("", {{"partie/adversaire", "facile"}, {"partie/ouvreur", "joueur"}});
        // The player is the one chosen to open, and blue, the player, wins. Red did not make the
        // last move, so the computer opens all the same.
        run.lay(blue_wins_on_4, false);
        run.form.click(4);
        EXPECT_EQ(shown(run.form), std::vector<Shown>{blue_wins_box});
        EXPECT_TRUE(run.window->reflechit()) << "the computer, which lost, does not open the next game";
    }
    {
        Session run("", {{"partie/adversaire", "facile"}, {"partie/ouvreur", "ordinateur"}});
        // The computer opens at the start here, so its first move is awaited before a board is
        // laid. Left running, its answer would come later on a board it was not asked about.
        ASSERT_NO_FATAL_FAILURE(run.await());
        // Laying the board gives red the turn without asking the computer for a move, so the click
        // on 13 plays red's piece in its place.
        run.lay(red_wins_on_13, true);
        run.form.click(13);
        EXPECT_EQ(shown(run.form), std::vector<Shown>{red_wins_box});
        EXPECT_FALSE(run.window->jeu().tour);
        EXPECT_FALSE(run.window->reflechit()) << "the computer, which won, opens the next game";
    }
}

// ---- Saving and opening a game file.

// A game between two players with something of everything: a victory (blue 1), three moves, one of
// them taken back.
void play_a_bit(Session& run) {
    // Leaves the victory's box in the list of boxes shown. Tests that compare the boxes either
    // expect it first or clear the list after this call.
    run.clicks(blue_wins_up_column_1);
    run.clicks({5, 6, 14, 15});
    run.form.key('Z', key::ctrl);
}

TEST(GameFile, SavedThenOpenedComesBackExactly) {
    const TempFolder folder;
    const std::string path = folder.path + "/ma partie.varlune";
    Screen before;
    {
        Session first("");
        play_a_bit(first);
        before = seen(first);
        // The path is queued before the key, since the dialog is answered from within the handling
        // of Ctrl+S.
        first.form.answerFile(path);
        first.form.key('S', key::ctrl);
        ASSERT_EQ(first.form.fileDialogs().size(), 1u);
        const toolkit::FileChoice& asked = first.form.fileDialogs()[0].choice;
        EXPECT_EQ(asked.purpose, toolkit::FileChoice::Purpose::save);
        EXPECT_EQ(asked.title, "Enregistrer la partie");
        EXPECT_EQ(asked.kind, "Parties de Varlune");
        EXPECT_EQ(asked.extension, "varlune");
        EXPECT_EQ(asked.proposed, "partie.varlune");
        // Even while the dialog is open the game must be on screen as it was, so the board is
        // taken at that moment and not after.
        EXPECT_EQ(text_of(first.form.fileDialogs()[0].board), before.board);
        EXPECT_EQ(shown(first.form), std::vector<Shown>{blue_wins_box}) << "saving showed a box";
        EXPECT_EQ(contents(path), game_file("deux joueurs", "rouge", "bleu", 1, 0, "565", "6"));
        EXPECT_EQ(seen(first), before) << "saving changed the game";
        // The next save proposes the file last saved.
        first.form.key('S', key::ctrl);
        EXPECT_EQ(first.form.fileDialogs().at(1).choice.proposed, path);
    }
    // Starts against difficile, so that the file has an opponent to change: with two players
    // already set, a file whose opponent was ignored would still pass.
    Session next("", {{"partie/adversaire", "difficile"}});
    next.form.answerFile(path);
    next.form.key('O', key::ctrl);
    ASSERT_EQ(next.form.fileDialogs().size(), 1u);
    EXPECT_EQ(next.form.fileDialogs()[0].choice.purpose, toolkit::FileChoice::Purpose::open);
    EXPECT_EQ(next.form.fileDialogs()[0].choice.title, "Ouvrir une partie");
    EXPECT_EQ(next.form.fileDialogs()[0].choice.extension, "varlune");
    EXPECT_TRUE(next.form.boxes().empty());
    EXPECT_EQ(seen(next), before);
    EXPECT_TRUE(next.checked(two_players));
    EXPECT_EQ(next.form.readSetting("partie/adversaire"), "deux joueurs");
    EXPECT_EQ(next.news(), "Partie ouverte : « ma partie.varlune ». Deux joueurs. La main est au joueur bleu.");
    next.form.key('Z', key::ctrl | key::shift);
    EXPECT_EQ(next.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                          "....RB...", "....RB..."}));
    // The next dialog starts in the file's folder.
    next.form.key('O', key::ctrl);
    // After an opening the folder is proposed, whereas after a save it is the full path of the
    // file.
    EXPECT_EQ(next.form.fileDialogs().at(1).choice.proposed, folder.path);
}

TEST(GameFile, OpenedAgainstTheComputerOnItsTurnItPlays) {
    const TempFolder folder;
    const std::string path = folder.path + "/contre.varlune";
    // One move by blue in column 5, so red has the move, and red is the computer. The scores 2 and
    // 5 differ, so labels filled the wrong way round would show.
    std::ofstream(path) << game_file("facile", "bleu", "rouge", 2, 5, "5", "");
    Session run("");
    run.form.answerFile(path);
    run.form.key('O', key::ctrl);
    EXPECT_EQ(run.window->adversaire(), Level::facile);
    EXPECT_TRUE(run.checked(captions[0]));
    EXPECT_TRUE(run.window->reflechit());
    EXPECT_EQ(run.form.label("text1").Caption(), "2");
    EXPECT_EQ(run.form.label("Text2").Caption(), "5");
    ASSERT_NO_FATAL_FAILURE(run.await());
    EXPECT_FALSE(run.window->jeu().tour);
    const std::string board = run.board();
    // Which column facile picks is not fixed here. One red piece on the board is enough to show
    // that it answered once.
    EXPECT_EQ(std::count(board.begin(), board.end(), 'R'), 1);
}

TEST(GameFile, OpeningAFileStopsTheComputersSearch) {
    const TempFolder folder;
    const std::string path = folder.path + "/deux.varlune";
    std::ofstream(path) << game_file("deux joueurs", "bleu", "bleu", 0, 0, "12", "");
    Session run("", {{"partie/adversaire", "difficile"}});
    // With this time the search cannot end by itself, so once the file is open its stopping is due
    // to the opening alone.
    run.window->reglages_du_moteur(tests::never, 7);
    run.form.click(5);
    ASSERT_TRUE(run.window->reflechit());
    run.form.answerFile(path);
    run.form.key('O', key::ctrl);
    EXPECT_FALSE(run.window->reflechit());
    // Two separate questions: whether the window is waiting for the computer's move, and whether
    // the engine is searching. Both must be over, or a search would go on for a game that has left
    // the screen.
    EXPECT_FALSE(run.window->cherche());
    EXPECT_EQ(run.board(), text_of(Board{".........", ".........", ".........", ".........", ".........", ".........",
                                         "BR......."}));
}

// No path is queued for either key, which is how the headless form cancels a dialog.
TEST(GameFile, ACancelledDialogChangesNothing) {
    Session run("");
    play_a_bit(run);
    const Screen before = seen(run);
    run.form.key('O', key::ctrl);
    run.form.key('S', key::ctrl);
    EXPECT_EQ(run.form.fileDialogs().size(), 2u);
    EXPECT_EQ(seen(run), before);
    EXPECT_EQ(shown(run.form), std::vector<Shown>{blue_wins_box});
}

TEST(GameFile, EachBadFileGetsABoxNamingItAndTheGameOnScreenStaysAsItWas) {
    const TempFolder folder;
    const std::string valid = game_file("moyen", "bleu", "bleu", 3, 4, "4455", "");
    // Gives the valid file with the value of one field changed. The search begins with the line
    // feed so that a field matches at the start of its line and not inside another; the + 1 then
    // steps over it, and the line is replaced up to its own line feed. The field must be in the
    // file: if it is not found, the + 1 wraps to 0 and the first line is replaced instead.
    const auto but = [&](const std::string& field, const std::string& value) {
        std::string text = valid;
        const std::size_t at = text.find("\n" + field + ":") + 1;
        text.replace(at, text.find('\n', at) - at, field + ": " + value);
        return text;
    };
    // Comment lines are harmless in a file, so the size is the one thing wrong with it. Its real
    // length goes into the message expected.
    std::string huge = "varlune-partie 1\n";
    while (huge.size() <= 65536) huge += "# un commentaire pour rien, encore et encore\n";
    struct Bad {
        const char* name;
        // No value and an empty text are two cases: the first leaves no file at all, the second
        // makes a file of 0 bytes, and each has its own reason.
        std::optional<std::string> bytes;  // none: no file there
        std::string reason;
    };
    // The binary text gives its length, 10, because it holds zero bytes that would otherwise end
    // it, and its literal is split so that the E is not read as part of the escape. The truncated
    // one is cut 9 characters into its coups line, just after "44". A column has 7 cells, so the
    // eighth 1 is one too many. In "12121213" blue's fourth piece in column 1 is the seventh move,
    // so the eighth comes after the end. Four moves opened by blue leave blue to move, against
    // "rouge".
    const Bad bads[] = {
        {"missing", std::nullopt, "le fichier n'existe pas"},
        {"empty", "", "le fichier est vide"},
        {"binary", std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00", 10), "ce n'est pas un fichier texte : il contient des octets binaires"},
        {"truncated", valid.substr(0, valid.find("coups: 44") + 9), "le fichier est tronqué : il manque sa dernière ligne, « fin »"},
        {"huge", huge, "le fichier est trop gros (" + std::to_string(huge.size()) + " octets, pour 65536 au plus)"},
        {"unknown version", "varlune-partie 2\nfin\n", "le format « 2 » est inconnu : ce programme lit le format 1"},
        {"a full column", but("coups", "11111111"), "le coup n° 8, colonne 1, va dans une colonne déjà pleine"},
        {"a move after a line of four", but("coups", "12121213"),
         "le coup n° 8, colonne 3, vient après un alignement de quatre pions : la partie était finie"},
        {"a column out of range", but("coups", "4405"), "ligne 8 : le coup n° 3, « 0 », n'est pas une colonne de la grille (1 à 9)"},
        {"inconsistent scores", but("score-rouge", "-4"), "ligne 7 : le score « -4 » n'est pas un nombre entier positif"},
        {"the turn against the moves", but("trait", "rouge"),
         "ligne 5 : le trait est donné au joueur rouge alors que les coups le donnent au joueur bleu"},
    };
    for (const Bad& bad : bads) {
        SCOPED_TRACE(bad.name);
        const std::string path = folder.path + "/mauvaise.varlune";
        // The cases share one path. The file of the case before must go, or the missing one would
        // find it; removing a file that is not there does nothing.
        fs::remove(path);
        if (bad.bytes) std::ofstream(path, std::ios::binary) << *bad.bytes;
        Session run("");
        play_a_bit(run);
        const Screen before = seen(run);
        // The victory of play_a_bit has shown its box. Cleared here, it leaves the message about
        // the file as the first and only box.
        run.form.clearBoxes();
        run.form.answerFile(path);
        run.form.key('O', key::ctrl);
        EXPECT_EQ(shown(run.form),
                  (std::vector<Shown>{{"Ouvrir une partie", "Impossible d'ouvrir « \u2068" + path + "\u2069 » : " + bad.reason + ".", 48}}));
        EXPECT_EQ(text_of(run.form.boxes().at(0).board), before.board) << "the box did not show over the game";
        EXPECT_EQ(seen(run), before);
        // Its history too: what was taken back is replayed.
        run.form.key('Z', key::ctrl | key::shift);
        EXPECT_EQ(run.board(), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                             "....RB...", "....RB..."}));
    }
}

// A file's name is shown as it is, isolated from the sentence, whatever it holds: markup as text,
// a right-to-left override and control characters written out, bytes that are no UTF-8 too.
TEST(GameFile, ANameInABoxIsPlainTextIsolatedFromTheSentence) {
    const TempFolder folder;
    struct Name {
        const char* name;
        std::string file, shown;
    };
    // A file name on Linux may hold any byte but a slash and zero, so these are names a user can
    // really meet. Markup is left as it is, the override is written as its code point, the two
    // control characters as their visible symbols, and the lone byte as its value in hexadecimal.
    const Name names[] = {
        {"markup", "<img src=big.png><font size=7 color=red>moyen.varlune", "<img src=big.png><font size=7 color=red>moyen.varlune"},
        {"a right-to-left override", "\u202eenulrav.exe", "<U+202E>enulrav.exe"},
        {"a line feed and an escape", "deux\nlignes\x1b[31m.varlune", "deux\u240alignes\u241b[31m.varlune"},
        {"a byte that is no UTF-8", "caf\xe9.varlune", "caf<0xE9>.varlune"},
    };
    for (const Name& name : names) {
        SCOPED_TRACE(name.name);
        const std::string path = folder.path + "/" + name.file;
        // The file is bad on purpose, so that a box appears. Its opponent holds markup and an
        // override as well, since the message quotes words from the file and not just its name.
        std::ofstream(path) << game_file("<b>\u202emoyen</b>", "bleu", "bleu", 0, 0, "", "");
        Session run("");
        run.window->ouvrir_la_partie(path);
        EXPECT_EQ(shown(run.form), (std::vector<Shown>{{"Ouvrir une partie",
                                                        "Impossible d'ouvrir « \u2068" + folder.path + "/" + name.shown +
                                                            "\u2069 » : ligne 3 : l'adversaire « <b><U+202E>moyen</b> » est "
                                                            "inconnu (deux joueurs, facile, moyen ou difficile).",
                                                        48}}));
    }
}

TEST(GameFile, AFileThatCannotBeWrittenGetsABoxAndTheOldOneStays) {
    const TempFolder folder;
    {
        // A folder that does not exist.
        const std::string path = folder.path + "/nulle-part/partie.varlune";
        Session run("");
        play_a_bit(run);
        run.form.clearBoxes();
        const Screen before = seen(run);
        run.form.answerFile(path);
        run.form.key('S', key::ctrl);
        EXPECT_EQ(shown(run.form), (std::vector<Shown>{{"Enregistrer la partie",
                                                        "Impossible d'enregistrer la partie dans « \u2068" + path +
                                                            "\u2069 » : le dossier n'existe pas.",
                                                        48}}));
        // A failed save must not make the folder it was asked to write in.
        EXPECT_FALSE(fs::exists(folder.path + "/nulle-part"));
        EXPECT_EQ(seen(run), before);
    }
    {
        // The system stops the write at 50 bytes, as it does a file past the size allowed: the old
        // file stays whole.
        const std::string path = folder.path + "/partie.varlune";
        // A valid game that differs from the one being saved, so the check at the end can tell an
        // untouched file from one replaced.
        const std::string old = game_file("deux joueurs", "bleu", "rouge", 0, 0, "5", "");
        std::ofstream(path) << old;
        Session run("");
        play_a_bit(run);
        run.form.clearBoxes();
        run.form.answerFile(path);
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        // Lowers the soft limit and keeps the hard one as it was. An ordinary process cannot raise
        // a hard limit again once it is lowered, so the limit could not be put back for the tests
        // that follow.
        const rlimit small{50, before.rlim_max};
        // By default this signal ends the process. Ignored, it lets the write past the limit fail
        // with an error, which is what the program has to report.
        auto* const previous = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        run.form.key('S', key::ctrl);
        // The limit holds for the whole process, the test's own output included, so it is lifted
        // right after the save and before anything is checked.
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, previous);
        EXPECT_EQ(shown(run.form), (std::vector<Shown>{{"Enregistrer la partie",
                                                        "Impossible d'enregistrer la partie dans « \u2068" + path +
                                                            "\u2069 » : le fichier dépasserait la taille permise.",
                                                        48}}));
        EXPECT_EQ(contents(path), old);
        // One entry in the folder, the old file. A partly written file beside it would be a
        // second.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1) << "a file was left";
    }
}

TEST(GameFile, ABoardTheHistoryDidNotMakeIsNotSaved) {
    const TempFolder folder;
    Session run("");
    // Six pieces on the board and no move in the history: a file made from it would list no moves
    // and open as an empty board.
    run.lay(blue_wins_on_4, false);
    run.form.answerFile(folder.path + "/partie.varlune");
    run.form.key('S', key::ctrl);
    EXPECT_EQ(shown(run.form), (std::vector<Shown>{{"Enregistrer la partie",
                                                    "Impossible d'enregistrer la partie : la grille n'est pas celle de ses coups.",
                                                    48}}));
    EXPECT_FALSE(fs::exists(folder.path + "/partie.varlune"));
}

// The file given on the command line opens from a task posted as the window loads, so that its box,
// for a bad one, shows over the window.
TEST(GameFile, TheFileOfTheCommandLineOpensOnceTheWindowHasLoaded) {
    const TempFolder folder;
    const std::string good = folder.path + "/bonne.varlune", bad = folder.path + "/absente.varlune";
    // Columns 5 and 6 with red opening: red has the move again, and red's score of 1 shows that
    // the scores were read as well.
    std::ofstream(good) << game_file("deux joueurs", "rouge", "rouge", 0, 1, "56", "");
    {
        Session run("", {}, good);
        EXPECT_EQ(run.board(), text_of(empty_board)) << "opened before the window showed";
        // The value is the number of tasks run. The opening is the single one that this load
        // posted.
        EXPECT_EQ(run.form.runPosted(), 1);
        EXPECT_EQ(run.board(), text_of(Board{".........", ".........", ".........", ".........", ".........", ".........",
                                             "....RB..."}));
        EXPECT_EQ(run.form.label("Text2").Caption(), "1");
        EXPECT_TRUE(run.form.boxes().empty());
    }
    {
        Session run("", {}, bad);
        // The load alone says nothing about the file; the box comes from the posted task, run just
        // below.
        EXPECT_TRUE(run.form.boxes().empty());
        run.form.runPosted();
        EXPECT_EQ(shown(run.form), (std::vector<Shown>{{"Ouvrir une partie",
                                                        "Impossible d'ouvrir « \u2068" + bad + "\u2069 » : le fichier n'existe pas.", 48}}));
        EXPECT_EQ(run.board(), text_of(empty_board));
    }
}

}  // namespace
