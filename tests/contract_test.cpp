// The toolkit's contract (toolkit/toolkit.h) as the game observes it, run on both backends: the
// headless window and the Qt one, offscreen. A small adapter per backend does what a user does
// (click, press keys, answer a box) and reads back what the backend shows; every test below runs
// on each adapter alike.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/qt/boxes.h"
#include "toolkit/headless/headless.h"
#include "toolkit/qt/accessible.h"
#include "toolkit/qt/form.h"

namespace {

using namespace std::chrono_literals;
using toolkit::Colour;
using toolkit::Error;
using toolkit::Rect;
namespace box = toolkit::box;
namespace key = toolkit::key;

// The handlers: each event in words ("click 3", "key 78+2", "menu 0"), in order. fail_on names an
// event whose handler throws, as a handler with a bug would.
struct Recorder final : toolkit::Events {
    std::vector<std::string> events;
    std::string fail_on;
    // Called before the click is noted, so it also runs for a click whose note throws.
    std::function<void(int index)> on_click = [](int) {};

    // The event is recorded before the throw, so the one that fails is in the list as well. A test
    // that wants to see what comes after a failure has to clear the list first.
    void note(const std::string& event) {
        events.push_back(event);
        if (event == fail_on) throw Error("a handler failed on " + event);
    }
    void Form_Load() override { note("load"); }
    void grille_Click(int index) override {
        on_click(index);
        note("click " + std::to_string(index));
    }
    void grille_MouseMove(int index, int, int, toolkit::Twips, toolkit::Twips) override {
        note("move " + std::to_string(index));
    }
    void Form_KeyDown(int code, int shift) override { note("key " + std::to_string(code) + "+" + std::to_string(shift)); }
    void Form_KeyRepeat(int code, int shift) override {
        note("repeat " + std::to_string(code) + "+" + std::to_string(shift));
    }
    void Menu_Click(int item) override { note("menu " + std::to_string(item)); }
    void Menu_Greyed(int item) override { note("greyed " + std::to_string(item)); }
};

// What a box showed, and what MsgBox returned.
struct Seen {
    int answer;
    std::string title, prompt;
};

// What assistive tools were told since a mark: the cell they are on (0 for none: before any
// announcement, or on a box), and the words of each announcement told, in order (its news, or
// without news the cell's name).
struct Reader {
    int cell;
    std::vector<std::string> told;
    // Compares the cell and all the words, which lets a test wait until a reader equals the
    // expected one and then compare the two in a single check.
    friend bool operator==(const Reader&, const Reader&) = default;
};
// Used by the test framework to print a reader when a comparison fails, in place of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Reader& reader) {
    out << "{cell " << reader.cell << ",";
    for (const std::string& words : reader.told) out << " \"" << words << "\"";
    return out << "}";
}

// Names the cells "case 1" to "case 9", and the labels by their captions.
struct Names final : toolkit::Describer {
    std::string cellName(int index) override { return "case " + std::to_string(index); }
    std::string labelName(std::string_view, std::string_view caption) override { return std::string(caption); }
};

}  // namespace

// The adapters, whose names name the tests' types: backend::Headless and backend::Qt.
namespace backend {

// ---- The headless window.
struct Headless {
    toolkit::headless::Form form;

    Headless() { form.runPostedInBoxes(true); }  // as a real event loop does
    void show() {}
    int cellsShown() {
        int shown = 0;
        for (int index = 1; index <= 63; ++index) {
            try {
                form.grille(index);
                ++shown;
            } catch (const Error&) {
            }
        }
        return shown;
    }
    void load() { form.load(); }
    void click(int index) { form.click(index); }
    void move(int index) { form.mouseMove(index); }
    void key(int code, int shift) { form.key(code, shift); }
    void keyRepeat(int code, int shift) { form.keyRepeat(code, shift); }
    void choose(int item) { form.menu(item); }
    bool enabled(int item) { return form.enabled(item); }
    bool checked(int item) { return form.checked(item); }
    std::string caption(const std::string& label) { return form.label(label).Caption(); }
    std::string title() { return form.style().caption; }
    std::pair<toolkit::Twips, toolkit::Twips> size() { return {form.style().width, form.style().height}; }
    Colour fore(const std::string& label) { return form.label(label).ForeColor(); }
    // Shows the box and answers it with that button (0: dismissed, with Escape or its close button).
    Seen box(std::string_view prompt, int style, std::string_view title, int press) {
        if (press) form.answer(press);
        const int answer = form.MsgBox(prompt, style, title);
        return {answer, form.boxes().back().title, form.boxes().back().prompt};
    }
    // MsgBox throws Error for that style, and no box shows.
    void refused(int style) {
        const std::size_t before = form.boxes().size();
        EXPECT_THROW(form.MsgBox("Invite", style, "Titre"), Error);
        EXPECT_EQ(form.boxes().size(), before);
    }
    // Runs the tasks waiting.
    void runTasks() { form.runPosted(); }
    // Moves the window's clock on, 10 ms at a time, running what comes due, until the condition
    // holds or a minute of its time has gone; tells whether it holds.
    bool runTimedUntil(const std::function<bool()>& done) {
        for (int step = 0; step < 6000 && !done(); ++step) {
            form.advance(10ms);
            form.runPosted();
        }
        return done();
    }
    // Runs tasks, those posted from other threads meanwhile included, until the condition holds or
    // a few seconds have gone; tells whether it holds.
    bool runTasksUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            if (form.runPosted() == 0) form.waitPosted(10ms);
        }
        return true;
    }
    // Marks what assistive tools have been told so far.
    void markTold() { told_mark_ = form.told(); }
    Reader reader() {
        const auto& announced = form.announcements();
        const auto since = static_cast<std::size_t>(std::min<std::int64_t>(form.told() - told_mark_, static_cast<std::int64_t>(announced.size())));
        Reader reader{form.focused(), {}};
        for (std::size_t i = announced.size() - since; i < announced.size(); ++i)
            reader.told.push_back(announced[i].news.empty() ? announced[i].name : announced[i].news);
        return reader;
    }
    // What assistive tools were told, once told what waits.
    Reader heard(const Reader&) { return reader(); }
    std::int64_t told_mark_ = 0;
    bool failed() { return form.failed(); }

    // ---- Marks on cells and the status bar: what the backend keeps of them.
    int mark(int index) { return form.grille(index).Mark(); }
    bool statusShown() { return !form.statuses().empty(); }
    std::string status() { return form.status(); }

    // The delivery fails: the error comes out of it, with the handler's words.
    void fails(const std::function<void()>& deliver, const std::string& words) {
        // This window has no box to report a failure in, so the error passes through the call that
        // delivered the event. Returning normally is therefore itself a test failure.
        try {
            deliver();
            ADD_FAILURE() << "the failure was not reported";
        } catch (const Error& error) {
            EXPECT_EQ(error.what(), words);
        }
    }
};

// ---- The Qt window, offscreen; its boxes met by the guard of tests/qt/boxes.h.
struct Qt {
    toolkit::qt::Form form;

    void show() {
        form.window().show();
        form.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window()));
    }
    // The cells' widgets on the board, whether the array holds them or not.
    int cellsShown() { return static_cast<int>(form.board().findChildren<toolkit::qt::CellWidget*>().size()); }
    void load() { form.load(); }
    void click(int index) { QTest::mouseClick(&form.grille(index), ::Qt::LeftButton); }
    void move(int index) {
        toolkit::qt::CellWidget& cell = form.grille(index);
        QMouseEvent moved(QEvent::MouseMove, QPointF(4, 4), cell.mapToGlobal(QPointF(4, 4)), ::Qt::NoButton,
                          ::Qt::NoButton, ::Qt::NoModifier);
        QApplication::sendEvent(&cell, &moved);
    }
    static ::Qt::Key qtKey(int code) {
        switch (code) {
            case key::enter: return ::Qt::Key_Return;
            case key::space: return ::Qt::Key_Space;
            case key::end: return ::Qt::Key_End;
            case key::home: return ::Qt::Key_Home;
            case key::left: return ::Qt::Key_Left;
            case key::up: return ::Qt::Key_Up;
            case key::right: return ::Qt::Key_Right;
            case key::down: return ::Qt::Key_Down;
        }
        if (code >= key::f1 && code < key::f1 + 12) return static_cast<::Qt::Key>(::Qt::Key_F1 + (code - key::f1));
        return static_cast<::Qt::Key>(code);  // letters and digits
    }
    static ::Qt::KeyboardModifiers modifiers(int shift) {
        ::Qt::KeyboardModifiers held;
        if (shift & key::shift) held |= ::Qt::ShiftModifier;
        if (shift & key::ctrl) held |= ::Qt::ControlModifier;
        if (shift & key::alt) held |= ::Qt::AltModifier;
        return held;
    }
    void active() {
        form.window().activateWindow();  // which a box may have left inactive, offscreen
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window()));
    }
    void key(int code, int shift) {
        active();
        QTest::keyClick(&form.widget(), qtKey(code), modifiers(shift));
    }
    // As the keyboard repeats a key held down: through the shortcuts first, as the display sends it.
    void keyRepeat(int code, int shift) {
        active();
        QTest::simulateEvent(&form.widget(), true, qtKey(code), modifiers(shift), QString(), true);
    }
    void choose(int item) { form.menuAction(item).trigger(); }
    bool enabled(int item) { return form.menuAction(item).isEnabled(); }
    bool checked(int item) { return form.menuAction(item).isChecked(); }
    toolkit::qt::LabelWidget& label(const std::string& named) {
        auto* found = form.widget().findChild<toolkit::qt::LabelWidget*>(QString::fromStdString(named));
        if (!found) throw Error("no label " + named);
        return *found;
    }
    std::string caption(const std::string& named) { return label(named).text().toStdString(); }
    std::string title() { return form.window().windowTitle().toStdString(); }
    std::pair<int, int> size() { return {form.window().width(), form.window().height()}; }
    Colour fore(const std::string& named) {
        const QColor colour = label(named).palette().color(QPalette::WindowText);
        return static_cast<Colour>(colour.red() | colour.green() << 8 | colour.blue() << 16);
    }
    static QString button(int press) {
        switch (press) {
            case box::ok: return "OK";
            case box::yes: return "Oui";
            case box::no: return "Non";
        }
        return {};  // Escape
    }
    Seen box(std::string_view prompt, int style, std::string_view title, int press) {
        Answerer answerer(button(press));
        const int answer = form.MsgBox(prompt, style, title);
        const std::optional<SeenBox> seen = answerer.seen();
        if (!seen) return {answer, "", ""};
        return {answer, seen->title.toStdString(), seen->text.toStdString()};
    }
    void refused(int style) {
        // With no Answerer armed, a box shown fails the test.
        EXPECT_THROW(form.MsgBox("Invite", style, "Titre"), Error);
    }
    // The queued calls waiting, from this thread's queue: where a task posted from any thread waits
    // once post() has returned.
    void runTasks() { QCoreApplication::sendPostedEvents(); }
    bool runTasksUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }
    bool runTimedUntil(const std::function<bool()>& done) { return QTest::qWaitFor(done, 10000); }
    // Marks what assistive tools have been told so far: the notifications of the news bar.
    QList<toolkit::qt::Notice*> notices() { return form.widget().findChild<toolkit::qt::NewsBar*>()->notices(); }
    void markTold() { told_mark_ = notices().isEmpty() ? nullptr : notices().back(); }
    Reader reader() {
        const toolkit::qt::CellWidget* on = form.readerFocus();
        Reader reader{on ? on->Index() : 0, {}};
        const QList<toolkit::qt::Notice*> shown = notices();
        for (qsizetype i = shown.indexOf(told_mark_.data()) + 1; i < shown.size(); ++i)
            reader.told.push_back(shown[i]->words().toStdString());
        return reader;
    }
    QPointer<toolkit::qt::Notice> told_mark_;
    // Qt tells them once the window is active again after a box, on its next turn of the loop.
    Reader heard(const Reader& expected) {
        (void)QTest::qWaitFor([&] { return reader() == expected; }, 10000);
        return reader();
    }
    bool failed() { return form.failed(); }

    // ---- Marks on cells and the status bar: what the widgets are to draw.
    int mark(int index) { return form.grille(index).Mark(); }
    bool statusShown() { return form.statusBar() && form.statusBar()->isVisible(); }
    std::string status() { return form.statusText()->text().toStdString(); }

    // The delivery fails: the error is reported in a box, with the handler's words.
    void fails(const std::function<void()>& deliver, const std::string& words) {
        Answerer answerer("OK");
        deliver();
        if (const std::optional<SeenBox> seen = answerer.seen()) {
            EXPECT_STREQ(icon_name(seen->icon), "critical");
            // Looks for the words inside the text rather than for equality, so the box may say
            // more around them.
            EXPECT_TRUE(seen->text.contains(QString::fromStdString(words))) << seen->text.toStdString();
        }
        // The failure has ended the application's event loop, as the program's end, and every loop
        // after it, the boxes' included: the next case starts it afresh, as a new run would.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

}  // namespace backend

namespace {

// The window of each test: nine cells on a row, then shown, with the handlers attached unless the
// test attaches them itself.
template <class Backend>
struct Contract : testing::Test {
    Names names;  // for the tests that describe the window, which outlives it
    Backend backend;
    // The tests reach the window through the contract's own interface, and go to the backend only
    // for what a user does or sees. Declared after backend, which has to be constructed before
    // this reference is bound.
    toolkit::Form& window = backend.form;
    Recorder recorder;

    void SetUp() override {
        window.style({"Contrat", 6780, 3720, 0x0080C0FF, 0x000000FF, {"Comic Sans MS", 8.25, 400}});
        for (int index = 1; index <= 9; ++index) window.addCell(index, cell(index), 0x00C0E0FF);
        // Asked here and not in a constructor, where the call would reach this struct's version
        // even for a derived one. The handlers are attached before the window is shown.
        if (attached()) window.attach(recorder);
        backend.show();
    }
    virtual bool attached() const { return true; }
    // Cell 1 is at 120 and each next one 480 further, so cell 5 is at 120 + 480 * 4 = 2040, the
    // value a test below relies on.
    static Rect cell(int index) { return {120.0f + 480.0f * static_cast<float>(index - 1), 3120, 495, 495}; }
    // The events recorded since the last call.
    std::vector<std::string> events() { return std::exchange(recorder.events, {}); }
};

using Backends = testing::Types<backend::Headless, backend::Qt>;
// Each TYPED_TEST of this suite is compiled and run once per backend. The fixture is then a base
// that depends on the type, which is why its members are reached through this->.
TYPED_TEST_SUITE(Contract, Backends);

using Events = std::vector<std::string>;

// ---- Cells

TYPED_TEST(Contract, CellsReadBackTheirPlaceAndColour) {
    struct Case {
        int index;
        Rect place;
        Colour back, painted;
    };
    // Places in twips that fall between pixels, and colours of every channel.
    const Case cases[] = {
        {10, {120, 2640, 495, 495}, 0x00C0E0FF, 0x00FF0000},
        {20, {7.5f, 13.25f, 100, 100}, 0x00000000, 0x00FFFFFF},
        {30, {1234.5f, 987.75f, 333, 111}, 0x00123456, 0x00654321},
        {63, {3960, 240, 495, 495}, 0x000000FF, toolkit::system_highlight_text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        toolkit::Cell& made = this->window.addCell(c.index, c.place, c.back);
        toolkit::Cell& cell = this->window.grille(c.index);
        // The cell returned by addCell and the one looked up must be the same object, not two
        // views of one place.
        EXPECT_EQ(&cell, &made);
        EXPECT_EQ(cell.Index(), c.index);
        // Compared exactly, since a backend that kept only positions rounded to pixels would give
        // back another number for 7.5 or 1234.5.
        EXPECT_EQ(cell.Left(), c.place.left);
        EXPECT_EQ(cell.Top(), c.place.top);
        EXPECT_EQ(cell.BackColor(), c.back);
        cell.BackColor(c.painted);
        // Looked up afresh rather than read from the reference that was just painted. The last
        // case paints with a system colour, which has to come back as the very value given.
        EXPECT_EQ(this->window.grille(c.index).BackColor(), c.painted);
    }
}

TYPED_TEST(Contract, CellsOutsideTheArrayAreErrors) {
    // Each action takes the window through the contract's interface, so one list serves both
    // backends.
    const std::pair<const char*, std::function<void(toolkit::Form&)>> cases[] = {
        {"cell 0 added", [](toolkit::Form& target) { target.addCell(0, {0, 0, 10, 10}, 0); }},
        {"cell -1 added", [](toolkit::Form& target) { target.addCell(-1, {0, 0, 10, 10}, 0); }},
        {"cell 64 added", [](toolkit::Form& target) { target.addCell(64, {0, 0, 10, 10}, 0); }},
        {"cell 5 added twice", [](toolkit::Form& target) { target.addCell(5, {0, 0, 10, 10}, 0); }},
        {"cell 10 looked up", [](toolkit::Form& target) { target.grille(10); }},
        {"cell 0 looked up", [](toolkit::Form& target) { target.grille(0); }},
        {"cell 64 looked up", [](toolkit::Form& target) { target.grille(64); }},
    };
    for (const auto& [what, act] : cases) {
        SCOPED_TRACE(what);
        EXPECT_THROW(act(this->window), Error);
    }
    // The second cell 5 was asked for at left 0, so 2040 shows that the first one is still in
    // place.
    EXPECT_EQ(this->window.grille(5).Left(), 2040) << "the cell taken was replaced";
    // On the Qt window the count comes from the child widgets, so it also catches a widget created
    // for a refused cell and then left on the board.
    EXPECT_EQ(this->backend.cellsShown(), 9) << "a cell refused was left on the board";
}

// ---- Labels

TYPED_TEST(Contract, LabelsShowTheirCaptionAndColour) {
    struct Case {
        const char* name;
        const char* caption;
        const char* changed;
        Colour fore;
    };
    const Case cases[] = {
        {"tour", "La main est au joueur bleu", "La main est au joueur rouge", 0x000000FF},
        {"score", "", "12", 0x00FF0000},
        {"accents", "Scores", "Réglé à « 3 » — ça va", 0x00008000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolkit::Label& label =
            this->window.addLabel(c.name, {4680, 720, 1935, 735}, 0x0080C0FF, 0x00FF0000, {"Comic Sans MS", 12, 700}, c.caption);
        EXPECT_EQ(this->backend.caption(c.name), c.caption);
        EXPECT_EQ(this->backend.fore(c.name), 0x00FF0000u);
        label.Caption(c.changed);
        label.ForeColor(c.fore);
        EXPECT_EQ(this->backend.caption(c.name), c.changed);
        EXPECT_EQ(this->backend.fore(c.name), c.fore);
    }
    // A second label of a name taken: an error, and the first stays as it was.
    EXPECT_THROW(this->window.addLabel("tour", {0, 0, 100, 100}, 0, 0, {"Comic Sans MS", 12, 700}, "autre"), Error);
    // This is what the first case changed the caption to, so the refused label neither took the
    // name over nor reset the text.
    EXPECT_EQ(this->backend.caption("tour"), "La main est au joueur rouge");
}

// ---- Message boxes

TYPED_TEST(Contract, BoxesAnswerTheButtonPressedOrTheirDismissal) {
    struct Case {
        const char* what;
        // A dismissal answers as the button that commits to nothing: OK when it is alone, No when
        // the choice is Yes or No.
        int style, press, returned;  // press 0: dismissed
    };
    const Case cases[] = {
        {"OK, pressed", box::ok_only, box::ok, box::ok},
        {"OK, dismissed", box::ok_only, 0, box::ok},
        {"exclamation, OK", box::exclamation, box::ok, box::ok},
        {"information, dismissed", box::information, 0, box::ok},
        {"question alone, OK", box::question, box::ok, box::ok},
        {"Yes/No question, Yes", box::yes_no + box::question, box::yes, box::yes},
        {"Yes/No question, No", box::yes_no + box::question, box::no, box::no},
        {"Yes/No question, dismissed", box::yes_no + box::question, 0, box::no},
        {"Yes/No, dismissed", box::yes_no, 0, box::no},
        {"Yes/No with exclamation, Yes", box::yes_no + box::exclamation, box::yes, box::yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The prompt differs from case to case, so a record left by an earlier box cannot pass for
        // this one.
        const std::string prompt = std::string("Etes vous sûr ? ") + c.what;
        const Seen seen = this->backend.box(prompt, c.style, "Question:", c.press);
        EXPECT_EQ(seen.answer, c.returned);
        EXPECT_EQ(seen.title, "Question:");
        EXPECT_EQ(seen.prompt, prompt);
    }
}

TYPED_TEST(Contract, BoxesOfAStyleNotInTheContractAreErrors) {
    // Other button sets (OK/Cancel 1, Abort/Retry/Ignore 2, Yes/No/Cancel 3, Retry/Cancel 5), the
    // critical icon (16), bits beyond the icons, and no style at all.
    for (int style : {1, 2, 3, 5, 6, 7, 8, 16, 16 + 4, 80, 96, 112, 128, 256 + 4, -1}) {
        SCOPED_TRACE(style);
        // Each backend checks both that the call throws and that no box came up: a box shown
        // before the throw would also fail.
        this->backend.refused(style);
    }
}

// ---- Menu items

TYPED_TEST(Contract, MenuItemsAreChosenUnlessGreyedOut) {
    toolkit::Form& form = this->window;
    const int nouvelle = form.addMenuItem({"&Partie", "&Nouvelle partie", {"Ctrl+N", "F2"}, true});
    form.addMenuSeparator("&Partie");
    const int quitter = form.addMenuItem({"&Partie", "&Quitter", {"Ctrl+Q"}});
    // An empty menu name with the context flag set puts the item in the context menu alone. The
    // same without the flag is refused, as a later test checks.
    const int contexte = form.addMenuItem({"", "&Indice", {"Ctrl+I"}, true});
    EXPECT_EQ(nouvelle, 0);
    // A separator takes no number, so the item added after it is 1 and not 2.
    EXPECT_EQ(quitter, 1);
    EXPECT_EQ(contexte, 2);
    struct Case {
        const char* what;
        // Typed on the backend under test, so the generic lambdas below are compiled against the
        // adapter's own methods and each case is written once.
        std::function<void(TypeParam&)> act;
        Events events;
    };
    const Case cases[] = {
        {"chosen from its menu", [](auto& b) { b.choose(0); }, {"menu 0"}},
        {"by its first shortcut", [](auto& b) { b.key('N', key::ctrl); }, {"menu 0"}},
        {"by its second shortcut", [](auto& b) { b.key(key::f2, 0); }, {"menu 0"}},
        {"in the context menu alone", [](auto& b) { b.choose(2); }, {"menu 2"}},
        {"by the shortcut of the one in the context menu alone", [](auto& b) { b.key('I', key::ctrl); }, {"menu 2"}},
        {"a shortcut held down", [](auto& b) { b.keyRepeat('N', key::ctrl); }, {}},
        {"a key bound to nothing", [](auto& b) { b.key('N', 0); }, {"key 78+0"}},
        {"greyed, from its menu", [](auto& b) { b.form.enableMenuItem(0, false), b.choose(0); }, {}},
        // A greyed item's shortcut chooses nothing, but is told as such, once a press.
        {"greyed, by its shortcut", [](auto& b) { b.form.enableMenuItem(0, false), b.key('N', key::ctrl); }, {"greyed 0"}},
        {"greyed, by its other shortcut", [](auto& b) { b.form.enableMenuItem(0, false), b.key(key::f2, 0); }, {"greyed 0"}},
        {"greyed, its shortcut held down", [](auto& b) { b.form.enableMenuItem(0, false), b.keyRepeat('N', key::ctrl); }, {}},
        {"another greyed, by its shortcut", [](auto& b) { b.form.enableMenuItem(1, false), b.key('Q', key::ctrl); }, {"greyed 1"}},
        {"greyed and back", [](auto& b) { b.form.enableMenuItem(0, false), b.form.enableMenuItem(0, true), b.key('N', key::ctrl); },
         {"menu 0"}},
        {"another greyed", [](auto& b) { b.form.enableMenuItem(1, false), b.choose(0); }, {"menu 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case may leave items greyed, so all three are enabled again before the next one.
        // Without this the outcome would depend on the order of the cases.
        for (int item : {0, 1, 2}) form.enableMenuItem(item, true);
        c.act(this->backend);
        // Reading the events also empties the list, so each comparison covers one case alone.
        EXPECT_EQ(this->events(), c.events);
    }
    for (int item : {0, 1, 2}) form.enableMenuItem(item, true);
    form.enableMenuItem(0, false);
    // Reads the state itself, where the cases above see only its effects: greying one item must
    // not grey its neighbour.
    EXPECT_FALSE(this->backend.enabled(0));
    EXPECT_TRUE(this->backend.enabled(1));
}

TYPED_TEST(Contract, MenuGroupsBearOneCheckMark) {
    toolkit::Form& form = this->window;
    const int deux = form.addMenuItem({"A&dversaire", "&Deux joueurs", {}, true, "adversaire"});
    const int facile = form.addMenuItem({"A&dversaire", "&facile", {}, true, "adversaire"});
    const int difficile = form.addMenuItem({"A&dversaire", "d&ifficile", {}, true, "adversaire"});
    // The last field names the group. These two share a menu with an item of no group, and must
    // keep a mark separate from that of the other menu.
    const int grand = form.addMenuItem({"&Affichage", "&Grand", {}, false, "taille"});
    const int petit = form.addMenuItem({"&Affichage", "&Petit", {}, false, "taille"});
    const int seul = form.addMenuItem({"&Affichage", "&Seul", {}});
    struct Case {
        int checked;
        std::vector<int> marked;  // the items bearing the mark afterwards
    };
    const Case cases[] = {
        {facile, {facile}},
        {difficile, {difficile}},
        {grand, {difficile, grand}},
        {deux, {deux, grand}},
        {petit, {deux, petit}},
        {petit, {deux, petit}},
    };
    // Putting items in a group marks none of them: a mark appears only once one is asked for.
    for (int item : {deux, facile, difficile, grand, petit, seul}) EXPECT_FALSE(this->backend.checked(item)) << item;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.checked);
        // The cases build on one another, with no reset between them. Checking grand leaves
        // difficile marked because the groups differ, then deux takes the mark from difficile
        // while grand keeps its own. Checking petit twice must leave it marked and not toggle it
        // off.
        form.checkMenuItem(c.checked);
        for (int item : {deux, facile, difficile, grand, petit, seul}) {
            const bool marked = std::find(c.marked.begin(), c.marked.end(), item) != c.marked.end();
            EXPECT_EQ(this->backend.checked(item), marked) << item;
        }
    }
}

TYPED_TEST(Contract, MenuItemsThatAreNotAreErrors) {
    toolkit::Form& form = this->window;
    form.addMenuItem({"&Partie", "&Nouvelle partie", {}, false, "groupe"});
    // Two items exist at this point, numbered 0 and 1, so 2 is the first number out of range. This
    // one has no group, which makes checking it an error.
    form.addMenuItem({"&Partie", "&Quitter", {}});
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"an item in no menu", [&] { form.addMenuItem({"", "&Perdu", {}}); }},
        {"greying item -1", [&] { form.enableMenuItem(-1, false); }},
        {"greying item 2", [&] { form.enableMenuItem(2, false); }},
        {"checking item -1", [&] { form.checkMenuItem(-1); }},
        {"checking item 2", [&] { form.checkMenuItem(2); }},
        {"checking an item in no group", [&] { form.checkMenuItem(1); }},
    };
    for (const auto& [what, act] : cases) {
        SCOPED_TRACE(what);
        EXPECT_THROW(act(), Error);
    }
    // The item in no menu was refused earlier. Had it taken a number all the same, this one would
    // be 3.
    EXPECT_EQ(form.addMenuItem({"&Partie", "&Après", {}}), 2) << "an item refused took a number";
}

// ---- Settings

TYPED_TEST(Contract, SettingsReadBackWhatWasWritten) {
    toolkit::Form& form = this->window;
    struct Case {
        const char* key;
        const char* value;
    };
    const Case cases[] = {
        {"contrat/adversaire", "difficile"},
        {"contrat/adversaire", "deux joueurs"},  // written again
        {"contrat/texte", "Contre l'ordinateur (d&ifficile) : réglé, « oui » ; = 3"},
        {"contrat/vide", ""},
        {"contrat/section/profonde", "7"},
    };
    // A key never written reads as empty text and not as an error, so a caller cannot tell it from
    // a key written with an empty value.
    EXPECT_EQ(form.readSetting("contrat/jamais"), "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        form.writeSetting(c.key, c.value);
        EXPECT_EQ(form.readSetting(c.key), c.value);
    }
    // Read again after the later writes, which shows that the second value replaced the first and
    // that the other keys did not disturb it.
    EXPECT_EQ(form.readSetting("contrat/adversaire"), "deux joueurs");
    EXPECT_EQ(form.readSetting("contrat/jamais"), "");
    EXPECT_THROW(form.readSetting(""), Error);
    EXPECT_THROW(form.writeSetting("", "perdu"), Error);
}

// ---- Posted tasks

TYPED_TEST(Contract, PostedTasksRunOnTheEventLoopInOrder) {
    struct Case {
        const char* what;
        bool other_thread;
    };
    for (const Case c : {Case{"from this thread", false}, Case{"from another thread", true}}) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> ran;
        const auto task = [&](int n) {
            // n is copied because the call to task has returned by the time the closure runs. The
            // list is taken by reference, so all the tasks write to the same one.
            return [&, n] {
                ran.push_back(std::to_string(n));
                // Posted while the queue is being run, this task must come after 1 and 2, which
                // were already waiting, and must not run at once inside task 0.
                if (n == 0) this->window.post([&] { ran.push_back("posted by 0"); });
            };
        };
        if (c.other_thread) {
            std::thread poster([&] {
                for (int n = 0; n < 3; ++n) this->window.post(task(n));
            });
            // Joined before anything is checked, so the three posts are complete and in order, and
            // no other thread is using the window any more.
            poster.join();
        } else {
            for (int n = 0; n < 3; ++n) this->window.post(task(n));
        }
        EXPECT_TRUE(ran.empty()) << "a task ran before the event loop";
        // Four is the three tasks plus the one that task 0 posts.
        EXPECT_TRUE(this->backend.runTasksUntil([&] { return ran.size() >= 4; }));
        // One more turn of the queue, so that a task run twice would show in the comparison.
        this->backend.runTasks();
        EXPECT_EQ(ran, (std::vector<std::string>{"0", "1", "2", "posted by 0"}));
    }
}

// Tasks given a delay come due in the order of their times, whatever order they were given in,
// and none before the event loop has run past its time (the headless window's clock moves only
// when the test moves it; Qt's is the machine's).
TYPED_TEST(Contract, DelayedTasksRunOnceDueInTheOrderOfTheirTimes) {
    std::vector<std::string> ran;
    this->window.postAfter(60ms, [&] { ran.push_back("60 ms"); });
    this->window.postAfter(20ms, [&] { ran.push_back("20 ms, first"); });
    this->window.postAfter(20ms, [&] { ran.push_back("20 ms, second"); });
    this->window.postAfter(0ms, [&] { ran.push_back("at once"); });
    this->backend.runTasks();
    EXPECT_TRUE(ran.size() <= 1) << "a task ran before its time";
    EXPECT_TRUE(this->backend.runTimedUntil([&] { return ran.size() >= 4; }));
    EXPECT_EQ(ran, (std::vector<std::string>{"at once", "20 ms, first", "20 ms, second", "60 ms"}));
}

// ---- Assistive tools

TYPED_TEST(Contract, AnnouncementsAreAllToldInOrderEachWithItsNewsOrTheCellsName) {
    // Without a describer the cells would have no name to tell, and the cases that expect "case 6"
    // or "case 2" need one.
    this->window.describe(this->names);
    struct Told {
        int cell;
        const char* news;
    };
    struct Case {
        const char* what;
        std::vector<Told> announced;
        bool in_a_box;  // made by a task that runs while a box is open
        Reader heard;
    };
    const Case cases[] = {
        {"a cell with news", {{5, "Nouvelle partie."}}, false, {5, {"Nouvelle partie."}}},
        {"another cell, no news: its name", {{5, "Nouvelle partie."}, {6, ""}}, false, {6, {"Nouvelle partie.", "case 6"}}},
        {"the same cell without news tells nothing", {{5, "a joué."}, {5, ""}}, false, {5, {"a joué."}}},
        {"the same cell with new news", {{5, "a joué."}, {5, "a gagné."}}, false, {5, {"a joué.", "a gagné."}}},
        {"while a box is open, all of it once it closes", {{3, "un"}, {4, "deux"}}, true, {4, {"un", "deux"}}},
        {"while a box is open, another cell without news", {{3, "un"}, {2, ""}}, true, {2, {"un", "case 2"}}},
        {"while a box is open, the same cell without news", {{2, "un"}, {2, ""}}, true, {2, {"un"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        this->backend.markTold();
        // Puts the assistive tools on a cell that no case uses, so the first announcement of each
        // case is a move to another cell whatever the case before it left. The mark is then set
        // again to leave this step out of the result.
        this->window.announce(9, "");  // from a cell of none of the cases
        // Stops the test at once when it fails, because the cases would otherwise be measured from
        // an unknown starting point.
        ASSERT_EQ(this->backend.heard({9, {"case 9"}}), (Reader{9, {"case 9"}}));
        this->backend.markTold();
        // Stays without a value if the task never ran, which is different from a task that ran and
        // found nothing told.
        std::optional<Reader> in_the_box;
        const auto announce = [&] {
            for (const Told& told : c.announced) this->window.announce(told.cell, told.news);
        };
        if (c.in_a_box) {
            // Posted before the box opens, since showing the box blocks until it is answered. The
            // task then runs inside the box's own event loop.
            this->window.post([&] {
                announce();
                in_the_box = this->backend.reader();
            });
            this->backend.box("Ouvert", box::ok_only, "Boîte", box::ok);
            ASSERT_TRUE(in_the_box) << "the task did not run while the box was open";
            // Cell 0 and no words: what is announced meanwhile has to wait and not be lost, as the
            // check after the box confirms.
            EXPECT_EQ(*in_the_box, (Reader{0, {}})) << "assistive tools were told while on the box";
        } else {
            announce();
        }
        EXPECT_EQ(this->backend.heard(c.heard), c.heard);
    }
    // The window has nine cells, so 10 and 64 are refused as well as 0 and -3: an announcement
    // needs a cell that exists, not merely an index within the array's range.
    for (int index : {0, 10, 64, -3}) EXPECT_THROW(this->window.announce(index, "rien"), Error) << index;
    EXPECT_EQ(this->window.ActiveControl(), nullptr) << "announcing made a cell the active control";
}

// ---- The active control

TYPED_TEST(Contract, ActiveControlIsTheCellClickedOrFocused) {
    // -1 means that the handler never ran, as opposed to 0, which means that it ran and found no
    // active cell.
    int active_in_click = -1;
    this->recorder.on_click = [&](int) {
        toolkit::Cell* active = this->window.ActiveControl();
        active_in_click = active ? active->Index() : 0;
    };
    struct Case {
        const char* what;
        std::function<void(TypeParam&)> act;
        int active;
    };
    // Run in order without a reset. Cell 2 gets the focus in the third case and must stay active
    // through the mouse move, the key and the announcement, which shows that none of them changes
    // the active control.
    const Case cases[] = {
        {"a click", [](auto& b) { b.click(3); }, 3},
        {"another", [](auto& b) { b.click(8); }, 8},
        {"a cell given the focus", [](auto& b) { b.form.grille(2).SetFocus(); }, 2},
        {"a mouse move", [](auto& b) { b.move(6); }, 2},
        {"a key", [](auto& b) { b.key(key::left, 0); }, 2},
        {"an announcement", [](auto& b) { b.form.announce(7, "rien"); }, 2},
        {"a click again", [](auto& b) { b.click(1); }, 1},
    };
    EXPECT_EQ(this->window.ActiveControl(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(this->backend);
        toolkit::Cell* active = this->window.ActiveControl();
        EXPECT_EQ(active ? active->Index() : 0, c.active);
    }
    // The last click was on cell 1 while cell 2 was active, so reading 1 inside the handler shows
    // that the cell becomes active before its event is delivered.
    EXPECT_EQ(active_in_click, 1) << "the cell clicked is not the active control in its handler";
}

// ---- Errors in handlers and tasks

TYPED_TEST(Contract, AFailureIsReportedAndEndsTheEvents) {
    struct Case {
        const char* what;
        std::string fail_on;
        std::function<void(TypeParam&)> deliver;
    };
    const Case cases[] = {
        {"in a click", "click 4", [](auto& b) { b.click(4); }},
        {"in a key", "key 37+0", [](auto& b) { b.key(key::left, 0); }},
        {"in a menu item", "menu 0", [](auto& b) { b.choose(0); }},
        {"in a posted task", "",
         [](auto& b) {
             b.form.post([] { throw Error("a handler failed on task"); });
             b.runTasks();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A failure is final for its window, so each case builds another instead of using the
        // fixture's, which would deliver nothing from the second case on.
        TypeParam own;  // a window of its own, which the failure ends
        Recorder handlers;
        // Empty for the posted task, which reaches no handler and throws by itself. The expected
        // words then end in "task".
        handlers.fail_on = c.fail_on;
        own.form.style({"Contrat", 6780, 3720, 0x0080C0FF, 0x000000FF, {"Comic Sans MS", 8.25, 400}});
        for (int index = 1; index <= 9; ++index) own.form.addCell(index, this->cell(index), 0x00C0E0FF);
        own.form.addMenuItem({"&Partie", "&Nouvelle partie", {"Ctrl+N"}});
        own.form.attach(handlers);
        own.show();
        EXPECT_FALSE(own.failed());
        own.fails([&] { c.deliver(own); }, "a handler failed on " + (c.fail_on.empty() ? "task" : c.fail_on));
        EXPECT_TRUE(own.failed());
        // Nothing more is delivered, and no task runs.
        handlers.events.clear();
        bool ran = false;
        // Posting after a failure is not an error: the task is accepted and must simply not run.
        own.form.post([&] { ran = true; });
        own.runTasks();
        own.click(5);
        own.key(key::right, 0);
        own.choose(0);
        // The failing event was recorded before its throw and cleared above, so an empty list
        // means that the click, the key and the menu item were all dropped.
        EXPECT_EQ(handlers.events, Events{});
        EXPECT_FALSE(ran);
    }
}

// ---- Marks on cells and the status bar (the interface's part of its own)

TYPED_TEST(Contract, CellsCarryTheMarkLastPutOnThemWhateverTheirColour) {
    namespace mark = toolkit::mark;
    toolkit::Cell& cell = this->window.grille(4);
    EXPECT_EQ(this->backend.mark(4), mark::none);
    // Ends on winning, so that the refusals below are checked against a mark other than none: a
    // refusal that reset the mark would otherwise go unseen.
    for (int put : {mark::last_piece, mark::winning, mark::none, mark::winning}) {
        SCOPED_TRACE(put);
        cell.Mark(put);
        EXPECT_EQ(this->backend.mark(4), put);
        // Painted twice in different colours, as a cell may be while it carries a mark, and
        // neither painting may clear it.
        cell.BackColor(0x00FF0000);
        cell.BackColor(0x000000FF);
        EXPECT_EQ(this->backend.mark(4), put) << "a new colour took the mark off";
        EXPECT_EQ(this->backend.mark(5), mark::none) << "the mark went to the next cell too";
    }
    for (int unknown : {-1, 3, 100}) {
        SCOPED_TRACE(unknown);
        EXPECT_THROW(cell.Mark(unknown), Error);
        EXPECT_EQ(this->backend.mark(4), mark::winning) << "a mark refused changed the one carried";
    }
}

TYPED_TEST(Contract, StatusBarSaysTheTextLastGiven) {
    EXPECT_FALSE(this->backend.statusShown()) << "a status bar before any text";
    // The empty text in the middle checks that clearing the words leaves the bar shown, so the
    // window does not change its layout from one message to the next.
    for (const char* text : {"Deux joueurs", "L'ordinateur réfléchit…", "", "Coup annulé : bleu, colonne 3."}) {
        SCOPED_TRACE(text);
        this->window.status(text);
        EXPECT_TRUE(this->backend.statusShown());
        EXPECT_EQ(this->backend.status(), text);
    }
}

TYPED_TEST(Contract, TheCaptionChangesTheTitleAlone) {
    EXPECT_EQ(this->backend.title(), "Contrat");
    const auto size = this->backend.size();
    this->window.caption("Varlune — En réseau avec 192.0.2.7");
    EXPECT_EQ(this->backend.title(), "Varlune — En réseau avec 192.0.2.7");
    EXPECT_EQ(this->backend.size(), size);
}

// ---- Events before any handler

template <class Backend>
struct Detached : Contract<Backend> {
    // SetUp then leaves the recorder out, and the test attaches it halfway through.
    bool attached() const override { return false; }
};
TYPED_TEST_SUITE(Detached, Backends);

TYPED_TEST(Detached, EventsBeforeAttachAreDroppedAndTasksStillRun) {
    this->window.addMenuItem({"&Partie", "&Nouvelle partie", {"Ctrl+N"}});
    struct Case {
        const char* what;
        std::function<void(TypeParam&)> deliver;
        // Each delivery is made twice, once before the handlers are attached and once after. This
        // field is what the second one has to give.
        Events attached;  // what the handlers get once attached
    };
    const Case cases[] = {
        {"the load", [](auto& b) { b.load(); }, {"load"}},
        {"a click", [](auto& b) { b.click(3); }, {"click 3"}},
        {"a mouse move", [](auto& b) { b.move(3); }, {"move 3"}},
        {"a key", [](auto& b) { b.key(key::home, 0); }, {"key 36+0"}},
        {"a key held down", [](auto& b) { b.keyRepeat(key::home, 0); }, {"repeat 36+0"}},
        {"a menu item", [](auto& b) { b.choose(0); }, {"menu 0"}},
        {"a shortcut", [](auto& b) { b.key('N', key::ctrl); }, {"menu 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.deliver(this->backend);
    }
    bool ran = false;
    this->window.post([&] { ran = true; });
    this->backend.runTasks();
    EXPECT_TRUE(ran) << "a task waited for handlers";
    // An empty list here shows little by itself, since the recorder is not attached yet. The exact
    // comparisons below complete it.
    EXPECT_EQ(this->events(), Events{});
    this->window.attach(this->recorder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.deliver(this->backend);
        // Exactly one event a case: had the window kept the earlier ones and delivered them on
        // attach, the first comparison would find them too.
        EXPECT_EQ(this->events(), c.attached);
    }
}

// ---- What only the headless window does: answers from a script, and a bounded record.

TEST(HeadlessScript, AButtonTheBoxDoesNotShowCountsAsItsDismissal) {
    struct Case {
        int style, scripted, returned;
    };
    const Case cases[] = {
        {box::ok_only, box::yes, box::ok},
        {box::ok_only, box::no, box::ok},
        {box::exclamation, 2, box::ok},
        {box::yes_no + box::question, box::ok, box::no},
        {box::yes_no + box::question, 2, box::no},
        {box::yes_no + box::question, box::yes, box::yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << " answered " << c.scripted);
        toolkit::headless::Form form;
        form.answer(c.scripted);
        form.answer(box::yes);  // for the next box: the first answer was used up
        EXPECT_EQ(form.MsgBox("Invite", c.style, "Titre"), c.returned);
        // The record holds the answer the caller got, not the button that was scripted.
        EXPECT_EQ(form.boxes().back().answer, c.returned);
        // Yes comes from the second scripted answer. A first answer that did not fit yet stayed in
        // the queue would be met here instead.
        EXPECT_EQ(form.MsgBox("Encore", box::yes_no, "Titre"), box::yes);
    }
}

TEST(HeadlessScript, AnnouncementsWhileABoxIsOpenAreAllToldInOrderOnceItCloses) {
    using toolkit::headless::Announcement;
    toolkit::headless::Form form;
    // The fixture's cell is static, so these plain tests use the same places without a fixture.
    for (int index = 1; index <= 9; ++index) form.addCell(index, Contract<backend::Headless>::cell(index), 0);
    form.runPostedInBoxes(true);
    form.announce(1, "avant");
    form.post([&] {
        form.announce(3, "un");
        form.announce(4, "deux");
        form.announce(4, "trois");
        form.announce(4, "");
    });
    form.MsgBox("Ouvert", box::ok_only, "Boîte");
    // One before the box and three from it: the last announcement is on cell 4 again without news,
    // so it tells nothing and is not counted.
    EXPECT_EQ(form.told(), 4);
    // The names are empty because no describer was given. The flag tells whether the announcement
    // moved to another cell: true for "deux", which comes from cell 3, and false for "trois",
    // already on cell 4.
    EXPECT_EQ(form.announcements(), (std::vector<Announcement>{{1, true, "", "avant"}, {3, true, "", "un"},
                                                               {4, true, "", "deux"}, {4, false, "", "trois"}}));
    // Away and back without news: the cell gone to, then the one come back to, each moved.
    form.post([&] {
        form.announce(2, "");
        form.announce(4, "");
    });
    form.MsgBox("Ouvert", box::ok_only, "Boîte");
    EXPECT_EQ(form.told(), 6);
    // The tools were on cell 4 before the box and are on it after, yet both moves count, which
    // brings 4 to 6. Comparing only the first and last cells would have told nothing.
    EXPECT_EQ(form.announcements().back(), (Announcement{4, true, "", ""}));
    EXPECT_EQ(form.focused(), 4);
}

TEST(HeadlessScript, KeepsTheLastAnnouncementsAndCountsThemAll) {
    toolkit::headless::Form form;
    for (int index = 1; index <= 9; ++index) form.addCell(index, Contract<backend::Headless>::cell(index), 0);
    // The cells go round from 1 to 9 and each text is new, so each of the 1000 announcements is
    // one to tell.
    for (int n = 0; n < 1000; ++n) form.announce(1 + n % 9, "coup " + std::to_string(n));
    EXPECT_EQ(form.told(), 1000);
    ASSERT_EQ(form.announcements().size(), toolkit::headless::Form::kept);
    // States the number itself, so that changing the constant has to be a deliberate change here
    // as well.
    EXPECT_EQ(form.announcements().size(), 16u);
    EXPECT_EQ(form.announcements().back().news, "coup 999");
    EXPECT_EQ(form.announcements().back().cell, 1);  // 1 + 999 % 9
    // The 16 kept are the latest: 1000 - 16 = 984 is the oldest still held, and 999 the newest.
    EXPECT_EQ(form.announcements().front().news, "coup 984");
    EXPECT_EQ(form.focused(), 1);
}

}  // namespace
