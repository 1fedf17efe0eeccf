// The players' contract (window/joueur.h), one test for every kind of player: asked for a move, a
// player answers once, with a cell a piece may go in, once it is ready and never from within the
// demand; a demand dropped or replaced never answers; a board it cannot take it says so at once.
// Each kind is readied its own way: the person by a click, the computer by its search's answer
// run on the event loop, the demonstration's by that and its pace on the window's clock, the
// player at the other machine by the move that machine sends.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tests/board.h"
#include "toolkit/headless/headless.h"
#include "window/demonstration.h"
#include "window/distant.h"
#include "window/marques.h"
#include "window/moteur.h"
#include "window/ordinateur.h"
#include "window/personne.h"

namespace {

using namespace std::chrono_literals;

// Far more than a search given 50 ms takes, well within the test's TIMEOUT.
constexpr auto patience = 10s;

Plateau plateau_of(const Board& board) {
    Plateau plateau{};
    for (int index = 1; index <= regles::cases; ++index)
        plateau[static_cast<std::size_t>(index - 1)] = colour_of(board[static_cast<std::size_t>(6 - (index - 1) / 9)][static_cast<std::size_t>((index - 1) % 9)]);
    return plateau;
}

// A kind of player, made on a window and an engine of the test's own, and what readies its answer.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<Joueur>(Moteur&)> make;
    // Brings the answer of the demand under way about, when there is one to come: a click on that
    // cell (where a piece may go) for the person; the search's answer run for the computer.
    // Tells whether anything was done.
    // Waits at most that long for what is to come.
    std::function<bool(toolkit::headless::Form&, Joueur&, const Plateau&, bool red, int cell, std::chrono::milliseconds)>
        ready;
    // Whether it takes any board, answering whatever it is (through the board, or from elsewhere).
    bool any_board = false;
};

bool run_search(toolkit::headless::Form& form, Joueur&, const Plateau&, bool, int, std::chrono::milliseconds wait) {
    if (!form.waitPosted(wait)) return false;
    form.runPosted();
    return true;
}

const Kind kinds[] = {
    {"the person", [](Moteur&) { return std::unique_ptr<Joueur>(std::make_unique<Personne>()); },
     [](toolkit::headless::Form&, Joueur& joueur, const Plateau&, bool, int cell, std::chrono::milliseconds) {
         joueur.cliquer(cell);
         return true;
     },
     true},
    {"the computer at facile", [](Moteur& moteur) { return std::unique_ptr<Joueur>(std::make_unique<Ordinateur>(moteur, engine::Level::facile)); },
     run_search},
    {"the computer at difficile", [](Moteur& moteur) { return std::unique_ptr<Joueur>(std::make_unique<Ordinateur>(moteur, engine::Level::difficile)); },
     run_search},
    // Its pace on the window's clock, once its search is over.
    {"the demonstration's computer", nullptr,
     [](toolkit::headless::Form& form, Joueur& joueur, const Plateau& plateau, bool red, int cell,
        std::chrono::milliseconds wait) {
         if (!run_search(form, joueur, plateau, red, cell, wait)) return false;
         form.advance(pas_de_la_demonstration);
         form.runPosted();
         return true;
     }},
    // The other machine's move in that cell's column, with the board it leaves, then the task it
    // posts.
    {"the player at the other machine", nullptr,
     [](toolkit::headless::Form& form, Joueur& joueur, const Plateau& plateau, bool red, int cell,
        std::chrono::milliseconds) {
         Plateau after = plateau;
         after[static_cast<std::size_t>(cell - 1)] = red ? regles::rouge : regles::bleu;
         int pieces = 0;
         for (toolkit::Colour colour : after) pieces += colour != regles::vide;
         dynamic_cast<Distant&>(joueur).recevoir(protocole::coup(pieces, (cell - 1) % 9 + 1, Distant::controle(after)));
         form.runPosted();
         return true;
     },
     true},
};

struct Table {
    toolkit::headless::Form form;
    Moteur moteur{form};
    Distant* distant = nullptr;  // the player at the other machine, while it lives
    std::vector<std::string> refused;  // the moves it refused, why
    Table() { moteur.reglages(50ms, 7); }
    std::unique_ptr<Joueur> make(const Kind& kind) {
        if (kind.make) return kind.make(moteur);
        if (std::string(kind.name) == "the player at the other machine")
            return std::make_unique<Distant>(form, [this](const std::string& why) { refused.push_back(why); }, distant);
        return std::make_unique<Demonstrateur>(form, moteur, engine::Level::moyen);
    }
};

const Board opening{".........", ".........", ".........", ".........", ".........", ".........", "...B....."};
// Red to move, where only column 9 takes a piece, in its top cell (63).
const Board one_cell_left{"BRBRBRBR.", "RBRBRBRBB", "RBRBRBRBR", "BRBRBRBRB", "BRBRBRBRB",
                          "RBRBRBRBR", "RBRBRBRBR"};

TEST(EveryPlayer, AnswersOnceWithACellAPieceMayGoIn) {
    struct Case {
        const char* name;
        Board board;
        bool red;
        int cell;  // the cell the person clicks, which is also the only one left where there is one
        std::optional<int> only;
    };
    const Case cases[] = {
        {"red after blue's opening", opening, true, 5, std::nullopt},
        {"the last empty cell", one_cell_left, true, 63, 63},
    };
    for (const Kind& kind : kinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            Table table;
            const std::unique_ptr<Joueur> joueur = table.make(kind);
            std::vector<int> answers;
            const Plateau plateau = plateau_of(c.board);
            ASSERT_TRUE(joueur->demander(plateau, c.red, [&](int index) { answers.push_back(index); }));
            EXPECT_TRUE(answers.empty()) << "answered from within the demand";
            ASSERT_TRUE(kind.ready(table.form, *joueur, plateau, c.red, c.cell, patience));
            ASSERT_EQ(answers.size(), 1u);
            EXPECT_TRUE(table.refused.empty()) << table.refused.front();
            EXPECT_TRUE(posable(plateau, answers[0])) << "cell " << answers[0];
            if (c.only) {
                EXPECT_EQ(answers[0], *c.only);
            }
            // Once answered, nothing more comes: a second click, or a task, answers nothing.
            joueur->cliquer(c.cell);
            table.form.runPosted();
            EXPECT_EQ(answers.size(), 1u);
        }
}

TEST(EveryPlayer, ADemandDroppedOrReplacedNeverAnswers) {
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Table table;
        const std::unique_ptr<Joueur> joueur = table.make(kind);
        std::vector<int> dropped, answered;
        const Plateau plateau = plateau_of(opening);
        ASSERT_TRUE(joueur->demander(plateau, true, [&](int index) { dropped.push_back(index); }));
        joueur->arreter();
        // An answer on its way is dropped as it comes: what came within a while, none is played.
        kind.ready(table.form, *joueur, plateau, true, 5, 300ms);
        table.form.runPosted();
        EXPECT_TRUE(dropped.empty()) << "a demand dropped answered";
        // A demand replaced by the next: only the next answers.
        ASSERT_TRUE(joueur->demander(plateau, true, [&](int index) { dropped.push_back(index); }));
        ASSERT_TRUE(joueur->demander(plateau, true, [&](int index) { answered.push_back(index); }));
        // The replaced demand's answer may have been posted before the next demand: it is run
        // first, and dropped, and the next one's comes after it.
        for (int answers = 0; answered.empty() && answers < 2; ++answers) ASSERT_TRUE(kind.ready(table.form, *joueur, plateau, true, 5, patience));
        table.form.runPosted();
        EXPECT_TRUE(dropped.empty()) << "a demand replaced answered";
        EXPECT_EQ(answered.size(), 1u);
    }
}

// A board the engine cannot take (full, or no game gives it) the computer refuses at once; the
// person, who answers through the board, and the player at the other machine take any.
TEST(EveryPlayer, SaysAtOnceWhetherAnAnswerIsToCome) {
    const Board floating{".........", ".........", ".........", ".........", ".........", "B........", "........."};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        Table table;
        const std::unique_ptr<Joueur> joueur = table.make(kind);
        const bool person = kind.any_board;
        for (const Board* board : {&drawn_board, &floating}) {
            bool answered = false;
            EXPECT_EQ(joueur->demander(plateau_of(*board), false, [&](int) { answered = true; }), person);
            if (!person) {
                EXPECT_FALSE(table.form.waitPosted(50ms)) << "no search, and so no answer";
                EXPECT_FALSE(answered);
            }
        }
    }
}

}  // namespace
