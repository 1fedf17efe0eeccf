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
//  - a new game, from the menu or by its shortcuts Ctrl+N and F2, asks first, and empties the
//    board only upon Yes;
//  - Ctrl+Z and Ctrl+Shift+Z (take back, replay) show no box and change no score; one takes pieces
//    off, the other puts them back, tour flips once a piece, and the frame follows them;
//  - a key that moves the cursor (Left, Right, Home, End) changes no cell and no turn and shows no
//    box; a key that plays (Down, Return, Space) is a click on the cursor's cell, the lowest empty
//    cell of the cursor's column or the top cell of a full one, under every rule of a click, and
//    makes that cell the active control; any other key, and any key held with Ctrl or Alt (but
//    Ctrl+N), changes nothing;
//  - no cell is framed before the first key that moves the cursor; from then on, after every
//    event, exactly one is: the cursor's cell.
// Checks return the first rule broken, in words, or an empty string; the caller decides whether
// that fails a test or aborts a fuzzing run.
//
// A test may also change the board itself between events, as no player can (to lay a full board
// down): the window then learns of it at its next turn, key that moves the cursor or new game, and
// until then its frame may stay where it was.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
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

// The cell a play key plays in that column (0 is the leftmost): the lowest empty one, or the top
// one when the column is full.
inline int cursor_cell(const Cells& cells, int column) {
    for (int index = column + 1; index <= cases; index += colonnes)
        if (cells[index - 1] == vide) return index;
    return cases - colonnes + column + 1;
}

// What a key does, given its code and shift state (key:: bits, within shift | ctrl | alt).
enum class Key { cursor, play, new_game, history, ignored };

constexpr Key key_kind(int code, int shift) {
    namespace key = toolkit::key;
    // The new game's shortcuts, held exactly so: Ctrl+N, and F2 alone.
    if ((code == 'N' && shift == key::ctrl) || (code == key::f2 && shift == 0)) return Key::new_game;
    if (code == 'Z' && (shift == key::ctrl || shift == (key::ctrl | key::shift))) return Key::history;
    if (shift & (key::ctrl | key::alt)) return Key::ignored;
    switch (code) {
        case key::left:
        case key::right:
        case key::home:
        case key::end: return Key::cursor;
        case key::down:
        case key::enter:
        case key::space: return Key::play;
        default: return Key::ignored;
    }
}

// The column the cursor stands in after that key of Key::cursor, from that column.
constexpr int cursor_column(int column, int code) {
    namespace key = toolkit::key;
    switch (code) {
        case key::left: return column > 0 ? column - 1 : 0;
        case key::right: return column < colonnes - 1 ? column + 1 : colonnes - 1;
        case key::home: return 0;
        case key::end: return colonnes - 1;
        default: return column;
    }
}

// A key as a report names it: "Ctrl+Shift+Left", "F2", "N", "key 200".
inline std::string key_name(int code, int shift) {
    namespace key = toolkit::key;
    std::string name;
    if (shift & key::ctrl) name += "Ctrl+";
    if (shift & key::alt) name += "Alt+";
    if (shift & key::shift) name += "Shift+";
    switch (code) {
        case key::left: return name + "Left";
        case key::right: return name + "Right";
        case key::up: return name + "Up";
        case key::down: return name + "Down";
        case key::home: return name + "Home";
        case key::end: return name + "End";
        case key::enter: return name + "Return";
        case key::space: return name + "Space";
        case key::f2: return name + "F2";
        default: break;
    }
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return name + static_cast<char>(code);
    return name + "key " + std::to_string(code);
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
    // The turns, by mouse clicks and by play keys (a play key is a click on the cursor's cell), then
    // how they went.
    std::int64_t clicks = 0, accepted = 0, gravity = 0, own_piece = 0, their_piece = 0;
    std::int64_t blue_wins = 0, red_wins = 0, draws = 0;
    // Mouse moves, and the new games asked for in any way (the shortcuts too) and those emptied.
    std::int64_t moves = 0, new_games = 0, emptied = 0;
    // The keys: those that moved the cursor, the turns each play key played and those of them on a
    // full column, each shortcut by the answer Yes or No, and the keys the window ignores.
    std::int64_t cursor_keys = 0, played_by_down = 0, played_by_return = 0, played_by_space = 0;
    std::int64_t full_column_plays = 0;
    std::int64_t ctrl_n_yes = 0, ctrl_n_no = 0, f2_yes = 0, f2_no = 0;
    std::int64_t ignored_keys = 0;
    std::int64_t history_keys = 0;  // Ctrl+Z and Ctrl+Shift+Z
};

class Referee {
public:
    // Needs the window laid out on that form (Form1 made on it); both must outlive the referee, and
    // so must the handlers given, if any, which then take the mouse moves instead of the window.
    // Takes the scores standing now as the victories seen so far, and the cursor's column and
    // frame as they stand.
    Referee(toolkit::headless::Form& form, Form1& window, toolkit::Events* handlers = nullptr)
        : form_(form), window_(window), handlers_(handlers ? *handlers : window) {
        tally_.blue_wins = window.jeu().score_bleu;
        tally_.red_wins = window.jeu().score_rouge;
        blue_label_ = form.label("text1").Caption();
        red_label_ = form.label("Text2").Caption();
        form.clearBoxes();
        column_ = window.colonne_du_curseur();
        seen_ = cells_of(form);
        framed_before_ = framed();
        framing_ = !framed_before_.empty();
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
        return turn(index, [&] { form_.click(index); }, [&] { return "click on cell " + std::to_string(index); });
    }

    // Moves the mouse over the cell (1 to 63) and checks the pointer it shows.
    std::string move(int index, int button, int shift, toolkit::Twips x, toolkit::Twips y) {
        ++tally_.moves;
        return quiet(
            [&] { return "mouse move over cell " + std::to_string(index); }, false,
            [&](const Cells& before) {
                handlers_.grille_MouseMove(index, button, shift, x, y);
                const int shown = form_.grille(index).MousePointer();
                const int wanted = may_drop(before, index) ? toolkit::pointer::crosshair : toolkit::pointer::no_drop;
                if (shown == wanted) return std::string();
                return "the pointer is " + std::to_string(shown) + ", not " + std::to_string(wanted);
            });
    }

    // Starts a new game from the window's menu (its item 0), the question answered from the queue.
    std::string new_game() { return asked("the menu", [&] { form_.menu(0); }, nullptr, nullptr); }

    // Presses the key (a key:: code, or the ASCII code of a capital or a digit; shift within
    // shift | ctrl | alt) as the window's backend delivers it, and checks what followed by its
    // key_kind: the cursor moved and nothing else, a turn on the cursor's cell exactly as a click
    // on it, a new game as from the menu, or nothing at all.
    std::string key(int code, int shift) {
        namespace key = toolkit::key;
        const auto press = [&] { form_.key(code, shift); };
        const int from = column_;
        const auto what = [&] {
            return key_name(code, shift) + " key with the cursor in column " + std::to_string(from) + " (from 0)";
        };
        switch (key_kind(code, shift)) {
            case Key::new_game:
                return code == key::f2 ? asked("F2", press, &tally_.f2_yes, &tally_.f2_no)
                                       : asked("Ctrl+N", press, &tally_.ctrl_n_yes, &tally_.ctrl_n_no);
            case Key::play: {
                const Cells cells = cells_of(form_);
                const int index = cursor_cell(cells, column_);
                if (const int theirs = window_.case_du_curseur(); theirs != index)
                    return "the window takes cell " + std::to_string(theirs) + " for the cursor's, not " +
                           std::to_string(index) + " (" + what() + "; board:\n" + text(cells) + ")";
                ++(code == key::down ? tally_.played_by_down
                                     : code == key::enter ? tally_.played_by_return : tally_.played_by_space);
                if (cells[index - 1] != vide) ++tally_.full_column_plays;
                return turn(index, press, [&] { return what() + ", on cell " + std::to_string(index); });
            }
            case Key::cursor:
                ++tally_.cursor_keys;
                return quiet(what, true, [&](const Cells&) {
                    press();
                    column_ = cursor_column(column_, code);
                    framing_ = true;
                    return std::string();
                });
            case Key::history: return history(code, shift, what);
            case Key::ignored:
                ++tally_.ignored_keys;
                return quiet(what, false, [&](const Cells&) {
                    press();
                    return std::string();
                });
        }
        return "no such kind of key";
    }

    // The rules every state of the game keeps, whatever led to it: the first one broken, or "".
    // (The cursor's rules are checked after each event only, since a board the test lays down
    // itself is news to the window until its next event.)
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
    // A turn on the cell (1 to 63), caused by deliver(), which must play that cell as a click on it
    // does; what() names the event for a report. Checks the boxes, the board and tour against the
    // rules of a click, and that the cell is then the active control.
    template <class Deliver, class What>
    std::string turn(int index, Deliver deliver, What what) {
        const Cells before = before_event();
        const bool red_to_move = window_.jeu().tour;
        const toolkit::Colour mine = red_to_move ? rouge : bleu, theirs = red_to_move ? bleu : rouge;
        ++tally_.clicks;
        deliver();
        const std::vector<Said> boxes = take_boxes();
        const Cells after = cells_of(form_);
        const auto where = [&] {
            return " (" + what() + " with " + (red_to_move ? "red" : "blue") + " to move; board before:\n" +
                   text(before) + "board after:\n" + text(after) + ")";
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
        if (form_.ActiveControl() != &form_.grille(index))
            return "the cell played is not the active control" + where();
        if (accepted) ++tally_.accepted;
        if (std::string broken = after_event(true); !broken.empty()) return broken + where();
        return "";
    }

    // An event that must leave the game as it stood: no box, no cell and no turn changed.
    // deliver(board before) delivers it and returns the first of its own rules broken, or "";
    // what() names it for a report; reframes tells whether the window must bring its frame to the
    // cursor's cell upon it.
    template <class What, class Deliver>
    std::string quiet(What what, bool reframes, Deliver deliver) {
        const Cells before = before_event();
        const bool tour = window_.jeu().tour;
        const std::string own = deliver(before);
        const std::vector<Said> boxes = take_boxes();
        const auto where = [&] { return " (" + what() + "; board:\n" + text(before) + ")"; };
        if (!own.empty()) return own + where();
        if (!boxes.empty()) return "a box showed" + where();
        if (cells_of(form_) != before || window_.jeu().tour != tour) return "the game changed" + where();
        if (std::string broken = after_event(reframes); !broken.empty()) return broken + where();
        return "";
    }

    // Ctrl+Z or Ctrl+Shift+Z: pieces taken off or put back, none changed, and tour flipped once a
    // piece, with no box.
    template <class What>
    std::string history(int code, int shift, What what) {
        const Cells before = before_event();
        const bool tour = window_.jeu().tour;
        ++tally_.history_keys;
        form_.key(code, shift);
        const std::vector<Said> boxes = take_boxes();
        const Cells after = cells_of(form_);
        const auto where = [&] { return " (" + what() + "; board before:\n" + text(before) + "board after:\n" + text(after) + ")"; };
        if (!boxes.empty()) return "the boxes shown were " + names(boxes) + where();
        const bool undo = !(shift & toolkit::key::shift);
        int changed = 0;
        for (int index = 1; index <= cases; ++index) {
            if (before[index - 1] == after[index - 1]) continue;
            ++changed;
            if (undo ? after[index - 1] != vide : before[index - 1] != vide)
                return std::string(undo ? "taking back put a piece on" : "replaying took a piece off") + " cell " +
                       std::to_string(index) + where();
        }
        if (window_.jeu().tour != (tour != (changed % 2 == 1))) return "tour does not follow the pieces" + where();
        // The frame follows the pieces taken off or put back; with none, it stays.
        if (std::string broken = after_event(changed > 0); !broken.empty()) return broken + where();
        return "";
    }

    // A new game asked for by the event deliver() delivers (how names the way in); its answer,
    // when Yes or No, is counted in on_yes or on_no, if given.
    template <class Deliver>
    std::string asked(const char* how, Deliver deliver, std::int64_t* on_yes, std::int64_t* on_no) {
        const Cells before = before_event();
        const bool tour = window_.jeu().tour;
        ++tally_.new_games;
        deliver();
        const int answer = form_.boxes().empty() ? 0 : form_.boxes().front().answer;
        const bool yes = answer == toolkit::box::yes;
        const std::vector<Said> boxes = take_boxes();
        const auto where = [&] {
            return std::string(" (new game from ") + how + " answered " + (yes ? "Yes" : "otherwise") +
                   "; board before:\n" + text(before) + ")";
        };
        if (boxes != std::vector<Said>{Said::new_game})
            return "the boxes shown were " + names(boxes) + ", not the question alone" + where();
        const Cells after = cells_of(form_);
        if (yes ? !empty_board(after) : after != before)
            return (yes ? "the board is not empty after Yes" : "the board changed without a Yes") + where();
        if (yes) ++tally_.emptied;
        if (std::int64_t* seen = yes ? on_yes : answer == toolkit::box::no ? on_no : nullptr) ++*seen;
        if (window_.jeu().tour != tour) return "tour changed" + where();
        if (std::string broken = after_event(true); !broken.empty()) return broken + where();
        return "";
    }

    // Before an event: the board, noting whether the test changed it since the last event (the
    // window then knows nothing of it yet), and the frame.
    Cells before_event() {
        Cells cells = cells_of(form_);
        if (cells != seen_) lagging_ = true;
        framed_before_ = framed();
        return cells;
    }

    // After an event: the state's rules, then the cursor's. reframes: the event is one upon which the
    // window brings its frame to the cursor's cell.
    std::string after_event(bool reframes) {
        seen_ = cells_of(form_);
        if (reframes) lagging_ = false;
        if (std::string broken = state(); !broken.empty()) return broken;
        return cursor();
    }

    // The cursor's rules, on the board as the event left it: the window's column is the one the
    // keys took it to, its cursor's cell is the one a play key must play, and the frame is on it
    // once a key has moved the cursor, on no cell before.
    std::string cursor() {
        if (window_.colonne_du_curseur() != column_)
            return "the cursor is in column " + std::to_string(window_.colonne_du_curseur()) + ", not in column " +
                   std::to_string(column_) + " (from 0) where the keys took it";
        const int cell = cursor_cell(seen_, column_);
        if (const int theirs = window_.case_du_curseur(); theirs != cell)
            return "the window takes cell " + std::to_string(theirs) + " for the cursor's, not " + std::to_string(cell);
        const std::vector<int> shown = framed();
        if (!framing_)
            return shown.empty() ? "" : "cell " + std::to_string(shown.front()) + " is framed before any cursor key";
        if (shown.size() != 1) return "the framed cells are " + list(shown) + ", not the cursor's cell alone";
        if (lagging_) {
            // The test changed the board and the window has not been told yet: the frame stays.
            if (shown != framed_before_) return "the frame moved to cell " + std::to_string(shown.front());
        } else if (shown.front() != cell) {
            return "cell " + std::to_string(shown.front()) + " is framed, not the cursor's cell " + std::to_string(cell);
        }
        return "";
    }

    // The framed cells, by index.
    std::vector<int> framed() {
        std::vector<int> cells;
        for (int index = 1; index <= cases; ++index)
            if (form_.grille(index).framed()) cells.push_back(index);
        return cells;
    }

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

    static std::string list(const std::vector<int>& cells) {
        std::string out = "[";
        for (int cell : cells) out += (out.size() > 1 ? ", " : "") + std::to_string(cell);
        return out + "]";
    }

    toolkit::headless::Form& form_;
    Form1& window_;
    toolkit::Events& handlers_;
    Tally tally_;
    std::string blue_label_, red_label_;  // what the score labels must show
    std::string box_problem_;
    int unanswered_ = 0;
    // The cursor: the column the keys took it to, whether a key has shown its frame yet, the board
    // as the last event left it, whether the test changed the board since the window last framed
    // the cursor's cell, and the framed cells before the event under way.
    int column_ = 0;
    bool framing_ = false;
    Cells seen_{};
    bool lagging_ = false;
    std::vector<int> framed_before_;
};

}  // namespace invariants
