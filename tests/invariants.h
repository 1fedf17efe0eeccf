// What must hold around every event a player can cause on the headless window, written once for
// the soak (tests/soak_test.cpp) and the fuzzer (tests/fuzz/), which drive it from seeded random
// play and from fuzzed bytes.
//
// A Referee delivers each event itself, after taking a snapshot of the board, the turn and the
// scores, and then compares what the game did with what its rules allow:
//  - no piece floats: every piece above the bottom row stands on a piece;
//  - no line of four is left on the board;
//  - each score equals the number of victory boxes shown for that colour, and once there has been
//    a victory both score labels show the scores;
//  - the turn label names the player to move;
//  - a click on an empty cell on the bottom row or on a piece is accepted: the cell takes the
//    mover's colour and tour flips; any other click is refused with its own box and changes
//    neither the board nor tour;
//  - an accepted move that makes a line of four shows the mover's victory box, the board painted
//    in the mover's colour meanwhile, and one that fills the board otherwise shows the draw's box;
//    after either box the board is empty;
//  - a mouse move shows the crosshair over a cell a piece may go into and the no-drop sign
//    elsewhere, and changes nothing else;
//  - a new game asks first, and empties the board only upon Yes.
// Checks return the first rule broken, in words, or an empty string; the caller decides whether
// that fails a test or aborts a fuzzing run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/varlune.h"
#include "toolkit/headless/headless.h"
#include "window/Form1.h"

namespace invariants {

// The board's colours, cell i at [i - 1].
using Cells = std::array<toolkit::Colour, cases>;

inline Cells cells_of(toolkit::headless::Form& form) {
    Cells cells{};
    for (int index = 1; index <= cases; ++index) cells[index - 1] = form.grille(index).BackColor();
    return cells;
}

inline bool empty_board(const Cells& cells) {
    for (toolkit::Colour colour : cells)
        if (colour != vide) return false;
    return true;
}

inline bool full_board(const Cells& cells) {
    for (toolkit::Colour colour : cells)
        if (colour == vide) return false;
    return true;
}

// Whether a piece may go into that cell (1 to 63): it is empty, and on the bottom row or on a piece.
inline bool may_drop(const Cells& cells, int index) {
    return cells[index - 1] == vide && (index <= colonnes || cells[index - colonnes - 1] != vide);
}

// The first piece (by index) with an empty cell below it, or 0 when none floats.
inline int floating(const Cells& cells) {
    for (int index = colonnes + 1; index <= cases; ++index)
        if (cells[index - 1] != vide && cells[index - colonnes - 1] == vide) return index;
    return 0;
}

// The first cell (by index) from which four pieces of one colour run right, up, up-right or
// up-left, or 0 when the board holds no line of four.
inline int line_of_four(const Cells& cells) {
    constexpr int steps[][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};  // {columns, rows}
    for (int index = 1; index <= cases; ++index) {
        const toolkit::Colour colour = cells[index - 1];
        if (colour == vide) continue;
        for (const auto& step : steps) {
            const int last_column = colonne(index) + 3 * step[0], last_row = rangee(index) + 3 * step[1];
            if (last_column < 0 || last_column >= colonnes || last_row >= rangees) continue;
            int length = 1;
            while (length < 4 && cells[index - 1 + length * (step[0] + colonnes * step[1])] == colour)
                ++length;
            if (length == 4) return index;
        }
    }
    return 0;
}

// The board as 7 lines of 9 characters, top row first: '.' empty, 'B' blue, 'R' red, '?' other.
inline std::string text(const Cells& cells) {
    std::string out;
    for (int row = rangees - 1; row >= 0; --row) {
        for (int column = 0; column < colonnes; ++column) {
            const toolkit::Colour colour = cells[row * colonnes + column];
            out += colour == vide ? '.' : colour == bleu ? 'B' : colour == rouge ? 'R' : '?';
        }
        out += '\n';
    }
    return out;
}

// The boxes the game shows, told apart by their texts and styles.
enum class Said { gravity, own_piece, their_piece, blue_wins, red_wins, draw, new_game, unknown };

inline const char* name(Said said) {
    switch (said) {
        case Said::gravity: return "gravity refusal";
        case Said::own_piece: return "own piece refusal";
        case Said::their_piece: return "opponent's piece refusal";
        case Said::blue_wins: return "blue's victory";
        case Said::red_wins: return "red's victory";
        case Said::draw: return "draw";
        case Said::new_game: return "new game question";
        case Said::unknown: break;
    }
    return "unknown box";
}

inline Said said(const toolkit::headless::Box& box) {
    using namespace toolkit::box;
    struct Known {
        Said said;
        const char *title, *prompt;
        int style;
    };
    static const Known known[] = {
        {Said::gravity, "Eh oh", "Ce ne sont pas des pions volants!!!.", ok_only},
        {Said::own_piece, "Eh oh", "Vous ne pouvez pas modifier votre pion.", ok_only},
        {Said::their_piece, "Eh oh", "Vous ne pouvez pas modifier le pion de votre adversaire.", ok_only},
        {Said::blue_wins, "Hourra", "Le joueur BLEU a gagné!!!!!!", exclamation},
        {Said::red_wins, "Hourra", "Le joueur ROUGE a gagné!!!!!!", exclamation},
        {Said::draw, "C'est quoi ce boulot???", "La partie est terminée, match nul, match pourri", information},
        {Said::new_game, "Question:", "Etes vous sûr de vouloir effacer la grille???", yes_no + question},
    };
    for (const Known& k : known)
        if (box.title == k.title && box.prompt == k.prompt && box.style == k.style) return k.said;
    return Said::unknown;
}

// How often each outcome was seen, so that a run can tell which paths it went through.
struct Tally {
    std::int64_t clicks = 0, accepted = 0, gravity = 0, own_piece = 0, their_piece = 0;
    std::int64_t blue_wins = 0, red_wins = 0, draws = 0;
    std::int64_t moves = 0, new_games = 0, emptied = 0;
};

class Referee {
public:
    // Needs the window laid out on that form (Form1 made on it); both must outlive the referee, and
    // so must the handlers given, if any, which then take the mouse moves instead of the window.
    // Takes the scores standing now as the victories seen so far.
    Referee(toolkit::headless::Form& form, Form1& window, toolkit::Events* handlers = nullptr)
        : form_(form), window_(window), handlers_(handlers ? *handlers : window) {
        tally_.blue_wins = window.jeu().score_bleu;
        tally_.red_wins = window.jeu().score_rouge;
        blue_label_ = form.label("text1").Caption();
        red_label_ = form.label("Text2").Caption();
        form.clearBoxes();
    }

    // Queues the button that answers the next box no queued answer is waiting for yet.
    void answer(int button) {
        form_.answer(button);
        ++unanswered_;
    }
    // How many queued answers no box has used yet.
    int unanswered() const { return unanswered_; }
    const Tally& tally() const { return tally_; }

    // Clicks the cell (1 to 63) and checks the turn that followed against the rules.
    std::string click(int index) {
        const Cells before = cells_of(form_);
        const bool red_to_move = window_.jeu().tour;
        const toolkit::Colour mine = red_to_move ? rouge : bleu, theirs = red_to_move ? bleu : rouge;
        ++tally_.clicks;
        form_.click(index);
        const std::vector<Said> boxes = take_boxes();
        const Cells after = cells_of(form_);
        const auto where = [&] {
            return " (click on cell " + std::to_string(index) + " with " + (red_to_move ? "red" : "blue") +
                   " to move; board before:\n" + text(before) + "board after:\n" + text(after) + ")";
        };

        std::vector<Said> expected;
        Cells played = before;
        const bool accepted = may_drop(before, index);
        if (accepted) {
            played[index - 1] = mine;
            if (line_of_four(played))
                expected.push_back(red_to_move ? Said::red_wins : Said::blue_wins);
            else if (full_board(played))
                expected.push_back(Said::draw);
        } else if (before[index - 1] == vide) {
            expected.push_back(Said::gravity);
        } else if (before[index - 1] == mine) {
            // The player's own piece is no exit: the scan and the draw check still run on the board.
            expected.push_back(Said::own_piece);
            if (full_board(before)) expected.push_back(Said::draw);
        } else if (before[index - 1] == theirs) {
            expected.push_back(Said::their_piece);
        } else {
            return "a cell holds a colour the game does not use" + where();
        }
        if (!box_problem_.empty()) return box_problem_ + where();
        if (boxes != expected) return "the boxes shown were " + names(boxes) + ", not " + names(expected) + where();

        const bool ended = !expected.empty() && expected.back() != Said::gravity &&
                           expected.back() != Said::own_piece && expected.back() != Said::their_piece;
        if (ended) {
            if (!empty_board(after)) return "the board is not empty after the game's end" + where();
        } else if (after != played) {
            return (accepted ? "an accepted move changed other cells than the one played"
                             : "a refused click changed the board") + where();
        }
        if (window_.jeu().tour != (accepted ? !red_to_move : red_to_move))
            return (accepted ? "tour did not flip on an accepted move" : "tour flipped on a refused click") + where();
        if (accepted) ++tally_.accepted;
        if (std::string broken = state(); !broken.empty()) return broken + where();
        return "";
    }

    // Moves the mouse over the cell (1 to 63) and checks the pointer it shows.
    std::string move(int index, int button, int shift, toolkit::Twips x, toolkit::Twips y) {
        const Cells before = cells_of(form_);
        const bool tour = window_.jeu().tour;
        ++tally_.moves;
        handlers_.grille_MouseMove(index, button, shift, x, y);
        const std::vector<Said> boxes = take_boxes();
        const auto where = [&] {
            return " (mouse move over cell " + std::to_string(index) + "; board:\n" + text(before) + ")";
        };
        const int shown = form_.grille(index).MousePointer();
        const int wanted = may_drop(before, index) ? toolkit::pointer::crosshair : toolkit::pointer::no_drop;
        if (shown != wanted)
            return "the pointer is " + std::to_string(shown) + ", not " + std::to_string(wanted) + where();
        if (!boxes.empty()) return "a box showed" + where();
        if (cells_of(form_) != before || window_.jeu().tour != tour) return "the game changed" + where();
        if (std::string broken = state(); !broken.empty()) return broken + where();
        return "";
    }

    // Starts a new game as the window's menu does, its question answered from the queue.
    std::string new_game() {
        const Cells before = cells_of(form_);
        const bool tour = window_.jeu().tour;
        ++tally_.new_games;
        window_.nouvelle_partie();
        const bool yes = !form_.boxes().empty() && form_.boxes().front().answer == toolkit::box::yes;
        const std::vector<Said> boxes = take_boxes();
        const auto where = [&] {
            return std::string(" (new game answered ") + (yes ? "Yes" : "otherwise") + "; board before:\n" +
                   text(before) + ")";
        };
        if (boxes != std::vector<Said>{Said::new_game})
            return "the boxes shown were " + names(boxes) + ", not the question alone" + where();
        const Cells after = cells_of(form_);
        if (yes ? !empty_board(after) : after != before)
            return (yes ? "the board is not empty after Yes" : "the board changed without a Yes") + where();
        if (yes) ++tally_.emptied;
        if (window_.jeu().tour != tour) return "tour changed" + where();
        if (std::string broken = state(); !broken.empty()) return broken + where();
        return "";
    }

    // The rules every state of the game keeps, whatever led to it: the first one broken, or "".
    std::string state() {
        const Cells cells = cells_of(form_);
        const varlune& jeu = window_.jeu();
        if (const int index = floating(cells)) return "the piece in cell " + std::to_string(index) + " floats";
        if (const int index = line_of_four(cells))
            return "a line of four from cell " + std::to_string(index) + " is left on the board";
        if (jeu.score_bleu != tally_.blue_wins || jeu.score_rouge != tally_.red_wins)
            return "the scores are " + decimal(jeu.score_bleu) + " to " + decimal(jeu.score_rouge) + " after " +
                   decimal(tally_.blue_wins) + " and " + decimal(tally_.red_wins) + " victories";
        const std::string& blue = form_.label("text1").Caption();
        const std::string& red = form_.label("Text2").Caption();
        if (blue != blue_label_ || red != red_label_)
            return "the score labels show '" + blue + "' and '" + red + "', not '" + blue_label_ + "' and '" +
                   red_label_ + "'";
        const auto& turn = form_.label("Label3");
        if (turn.Caption() != (jeu.tour ? main_rouge : main_bleu) || turn.ForeColor() != (jeu.tour ? rouge : bleu))
            return "the turn label says '" + turn.Caption() + "' with " + (jeu.tour ? "red" : "blue") + " to move";
        return "";
    }

private:
    // The boxes shown since the last call, as what they say; counts them, and forgets them so that
    // a long run keeps no record of them. Leaves in box_problem_ what was wrong with any of them.
    std::vector<Said> take_boxes() {
        std::vector<Said> boxes;
        box_problem_.clear();
        for (const toolkit::headless::Box& box : form_.boxes()) {
            boxes.push_back(said(box));
            if (unanswered_ > 0) --unanswered_;
            switch (boxes.back()) {
                case Said::gravity: ++tally_.gravity; break;
                case Said::own_piece: ++tally_.own_piece; break;
                case Said::their_piece: ++tally_.their_piece; break;
                case Said::blue_wins:
                case Said::red_wins: {
                    const bool blue = boxes.back() == Said::blue_wins;
                    ++(blue ? tally_.blue_wins : tally_.red_wins);
                    blue_label_ = decimal(tally_.blue_wins);
                    red_label_ = decimal(tally_.red_wins);
                    // While the victory shows, the whole board is in the winner's colour.
                    const Cells& shown = box.board;
                    for (toolkit::Colour colour : shown)
                        if (colour != (blue ? bleu : rouge) && box_problem_.empty())
                            box_problem_ = "the board shown with the victory box is not all in the "
                                           "winner's colour:\n" + text(shown);
                    break;
                }
                case Said::draw: ++tally_.draws; break;
                case Said::new_game:
                case Said::unknown: break;
            }
        }
        form_.clearBoxes();
        return boxes;
    }

    static std::string names(const std::vector<Said>& boxes) {
        std::string out = "[";
        for (Said box : boxes) out += (out.size() > 1 ? ", " : "") + std::string(name(box));
        return out + "]";
    }

    toolkit::headless::Form& form_;
    Form1& window_;
    toolkit::Events& handlers_;
    Tally tally_;
    std::string blue_label_, red_label_;  // what the score labels must show
    std::string box_problem_;
    int unanswered_ = 0;
};

}  // namespace invariants
