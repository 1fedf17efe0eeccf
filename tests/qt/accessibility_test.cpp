// The window as assistive tools see it through Qt's accessibility interfaces: a frame holding the
// board as a table, which keeps their focus, and the labels as text; the news told after every
// move and every box, each piece in a notification of its own.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <functional>

#include "tests/board.h"
#include "tests/qt/boxes.h"
#include "tests/qt/window.h"
#include "toolkit/qt/accessible.h"

namespace {

using toolkit::qt::NewsBar;
using toolkit::qt::Notice;

QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
std::string name(QAccessibleInterface* iface) { return iface ? iface->text(QAccessible::Name).toStdString() : "(none)"; }

// What assistive tools were told: that their focus is on an object, or a piece of news.
struct Heard {
    QObject* focus;     // null for news
    std::string words;  // the focused object's name, or the notification's words, as it was told
    bool operator==(const Heard& other) const { return focus == other.focus && (focus || words == other.words); }
};
std::vector<Heard> heard;
void hear(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    if (event->type() == QAccessible::Focus) heard.push_back({event->object(), name(iface)});
    if (event->type() == QAccessible::ObjectShow && iface && iface->role() == QAccessible::Notification)
        heard.push_back({nullptr, name(iface)});
}

// The window with assistive tools listening, as when a screen reader runs: Qt sends its own
// events only then.
struct Listened : QtWindow {
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QAccessible::UpdateHandler previous = nullptr;

    void SetUp() override {
        ASSERT_NE(platform, nullptr);
        platform->setActive(true);
        heard.clear();
        previous = QAccessible::installUpdateHandler(hear);
        QtWindow::SetUp();
    }
    void TearDown() override {
        QAccessible::installUpdateHandler(previous);
        platform->setActive(false);
    }
    Heard onBoard() { return {&form.board(), ""}; }
    // Whether the object is one of the cells (it may be gone: only its address is looked at).
    bool isCell(const QObject* object) {
        for (int index = 1; index <= 63; ++index)
            if (object == &cell(index)) return true;
        return false;
    }
    static Heard news(const std::string& words) { return {nullptr, words}; }
    // Waits until assistive tools have been told that last, and for anything that would come after
    // it; tells whether what they were told since `from` is exactly what is expected.
    testing::AssertionResult told(const std::vector<Heard>& expected, std::size_t from = 0) {
        const auto matches = [&] {
            return heard.size() >= from + expected.size() && heard.size() > from && heard.back() == expected.back();
        };
        (void)QTest::qWaitFor(matches, 10000);
        QTest::qWait(20);
        std::vector<Heard> since(heard.begin() + static_cast<std::ptrdiff_t>(std::min(from, heard.size())), heard.end());
        // Qt tells of the focus of its own widgets (the window as it becomes active, a box's
        // button): only the board's and the cells' count, and the last of all must be the board's.
        std::erase_if(since, [&](const Heard& h) {
            return h.focus && h.focus != &form.board() && !isCell(h.focus);
        });
        const auto last_focus = std::find_if(heard.rbegin(), heard.rend(), [](const Heard& h) { return h.focus; });
        if (since == expected && (last_focus == heard.rend() || last_focus->focus == &form.board()))
            return testing::AssertionSuccess();
        testing::AssertionResult failure = testing::AssertionFailure();
        failure << "assistive tools were told:";
        for (const Heard& h : since) failure << "\n  " << (h.focus ? "focus on " + h.words : "\"" + h.words + "\"");
        if (last_focus != heard.rend()) failure << "\nand the last focus went to " << last_focus->words;
        return failure;
    }
    // No focus event went to a cell.
    testing::AssertionResult noCellFocused() {
        for (const Heard& h : heard)
            if (isCell(h.focus)) return testing::AssertionFailure() << "focus went to " << h.words;
        return testing::AssertionSuccess();
    }
};

TEST_F(Listened, WindowIsAFrameHoldingTheBoardAsATable) {
    QAccessibleInterface* frame = accessible(&form.window());
    EXPECT_EQ(frame->role(), QAccessible::Window);
    EXPECT_EQ(name(frame), "Varlune");
    EXPECT_EQ(accessible(&form.widget())->parent()->object(), &form.window());

    QAccessibleInterface* board = accessible(&form.board());
    EXPECT_EQ(board->role(), QAccessible::Table);
    EXPECT_EQ(board->parent()->object(), &form.widget());
    QAccessibleTableInterface* table = board->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 7);
    EXPECT_EQ(table->columnCount(), 9);
    EXPECT_EQ(board->childCount(), 63);
    // Top row first, as on screen.
    EXPECT_EQ(name(table->cellAt(0, 0)), "Colonne 1, rangée 7 : vide");
    EXPECT_EQ(name(table->cellAt(0, 8)), "Colonne 9, rangée 7 : vide");
    EXPECT_EQ(name(table->cellAt(6, 0)), "Colonne 1, rangée 1 : vide");
    EXPECT_EQ(name(table->cellAt(4, 2)), "Colonne 3, rangée 3 : vide");
    EXPECT_EQ(name(board->child(0)), "Colonne 1, rangée 7 : vide");
    EXPECT_EQ(name(board->child(62)), "Colonne 9, rangée 1 : vide");
    EXPECT_EQ(table->cellAt(7, 0), nullptr);
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 9; ++column) {
            QAccessibleInterface* cell = table->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_FALSE(cell->state().focusable) << "a cell can take the focus";
            EXPECT_EQ(cell->parent()->object(), &form.board());
            EXPECT_EQ(board->indexOfChild(cell), row * 9 + column);
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->rowIndex(), row);
            EXPECT_EQ(place->columnIndex(), column);
            EXPECT_EQ(place->rowExtent(), 1);
            EXPECT_EQ(place->table()->object(), &form.board());
        }
    QTest::mouseClick(&cell(3), Qt::LeftButton);
    EXPECT_EQ(name(table->cellAt(6, 2)), "Colonne 3, rangée 1 : pion bleu");
}

TEST_F(Listened, LabelsGiveTheirWordsAsText) {
    const auto text = [&](const char* label) {
        QAccessibleTextInterface* words = accessible(&this->label(label))->textInterface();
        return words ? words->text(0, words->characterCount()).toStdString() : "(no text interface)";
    };
    EXPECT_EQ(text("Label3"), "La main est au joueur bleu");
    EXPECT_EQ(text("Label2"), "Scores");
    EXPECT_EQ(text("text1"), "Score du joueur bleu : 0");
    EXPECT_EQ(text("Text2"), "Score du joueur rouge : 0");
    QTest::mouseClick(&cell(3), Qt::LeftButton);
    EXPECT_EQ(text("Label3"), "La main est au joueur rouge");
}

TEST_F(Listened, AtStartTheBoardHasTheFocusThenTheNews) {
    EXPECT_TRUE(told({onBoard(), news("Deux joueurs. La main est au joueur bleu.")}));
    EXPECT_EQ(accessible(&form.window())->focusChild()->object(), &form.board());
    EXPECT_TRUE(accessible(&form.board())->state().focused);
    EXPECT_TRUE(accessible(&form.board())->state().focusable);
    EXPECT_FALSE(accessible(&cell(5))->state().focused);
    EXPECT_FALSE(accessible(&form.widget())->state().focused) << "the keyboard's focus is told instead of the board";
}

TEST_F(Listened, NewsAfterEachMoveEachMoveOfTheFrameAndEachBox) {
    struct Case {
        const char* name;
        Board board;
        std::function<void(Listened&)> act;
        const char* answer;  // the box's button, or null when no box comes
        const char* news;
        const char* before = nullptr;  // told before the box, if anything
    };
    const Case cases[] = {
        {"move", empty_board, [](Listened& t) { t.press(Qt::Key_Down); }, nullptr,
         "Bleu a joué colonne 5, rangée 1. La main est au joueur rouge."},
        // The frame's move: the column it goes to, its pieces and the top one.
        {"frame", empty_board, [](Listened& t) { t.press(Qt::Key_Home); }, nullptr, "Colonne 1 : vide."},
        {"frame onto a piece", {".........", ".........", ".........", ".........", ".........", ".........", "........B"},
         [](Listened& t) { t.press(Qt::Key_End); }, nullptr, "Colonne 9 : 1 pion, bleu en haut."},
        {"board read aloud", {".........", ".........", ".........", ".........", ".........", ".........", "R.......B"},
         [](Listened& t) { t.press(Qt::Key_P); }, nullptr,
         "Colonne 1 : 1 pion, rouge en haut. Colonne 2 : vide. Colonne 3 : vide. Colonne 4 : vide. Colonne 5 : vide. "
         "Colonne 6 : vide. Colonne 7 : vide. Colonne 8 : vide. Colonne 9 : 1 pion, bleu en haut."},
        {"refusal", empty_board, [](Listened& t) { QTest::mouseClick(&t.cell(14), Qt::LeftButton); }, "OK",
         "Coup refusé en colonne 5, rangée 2. Case en l'air : le pion irait en rangée 1. La main est au joueur bleu."},
        {"victory", {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"},
         [](Listened& t) { QTest::mouseClick(&t.cell(4), Qt::LeftButton); }, "OK",
         "Bleu a joué colonne 4, rangée 1 et gagné. Scores : bleu 1, rouge 0. Nouvelle partie. La main est au joueur rouge.",
         "Bleu a joué colonne 4, rangée 1 et gagné : rangée 1, colonnes 1 à 4."},
        {"draw", {"RRRBRBRB.", "BBBRBRBRR", "BBBRBRBRR", "RRRBRBRBB", "RRRBRBRBB", "BBBRBRBRR", "BBBRBRBRR"},
         [](Listened& t) { QTest::mouseClick(&t.cell(63), Qt::LeftButton); }, "OK",
         "Bleu a joué colonne 9, rangée 7 : match nul. Scores : bleu 0, rouge 0. Nouvelle partie. La main est au joueur rouge.",
         "Bleu a joué colonne 9, rangée 7 : grille pleine, match nul."},
        {"question", {".........", ".........", ".........", ".........", ".........", ".........", "B........"},
         [](Listened& t) { t.press(Qt::Key_N, Qt::ControlModifier); }, "Non",
         "La partie continue. La main est au joueur bleu."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(form, c.board);
        window.jeu().tour = false;
        window.jeu().score_bleu = window.jeu().score_rouge = 0;
        form.announce(5, "Prêt.");  // where each case starts
        ASSERT_TRUE(QTest::qWaitFor([] { return !heard.empty() && heard.back() == news("Prêt."); }, 10000));
        const std::size_t from = heard.size();
        std::optional<Answerer> answer;
        if (c.answer) answer.emplace(c.answer);
        c.act(*this);
        if (answer) {
            EXPECT_TRUE(answer->seen());
            // The move that ended the game before the box; back from it, the board's focus first,
            // then the news.
            if (c.before) {
                EXPECT_TRUE(told({news(c.before), onBoard(), news(c.news)}, from));
            } else {
                EXPECT_TRUE(told({onBoard(), news(c.news)}, from));
            }
        } else {
            EXPECT_TRUE(told({news(c.news)}, from));
        }
        EXPECT_EQ(accessible(&form.window())->focusChild()->object(), &form.board());
        EXPECT_TRUE(accessible(&form.board())->state().focused);
    }
    EXPECT_TRUE(noCellFocused());
}

TEST_F(Listened, TheBoardHasTheFocusAgainAfterTheRulesPageWithTheTurn) {
    ASSERT_TRUE(told({onBoard(), news("Deux joueurs. La main est au joueur bleu.")}));
    const std::size_t from = heard.size();
    Answerer answer("OK");
    press(Qt::Key_F1);
    EXPECT_TRUE(answer.seen());
    EXPECT_TRUE(told({onBoard(), news("La main est au joueur bleu.")}, from));
}

TEST_F(Listened, NewsInARowIsAllToldInOrderEachInItsOwnWords) {
    ASSERT_TRUE(told({onBoard(), news("Deux joueurs. La main est au joueur bleu.")}));
    const std::size_t from = heard.size();
    form.announce(5, "Un.");
    form.announce(5, "Deux.");
    form.announce(6, "");
    form.announce(6, "");  // the frame stays where it is: nothing to tell
    EXPECT_TRUE(told({news("Un."), news("Deux."), news("Colonne 6, rangée 1 : vide")}, from));
    // A screen reader reading the first notification late still finds its own words.
    const QList<Notice*> notices = form.widget().findChild<NewsBar*>()->notices();
    ASSERT_GE(notices.size(), 3);
    EXPECT_EQ(name(accessible(notices[notices.size() - 3])), "Un.");
    EXPECT_EQ(name(accessible(notices[notices.size() - 2])), "Deux.");
    EXPECT_EQ(accessible(notices.back())->role(), QAccessible::Notification);
    EXPECT_EQ(accessible(notices.back())->parent()->role(), QAccessible::StatusBar);
}

TEST_F(Listened, TheNewsBarKeepsOnlyTheLastNotices) {
    for (int n = 1; n <= 40; ++n) form.announce(5, "Nouvelle " + std::to_string(n) + ".");
    const QList<Notice*> notices = form.widget().findChild<NewsBar*>()->notices();
    EXPECT_EQ(notices.size(), 16);
    EXPECT_EQ(notices.back()->words(), "Nouvelle 40.");
    EXPECT_EQ(notices.front()->words(), "Nouvelle 25.");
    EXPECT_FALSE(form.widget().findChild<NewsBar*>()->isVisible()) << "the news bar shows on screen";
}

// Assistive tools that begin to listen after the window has told its news (Qt reaches the
// accessibility bus as the program starts, or a screen reader starts later) are told where they
// are: the board's focus, with the last news.
TEST_F(Listened, AssistiveToolsThatBeginToListenHearTheLastNews) {
    ASSERT_TRUE(told({onBoard(), news("Deux joueurs. La main est au joueur bleu.")}));
    platform->setActive(false);
    press(Qt::Key_Down);  // nobody listens
    press(Qt::Key_Left);
    const std::size_t from = heard.size();
    platform->setActive(true);
    EXPECT_TRUE(told({onBoard(), news("Colonne 4 : vide.")}, from));
    press(Qt::Key_Down);
    EXPECT_TRUE(told({onBoard(), news("Colonne 4 : vide."),
                      news("Rouge a joué colonne 4, rangée 1. La main est au joueur bleu.")},
                     from));
}

// Runs a check on each message box once it stands on the screen, before it is answered.
class WhileShown final : public QObject {
public:
    explicit WhileShown(std::function<void()> check) : check_(std::move(check)) { qApp->installEventFilter(this); }
    ~WhileShown() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Queued ahead of the box's Answerer, whose filter was installed before this one.
        if (event->type() == QEvent::Show && qobject_cast<QMessageBox*>(watched))
            QMetaObject::invokeMethod(this, check_, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void()> check_;
};

// A page (the rules, About) is text to read: read only, with the keyboard's focus on it and a
// caret that the arrows move, given to assistive tools as a text of lines and paragraphs.
TEST_F(Listened, APageIsATextToReadLineByLine) {
    std::optional<std::string> failure;
    struct Read {
        QAccessible::Role role;
        bool read_only, multi_line, label_shown;
        QString text, first_line;
        int box_width;
    };
    std::optional<Read> read;
    WhileShown during([&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QWidget* focus = box ? box->focusWidget() : nullptr;
        QAccessibleInterface* iface = focus ? accessible(focus) : nullptr;
        QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
        // The box's focus widget, which gets the keyboard's focus as the box becomes active.
        if (!text) return failure.emplace("the focus is not on a text");
        int start = 0, end = 0;
        const QString line = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
        auto* label = box->findChild<QLabel*>("qt_msgbox_label");
        const QAccessible::State state = iface->state();
        read = Read{iface->role(), state.readOnly != 0, state.multiLine != 0,
                    label && label->isVisible(), text->text(0, text->characterCount()), line, box->width()};
        return std::string();
    });
    Answerer answer("OK");
    press(Qt::Key_F1);
    ASSERT_TRUE(answer.seen());
    ASSERT_FALSE(failure) << *failure;
    ASSERT_TRUE(read) << "the page was answered before it was looked at";
    EXPECT_EQ(read->role, QAccessible::EditableText);
    EXPECT_TRUE(read->read_only);
    EXPECT_TRUE(read->multi_line);
    EXPECT_FALSE(read->label_shown) << "the box's label shows the text a second time";
    EXPECT_TRUE(read->text.startsWith("Chacun à son tour,")) << read->text.toStdString();
    EXPECT_GE(read->text.count("\n\n"), 2) << "paragraphs are not apart: " << read->text.toStdString();
    // The first line as the text wraps, shorter than the first paragraph.
    EXPECT_TRUE(read->text.startsWith(read->first_line.trimmed()));
    EXPECT_LT(read->first_line.size(), read->text.indexOf("\n\n"));
    EXPECT_LE(read->box_width, 520) << "the page is wider than a box";
}

// News that comes while a box is open waits for it to close, and then none of it is lost: a
// victory's scores are heard even when the computer opens the next game before the box is answered.
TEST_F(Listened, NewsWhileABoxIsOpenIsAllToldOnceItCloses) {
    ASSERT_TRUE(told({onBoard(), news("Deux joueurs. La main est au joueur bleu.")}));
    const std::size_t from = heard.size();
    std::optional<bool> focused_during;
    std::optional<std::size_t> heard_during;
    WhileShown during([&] {
        form.announce(4, "Pendant la boîte.");
        form.announce(6, "Encore.");
        focused_during = accessible(&form.board())->state().focused;
        heard_during = heard.size();
    });
    Answerer answer("OK");
    QTest::mouseClick(&cell(14), Qt::LeftButton);  // refused: a box
    EXPECT_TRUE(answer.seen());
    ASSERT_TRUE(focused_during.has_value()) << "the box was answered before it was looked at";
    EXPECT_FALSE(*focused_during) << "the board keeps the focus under a box";
    EXPECT_EQ(*heard_during, from) << "news told while the box was open";
    EXPECT_TRUE(told({onBoard(), news("Pendant la boîte."), news("Encore."),
                      news("Coup refusé en colonne 5, rangée 2. Case en l'air : le pion irait en rangée 1. La main est au "
                           "joueur bleu.")},
                     from));
}

}  // namespace
