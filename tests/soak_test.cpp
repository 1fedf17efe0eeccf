// A long run of seeded random play on the headless window, every event checked by the referee of
// tests/invariants.h: legal moves, refused clicks, clicks on full and near-full boards, mouse moves,
// keyboard play (the cursor walked to a column and a piece played there, stray cursor and play
// keys, keys the window ignores), new games from the menu and by Ctrl+N and F2, and an answer
// queued for every box. Then the same play against windows with a fault put in, each of which the
// referee must catch.
//
// VARLUNE_SOAK_CLICKS sets how many turns the run plays (100000 unless set), counting mouse clicks
// and play keys alike, VARLUNE_SOAK_SEED the seed of its player. The run prints its turns per
// second; nothing here depends on that speed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <random>
#include <vector>

#include "tests/game.h"
#include "tests/invariants.h"

namespace {

std::int64_t from_environment(const char* name, std::int64_t otherwise) {
    const char* value = std::getenv(name);
    if (!value || !*value) return otherwise;
    char* end = nullptr;
    const long long number = std::strtoll(value, &end, 10);
    if (*end != '\0' || number < 0) throw std::invalid_argument(std::string(name) + " is not a count");
    return number;
}

// A player choosing among everything a person can do to the window, by a seeded generator. Now and
// then it plays a game carefully (avoiding lines of four, for either colour, while it can), fast-
// forwards an empty board to a near-full one along a drawn game, or lays a full board down, so that
// full boards and draws come up as often as victories. About a third of its turns it plays with the
// keys.
class Player {
public:
    explicit Player(std::uint64_t seed) : random_(seed) {}

    // Does one thing to the game through the referee; returns the first rule broken, or "".
    std::string step(Game& game, invariants::Referee& referee) {
        // Every box finds an answer waiting: a click shows two boxes at most.
        while (referee.unanswered() < 2) referee.answer(pick({toolkit::box::ok, toolkit::box::yes, toolkit::box::no, 2}));

        const invariants::Cells cells = invariants::cells_of(game.form);
        if (invariants::empty_board(cells)) careful_ = chance(0.5);
        const int roll = below(1000);
        if (roll < 100) return referee.move(1 + below(cases), below(8), below(8), toolkit::Twips(below(495)), toolkit::Twips(below(495)));
        if (roll < 108) return referee.new_game();
        if (roll < 120 && invariants::empty_board(cells)) return fast_forward(referee, 30 + below(33));
        if (roll < 123) {
            lay_full_board(game, chance(0.5));
            return referee.state();
        }
        if (roll < 400) return keyboard(game, referee, cells);
        if (roll < 800) return referee.click(legal_move(cells, game.jeu.tour));
        return referee.click(1 + below(cases));
    }

private:
    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int pick(std::initializer_list<int> choices) { return choices.begin()[below(static_cast<int>(choices.size()))]; }

    // A cell a piece may go into; when playing carefully, one that makes no line of four if there is
    // one. Any cell when the board is full (the referee then expects a refusal).
    int legal_move(const invariants::Cells& cells, bool red) {
        std::vector<int> legal, quiet;
        for (int column = 1; column <= colonnes; ++column) {
            for (int index = column; index <= cases; index += colonnes) {
                if (cells[index - 1] != vide) continue;
                legal.push_back(index);
                invariants::Cells played = cells;
                played[index - 1] = red ? rouge : bleu;
                if (!invariants::line_of_four(played)) quiet.push_back(index);
                break;
            }
        }
        const std::vector<int>& choices = careful_ && !quiet.empty() ? quiet : legal;
        if (choices.empty()) return 1 + below(cases);
        return choices[below(static_cast<int>(choices.size()))];
    }

    // Something done with the keys: mostly the cursor walked to the column of a legal move (as
    // legal_move picks it) and a play key pressed there; else a single cursor or play key wherever
    // the cursor stands (full columns included), a key the window ignores, or a new-game shortcut.
    std::string keyboard(Game& game, invariants::Referee& referee, const invariants::Cells& cells) {
        namespace key = toolkit::key;
        const int roll = below(100);
        // Shift alone changes nothing for the cursor's keys.
        const auto held = [&] { return chance(0.2) ? key::shift : 0; };
        if (roll < 60) {
            const int target = colonne(legal_move(cells, game.jeu.tour));
            // Home or End first now and then; the referee stops a cursor that does not follow.
            if (chance(0.2))
                if (std::string broken = referee.key(target < colonnes / 2 ? key::home : key::end, held());
                    !broken.empty())
                    return broken;
            for (int step = 0; step < colonnes && game.window.colonne_du_curseur() != target; ++step) {
                const int code = game.window.colonne_du_curseur() < target ? key::right : key::left;
                if (std::string broken = referee.key(code, held()); !broken.empty()) return broken;
            }
            return referee.key(pick({key::down, key::enter, key::space}), held());
        }
        if (roll < 85)
            return referee.key(pick({key::left, key::right, key::home, key::end, key::down, key::enter, key::space}),
                               held());
        if (roll < 97) return ignored_key(referee);
        return chance(0.5) ? referee.key('N', key::ctrl) : referee.key(key::f2, 0);
    }

    // A key the window does nothing with: Up, a letter or a digit, another function key, Shift+F2,
    // or any of the game's keys held with Ctrl or Alt (Ctrl+Shift+N among them, but never Ctrl+N).
    std::string ignored_key(invariants::Referee& referee) {
        namespace key = toolkit::key;
        switch (below(5)) {
            case 0: return referee.key(key::up, pick({0, key::shift}));
            case 1: return referee.key(chance(0.7) ? 'A' + below(26) : '0' + below(10), pick({0, key::shift}));
            case 2: return referee.key(pick({key::f1, key::f1 + 2, key::f1 + 11}), 0);
            case 3: return referee.key(key::f2, key::shift);
            default: {
                const int code = pick({key::left, key::right, key::home, key::end, key::down, key::enter, key::space,
                                       'N', key::f2});
                const int shift = pick({key::ctrl, key::ctrl | key::shift, key::alt, key::alt | key::shift,
                                        key::ctrl | key::alt});
                return referee.key(code, code == 'N' && shift == key::ctrl ? shift | key::shift : shift);
            }
        }
    }

    // Plays the first moves of the drawn game (no line of four along it), from an empty board.
    std::string fast_forward(invariants::Referee& referee, int moves) {
        for (int move = 0; move < moves; ++move)
            if (std::string broken = referee.click(drawn_game[move]); !broken.empty()) return broken;
        return "";
    }

    // Lays the drawn game's full board down, its colours swapped if asked; it holds no line of four.
    static void lay_full_board(Game& game, bool swapped) {
        put(game.form, drawn_board);
        if (!swapped) return;
        for (int index = 1; index <= cases; ++index) {
            auto& cell = game.form.grille(index);
            cell.BackColor(cell.BackColor() == bleu ? rouge : bleu);
        }
    }

    std::mt19937_64 random_;
    bool careful_ = false;
};

TEST(Soak, RandomPlayKeepsTheRules) {
    const std::int64_t clicks = from_environment("VARLUNE_SOAK_CLICKS", 100'000);
    const auto seed = static_cast<std::uint64_t>(from_environment("VARLUNE_SOAK_SEED", 20'240'611));
    Game game;
    invariants::Referee referee(game.form, game.window);
    Player player(seed);

    const auto start = std::chrono::steady_clock::now();
    while (referee.tally().clicks < clicks) {
        const std::string broken = player.step(game, referee);
        ASSERT_EQ(broken, "") << "seed " << seed << ", turn " << referee.tally().clicks;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    const invariants::Tally& seen = referee.tally();
    std::cout << "soak: " << seen.clicks << " turns in " << elapsed.count() << " s, "
              << static_cast<std::int64_t>(static_cast<double>(seen.clicks) / elapsed.count()) << " turns/s; "
              << seen.accepted << " accepted, " << seen.gravity << " gravity, " << seen.own_piece << " own piece, "
              << seen.their_piece << " opponent's piece, " << seen.blue_wins << " blue wins, " << seen.red_wins
              << " red wins, " << seen.draws << " draws, " << seen.moves << " mouse moves, " << seen.new_games
              << " new games (" << seen.emptied << " emptied)\n"
              << "soak keys: " << seen.cursor_keys << " cursor moves; played by Down " << seen.played_by_down
              << ", Return " << seen.played_by_return << ", Space " << seen.played_by_space << " ("
              << seen.full_column_plays << " on a full column); Ctrl+N " << seen.ctrl_n_yes << " Yes, "
              << seen.ctrl_n_no << " No; F2 " << seen.f2_yes << " Yes, " << seen.f2_no << " No; "
              << seen.ignored_keys << " ignored keys\n";

    // The run went down every path of the turn, or it proved little.
    if (clicks >= 10'000) {
        EXPECT_GT(seen.accepted, 0);
        EXPECT_GT(seen.gravity, 0);
        EXPECT_GT(seen.own_piece, 0);
        EXPECT_GT(seen.their_piece, 0);
        EXPECT_GT(seen.blue_wins, 0);
        EXPECT_GT(seen.red_wins, 0);
        EXPECT_GT(seen.draws, 0);
        EXPECT_GT(seen.moves, 0);
        EXPECT_GT(seen.emptied, 0);
        EXPECT_LT(seen.emptied, seen.new_games);
        // And every path of the keys.
        EXPECT_GT(seen.cursor_keys, 0);
        EXPECT_GT(seen.played_by_down, 0);
        EXPECT_GT(seen.played_by_return, 0);
        EXPECT_GT(seen.played_by_space, 0);
        EXPECT_GT(seen.full_column_plays, 0);
        EXPECT_GT(seen.ctrl_n_yes, 0);
        EXPECT_GT(seen.ctrl_n_no, 0);
        EXPECT_GT(seen.f2_yes, 0);
        EXPECT_GT(seen.f2_no, 0);
        EXPECT_GT(seen.ignored_keys, 0);
    }
}

// ---- The referee catches a window that breaks a rule.

// The window's handlers with a fault put in after the real handler has run.
struct Fault {
    const char* name;
    const char* caught;  // words of the referee's report
    std::function<void(Game&, int index)> after_click = [](Game&, int) {};
    std::function<void(Game&, int index)> after_move = [](Game&, int) {};
    // In place of the window's Form_KeyDown.
    std::function<void(Game&, int code, int shift)> key_down = [](Game& game, int code, int shift) {
        game.window.Form_KeyDown(code, shift);
    };
};

class Faulty final : public toolkit::Events {
public:
    Faulty(Game& game, const Fault& fault) : game_(game), fault_(fault) { game.form.attach(*this); }
    void Form_Load() override { game_.window.Form_Load(); }
    void grille_Click(int index) override {
        game_.window.grille_Click(index);
        fault_.after_click(game_, index);
    }
    void grille_MouseMove(int index, int button, int shift, toolkit::Twips x, toolkit::Twips y) override {
        game_.window.grille_MouseMove(index, button, shift, x, y);
        fault_.after_move(game_, index);
    }
    void Form_KeyDown(int code, int shift) override { fault_.key_down(game_, code, shift); }
    void Menu_Click(int item) override { game_.window.Menu_Click(item); }

private:
    Game& game_;
    const Fault& fault_;
};

// The one framed cell, or 0.
int framed_cell(Game& game) {
    for (int index = 1; index <= cases; ++index)
        if (game.form.grille(index).framed()) return index;
    return 0;
}

bool victory_shown(const Game& game) {
    for (const auto& box : game.form.boxes())
        if (box.title == "Hourra") return true;
    return false;
}

const Fault faults[] = {
    {"tour_kept_on_a_move", "tour did not flip",
     [](Game& game, int index) {
         if (game.form.grille(index).BackColor() != vide && !game.form.boxes().size()) game.jeu.tour = !game.jeu.tour;
     }},
    {"tour_flipped_on_a_refusal", "tour flipped on a refused click",
     [](Game& game, int) {
         if (game.form.boxes().size() == 1 && game.form.boxes()[0].title == "Eh oh") game.jeu.tour = !game.jeu.tour;
     }},
    {"piece_lands_a_row_high", "changed other cells",
     [](Game& game, int index) {
         auto& cell = game.form.grille(index);
         if (index + colonnes > cases || cell.BackColor() == vide || game.form.boxes().size()) return;
         if (game.form.grille(index + colonnes).BackColor() != vide) return;
         game.form.grille(index + colonnes).BackColor(cell.BackColor());
         cell.BackColor(vide);
     }},
    {"refusal_paints_the_cell", "a refused click changed the board",
     [](Game& game, int index) {
         if (game.form.boxes().size() == 1 && game.form.boxes()[0].prompt.starts_with("Vous ne pouvez pas modifier le"))
             game.form.grille(index).BackColor(game.jeu.tour ? rouge : bleu);
     }},
    {"victory_leaves_a_piece", "not empty after the game's end",
     [](Game& game, int) {
         if (victory_shown(game)) game.form.grille(1).BackColor(bleu);
     }},
    {"victory_not_scored", "the scores are",
     [](Game& game, int) {
         if (victory_shown(game)) game.jeu.score_rouge = game.jeu.score_bleu = 0;
     }},
    {"score_label_left_behind", "the score labels show",
     [](Game& game, int) {
         if (victory_shown(game)) game.form.label("text1").Caption("");
     }},
    {"turn_label_stuck_on_blue", "the turn label says",
     [](Game& game, int) {
         game.form.label("Label3").Caption(main_bleu);
         game.form.label("Label3").ForeColor(bleu);
     }},
    {"extra_box", "the boxes shown were",
     [](Game& game, int index) {
         if (index == 5) game.form.MsgBox("Ce ne sont pas des pions volants!!!.", toolkit::box::ok_only, "Eh oh");
     }},
    {"victory_box_over_an_unpainted_board", "not all in the winner's colour",
     [](Game& game, int) {
         if (!game.form.boxes().empty()) game.form.MsgBox("Le joueur BLEU a gagné!!!!!!", toolkit::box::exclamation, "Hourra");
     }},
    {"pointer_inverted", "the pointer is", [](Game&, int) {},
     [](Game& game, int index) {
         auto& cell = game.form.grille(index);
         cell.MousePointer(cell.MousePointer() == toolkit::pointer::crosshair ? toolkit::pointer::no_drop
                                                                              : toolkit::pointer::crosshair);
     }},
    {"pointer_left_normal", "the pointer is", [](Game&, int) {},
     [](Game& game, int index) { game.form.grille(index).MousePointer(toolkit::pointer::normal); }},
    {"move_passes_the_turn", "the game changed", [](Game&, int) {},
     [](Game& game, int) { game.jeu.tour = !game.jeu.tour; }},
    {"key_plays_a_column_to_the_right", "changed other cells", [](Game&, int) {}, [](Game&, int) {},
     [](Game& game, int code, int shift) {
         if (invariants::key_kind(code, shift) != invariants::Key::play) return game.window.Form_KeyDown(code, shift);
         const int column = (game.window.colonne_du_curseur() + 1) % colonnes;
         game.form.click(invariants::cursor_cell(invariants::cells_of(game.form), column));
     }},
    {"cursor_frames_the_cell_above", "is framed, not the cursor's cell", [](Game&, int) {}, [](Game&, int) {},
     [](Game& game, int code, int shift) {
         game.window.Form_KeyDown(code, shift);
         const int cell = framed_cell(game);
         if (invariants::key_kind(code, shift) != invariants::Key::cursor || !cell) return;
         game.form.grille(cell).Frame(false);
         game.form.grille(cell + colonnes <= cases ? cell + colonnes : cell - colonnes).Frame(true);
     }},
    {"cursor_leaves_its_old_frame", "the framed cells are", [](Game&, int) {}, [](Game&, int) {},
     [](Game& game, int code, int shift) {
         const int before = framed_cell(game);
         game.window.Form_KeyDown(code, shift);
         if (before) game.form.grille(before).Frame(true);
     }},
};

void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class FaultTest : public testing::TestWithParam<Fault> {};

TEST_P(FaultTest, IsCaught) {
    const Fault& fault = GetParam();
    Game game;
    Faulty faulty(game, fault);
    invariants::Referee referee(game.form, game.window, &faulty);
    Player player(7);
    std::string broken;
    for (int step = 0; step < 20'000 && broken.empty(); ++step) broken = player.step(game, referee);
    EXPECT_NE(broken.find(fault.caught), std::string::npos) << "the referee said: '" << broken << "'";
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, testing::ValuesIn(faults),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The state checks on boards laid down by hand.

TEST(Referee, CatchesAFloatingPiece) {
    Game game({".........", ".........", ".........", ".........", ".........", "....R....", "........."}, false);
    invariants::Referee referee(game.form, game.window);
    EXPECT_EQ(referee.state(), "the piece in cell 14 floats");
}

TEST(Referee, CatchesALineOfFourInEachDirection) {
    const std::pair<Board, int> lines[] = {
        {{".........", ".........", ".........", ".........", ".........", ".........", ".....RRRR"}, 6},
        {{"........B", "........B", "........B", "........B", "........R", "........R", "........R"}, 36},
        {{".........", ".........", ".........", "...B.....", "..BR.....", ".BRR.....", "BRRR....."}, 1},
        {{"B........", "BB.......", "RRB......", "RRRB.....", "BBBR.....", "RRRB.....", "BBBR....."}, 31},
    };
    for (const auto& [board, from] : lines) {
        Game game(board, false);
        invariants::Referee referee(game.form, game.window);
        EXPECT_EQ(referee.state(), "a line of four from cell " + std::to_string(from) + " is left on the board")
            << text_of(board);
    }
}

TEST(Referee, FindsNoLineInTheDrawnBoardNorAcrossItsEdges) {
    Game game(drawn_board, false);
    invariants::Referee referee(game.form, game.window);
    EXPECT_EQ(referee.state(), "");
    // Three at a row's end and one at the next row's start make no line.
    Game wrapped({".........", ".........", ".........", ".........", ".........", "R........", "B.....RRR"}, false);
    invariants::Referee again(wrapped.form, wrapped.window);
    EXPECT_EQ(again.state(), "");
}

}  // namespace
