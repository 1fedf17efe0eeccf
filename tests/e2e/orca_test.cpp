// The real program as Orca, the screen reader, speaks it with its default settings: what a person
// playing by keys hears, read back from Orca's own log. Each step presses keys and waits until Orca
// has said what the step should make it say; everything Orca said since the step before counts.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "tests/e2e/assistive.h"
#include "tests/e2e/desktop.h"
#include "tests/e2e/orca.h"
#include "tests/e2e/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using e2e::Orca;
using e2e::Program;
using e2e::Said;

// The column named at that place of the words by "olonne N" ("colonne 4", "Colonne 4"), or 0.
int column_at(const std::string& words, std::size_t at) {
    const std::size_t digit = at + 7;
    if (words.compare(at, 7, "olonne ") != 0 || digit >= words.size()) return 0;
    if (words[digit] < '1' || words[digit] > '9') return 0;
    if (digit + 1 < words.size() && std::isdigit(static_cast<unsigned char>(words[digit + 1]))) return 0;
    return words[digit] - '0';
}

// A cell's name as the program gives it ("Colonne 4, rangée 1 : vide"), with its column; 0 for
// words that are no cell's name.
int cell_column(const std::string& words) {
    static const std::string row = ", rangée ";
    const std::size_t digit = 9 + row.size();  // of the row, after "Colonne N"
    if (words.rfind("Colonne ", 0) != 0 || words.compare(9, row.size(), row) != 0) return 0;
    if (words.size() <= digit + 3 || words[digit] < '1' || words[digit] > '7' || words.compare(digit + 1, 3, " : ") != 0)
        return 0;
    return column_at(words, 1);
}

// The columns that the words name: "colonne 4", "Colonne 4".
std::vector<int> columns_named(const std::string& words) {
    std::vector<int> found;
    for (std::size_t at = words.find("olonne "); at != std::string::npos; at = words.find("olonne ", at + 1))
        if (at > 0 && (words[at - 1] == 'c' || words[at - 1] == 'C'))
            if (const int column = column_at(words, at)) found.push_back(column);
    return found;
}

struct HeardByOrca : testing::Test {
    Orca orca;
    std::size_t from = 0;  // what Orca said before the step under way

    // What Orca said, leaving out its echo of the keys, from `from` up to and including the
    // place given; the next step starts after it.
    std::vector<Said> spoken(int until) {
        std::vector<Said> words;
        for (std::size_t i = from; i <= static_cast<std::size_t>(until); ++i)
            if (orca.said()[i].kind != Said::echo) words.push_back(orca.said()[i]);
        from = static_cast<std::size_t>(until) + 1;
        return words;
    }
    // Opens a menu with its keys (as Program::openMenu does), until Orca says the words of its
    // first item; the next step starts after them.
    testing::AssertionResult openMenu(Program& game, const std::string& keys, const std::string& item) {
        int heard = -1;
        if (game.openMenu(keys, [&](std::chrono::milliseconds patience) { return (heard = orca.awaitWords(from, item, patience)) >= 0; })) {
            spoken(heard);
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "the menu did not open: Orca said\n" << orca.transcript(from);
    }
    // Waits until Orca says these words; the next step starts after them.
    testing::AssertionResult hear(const std::string& words) {
        const int heard = orca.awaitWords(from, words);
        if (heard < 0) return testing::AssertionFailure() << "Orca did not say \"" << words << "\" but:\n" << orca.transcript(from);
        spoken(heard);
        return testing::AssertionSuccess();
    }
};

// One step of a game by keys: the keys, and the words Orca must then say.
struct Step {
    const char* keys;
    const char* heard;
};

// Between two people, blue along the bottom row from the left and red above it, three pieces each:
// blue's next piece in the fourth column wins.
const Step three_along_the_bottom[] = {
    {"Home Return", "Bleu a joué colonne 1, rangée 1."}, {"Return", "Rouge a joué colonne 1, rangée 2."},
    {"Right Return", "Bleu a joué colonne 2, rangée 1."}, {"Return", "Rouge a joué colonne 2, rangée 2."},
    {"Right Return", "Bleu a joué colonne 3, rangée 1."}, {"Return", "Rouge a joué colonne 3, rangée 2."},
};

TEST_F(HeardByOrca, EachMoveOfATwoPlayerGameIsOneSentenceNamingOnlyItsColumn) {
    Program game{VARLUNE_EXECUTABLE};
    const int start = orca.awaitWords(from, "Deux joueurs. La main est au joueur bleu.");
    ASSERT_GE(start, 0) << orca.transcript(from);
    // Coming to the window: its name, the board's, then the news; no cell.
    for (const Said& said : spoken(start)) EXPECT_EQ(cell_column(said.text), 0) << orca.transcript();

    const Step steps[] = {
        {"Left", "Colonne 4 : vide."},
        {"Return", "Bleu a joué colonne 4, rangée 1. La main est au joueur rouge."},
        {"Return", "Rouge a joué colonne 4, rangée 2. La main est au joueur bleu."},
        {"Right", "Colonne 5 : vide."},
        {"Down", "Bleu a joué colonne 5, rangée 1. La main est au joueur rouge."},
        {"End", "Colonne 9 : vide."},
        {"space", "Rouge a joué colonne 9, rangée 1. La main est au joueur bleu."},
        {"Home", "Colonne 1 : vide."},
        {"Return", "Bleu a joué colonne 1, rangée 1. La main est au joueur rouge."},
        // Three up column 1, which the frame then tells.
        {"Return", "Rouge a joué colonne 1, rangée 2. La main est au joueur bleu."},
        {"Return", "Bleu a joué colonne 1, rangée 3. La main est au joueur rouge."},
        {"Right", "Colonne 2 : vide."},
        {"Left", "Colonne 1 : 3 pions, bleu en haut."},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.keys) + " to hear \"" + step.heard + "\"");
        game.keys(step.keys);
        const int heard = orca.awaitWords(from, step.heard);
        ASSERT_GE(heard, 0) << "Orca said instead:\n" << orca.transcript(from);
        const std::vector<Said> words = spoken(heard);
        EXPECT_LE(words.size(), 2u) << orca.transcript(from - words.size());
        const int column = columns_named(step.heard).front();
        for (const Said& said : words)
            for (int named : columns_named(said.text))
                EXPECT_EQ(named, column) << "\"" << said.text << "\" names another column";
    }
}

// Against the computer (moyen), each of the player's moves is heard at once and the computer's
// answer right after it, in at most two utterances between them naming both columns and no other,
// and no cell read; each move of the frame in one utterance naming its column.
TEST_F(HeardByOrca, AgainstTheComputerEachMoveIsHeardWithItsAnswer) {
    // Settings that choose the computer at moyen, as its menu item leaves them.
    const TempFolder settings;
    std::ofstream(settings.path + "/io.github.varlune.Varlune.conf") << "[partie]\nadversaire=moyen\n";
    Program game{VARLUNE_EXECUTABLE, settings.path};
    ASSERT_TRUE(hear("Contre l'ordinateur (moyen). La main est au joueur bleu."));

    struct Move {
        const char* keys;
        int column;  // where blue plays, or where the frame goes
        bool plays;
    };
    // Three of blue's moves: too few for red to win.
    const Move moves[] = {{"Return", 5, true}, {"Left", 4, false}, {"Return", 4, true}, {"Home", 1, false},
                          {"End", 9, false}, {"Return", 9, true}, {"Left", 8, false}};
    for (const Move& move : moves) {
        SCOPED_TRACE(std::string(move.keys) + " on column " + std::to_string(move.column));
        game.keys(move.keys);
        const int heard = move.plays ? orca.await(from, [](const Said& said) { return said.text.find(". À vous.") != std::string::npos; })
                                     : orca.await(from, [](const Said& said) { return said.text.rfind("Colonne ", 0) == 0; });
        ASSERT_GE(heard, 0) << "Orca said instead:\n" << orca.transcript(from);
        const std::size_t first = from;
        const std::vector<Said> words = spoken(heard);
        const std::string transcript = orca.transcript(first);
        for (const Said& said : words) EXPECT_EQ(cell_column(said.text), 0) << "a cell was read: " << transcript;
        if (!move.plays) {
            ASSERT_EQ(words.size(), 1u) << transcript;
            EXPECT_EQ(words[0].text.rfind("Colonne " + std::to_string(move.column) + " : ", 0), 0u) << transcript;
            EXPECT_EQ(columns_named(words[0].text), std::vector<int>{move.column}) << transcript;
            continue;
        }
        ASSERT_LE(words.size(), 2u) << transcript;
        std::string all;
        for (const Said& said : words) all += said.text + " ";
        // The player's move first, by its column, then the computer's, by its column and row.
        EXPECT_EQ(all.rfind("Vous jouez colonne " + std::to_string(move.column) + ". L'ordinateur joue colonne ", 0), 0u)
            << transcript;
        EXPECT_EQ(columns_named(all).size(), 2u) << transcript;
        EXPECT_EQ(columns_named(all).front(), move.column) << transcript;
    }
}

// Against the computer, after a start between two people: a win of the player's, the result and
// both scores heard once the box is answered, and then the computer's opening move.
TEST_F(HeardByOrca, AgainstTheComputerAWinIsHeardWithTheScoresBeforeItsOpeningMove) {
    Program game{VARLUNE_EXECUTABLE};
    ASSERT_TRUE(hear("Deux joueurs. La main est au joueur bleu."));
    // Blue three along the bottom row, red above them, between two people.
    for (const Step& step : three_along_the_bottom) {
        game.keys(step.keys);
        ASSERT_TRUE(hear(step.heard));
    }
    ASSERT_TRUE(openMenu(game, "alt+d", "Deux joueurs checked"));
    game.keys("m");
    // Chosen mid-game: the game goes on with its pieces, and the scores are those against it.
    ASSERT_TRUE(hear("Contre l'ordinateur (moyen) : la partie continue avec les pions de la grille. Scores : vous 0, "
                     "l'ordinateur 0. La main est au joueur bleu."));
    game.keys("Right");
    ASSERT_TRUE(hear("Colonne 4 : vide."));
    game.keys("Return");
    const unsigned long box = game.awaitBox("Hourra");
    ASSERT_NE(box, 0u) << "no box for the win";
    ASSERT_TRUE(game.answer(box));
    const int opening = orca.awaitWords(from, "L'ordinateur joue colonne ");
    ASSERT_GE(opening, 0) << "no opening move heard:\n" << orca.transcript(from);
    const std::size_t first = from;
    std::vector<std::string> words;
    for (const Said& said : spoken(opening))
        if (said.kind == Said::words && said.text.find("olonne ") != std::string::npos) words.push_back(said.text);
    // The winning move and its line, the result with the scores, then the opening move, and
    // nothing between them about the board.
    ASSERT_EQ(words.size(), 3u) << orca.transcript(first);
    EXPECT_EQ(words[0], "Vous jouez colonne 4, rangée 1 et gagnez : rangée 1, colonnes 1 à 4.");
    EXPECT_EQ(words[1], "Vous jouez colonne 4 et gagnez. Scores : vous 1, l'ordinateur 0. Nouvelle partie.");
    EXPECT_EQ(words[2].rfind("L'ordinateur joue colonne ", 0), 0u);
    EXPECT_NE(words[2].find(", rangée 1. À vous."), std::string::npos) << words[2];

    // Back to two people: the scores of this run between them, 0 to 0, not the computer's.
    ASSERT_TRUE(openMenu(game, "alt+d", "Deux joueurs"));
    game.keys("d");
    EXPECT_TRUE(hear("Deux joueurs : la partie continue avec les pions de la grille. Scores : bleu 0, rouge 0. "
                     "La main est au joueur bleu."));
}

// The board read aloud on P, column by column in the frame's words; the last news and the scores
// again on R.
TEST_F(HeardByOrca, TheBoardAndTheLastNewsOnDemand) {
    Program game{VARLUNE_EXECUTABLE};
    ASSERT_TRUE(hear("Deux joueurs. La main est au joueur bleu."));
    game.keys("Home Return");
    ASSERT_TRUE(hear("Bleu a joué colonne 1, rangée 1. La main est au joueur rouge."));
    game.keys("p");
    EXPECT_TRUE(hear("Colonne 1 : 1 pion, bleu en haut. Colonne 2 : vide. Colonne 3 : vide. Colonne 4 : vide. "
                     "Colonne 5 : vide. Colonne 6 : vide. Colonne 7 : vide. Colonne 8 : vide. Colonne 9 : vide."));
    game.keys("r");
    EXPECT_TRUE(hear("Bleu a joué colonne 1, rangée 1. La main est au joueur rouge. Scores : bleu 0, rouge 0."));
    game.keys("ctrl+shift+z");
    EXPECT_TRUE(hear("Rien à rétablir."));
}

// After a win the result and both scores are heard once the box is answered, with whose turn it is
// in the next game.
TEST_F(HeardByOrca, AfterAWinTheScoresAreHeardOnceTheBoxIsAnswered) {
    Program game{VARLUNE_EXECUTABLE};
    ASSERT_TRUE(hear("Deux joueurs. La main est au joueur bleu."));
    // Blue three along the bottom row, red above them.
    for (const Step& step : three_along_the_bottom) {
        game.keys(step.keys);
        ASSERT_TRUE(hear(step.heard));
    }
    game.keys("Right Return");
    // The winning move and where its line lies, before the box's own words.
    const std::size_t first = from;
    const int decisive = orca.awaitWords(from, "Bleu a joué colonne 4, rangée 1 et gagné : rangée 1, colonnes 1 à 4.");
    ASSERT_GE(decisive, 0) << "the winning move was not heard:\n" << orca.transcript(from);
    const unsigned long box = game.awaitBox("Hourra");
    ASSERT_NE(box, 0u) << "no box for the win";
    const int alert = orca.awaitWords(from, "Le joueur BLEU a gagné!!!!!!");
    ASSERT_GE(alert, 0) << "the box was not heard:\n" << orca.transcript(from);
    EXPECT_LT(decisive, alert) << orca.transcript(first);
    ASSERT_TRUE(game.answer(box));
    EXPECT_TRUE(hear("Bleu a joué colonne 4, rangée 1 et gagné. Scores : bleu 1, rouge 0. Nouvelle partie. "
                     "La main est au joueur rouge."));
}

// A column read cell by cell from the bottom on C, with the row of its next piece, and the whole
// board so on P pressed twice.
TEST_F(HeardByOrca, AColumnIsReadCellByCellAndTheBoardSo) {
    Program game{VARLUNE_EXECUTABLE};
    ASSERT_TRUE(hear("Deux joueurs. La main est au joueur bleu."));
    game.keys("Home Return");
    ASSERT_TRUE(hear("Bleu a joué colonne 1, rangée 1. La main est au joueur rouge."));
    game.keys("Return");
    ASSERT_TRUE(hear("Rouge a joué colonne 1, rangée 2. La main est au joueur bleu."));
    game.keys("c");
    EXPECT_TRUE(hear("Colonne 1, de bas en haut : bleu, rouge ; prochain pion en rangée 3."));
    game.keys("p");
    EXPECT_TRUE(hear("Colonne 1 : 2 pions, rouge en haut. Colonne 2 : vide."));
    game.keys("p");
    EXPECT_TRUE(hear("Colonne 1, de bas en haut : bleu, rouge ; prochain pion en rangée 3. Colonne 2 : vide ; prochain "
                     "pion en rangée 1. Colonne 3 : vide ; prochain pion en rangée 1."));
}

// The frame against either edge says so, its column again, for Home and Left on the first
// column, End and Right on the last.
TEST_F(HeardByOrca, TheFrameAtAnEdgeSaysItsColumnAgain) {
    Program game{VARLUNE_EXECUTABLE};
    ASSERT_TRUE(hear("Deux joueurs. La main est au joueur bleu."));
    const Step steps[] = {{"Home", "Colonne 1 : vide."},
                          {"Home", "Bord de la grille. Colonne 1 : vide."},
                          {"Left", "Bord de la grille. Colonne 1 : vide."},
                          {"End", "Colonne 9 : vide."},
                          {"End", "Bord de la grille. Colonne 9 : vide."},
                          {"Right", "Bord de la grille. Colonne 9 : vide."}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.keys);
        game.keys(step.keys);
        ASSERT_TRUE(hear(step.heard));
    }
}

// A move into a full column: its box, and after it the reason.
TEST_F(HeardByOrca, AFullColumnIsSaidAfterItsBox) {
    Program game{VARLUNE_EXECUTABLE};
    ASSERT_TRUE(hear("Deux joueurs. La main est au joueur bleu."));
    game.keys("Home");
    ASSERT_TRUE(hear("Colonne 1 : vide."));
    for (int row = 1; row <= 7; ++row) {
        game.keys("Return");
        ASSERT_TRUE(hear(std::string(row % 2 ? "Bleu" : "Rouge") + " a joué colonne 1, rangée " + std::to_string(row) + "."));
    }
    game.keys("Return");
    const unsigned long box = game.awaitBox("Eh oh");
    ASSERT_NE(box, 0u) << "no box for the refusal";
    ASSERT_TRUE(hear("Vous ne pouvez pas modifier le pion de votre adversaire."));
    ASSERT_TRUE(game.answer(box));
    EXPECT_TRUE(hear("Coup refusé en colonne 1, rangée 7. Colonne 1 pleine. La main est au joueur rouge."));
}

// A save, through the file dialog: the file's name and folder said. The dialog's own name, in the
// program's working folder, is taken as it stands: typing a path into it floods Orca with the
// events of its completer, which then drops some of them.
TEST_F(HeardByOrca, ASaveSaysTheFileAndItsFolder) {
    const TempFolder files;
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(files.path);  // the program's working folder
    Program game{VARLUNE_EXECUTABLE};
    std::filesystem::current_path(here);
    ASSERT_TRUE(hear("Deux joueurs. La main est au joueur bleu."));
    game.keys("Return");
    ASSERT_TRUE(hear("Bleu a joué colonne 5, rangée 1."));
    game.keys("ctrl+s");
    const unsigned long dialog = game.awaitBox("Enregistrer la partie");
    ASSERT_NE(dialog, 0u) << "Ctrl+S showed no dialog";
    ASSERT_TRUE(hear("partie.varlun"));  // the name proposed, selected
    ASSERT_TRUE(e2e::shell("xdotool windowfocus --sync " + std::to_string(dialog) + " key --delay 50 Return"));
    EXPECT_TRUE(hear("Partie enregistrée : « partie.varlune », dans le dossier « " + files.path + " »."));
    EXPECT_TRUE(std::filesystem::exists(files.path + "/partie.varlune"));
}

// The record of results: each figure of a row read with its column's heading.
TEST_F(HeardByOrca, TheStatisticsAreReadWithTheirHeadings) {
    Program game{VARLUNE_EXECUTABLE};
    ASSERT_TRUE(hear("Deux joueurs. La main est au joueur bleu."));
    ASSERT_TRUE(openMenu(game, "alt+p", "Nouvelle partie"));
    game.keys("s");
    ASSERT_TRUE(hear("Statistiques"));
    // From the close button to the table, then into its first row.
    game.keys("Tab");
    ASSERT_TRUE(hear("table with"));
    game.keys("Tab");
    EXPECT_TRUE(hear("Deux joueurs"));
    EXPECT_TRUE(hear("Parties : 0"));
    EXPECT_TRUE(hear("Victoires du bleu : 0"));
    EXPECT_TRUE(hear("Victoires du rouge : 0"));
    EXPECT_TRUE(hear("Matchs nuls : 0"));
}

// Words with their spaces and line breaks made single spaces, without spaces at either end.
std::string squeezed(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\t';
        if (space && (out.empty() || out.back() == ' ')) continue;
        out += space ? ' ' : c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Reads the page's text on from `at` (squeezed): tells whether the words said come there, and
// goes past them, and past the full stop and spaces after them. Orca ends some utterances with a
// full stop of its own.
bool reads_on(const std::string& text, std::size_t& at, std::string said) {
    said = squeezed(said);
    if (!said.empty() && said.back() == '.' && text.compare(at, said.size(), said) != 0) said.pop_back();
    if (said.empty() || text.compare(at, said.size(), said) != 0) return false;
    at += said.size();
    while (at < text.size() && (text[at] == ' ' || text[at] == '.')) ++at;
    return true;
}

// The rules page is a text a screen reader reads as text: its first line as it opens; line after
// line with its review keys (KP_8 the current line, KP_9 the next), from one paragraph into the
// next; and then all of it with its say-all (KP_+). (Reading it with the arrows works too, but Orca,
// busy, may take a caret's move for no key's and say nothing: a test would hang on its load.)
TEST_F(HeardByOrca, TheRulesPageIsReadLineByLineAndWhole) {
    Program game{VARLUNE_EXECUTABLE};
    ASSERT_TRUE(hear("Deux joueurs. La main est au joueur bleu."));
    game.keys("F1");
    ASSERT_TRUE(hear("Règles du jeu"));
    // The text the keyboard's focus is on, as assistive tools read it.
    e2e::Assistive& reader = e2e::Assistive::get();
    ASSERT_TRUE(reader.eventually([&] { return !reader.focuses().empty() && reader.focuses().back().role == "text"; }))
        << "the page's text does not have the focus";
    const std::string page = reader.focuses().back().text;
    const std::string text = squeezed(page);
    const std::size_t first_paragraph = page.find("\n\n");
    ASSERT_NE(first_paragraph, std::string::npos) << "a single paragraph:\n" << page;
    // The next words Orca says, and the next step after them.
    const auto next_words = [&] {
        const int said = orca.await(from, [](const Said& s) { return s.kind == Said::words; });
        return said < 0 ? std::string("(nothing)") : spoken(said).back().text;
    };

    ASSERT_TRUE(hear("read only text"));
    std::size_t at = 0;
    ASSERT_TRUE(reads_on(text, at, next_words())) << "the page opened on\n" << orca.transcript(from - 1);
    const std::size_t first_line = at;
    game.keys("KP_Up");
    std::size_t top = 0;
    EXPECT_TRUE(reads_on(text, top, next_words()) && top == first_line) << "the review key read\n" << orca.transcript(from - 1);
    // Through the first paragraph and on into the second.
    const std::size_t second_paragraph = squeezed(page.substr(0, first_paragraph)).size() + 1;
    int lines = 1;
    while (at <= second_paragraph) {
        game.keys("KP_Prior");
        ASSERT_TRUE(reads_on(text, at, next_words())) << "the next line, at " << at << ":\n" << orca.transcript(from - 1);
        ++lines;
    }
    EXPECT_GE(lines, 3) << "the first paragraph was read as one line";

    // Say-all, from the caret, which the review keys leave at the top: every word, in order.
    game.keys("KP_Add");
    const std::string last_words = text.substr(text.size() - 15);
    const int end = orca.await(from, [&](const Said& said) {
        return said.kind == Said::say_all && squeezed(said.text).find(last_words) != std::string::npos;
    });
    ASSERT_GE(end, 0) << "say-all did not read to the end:\n" << orca.transcript(from);
    std::string all;
    for (const Said& said : spoken(end))
        if (said.kind == Said::say_all) all += said.text + " ";
    EXPECT_EQ(squeezed(all), text);
    game.keys("Escape");
    EXPECT_TRUE(hear("table with 7 rows 9 columns"));
}

}  // namespace
