// The referee of tests/referee.h catches a window that breaks a rule: one fault put into the
// window's handlers at a time, one event that shows it, and the rule the referee names for it.
// Then its checks of a board laid down by hand.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game.h"
#include "tests/referee.h"

using namespace regles;

namespace {

using referee::Rule;

// The window's handlers with a fault put in: after the real handler has run, or in place of it.
struct Fault {
    // Runs once the real click handler has returned, so a fault placed here sees the finished move
    // and spoils its result. The default does nothing, which lets a case name just the hook it
    // changes and leave the others as they are.
    std::function<void(Game&, int index)> after_click = [](Game&, int) {};
    std::function<void(Game&, int index)> after_move = [](Game&, int) {};
    // Takes the place of the real handler instead of following it. The default forwards the key
    // unchanged, so a fault that still wants the normal behaviour has to call Form_KeyDown itself.
    std::function<void(Game&, int code, int shift)> key_down = [](Game& game, int code, int shift) {
        game.window.Form_KeyDown(code, shift);
    };
    std::function<void(Game&, int code, int shift)> key_repeat = [](Game& game, int code, int shift) {
        game.window.Form_KeyRepeat(code, shift);
    };
};

// Stands between the form and the window: events arrive here, go on to the real handler, and pick
// up the fault on the way. Load and menu events have no hook and pass straight through. It keeps a
// reference to the game, so the game must outlive it.
class Faulty final : public toolkit::Events {
public:
    // Attaching in the constructor puts the fault in place before the first event is delivered.
    // The hooks are moved in, so each Faulty owns its own copies of them.
    Faulty(Game& game, Fault fault) : game_(game), fault_(std::move(fault)) { game.form.attach(*this); }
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
    void Form_KeyRepeat(int code, int shift) override { fault_.key_repeat(game_, code, shift); }
    void Menu_Click(int item) override { game_.window.Menu_Click(item); }

private:
    Game& game_;
    Fault fault_;
};

// A game on that board with the fault put in, refereed.
struct Refereed {
    // The order of these three members matters, because C++ initialises them as declared. The game
    // has to exist before Faulty attaches to its form, and both must exist before the referee
    // takes their addresses and references.
    Game game;
    Faulty faulty;
    referee::Referee referee{game.form, game.window, &faulty};
    Refereed(const Board& board, bool red, Fault fault) : game(board, red), faulty(game, std::move(fault)) {}
};

// Goes by the title of the boxes shown so far, so it stays true for the rest of the game once a
// victory box has appeared.
bool victory_shown(const Game& game) {
    for (const auto& box : game.form.boxes())
        if (box.title == "Hourra") return true;
    return false;
}

// These are the values jeu.tour takes: false while blue is to play, true while red is.
constexpr bool blue = false, red = true;
const Board three_each{".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"};
// Cells 1 and 2 are both taken, which makes a click on either of them a refusal.
const Board blue_and_red{".........", ".........", ".........", ".........", ".........", ".........", "BR......."};

// What the referee is given to deliver, and the rule it must name for it (Rule::none: nothing).
struct Step {
    // The event is kept as a function of the referee because the table of cases is built before
    // any referee exists. Each case later hands its own referee to it.
    std::function<referee::Finding(referee::Referee&)> event;
    Rule rule;
};
Step click(int index, Rule rule) {
    return {[index](referee::Referee& r) { return r.click(index); }, rule};
}
// Button, shift and position are fixed, as the cases differ just in the cell under the pointer.
Step move(int index, Rule rule) {
    return {[index](referee::Referee& r) { return r.move(index, 0, 0, 100, 100); }, rule};
}
// With repeated set, the event is delivered as a key held down, which reaches Form_KeyRepeat and
// not Form_KeyDown.
Step key(int code, Rule rule, bool repeated = false) {
    return {[code, repeated](referee::Referee& r) { return r.key(code, 0, repeated); }, rule};
}

TEST(Fault, EachIsCaughtByItsRule) {
    namespace key_ = toolkit::key;
    struct Case {
        const char* name;
        Board board;
        bool red;
        Fault fault;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"tour kept on a move", empty_board, blue, {.after_click = [](Game& game, int) { game.jeu.tour = !game.jeu.tour; }},
         {click(1, Rule::tour)}},
        {"tour flipped on a refusal", empty_board, blue,
         {.after_click = [](Game& game, int) {
             // A refused click shows a box and an accepted one does not, so a box tells the two
             // apart. Cell 10 lies above the empty cell 1, so the click on it is refused and the
             // turn should have stayed with blue.
             if (!game.form.boxes().empty()) game.jeu.tour = !game.jeu.tour;
         }},
         {click(10, Rule::tour)}},
        {"piece lands a row high", empty_board, blue,
         {.after_click = [](Game& game, int index) {
             // The colour must be copied up before the clicked cell is cleared, or it would be
             // lost. A click on 1 leaves the piece in cell 10 with nothing under it.
             game.form.grille(index + 9).BackColor(game.form.grille(index).BackColor());
             game.form.grille(index).BackColor(vide);
         }},
         {click(1, Rule::board_changed)}},
        {"refusal paints the cell", blue_and_red, blue,
         {.after_click = [](Game& game, int index) { game.form.grille(index).BackColor(bleu); }},
         {click(2, Rule::board_changed)}},
        {"victory leaves a piece", three_each, blue,
         {.after_click = [](Game& game, int) {
             // Waits for the victory box, so the board has already been emptied when cell 1 is
             // painted again. Blue's click on 4 then ends with one piece where none should remain.
             if (victory_shown(game)) game.form.grille(1).BackColor(bleu);
         }},
         {click(4, Rule::not_emptied)}},
        {"victory not scored", three_each, blue, {.after_click = [](Game& game, int) { game.jeu.score_bleu = 0; }},
         {click(4, Rule::scores)}},
        {"score label left behind", three_each, blue,
         {.after_click = [](Game& game, int) { game.form.label("text1").Caption(""); }}, {click(4, Rule::score_labels)}},
        {"turn label stuck on blue", empty_board, blue,
         {.after_click = [](Game& game, int) {
             // Blue has just played cell 1, so the label should have passed to red. Text and
             // colour are both put back, so the two agree with each other and are wrong only about
             // whose turn it is.
             game.form.label("Label3").Caption(main_bleu);
             game.form.label("Label3").ForeColor(bleu);
         }},
         {click(1, Rule::turn_label)}},
        {"extra box", empty_board, blue,
         {.after_click = [](Game& game, int) {
             // The move on cell 5 is a legal one, for which no box is due.
             game.form.MsgBox("Ce ne sont pas des pions volants!!!.", toolkit::box::ok_only, "Eh oh");
         }},
         {click(5, Rule::boxes)}},
        {"victory box over an unpainted board", empty_board, blue,
         {.after_click = [](Game& game, int) {
             // One piece in cell 1 makes no line, so nothing on the board bears out the victory
             // this box announces.
             game.form.MsgBox("Le joueur BLEU a gagné!!!!!!", toolkit::box::exclamation, "Hourra");
         }},
         {click(1, Rule::victory_board)}},
        {"pointer inverted", empty_board, blue,
         {.after_move = [](Game& game, int index) {
             // Swaps the two shapes whichever one the real handler chose. Two steps are needed to
             // see both directions: cell 5 is playable and wrongly gets no_drop, cell 14 is above
             // an empty cell and wrongly gets crosshair.
             auto& cell = game.form.grille(index);
             cell.MousePointer(cell.MousePointer() == toolkit::pointer::crosshair ? toolkit::pointer::no_drop
                                                                                  : toolkit::pointer::crosshair);
         }},
         {move(5, Rule::pointer), move(14, Rule::pointer)}},
        {"pointer left normal", empty_board, blue,
         {.after_move = [](Game& game, int index) { game.form.grille(index).MousePointer(toolkit::pointer::normal); }},
         {move(5, Rule::pointer)}},
        {"move passes the turn", empty_board, blue,
         {.after_move = [](Game& game, int) { game.jeu.tour = !game.jeu.tour; }}, {move(5, Rule::tour)}},
        {"key plays a column to the right", empty_board, blue,
         {.key_down = [](Game& game, int code, int shift) {
             // Keys that do not play still go to the real handler, so home passes and puts the
             // cursor in a known column. The down key is then the first one to go wrong.
             if (referee::key_kind(code, shift) != referee::Key::play) return game.window.Form_KeyDown(code, shift);
             game.form.click(game.window.colonne_du_curseur() + 2);
         }},
         {key(key_::home, Rule::none), key(key_::down, Rule::board_changed)}},
        {"held play key plays again", empty_board, blue,
         {.key_repeat = [](Game& game, int code, int shift) { game.window.Form_KeyDown(code, shift); }},
         {key(key_::down, Rule::none), key(key_::right, Rule::none, true),  // the cursor may go on
          key(key_::down, Rule::board_changed, true)}},
        {"cursor frames the cell above", empty_board, blue,
         {.key_down = [](Game& game, int code, int shift) {
             // The real handler has to run first, since it draws the frame that is then moved.
             // Home on an empty board frames cell 1, and the fault shifts that frame to cell 10,
             // one row up.
             game.window.Form_KeyDown(code, shift);
             game.form.grille(1).Frame(false);
             game.form.grille(10).Frame(true);
         }},
         {key(key_::home, Rule::frame)}},
        {"cursor leaves its old frame", empty_board, blue,
         {.key_down = [](Game& game, int code, int shift) {
             // The framed cells must be noted before the handler runs, because it takes the old
             // frame away. Framing them again afterwards leaves two cells framed once the cursor
             // has really moved.
             const std::vector<int> before = referee::framed_cells(game.form);
             game.window.Form_KeyDown(code, shift);
             for (int cell : before) game.form.grille(cell).Frame(true);
         }},
         {key(key_::left, Rule::none), key(key_::home, Rule::frame)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new game, so a turn, score or colour spoiled by one fault cannot reach
        // the next case.
        Refereed play(c.board, c.red, c.fault);
        for (std::size_t n = 0; n < c.steps.size(); ++n) {
            // The steps of one case share the same referee and game, so a later step starts from
            // whatever the earlier ones left.
            const referee::Finding found = c.steps[n].event(play.referee);
            EXPECT_EQ(found.rule, c.steps[n].rule) << "step " << n + 1 << ": " << found;
            // A step before the fault shows must pass, or what follows it proves nothing.
            if (c.steps[n].rule == Rule::none && found) break;
        }
    }
}

// ---- The checks of a board laid down by hand.

TEST(Referee, CatchesAFloatingPiece) {
    // The red piece is in the second row from the bottom, fifth column: 9 + 5 = 14. Cell 5 beneath
    // it is empty.
    Game game({".........", ".........", ".........", ".........", ".........", "....R....", "........."}, false);
    referee::Referee referee(game.form, game.window);
    // No event is delivered here: state() judges the board as it lies.
    const referee::Finding found = referee.state();
    EXPECT_EQ(found.rule, Rule::floating_piece);
    EXPECT_EQ(found.words, "the piece in cell 14 floats");
}

TEST(Referee, CatchesALineOfFourInEachDirection) {
    // The number beside each board is the lowest cell of its line. In the last one the blues are
    // in 31, 39, 47 and 55, eight apart, so the line is named from 31. The other pieces hold the
    // line up without making a second one or leaving a gap, so no other rule is broken first.
    const std::pair<Board, int> lines[] = {
        {{".........", ".........", ".........", ".........", ".........", ".........", ".....RRRR"}, 6},
        {{"........B", "........B", "........B", "........B", "........R", "........R", "........R"}, 36},
        {{".........", ".........", ".........", "...B.....", "..BR.....", ".BRR.....", "BRRR....."}, 1},
        {{"B........", "BB.......", "RRB......", "RRRB.....", "BBBR.....", "RRRB.....", "BBBR....."}, 31},
    };
    for (const auto& [board, from] : lines) {
        Game game(board, false);
        referee::Referee referee(game.form, game.window);
        const referee::Finding found = referee.state();
        EXPECT_EQ(found.rule, Rule::line_left) << text_of(board);
        EXPECT_EQ(found.words, "a line of four from cell " + std::to_string(from) + " is left on the board");
    }
}

TEST(Referee, FindsNoLineInTheDrawnBoardNorAcrossItsEdges) {
    Game game(drawn_board, false);
    referee::Referee referee(game.form, game.window);
    // The second call to state() just supplies the words of a failure, and GoogleTest evaluates it
    // when the check fails.
    EXPECT_FALSE(referee.state()) << referee.state();
    // Three at a row's end and one at the next row's start make no line.
    Game wrapped({".........", ".........", ".........", ".........", ".........", "R........", "B.....RRR"}, false);
    // The reds are in cells 7, 8, 9 and 10, which follow each other by number although 10 begins
    // the row above. Blue in cell 1 is there to hold up cell 10, so that the floating rule stays
    // quiet.
    referee::Referee again(wrapped.form, wrapped.window);
    EXPECT_FALSE(again.state()) << again.state();
}

}  // namespace
