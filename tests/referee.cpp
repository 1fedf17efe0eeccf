#include "tests/referee.h"

#include <algorithm>
#include <chrono>

#include "rules/varlune.h"
#include "tests/board.h"

namespace referee {

namespace {

constexpr int columns = 9, rows = 7, last_cell = 63;
constexpr toolkit::Colour empty = 12640511, blue = 16711680, red = 255;
// How long an engine's answer may take to come: far more than a search of the game's budget.
constexpr std::chrono::seconds answer_patience{10};

bool full(const Cells& cells) { return std::find(cells.begin(), cells.end(), empty) == cells.end(); }
bool all(const Cells& cells, toolkit::Colour colour) {
    return std::all_of(cells.begin(), cells.end(), [&](toolkit::Colour c) { return c == colour; });
}

// Whether four pieces of the colour of that cell (1 to 63) run through it in some direction.
bool line_through(const Cells& cells, int index) {
    const toolkit::Colour colour = cells[index - 1];
    const int column = (index - 1) % columns, row = (index - 1) / columns;
    constexpr int steps[][2] = {{1, 0}, {0, 1}, {1, 1}, {-1, 1}};  // {columns, rows}
    for (const auto& step : steps) {
        int length = 1;
        for (int sign : {1, -1})
            for (int c = column + sign * step[0], r = row + sign * step[1];
                 c >= 0 && c < columns && r >= 0 && r < rows && cells[r * columns + c] == colour;
                 c += sign * step[0], r += sign * step[1])
                ++length;
        if (length >= 4) return true;
    }
    return false;
}

// The first piece (by index) with an empty cell below it, or 0 when none floats.
int floating(const Cells& cells) {
    for (int index = columns + 1; index <= last_cell; ++index)
        if (cells[index - 1] != empty && cells[index - columns - 1] == empty) return index;
    return 0;
}

// The column the cursor stands in after that key of Key::cursor, from that column.
int cursor_column(int column, int code) {
    namespace key = toolkit::key;
    switch (code) {
        case key::left: return std::max(column - 1, 0);
        case key::right: return std::min(column + 1, columns - 1);
        case key::home: return 0;
        case key::end: return columns - 1;
        default: return column;
    }
}

// A key as a report names it: "Ctrl+Shift+Left", "F2", "N", "key 200".
std::string key_name(int code, int shift) {
    namespace key = toolkit::key;
    std::string held;
    if (shift & key::ctrl) held += "Ctrl+";
    if (shift & key::alt) held += "Alt+";
    if (shift & key::shift) held += "Shift+";
    switch (code) {
        case key::left: return held + "Left";
        case key::right: return held + "Right";
        case key::up: return held + "Up";
        case key::down: return held + "Down";
        case key::home: return held + "Home";
        case key::end: return held + "End";
        case key::enter: return held + "Return";
        case key::space: return held + "Space";
        case key::f2: return held + "F2";
        default: break;
    }
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return held + static_cast<char>(code);
    return held + "key " + std::to_string(code);
}

const char* name(Said said) {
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

Said said(const toolkit::headless::Box& box) {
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

std::string names(const std::vector<Said>& boxes) {
    std::string out = "[";
    for (Said box : boxes) out += (out.size() > 1 ? ", " : "") + std::string(name(box));
    return out + "]";
}

std::string list(const std::vector<int>& cells) {
    std::string out = "[";
    for (int cell : cells) out += (out.size() > 1 ? ", " : "") + std::to_string(cell);
    return out + "]";
}

bool ends_the_game(Said said) { return said == Said::blue_wins || said == Said::red_wins || said == Said::draw; }

}  // namespace

Cells cells_of(toolkit::headless::Form& form) {
    Cells cells{};
    for (int index = 1; index <= last_cell; ++index) cells[index - 1] = form.grille(index).BackColor();
    return cells;
}

bool may_drop(const Cells& cells, int index) {
    return cells[index - 1] == empty && (index <= columns || cells[index - columns - 1] != empty);
}

int line_of_four(const Cells& cells) {
    for (int index = 1; index <= last_cell; ++index)
        if (cells[index - 1] != empty && line_through(cells, index)) return index;
    return 0;
}

int cursor_cell(const Cells& cells, int column) {
    const int lowest = lowest_empty(cells, column);
    return lowest ? lowest : last_cell - columns + column + 1;
}

std::vector<int> framed_cells(toolkit::headless::Form& form) {
    std::vector<int> cells;
    for (int index = 1; index <= last_cell; ++index)
        if (form.grille(index).framed()) cells.push_back(index);
    return cells;
}

Key key_kind(int code, int shift) {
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

const char* name(Rule rule) {
    switch (rule) {
        case Rule::none: return "none";
        case Rule::floating_piece: return "floating piece";
        case Rule::line_left: return "line of four left";
        case Rule::foreign_colour: return "foreign colour";
        case Rule::boxes: return "boxes";
        case Rule::victory_board: return "victory board";
        case Rule::not_emptied: return "not emptied";
        case Rule::board_changed: return "board changed";
        case Rule::tour: return "tour";
        case Rule::active_control: return "active control";
        case Rule::scores: return "scores";
        case Rule::score_labels: return "score labels";
        case Rule::turn_label: return "turn label";
        case Rule::pointer: return "pointer";
        case Rule::cursor: return "cursor";
        case Rule::frame: return "frame";
        case Rule::computer: return "computer";
        case Rule::opponent: return "opponent";
    }
    return "?";
}

std::ostream& operator<<(std::ostream& out, const Finding& finding) {
    if (!finding) return out << "nothing";
    return out << name(finding.rule) << ": " << finding.words;
}

Referee::Referee(toolkit::headless::Form& form, Form1& window, toolkit::Events* handlers)
    : form_(form), cells_{}, window_(window), handlers_(handlers ? *handlers : window) {
    for (int index = 1; index <= last_cell; ++index) cells_[index - 1] = &form.grille(index);
    blue_wins_ = window.jeu().score_bleu;
    red_wins_ = window.jeu().score_rouge;
    blue_label_ = form.label("text1").Caption();
    red_label_ = form.label("Text2").Caption();
    form.clearBoxes();
    column_ = window.colonne_du_curseur();
    seen_ = colours();
    framed_before_ = framed();
    framing_ = !framed_before_.empty();
}

void Referee::answer(int button) {
    form_.answer(button);
    ++unanswered_;
}

Finding Referee::click(int index) {
    return turn(index, [&] { form_.click(index); }, [&] { return "click on cell " + std::to_string(index); });
}

Finding Referee::move(int index, int button, int shift, toolkit::Twips x, toolkit::Twips y) {
    return quiet([&] { return "mouse move over cell " + std::to_string(index); }, false,
                 [&](const Cells& before) -> Finding {
                     handlers_.grille_MouseMove(index, button, shift, x, y);
                     const int shown = cells_[index - 1]->MousePointer();
                     const int wanted = window_.reflechit()         ? toolkit::pointer::busy
                                        : may_drop(before, index) ? toolkit::pointer::crosshair
                                                                  : toolkit::pointer::no_drop;
                     if (shown == wanted) return {};
                     return {Rule::pointer, "the pointer is " + std::to_string(shown) + ", not " + std::to_string(wanted)};
                 });
}

Finding Referee::new_game() {
    return asked("the menu", [&] { form_.menu(0); });
}

Finding Referee::opponent(int choice) {
    // The opponents: the items of the menu in the group of its first (who opens against the
    // computer is a choice of another group), but the demonstration, which is no game of the rules
    // but the computer's show (its own tests judge it).
    std::vector<int> items, group_items;
    const auto group = [&](int item) { return form_.menuItems()[static_cast<std::size_t>(item)].group; };
    for (const auto& menu : form_.menuBar())
        if (menu.name == "A&dversaire")
            for (int entry : menu.entries)
                if (entry != toolkit::headless::Form::separator && group(entry) == group(menu.entries.front())) {
                    group_items.push_back(entry);
                    if (form_.menuItems()[static_cast<std::size_t>(entry)].caption != "Démons&tration")
                        items.push_back(entry);
                }
    if (items.empty()) return {Rule::opponent, "the window has no Adversaire menu"};
    const int item = items[static_cast<std::size_t>(choice) % items.size()];
    const std::string caption = form_.menuItems()[static_cast<std::size_t>(item)].caption;
    return quiet([&] { return "the opponent " + caption + " chosen"; }, false, [&](const Cells&) -> Finding {
        // The scores against each opponent are its own.
        tallies_[window_.adversaire()] = {blue_wins_, red_wins_, blue_label_, red_label_};
        form_.menu(item);
        const Tally tally = tallies_[window_.adversaire()];
        blue_wins_ = tally.blue_wins;
        red_wins_ = tally.red_wins;
        blue_label_ = tally.blue_label;
        red_label_ = tally.red_label;
        for (int other : group_items)
            if (form_.checked(other) != (other == item))
                return {Rule::opponent, "the check mark is " + std::string(form_.checked(other) ? "on " : "not on ") +
                                            form_.menuItems()[static_cast<std::size_t>(other)].caption};
        return {};
    });
}

Finding Referee::posted(bool wait) {
    const auto what = [&] {
        return std::string(wait ? "the engine's answer awaited and the tasks posted run"
                                : "the tasks posted so far run") +
               (window_.adversaire() ? " against the computer" : " between two players");
    };
    if (wait && window_.cherche() && !form_.waitPosted(answer_patience))
        return {Rule::computer, "no answer of the engine came within " + std::to_string(answer_patience.count()) +
                                    " s (" + what() + ")"};
    const bool thinking = window_.reflechit();
    const bool red_to_move = window_.jeu().tour;
    const Cells before = before_event();
    form_.runPosted();
    // The computer's answer has come when it no longer thinks, or (having thought again) when its
    // answer changed the board or showed a box: its move, a click on the cell it played.
    if (thinking && (!window_.reflechit() || colours() != before || !form_.boxes().empty())) {
        ++turns_;
        const toolkit::Cell* played = form_.ActiveControl();
        const int index = played ? played->Index() : 0;
        const auto move = [&] { return "the computer's move on cell " + std::to_string(index) + ", " + what(); };
        if (!red_to_move) return {Rule::computer, "the computer played on blue's turn (" + move() + ")"};
        if (!index || !may_drop(before, index))
            return {Rule::computer, "the computer played cell " + std::to_string(index) + ", where no piece may go (" +
                                        move() + "; board before:\n" + text_of(before) + ")"};
        return judged(index, before, red_to_move, move);
    }
    // Nothing else but a hint may have come: no box, no cell and no turn changed, the cursor
    // perhaps taken to the column recommended, and framed there.
    const Finding box_problem = take_boxes();
    const auto where = [&] { return " (" + what() + "; board:\n" + text_of(before) + ")"; };
    if (box_problem) return {box_problem.rule, box_problem.words + where()};
    if (!shown_.empty()) return {Rule::boxes, "the boxes shown were " + names(shown_) + ", not none" + where()};
    if (colours() != before) return {Rule::board_changed, "the board changed" + where()};
    if (window_.jeu().tour != red_to_move) return {Rule::tour, "tour changed" + where()};
    const int column = window_.colonne_du_curseur();
    if (!thinking && (column != column_ || framed() != framed_before_)) {
        if (column < 0 || column >= columns || before[static_cast<std::size_t>(cursor_cell(before, column) - 1)] != empty)
            return {Rule::cursor, "the hint took the cursor to column " + std::to_string(column) +
                                      " (from 0), where no piece may go" + where()};
        column_ = column;
        framing_ = true;
        lagging_ = false;  // the window has framed the cursor's cell on the board as it stands
    }
    if (Finding broken = after_event(false)) return {broken.rule, broken.words + where()};
    return {};
}

Finding Referee::key(int code, int shift, bool repeated) {
    const auto press = [&] { repeated ? form_.keyRepeat(code, shift) : form_.key(code, shift); };
    const int from = column_;
    const auto what = [&] {
        return key_name(code, shift) + (repeated ? " key held down" : " key") + " with the cursor in column " +
               std::to_string(from) + " (from 0)";
    };
    Key kind = key_kind(code, shift);
    if (repeated && kind != Key::cursor) kind = Key::ignored;  // held down, only the cursor goes on
    switch (kind) {
        case Key::new_game: return asked(code == toolkit::key::f2 ? "F2" : "Ctrl+N", press);
        case Key::history: return history(!(shift & toolkit::key::shift), press, what);
        case Key::play: {
            const int index = cursor_cell(colours(), column_);
            if (const int theirs = window_.case_du_curseur(); theirs != index)
                return {Rule::cursor, "the window takes cell " + std::to_string(theirs) + " for the cursor's, not " +
                                          std::to_string(index) + " (" + what() + ")"};
            return turn(index, press, [&] { return what() + ", on cell " + std::to_string(index); });
        }
        case Key::cursor:
            return quiet(what, true, [&](const Cells&) {
                press();
                column_ = cursor_column(column_, code);
                framing_ = true;
                return Finding{};
            });
        case Key::ignored:
            return quiet(what, false, [&](const Cells&) {
                press();
                return Finding{};
            });
    }
    return {};
}

Finding Referee::state() {
    const Cells cells = colours();
    for (int index = 1; index <= last_cell; ++index)
        if (cells[index - 1] != empty && cells[index - 1] != blue && cells[index - 1] != red)
            return {Rule::foreign_colour, "cell " + std::to_string(index) + " holds colour " +
                                              std::to_string(cells[index - 1])};
    if (const int index = floating(cells)) return {Rule::floating_piece, "the piece in cell " + std::to_string(index) + " floats"};
    if (const int index = line_of_four(cells))
        return {Rule::line_left, "a line of four from cell " + std::to_string(index) + " is left on the board"};
    return labels();
}

// A turn on the cell (1 to 63), caused by deliver(), which must play that cell as a click on it
// does; what() names the event for a report.
template <class Deliver, class What>
Finding Referee::turn(int index, Deliver deliver, What what) {
    if (window_.reflechit()) {
        // The board waits for the computer's move: the click or the key plays nothing.
        return quiet([&] { return what() + " while the computer thinks"; }, false, [&](const Cells&) {
            deliver();
            return Finding{};
        });
    }
    const Cells before = before_event();
    const bool red_to_move = window_.jeu().tour;
    ++turns_;
    deliver();
    return judged(index, before, red_to_move, what);
}

// The turn on the cell (1 to 63) that has just been played on the board before, with red to move
// or blue: the boxes, the board, the turn and the rest, as the rules want them.
template <class What>
Finding Referee::judged(int index, const Cells& before, bool red_to_move, What what) {
    const toolkit::Colour mine = red_to_move ? red : blue, theirs = red_to_move ? blue : red;
    const Finding box_problem = take_boxes();
    const Cells after = colours();
    const auto where = [&] {
        return " (" + what() + " with " + (red_to_move ? "red" : "blue") + " to move; board before:\n" +
               text_of(before) + "\nboard after:\n" + text_of(after) + ")";
    };

    std::vector<Said> expected;
    Cells played = before;
    const bool accepted = may_drop(before, index);
    if (accepted) {
        played[index - 1] = mine;
        if (line_through(played, index))
            expected.push_back(red_to_move ? Said::red_wins : Said::blue_wins);
        else if (full(played))
            expected.push_back(Said::draw);
    } else if (before[index - 1] == empty) {
        expected.push_back(Said::gravity);
    } else if (before[index - 1] == mine) {
        // The player's own piece is no exit: the scan and the draw check still run on the board.
        expected.push_back(Said::own_piece);
        if (full(before)) expected.push_back(Said::draw);
    } else if (before[index - 1] == theirs) {
        expected.push_back(Said::their_piece);
    } else {
        return {Rule::foreign_colour, "a cell holds a colour the game does not use" + where()};
    }
    if (box_problem) return {box_problem.rule, box_problem.words + where()};
    if (shown_ != expected)
        return {Rule::boxes, "the boxes shown were " + names(shown_) + ", not " + names(expected) + where()};

    if (!expected.empty() && ends_the_game(expected.back())) {
        if (!all(after, empty)) return {Rule::not_emptied, "the board is not empty after the game's end" + where()};
    } else if (after != played) {
        return {Rule::board_changed, (accepted ? "an accepted move changed other cells than the one played"
                                               : "a refused click changed the board") + where()};
    }
    if (window_.jeu().tour != (accepted ? !red_to_move : red_to_move))
        return {Rule::tour, (accepted ? "tour did not flip on an accepted move" : "tour flipped on a refused click") + where()};
    if (form_.ActiveControl() != cells_[index - 1])
        return {Rule::active_control, "the cell played is not the active control" + where()};
    if (Finding broken = after_event(true)) return {broken.rule, broken.words + where()};
    return {};
}

// An event that must leave the game as it stood: no box, no cell and no turn changed.
// deliver(board before) delivers it and returns what its own rules found; what() names it for a
// report; reframes tells whether the window must bring its frame to the cursor's cell upon it.
template <class Deliver, class What>
Finding Referee::quiet(What what, bool reframes, Deliver deliver) {
    const Cells before = before_event();
    const bool tour = window_.jeu().tour;
    const Finding own = deliver(before);
    const Finding box_problem = take_boxes();
    const auto where = [&] { return " (" + what() + "; board:\n" + text_of(before) + ")"; };
    if (own) return {own.rule, own.words + where()};
    if (box_problem) return {box_problem.rule, box_problem.words + where()};
    if (!shown_.empty()) return {Rule::boxes, "the boxes shown were " + names(shown_) + ", not none" + where()};
    if (colours() != before) return {Rule::board_changed, "the board changed" + where()};
    if (window_.jeu().tour != tour) return {Rule::tour, "tour changed" + where()};
    if (Finding broken = after_event(reframes)) return {broken.rule, broken.words + where()};
    return {};
}

// A new game asked for by the event deliver() delivers; how names the way in.
template <class Deliver>
Finding Referee::asked(const char* how, Deliver deliver) {
    const Cells before = before_event();
    const bool tour = window_.jeu().tour;
    deliver();
    const bool yes = !form_.boxes().empty() && form_.boxes().front().answer == toolkit::box::yes;
    const Finding box_problem = take_boxes();
    const auto where = [&] {
        return std::string(" (new game from ") + how + " answered " + (yes ? "Yes" : "otherwise") +
               "; board before:\n" + text_of(before) + ")";
    };
    if (box_problem) return {box_problem.rule, box_problem.words + where()};
    if (shown_ != std::vector<Said>{Said::new_game})
        return {Rule::boxes, "the boxes shown were " + names(shown_) + ", not the question alone" + where()};
    const Cells after = colours();
    if (yes && !all(after, empty)) return {Rule::not_emptied, "the board is not empty after Yes" + where()};
    if (!yes && after != before) return {Rule::board_changed, "the board changed without a Yes" + where()};
    if (window_.jeu().tour != tour) return {Rule::tour, "tour changed" + where()};
    if (Finding broken = after_event(true)) return {broken.rule, broken.words + where()};
    return {};
}

// Ctrl+Z (undo) or Ctrl+Shift+Z, delivered by deliver(): pieces taken off or put back, none
// changed, and tour flipped once a piece, with no box; what() names the event for a report.
template <class Deliver, class What>
Finding Referee::history(bool undo, Deliver deliver, What what) {
    const Cells before = before_event();
    const bool tour = window_.jeu().tour;
    deliver();
    const Finding box_problem = take_boxes();
    const Cells after = colours();
    const auto where = [&] {
        return " (" + what() + "; board before:\n" + text_of(before) + "\nboard after:\n" + text_of(after) + ")";
    };
    if (box_problem) return {box_problem.rule, box_problem.words + where()};
    if (!shown_.empty()) return {Rule::boxes, "the boxes shown were " + names(shown_) + ", not none" + where()};
    int changed = 0;
    for (int index = 1; index <= last_cell; ++index) {
        if (before[index - 1] == after[index - 1]) continue;
        ++changed;
        if (undo ? after[index - 1] != empty : before[index - 1] != empty)
            return {Rule::board_changed, std::string(undo ? "taking back put a piece on" : "replaying took a piece off") +
                                             " cell " + std::to_string(index) + where()};
    }
    if (window_.jeu().tour != (tour != (changed % 2 == 1))) return {Rule::tour, "tour does not follow the pieces" + where()};
    if (undo && changed > 0 && window_.adversaire() && window_.jeu().tour)
        return {Rule::tour, "taking back against the computer ended on red's turn" + where()};
    // The frame follows the pieces taken off or put back; with none, it stays.
    if (Finding broken = after_event(changed > 0)) return {broken.rule, broken.words + where()};
    return {};
}

Cells Referee::colours() const {
    Cells colours{};
    for (int index = 1; index <= last_cell; ++index) colours[index - 1] = cells_[index - 1]->BackColor();
    return colours;
}

std::vector<int> Referee::framed() const {
    std::vector<int> framed;
    for (int index = 1; index <= last_cell; ++index)
        if (cells_[index - 1]->framed()) framed.push_back(index);
    return framed;
}

// Before an event: the board, noting whether the test changed it since the last event (the window
// then knows nothing of it yet), and the frame.
Cells Referee::before_event() {
    Cells cells = colours();
    if (cells != seen_) lagging_ = true;
    framed_before_ = framed();
    return cells;
}

// After an event: the labels, then the cursor. reframes: the event is one upon which the window
// brings its frame to the cursor's cell.
Finding Referee::after_event(bool reframes) {
    seen_ = colours();
    if (reframes) lagging_ = false;
    if (Finding broken = labels()) return broken;
    if (Finding broken = cursor()) return broken;
    return computer();
}

// The computer's rules, on the board as the event left it: it thinks exactly on red's turn on a
// board that is not full, every cell showing the busy pointer meanwhile and none otherwise; once
// the window is closed, not at all.
Finding Referee::computer() {
    if (form_.closed()) return {};  // Quitter: the program ends there, its search stopped
    const bool thinking = window_.reflechit();
    const bool its_turn = window_.adversaire() && window_.jeu().tour && !full(seen_);
    if (thinking != its_turn)
        return {Rule::computer, thinking ? "the computer thinks, and it is not its turn"
                                         : "the computer does not play, and it is its turn"};
    for (int index = 1; index <= last_cell; ++index)
        if ((cells_[index - 1]->MousePointer() == toolkit::pointer::busy) != thinking)
            return {Rule::pointer, "cell " + std::to_string(index) + (thinking ? " does not show" : " shows") +
                                       " the busy pointer" + (thinking ? " while the computer thinks" : "")};
    return {};
}

Finding Referee::labels() {
    const varlune& jeu = window_.jeu();
    if (jeu.score_bleu != blue_wins_ || jeu.score_rouge != red_wins_)
        return {Rule::scores, "the scores are " + std::to_string(jeu.score_bleu) + " to " +
                                  std::to_string(jeu.score_rouge) + " after " + std::to_string(blue_wins_) + " and " +
                                  std::to_string(red_wins_) + " victories"};
    const std::string& shown_blue = form_.label("text1").Caption();
    const std::string& shown_red = form_.label("Text2").Caption();
    if (shown_blue != blue_label_ || shown_red != red_label_)
        return {Rule::score_labels, "the score labels show '" + shown_blue + "' and '" + shown_red + "', not '" +
                                        blue_label_ + "' and '" + red_label_ + "'"};
    const auto& turn = form_.label("Label3");
    const bool red_to_move = jeu.tour;
    if (turn.Caption() != (red_to_move ? "La main est au joueur rouge" : "La main est au joueur bleu") ||
        turn.ForeColor() != (red_to_move ? red : blue))
        return {Rule::turn_label,
                "the turn label says '" + turn.Caption() + "' with " + (red_to_move ? "red" : "blue") + " to move"};
    return {};
}

// The cursor's rules, on the board as the event left it: the window's column is the one the keys
// took it to, its cursor's cell is the one a play key must play, and the frame is on it once a key
// has moved the cursor, on no cell before.
Finding Referee::cursor() {
    if (window_.colonne_du_curseur() != column_)
        return {Rule::cursor, "the cursor is in column " + std::to_string(window_.colonne_du_curseur()) +
                                  ", not in column " + std::to_string(column_) + " (from 0) where the keys took it"};
    const int cell = cursor_cell(seen_, column_);
    if (const int theirs = window_.case_du_curseur(); theirs != cell)
        return {Rule::cursor, "the window takes cell " + std::to_string(theirs) + " for the cursor's, not " +
                                  std::to_string(cell)};
    const std::vector<int> shown = framed();
    if (!framing_) {
        if (shown.empty()) return {};
        return {Rule::frame, "cell " + std::to_string(shown.front()) + " is framed before any cursor key"};
    }
    if (shown.size() != 1) return {Rule::frame, "the framed cells are " + list(shown) + ", not the cursor's cell alone"};
    if (lagging_) {
        // The test changed the board and the window has not been told yet: the frame stays.
        if (shown != framed_before_) return {Rule::frame, "the frame moved to cell " + std::to_string(shown.front())};
    } else if (shown.front() != cell) {
        return {Rule::frame, "cell " + std::to_string(shown.front()) + " is framed, not the cursor's cell " +
                                 std::to_string(cell)};
    }
    return {};
}

Finding Referee::take_boxes() {
    shown_.clear();
    Finding problem;
    for (const toolkit::headless::Box& box : form_.boxes()) {
        shown_.push_back(said(box));
        if (unanswered_ > 0) --unanswered_;
        const Said last = shown_.back();
        if (last != Said::blue_wins && last != Said::red_wins) continue;
        ++(last == Said::blue_wins ? blue_wins_ : red_wins_);
        blue_label_ = std::to_string(blue_wins_);
        red_label_ = std::to_string(red_wins_);
        // While the victory shows, the whole board is in the winner's colour.
        const Cells& board = box.board;
        if (!problem && !all(board, last == Said::blue_wins ? blue : red))
            problem = {Rule::victory_board,
                       "the board shown with the victory box is not all in the winner's colour:\n" + text_of(board)};
    }
    form_.clearBoxes();
    return problem;
}

}  // namespace referee
