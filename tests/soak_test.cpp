// A long run of seeded random play on the headless window, every event checked by the referee of
// tests/referee.h: legal moves, refused clicks, clicks on full and near-full boards, mouse moves,
// keyboard play (the cursor walked to a column and a piece played there, stray cursor and play
// keys, keys the window ignores), new games from the menu and by Ctrl+N and F2, and an answer
// queued for every box.
//
// VARLUNE_SOAK_CLICKS sets how many turns the run plays (100000 unless set), counting mouse clicks
// and play keys alike, VARLUNE_SOAK_SEED the seed of its player. The run prints its turns per
// second; nothing here depends on that speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <vector>

#include "tests/game.h"
#include "tests/referee.h"

using namespace regles;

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

    // Does one thing to the game through the referee; returns what the referee found.
    referee::Finding step(Game& game, referee::Referee& referee) {
        // Every box finds an answer waiting: a click shows two boxes at most.
        while (referee.unanswered() < 2) referee.answer(pick({toolkit::box::ok, toolkit::box::yes, toolkit::box::no, 2}));

        const referee::Cells cells = referee::cells_of(game.form);
        const bool empty = std::all_of(cells.begin(), cells.end(), [](toolkit::Colour c) { return c == vide; });
        if (empty) careful_ = chance(0.5);
        const int roll = below(1000);
        if (roll < 100) return referee.move(1 + below(cases), below(8), below(8), toolkit::Twips(below(495)), toolkit::Twips(below(495)));
        if (roll < 108) return referee.new_game();
        if (roll < 120 && empty) return fast_forward(referee, 30 + below(33));
        if (roll < 123) {
            lay_drawn_board(game.form, chance(0.5));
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
    int legal_move(const referee::Cells& cells, bool red) {
        std::vector<int> legal, quiet;
        for (int column = 0; column < colonnes; ++column) {
            const int index = lowest_empty(cells, column);
            if (!index) continue;
            legal.push_back(index);
            referee::Cells played = cells;
            played[index - 1] = red ? rouge : bleu;
            if (!referee::line_of_four(played)) quiet.push_back(index);
        }
        const std::vector<int>& choices = careful_ && !quiet.empty() ? quiet : legal;
        if (choices.empty()) return 1 + below(cases);
        return choices[below(static_cast<int>(choices.size()))];
    }

    // Something done with the keys: mostly the cursor walked to the column of a legal move (as
    // legal_move picks it) and a play key pressed there; else a single cursor or play key wherever
    // the cursor stands (full columns included), a key the window ignores, or a new-game shortcut.
    referee::Finding keyboard(Game& game, referee::Referee& referee, const referee::Cells& cells) {
        namespace key = toolkit::key;
        const int roll = below(100);
        // Shift alone changes nothing for the cursor's keys.
        const auto held = [&] { return chance(0.2) ? key::shift : 0; };
        if (roll < 60) {
            const int target = colonne(legal_move(cells, game.jeu.tour));
            // Home or End first now and then; the referee stops a cursor that does not follow.
            if (chance(0.2))
                if (referee::Finding broken = referee.key(target < colonnes / 2 ? key::home : key::end, held());
                    broken)
                    return broken;
            for (int step = 0; step < colonnes && game.window.colonne_du_curseur() != target; ++step) {
                const int code = game.window.colonne_du_curseur() < target ? key::right : key::left;
                if (referee::Finding broken = referee.key(code, held()); broken) return broken;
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
    referee::Finding ignored_key(referee::Referee& referee) {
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
    referee::Finding fast_forward(referee::Referee& referee, int moves) {
        for (int move = 0; move < moves; ++move)
            if (referee::Finding broken = referee.click(drawn_game[move]); broken) return broken;
        return {};
    }

    std::mt19937_64 random_;
    bool careful_ = false;
};

TEST(Soak, RandomPlayKeepsTheRules) {
    const std::int64_t turns = from_environment("VARLUNE_SOAK_CLICKS", 100'000);
    const auto seed = static_cast<std::uint64_t>(from_environment("VARLUNE_SOAK_SEED", 20'240'611));
    Game game;
    referee::Referee referee(game.form, game.window);
    Player player(seed);

    std::map<referee::Said, std::int64_t> seen;  // the boxes shown, by kind
    const auto start = std::chrono::steady_clock::now();
    while (referee.turns() < turns) {
        const referee::Finding broken = player.step(game, referee);
        ASSERT_FALSE(broken) << broken << "\n(seed " << seed << ", turn " << referee.turns() << ")";
        for (referee::Said said : referee.shown()) ++seen[said];
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;

    using referee::Said;
    std::cout << "soak: " << referee.turns() << " turns in " << elapsed.count() << " s, "
              << static_cast<std::int64_t>(static_cast<double>(referee.turns()) / elapsed.count()) << " turns/s; "
              << seen[Said::gravity] << " gravity, " << seen[Said::own_piece] << " own piece, "
              << seen[Said::their_piece] << " opponent's piece refusals, " << seen[Said::blue_wins] << " blue wins, "
              << seen[Said::red_wins] << " red wins, " << seen[Said::draw] << " draws, " << seen[Said::new_game]
              << " new game questions\n";

    // The run went down every path that ends in a box, or it proved little.
    if (turns < 10'000) return;
    for (Said said : {Said::gravity, Said::own_piece, Said::their_piece, Said::blue_wins, Said::red_wins, Said::draw,
                      Said::new_game})
        EXPECT_GT(seen[said], 0) << "no box of kind " << static_cast<int>(said);
}

}  // namespace
