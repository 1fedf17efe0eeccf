// The window as assistive tools see it through Qt's accessibility interfaces: a frame holding the
// board as a table and the labels as text, the focus on the cursor's cell after every move and
// every box, and the news that comes with it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>

#include "tests/board.h"
#include "tests/qt/boxes.h"
#include "tests/qt/window.h"

namespace {

QAccessibleInterface* accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
std::string name(QAccessibleInterface* iface) { return iface ? iface->text(QAccessible::Name).toStdString() : "(none)"; }

// A focus event as assistive tools got it: on what, and the description it had then.
struct Heard {
    QObject* object;
    std::string description;
};
std::vector<Heard> heard;
void hear(QAccessibleEvent* event) {
    if (event->type() != QAccessible::Focus) return;
    QAccessibleInterface* iface = event->accessibleInterface();
    heard.push_back({event->object(), iface ? iface->text(QAccessible::Description).toStdString() : ""});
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
    // Waits for the focus events to settle, and tells whether the last went to that cell, after
    // any of the window's own.
    testing::AssertionResult lastFocusOn(int index) {
        QObject* cell = &this->cell(index);
        const bool settled = QTest::qWaitFor([&] { return !heard.empty() && heard.back().object == cell; }, 2000);
        QTest::qWait(20);  // anything that would come after it
        if (!settled || heard.back().object != cell) {
            std::string last = heard.empty() ? "nothing" : name(accessible(heard.back().object));
            return testing::AssertionFailure() << "the last focus event went to " << last << ", not cell " << index;
        }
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

TEST_F(Listened, AtStartFocusIsOnTheCursorsCell) {
    EXPECT_TRUE(lastFocusOn(5));
    EXPECT_EQ(heard.back().description, "Nouvelle partie. La main est au joueur bleu.");
    EXPECT_EQ(accessible(&form.window())->focusChild()->object(), &cell(5));
    EXPECT_TRUE(accessible(&cell(5))->state().focused);
    EXPECT_FALSE(accessible(&form.widget())->state().focused) << "the keyboard's focus is told instead of the cell";
}

TEST_F(Listened, FocusAndNewsAfterEachMoveAndEachBox) {
    struct Case {
        const char* name;
        Board board;
        std::function<void(Listened&)> act;
        const char* answer;  // the box's button, or null when no box comes
        int focused;         // the cell assistive tools are on afterwards
        const char* news;
    };
    const Case cases[] = {
        {"move", empty_board, [](Listened& t) { t.press(Qt::Key_Down); }, nullptr, 14,
         "Bleu a joué colonne 5, rangée 1. La main est au joueur rouge."},
        {"refusal", empty_board, [](Listened& t) { QTest::mouseClick(&t.cell(14), Qt::LeftButton); }, "OK", 5,
         "Coup refusé en colonne 5, rangée 2. La main est au joueur bleu."},
        {"victory", {".........", ".........", ".........", ".........", ".........", "RRR......", "BBB......"},
         [](Listened& t) { QTest::mouseClick(&t.cell(4), Qt::LeftButton); }, "OK", 5,
         "Bleu a joué colonne 4, rangée 1 et gagné. Scores : bleu 1, rouge 0. Nouvelle partie. La main est au joueur rouge."},
        {"draw", {"RRRBRBRB.", "BBBRBRBRR", "BBBRBRBRR", "RRRBRBRBB", "RRRBRBRBB", "BBBRBRBRR", "BBBRBRBRR"},
         [](Listened& t) { QTest::mouseClick(&t.cell(63), Qt::LeftButton); }, "OK", 5,
         "Bleu a joué colonne 9, rangée 7 : match nul. Scores : bleu 0, rouge 0. Nouvelle partie. La main est au joueur rouge."},
        {"question", {".........", ".........", ".........", ".........", ".........", ".........", "B........"},
         [](Listened& t) { t.press(Qt::Key_N, Qt::ControlModifier); }, "Non", 5,
         "La partie continue. La main est au joueur bleu."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(form, c.board);
        window.jeu().tour = false;
        window.jeu().score_bleu = window.jeu().score_rouge = 0;
        ASSERT_TRUE(lastFocusOn(5));
        heard.clear();
        std::optional<Answerer> answer;
        if (c.answer) answer.emplace(c.answer);
        c.act(*this);
        if (answer) {
            EXPECT_TRUE(answer->seen());
        }
        ASSERT_TRUE(lastFocusOn(c.focused));
        EXPECT_EQ(heard.back().description, c.news);
        EXPECT_EQ(accessible(&form.window())->focusChild()->object(), &cell(c.focused));
        EXPECT_TRUE(accessible(&cell(c.focused))->state().focused);
        form.announce(5, "");  // back to where the next case starts
    }
}

TEST_F(Listened, FocusComesBackAfterTheRulesPage) {
    ASSERT_TRUE(lastFocusOn(5));
    heard.clear();
    Answerer answer("OK");
    press(Qt::Key_F1);
    EXPECT_TRUE(answer.seen());
    EXPECT_TRUE(lastFocusOn(5));
    EXPECT_EQ(heard.back().description, "Nouvelle partie. La main est au joueur bleu.");
}

TEST_F(Listened, NewsForTheCellItIsOnComesWithAFreshFocus) {
    ASSERT_TRUE(lastFocusOn(5));
    const QAccessible::Id before = QAccessible::uniqueId(accessible(&cell(5)));
    heard.clear();
    QTest::mouseClick(&cell(1), Qt::LeftButton);  // the cursor stays on cell 5
    ASSERT_TRUE(lastFocusOn(5));
    EXPECT_EQ(heard.back().description, "Bleu a joué colonne 1, rangée 1. La main est au joueur rouge.");
    // A screen reader speaks a focus only when it moves: the cell is a new object to it.
    EXPECT_NE(QAccessible::uniqueId(accessible(&cell(5))), before);
    EXPECT_EQ(name(accessible(&cell(5))), "Colonne 5, rangée 1 : vide");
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

TEST_F(Listened, NoFocusOnACellWhileABoxIsOpen) {
    ASSERT_TRUE(lastFocusOn(5));
    std::optional<bool> focused_during;
    QObject* child_during = nullptr;
    WhileShown during([&] {
        focused_during = accessible(&cell(5))->state().focused;
        QAccessibleInterface* child = accessible(&form.window())->focusChild();
        child_during = child ? child->object() : nullptr;
    });
    Answerer answer("OK");
    QTest::mouseClick(&cell(14), Qt::LeftButton);
    EXPECT_TRUE(answer.seen());
    ASSERT_TRUE(focused_during.has_value()) << "the box was answered before it was looked at";
    EXPECT_FALSE(*focused_during);
    EXPECT_NE(child_during, &cell(5));
    EXPECT_TRUE(lastFocusOn(5));
}

}  // namespace
