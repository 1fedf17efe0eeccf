// Keys, the menu, a resized window and what assistive tools see, on real Qt widgets.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "tests/board.h"
#include "tests/qt/boxes.h"
#include "tests/qt/window.h"
#include "toolkit/qt/accessible.h"

using namespace regles;

namespace {

using toolkit::qt::CellWidget;
using toolkit::qt::LabelWidget;

using Keys = QtWindow;

// Return, Space, Down and Enter each drop a piece in the cursor's column, and blue and red take
// turns. Home picks column 1, so Return and Space stack blue then red there; Right moves to column
// 2, where Down and Enter do the same.
TEST_F(Keys, PlayAGameWithoutTheMouse) {
    press(Qt::Key_Home);
    EXPECT_TRUE(cell(1).framed());
    press(Qt::Key_Return);
    press(Qt::Key_Space);
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    press(Qt::Key_Enter);
    EXPECT_EQ(text_of(form), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                           "RR.......", "BB......."}));
    // Two pieces now fill column 2, so the frame has climbed to the cell where the next would
    // land: 20 = 2 * 9 + 2, third row up, second column.
    EXPECT_TRUE(cell(20).framed());
    // The frame is drawn around the cell and leaves its colour inside.
    const QImage drawn = cell(20).grab().toImage();
    EXPECT_EQ(drawn.pixelColor(2, 16), QColor(Qt::black));
    EXPECT_EQ(drawn.pixelColor(16, 16), QColor(255, 224, 192));
    // The frame is drawing only: the cell's colour, which tells a piece from an empty cell, stays
    // that of an empty one.
    EXPECT_EQ(cell(20).BackColor(), vide);
}

TEST_F(Keys, NewGameOnCtrlNAndF2) {
    // The last string is the bottom row, so its B stands on cell 1. "Non" must leave it there,
    // which also gives the second half a piece to clear.
    put(form, {".........", ".........", ".........", ".........", ".........", ".........", "B........"});
    {
        Answerer answer("Non");
        press(Qt::Key_N, Qt::ControlModifier);
        if (auto seen = answer.seen()) {
            EXPECT_EQ(seen->title, "Question:");
        }
        EXPECT_EQ(cell(1).BackColor(), bleu);
    }
    {
        Answerer answer("Oui");
        press(Qt::Key_F2);
        if (auto seen = answer.seen()) {
            EXPECT_EQ(seen->text, "Etes vous sûr de vouloir effacer la grille???");
        }
        EXPECT_EQ(cell(1).BackColor(), vide);
    }
}

TEST_F(Keys, NewGameIsInTheContextMenu) {
    // Under this policy Qt builds the context menu from the widget's own actions, so checking that
    // list checks the menu without opening it.
    EXPECT_EQ(form.widget().contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction*> actions = form.widget().actions();
    ASSERT_GE(actions.size(), 1);
    EXPECT_EQ(actions[0]->text(), "&Nouvelle partie");
    EXPECT_EQ(actions[0]->shortcuts(), (QList<QKeySequence>{QKeySequence("Ctrl+N"), QKeySequence("F2")}));
    Answerer answer("Non");
    actions[0]->trigger();
    EXPECT_TRUE(answer.seen());
}

TEST_F(Keys, WindowScalesAndComesBackOnCtrlZero) {
    QTest::mouseClick(&cell(1), Qt::LeftButton);
    const double points = label("Label3").font().pointSizeF();
    const int bar = form.window().height() - form.widget().height();  // the menu bar's
    form.window().resize(904, 496 + bar);
    EXPECT_EQ(cell(1).geometry(), QRect(16, 416, 66, 66));
    // Cell 63, at (264, 16) with a side of 33 in the designed 452x248 area, doubles in place and
    // size.
    EXPECT_EQ(cell(63).geometry(), QRect(528, 32, 66, 66));
    EXPECT_EQ(label("Text2").geometry(), QRect(752, 352, 130, 66));
    EXPECT_DOUBLE_EQ(label("Label3").font().pointSizeF(), 2 * points);
    // Left and Top stay in designed units, 15 to a pixel: 264 * 15 = 3960 and 16 * 15 = 240.
    EXPECT_EQ(cell(63).Left(), 3960);  // the rules read the same places at any size
    EXPECT_EQ(cell(63).Top(), 240);
    EXPECT_EQ(cell(1).grab().toImage().pixelColor(33, 33), QColor(0, 0, 255));

    // Wider than tall: the drawing keeps its proportions and is centred.
    form.window().resize(904 + 200, 496 + bar);
    // Height limits the scale to 2, so the drawing is 904 wide and the spare 200 is split evenly:
    // 16 + 100 = 116.
    EXPECT_EQ(cell(1).geometry(), QRect(116, 416, 66, 66));

    press(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(form.widget().size(), QSize(452, 248));
    EXPECT_EQ(form.window().size(), QSize(452, 248 + bar));
    EXPECT_EQ(cell(1).geometry(), QRect(8, 208, 33, 33));
    EXPECT_DOUBLE_EQ(label("Label3").font().pointSizeF(), points);
}

// Events that assistive tools were sent, as (object, kind).
std::vector<std::pair<QObject*, QAccessible::Event>> heard;
// Qt takes a plain function here, which can't capture anything, hence the list outside the test.
// It copies the two values out instead of keeping the event.
void hear(QAccessibleEvent* event) { heard.emplace_back(event->object(), event->type()); }

TEST_F(Keys, AssistiveToolsReadAndHearTheGame) {
    auto name = [](QWidget& widget) {
        return QAccessible::queryAccessibleInterface(&widget)->text(QAccessible::Name).toStdString();
    };
    EXPECT_EQ(name(cell(3)), "Colonne 3, rangée 1 : vide");
    EXPECT_EQ(name(label("Label3")), "La main est au joueur bleu");
    EXPECT_EQ(name(label("text1")), "Score du joueur bleu : 0");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&cell(3))->role(), QAccessible::Cell);

    // As when a screen reader listens: only then does Qt pass announcements on.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(platform, nullptr);
    platform->setActive(true);
    // The list outlives a single run of the test, so earlier events must go or they could satisfy
    // the checks below.
    heard.clear();
    const auto previous = QAccessible::installUpdateHandler(hear);
    QTest::mouseClick(&cell(3), Qt::LeftButton);
    // Home comes after the click so that the cursor's notice is the newest, the one notices.back()
    // gives below.
    press(Qt::Key_Home);
    QAccessible::installUpdateHandler(previous);
    platform->setActive(false);

    const auto was_heard = [](QObject* object, QAccessible::Event kind) {
        return std::find(heard.begin(), heard.end(), std::pair{object, kind}) != heard.end();
    };
    EXPECT_TRUE(was_heard(&cell(3), QAccessible::NameChanged)) << "the new piece was not announced";
    EXPECT_TRUE(was_heard(&label("Label3"), QAccessible::NameChanged)) << "the turn was not announced";
    const QList<toolkit::qt::Notice*> notices = form.widget().findChild<toolkit::qt::NewsBar*>()->notices();
    ASSERT_FALSE(notices.isEmpty());
    EXPECT_TRUE(was_heard(notices.back(), QAccessible::ObjectShow)) << "the cursor was not announced";
    EXPECT_EQ(notices.back()->words(), "Colonne 1 : vide.");
    EXPECT_EQ(name(cell(3)), "Colonne 3, rangée 1 : pion bleu");
    EXPECT_EQ(name(label("Label3")), "La main est au joueur rouge");
    // Focus stays on the board as a whole while the cursor moves; the framed cell doesn't report
    // it.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&form.board())->state().focused);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&cell(1))->state().focused);

    // Column is (index - 1) % 9 + 1 and row (index - 1) / 9 + 1, counted from the bottom: 32 gives
    // 31 = 3 * 9 + 4, so column 5, row 4. The others are the four corners and 10, where the second
    // row starts.
    const std::pair<int, std::string> names[] = {
        {1, "Colonne 1, rangée 1 : vide"},  {9, "Colonne 9, rangée 1 : vide"},  {10, "Colonne 1, rangée 2 : vide"},
        {32, "Colonne 5, rangée 4 : vide"}, {55, "Colonne 1, rangée 7 : vide"}, {63, "Colonne 9, rangée 7 : vide"},
    };
    for (const auto& [index, expected] : names) EXPECT_EQ(name(cell(index)), expected);
}

}  // namespace
