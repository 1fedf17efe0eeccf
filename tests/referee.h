// The referee: delivers each event a player can cause on the headless window, and checks what the
// game did against what its rules allow. The soak (tests/soak_test.cpp) and the fuzzer (tests/fuzz/)
// drive it from seeded random play and from fuzzed bytes; tests/referee_test.cpp shows it catching
// a window with a fault put in, one fault at a time.
//
// What it checks, event by event:
//  - a click on an empty cell on the bottom row or on a piece is accepted: the cell takes the
//    mover's colour and tour flips; any other click is refused with its own box and changes
//    neither the board nor tour (an own-piece refusal on a full board is followed by the draw);
//  - an accepted move that makes a line of four shows the mover's victory box, the board painted
//    in the mover's colour meanwhile, and one that fills the board otherwise shows the draw's box;
//    after either box the board is empty; the cell played is then the active control;
//  - each score equals the number of victory boxes shown for that colour against the opponent
//    chosen, and once there has been one both score labels show the scores (choosing another
//    opponent shows its own, blank before its first); the turn label names the player to move;
//  - a mouse move shows the crosshair over a cell a piece may go into and the no-drop sign
//    elsewhere, and changes nothing else;
//  - a new game, from the menu or by its shortcuts Ctrl+N and F2, asks first, and empties the
//    board only upon Yes;
//  - Ctrl+Z and Ctrl+Shift+Z (take back, replay) show no box and change no score; one takes pieces
//    off, the other puts them back, tour flips once a piece, and the frame follows them;
//  - a key that moves the cursor (Left, Right, Home, End) changes no cell and no turn and shows no
//    box; a key that plays (Down, Return, Space) is a click on the cursor's cell, the lowest empty
//    cell of the cursor's column or the top cell of a full one; any other key, and any key held
//    with Ctrl or Alt (but Ctrl+N and those two), changes nothing; a key held down, as the keyboard repeats
//    it, moves the cursor on as its press did, and otherwise changes nothing;
//  - no cell is framed before the first key that moves the cursor; from then on, after every
//    event, exactly one is: the cursor's cell;
//  - against the computer (red), it thinks exactly when it is red's turn on a board that is not
//    full; meanwhile every cell shows the busy pointer, and clicks and the keys that play change
//    nothing; once it stops, no cell shows it. Its move, when its answer is run, is checked as a
//    person's click on the cell it played: a cell where a piece may go, on red's turn, with the
//    boxes, board, turn and labels a click must leave. Taking back against the computer ends on
//    the player's (blue's) turn;
//  - the opponent chosen from the "Adversaire" menu bears the check mark, and choosing changes no
//    cell, no turn and shows no box; a hint's answer changes nothing but the cursor's column,
//    which is then one a piece may go into, and its frame.
// Each event and state() return what the referee found wrong, or nothing; the caller decides
// whether that fails a test or aborts a fuzzing run.
//
// The board's own rules (no floating piece, no line of four left) hold after each event as long as
// they held before it, since every event's change of the board is checked; state() checks them on
// the board as it stands, for a test that lays a board down itself, as no player can. The window
// learns of such a board at its next turn, key that moves the cursor or new game, and until then
// its frame may stay where it was.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/board.h"
#include "toolkit/headless/headless.h"
#include "window/Form1.h"

namespace referee {

// The board's colours, cell i at [i - 1].
using Cells = ::Cells;
Cells cells_of(toolkit::headless::Form& form);

// Whether a piece may go into that cell (1 to 63): it is empty, and on the bottom row or on a piece.
bool may_drop(const Cells& cells, int index);
// The first cell (by index) from which four pieces of one colour run right, up, up-right or
// up-left, or 0 when the board holds no line of four.
int line_of_four(const Cells& cells);
// The cell a play key plays in that column (0 is the leftmost): the lowest empty one, or the top
// one when the column is full.
int cursor_cell(const Cells& cells, int column);
// The framed cells, by index.
std::vector<int> framed_cells(toolkit::headless::Form& form);

// What a key does, given its code and shift state (key:: bits, within shift | ctrl | alt).
enum class Key { cursor, play, new_game, history, ignored };
Key key_kind(int code, int shift);

// The boxes the game shows, told apart by their texts and styles.
enum class Said { gravity, own_piece, their_piece, blue_wins, red_wins, draw, new_game, unknown };

// The rule an event broke.
enum class Rule {
    none,
    floating_piece,  // a piece above an empty cell
    line_left,       // a line of four left on the board
    foreign_colour,  // a cell holds a colour the game does not use
    boxes,           // other boxes than the event must show
    victory_board,   // the board shown with a victory box is not all in the winner's colour
    not_emptied,     // pieces left after a victory, a draw or a Yes to the new game
    board_changed,   // cells changed that the event must leave as they were
    tour,            // tour flipped when it must not, or the other way round
    active_control,  // the cell played is not the active control
    scores,          // a score differs from the victories of its colour
    score_labels,    // a score label differs from its score
    turn_label,      // the turn label does not name the player to move
    pointer,         // the wrong pointer over a cell
    cursor,          // the window's cursor is not in the column the keys took it to
    frame,           // the frame is not on the cursor's cell alone
    computer,        // the computer thinks or plays when it must not, or not when it must
    opponent,        // the opponent's check mark is not on the one chosen
};
const char* name(Rule rule);

// What the referee found: the rule broken, with the event and the board in words, or nothing.
struct Finding {
    Rule rule = Rule::none;
    std::string words;
    explicit operator bool() const { return rule != Rule::none; }
};
std::ostream& operator<<(std::ostream& out, const Finding& finding);

class Referee {
public:
    // Needs the window laid out on that form (Form1 made on it); both must outlive the referee, and
    // so must the handlers given, if any, which then take the mouse moves instead of the window.
    // Takes the scores standing now as the victories seen so far, and the cursor's column and
    // frame as they stand.
    Referee(toolkit::headless::Form& form, Form1& window, toolkit::Events* handlers = nullptr);

    // Queues the button that answers the next box no queued answer is waiting for yet.
    void answer(int button);
    // How many queued answers no box has used yet.
    int unanswered() const { return unanswered_; }

    // Clicks the cell (1 to 63) and checks the turn that followed.
    Finding click(int index);
    // Moves the mouse over the cell (1 to 63) and checks the pointer it shows.
    Finding move(int index, int button, int shift, toolkit::Twips x, toolkit::Twips y);
    // Starts a new game from the window's menu (its item 0), the question answered from the queue.
    Finding new_game();
    // Chooses an opponent from the window's "Adversaire" menu: its choice-th opponent, counted round
    // (0 is two players, then the computer's levels: the items in the group of the menu's first),
    // and checks what followed.
    Finding opponent(int choice);
    // Runs the tasks posted to the window so far, as its event loop would: the engine's answer, the
    // computer's move or a hint, when it has come. With wait, first waits for the answer of a search
    // under way, if any (a finding when none comes within 10 s). Checks what followed.
    Finding posted(bool wait);
    // Presses the key (a key:: code, or the ASCII code of a capital or a digit) as the window's
    // backend delivers it, or repeats it as a key held down, and checks what followed by its
    // key_kind.
    Finding key(int code, int shift, bool repeated = false);
    // The rules every state of the game keeps, on the board as it stands.
    Finding state();

    // The boxes the last event showed, in order.
    const std::vector<Said>& shown() const { return shown_; }
    // The turns refereed so far: clicks and play keys.
    std::int64_t turns() const { return turns_; }

private:
    template <class Deliver, class What>
    Finding turn(int index, Deliver deliver, What what);
    template <class What>
    Finding judged(int index, const Cells& before, bool red_to_move, What what);
    template <class Deliver, class What>
    Finding quiet(What what, bool reframes, Deliver deliver);
    template <class Deliver>
    Finding asked(const char* how, Deliver deliver);
    template <class Deliver, class What>
    Finding history(bool undo, Deliver deliver, What what);

    // The board's colours and framed cells, read through the cells looked up once.
    Cells colours() const;
    std::vector<int> framed() const;
    Cells before_event();
    Finding after_event(bool reframes);
    Finding labels();
    Finding cursor();
    Finding computer();
    // The boxes shown since the last event, into shown_; forgets them, so that a long run keeps no
    // record of them all. Returns what was wrong with any of them.
    Finding take_boxes();

    toolkit::headless::Form& form_;
    std::array<toolkit::headless::Cell*, 63> cells_;  // the window's, by index from 1
    Form1& window_;
    toolkit::Events& handlers_;
    std::int64_t blue_wins_ = 0, red_wins_ = 0, turns_ = 0;
    std::string blue_label_, red_label_;  // what the score labels must show
    // The victories and labels against the other opponents, while one is chosen (none: two players).
    struct Tally {
        std::int64_t blue_wins = 0, red_wins = 0;
        std::string blue_label, red_label;
    };
    std::map<std::optional<engine::Level>, Tally> tallies_;
    std::vector<Said> shown_;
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

}  // namespace referee
