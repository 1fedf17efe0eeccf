// The computer opponent on real Qt widgets: its menu items' check marks and greying, the busy
// pointer while it thinks, its move arriving on the event loop, and the settings it is kept in.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>
#include <QThread>
#include <thread>
#include <vector>

#include "tests/qt/boxes.h"
#include "tests/qt/window.h"

namespace {

using namespace std::chrono_literals;
using namespace regles;

struct Opponent : QtWindow {
    // The settings stay those of two players for the next test run in this process.
    void TearDown() override { form.writeSetting("partie/adversaire", "deux joueurs"); }

    QAction& undo() { return action("&Annuler le coup"); }
    QAction& redo() { return action("&Rétablir"); }
    QAction& two() { return action("&Deux joueurs"); }
    QAction& hard() { return action("Contre l'ordinateur (d&ifficile)"); }
    void click(int index) { QTest::mouseClick(&cell(index), Qt::LeftButton); }
};

TEST_F(Opponent, ItemsAreCheckedAsAChoiceOfOneAndGreyedWhenUseless) {
    QActionGroup* group = two().actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isExclusive());
    EXPECT_EQ(group->actions().size(), 5);  // two players, the three levels and the demonstration
    EXPECT_TRUE(two().isChecked());
    EXPECT_EQ(group->checkedAction(), &two());
    EXPECT_FALSE(undo().isEnabled());
    EXPECT_FALSE(redo().isEnabled());

    click(1);
    EXPECT_TRUE(undo().isEnabled());
    EXPECT_FALSE(redo().isEnabled());
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(1).BackColor(), vide);
    EXPECT_FALSE(undo().isEnabled());
    EXPECT_TRUE(redo().isEnabled());
    press(Qt::Key_Z, Qt::ControlModifier);  // greyed: its shortcut does nothing either
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(cell(1).BackColor(), bleu);
    EXPECT_FALSE(redo().isEnabled());

    window.reglages_du_moteur(60s, 7);
    hard().trigger();  // red to move: it thinks at once
    EXPECT_TRUE(hard().isChecked());
    EXPECT_FALSE(two().isChecked());
    EXPECT_TRUE(window.reflechit());
    two().trigger();
    EXPECT_TRUE(two().isChecked());
    EXPECT_FALSE(window.reflechit());
}

TEST_F(Opponent, BoardShowsTheBusyPointerAndTheWindowResizesWhileTheComputerThinks) {
    window.reglages_du_moteur(60s, 7);
    click(5);
    moveOver(cell(14));
    EXPECT_EQ(cell(14).cursor().shape(), Qt::CrossCursor);
    hard().trigger();
    ASSERT_TRUE(window.reflechit());
    for (int index : {1, 14, 63}) EXPECT_EQ(cell(index).cursor().shape(), Qt::WaitCursor) << index;
    moveOver(cell(14));
    EXPECT_EQ(cell(14).cursor().shape(), Qt::WaitCursor);
    click(14);  // ignored
    EXPECT_EQ(cell(14).BackColor(), vide);
    // The window still resizes and repaints meanwhile.
    const int bar = form.window().height() - form.widget().height();
    form.window().resize(904, 496 + bar);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cell(1).geometry() == QRect(16, 416, 66, 66); }, 5000));
    EXPECT_EQ(drawn(cell(5)), QColor(0, 0, 255));
    EXPECT_TRUE(window.reflechit());
    two().trigger();
    EXPECT_EQ(cell(14).cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(cell(5).cursor().shape(), Qt::ForbiddenCursor);
}

// The computer's move comes back through the event loop, and is drawn like a click's. A search of
// 100 ms that has not answered within 10 s (half the test's TIMEOUT) is lost: the test fails.
TEST_F(Opponent, ComputersMoveArrivesOnTheEventLoopAndIsDrawn) {
    window.reglages_du_moteur(100ms, 7);
    action("Contre l'ordinateur (&moyen)").trigger();
    click(5);
    ASSERT_TRUE(window.reflechit());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window.reflechit(); }, 10000)) << "the computer's move never came";
    int red = 0, where = 0;
    for (int index = 1; index <= cases; ++index)
        if (cell(index).BackColor() == rouge) ++red, where = index;
    ASSERT_EQ(red, 1);
    EXPECT_EQ(drawn(cell(where)), QColor(255, 0, 0));
    EXPECT_EQ(form.ActiveControl(), &cell(where));
    EXPECT_EQ(label("Label3").text(), "La main est au joueur bleu");
}

// A move the computer finds while a page is open waits for the page to close, as a click would.
TEST_F(Opponent, ComputerWaitsForAnOpenPage) {
    window.reglages_du_moteur(1ms, 7);
    click(5);
    action("Contre l'ordinateur (&facile)").trigger();
    ASSERT_TRUE(window.reflechit());
    // The page is closed once the computer's move has come and waits behind it.
    int red_while_open = -1;
    Answerer page({}, [&] {
        if (!window.coup_en_attente()) return false;
        red_while_open = 0;
        for (int index = 1; index <= cases; ++index) red_while_open += cell(index).BackColor() == rouge;
        return true;
    });
    press(Qt::Key_F1);
    ASSERT_TRUE(page.seen());
    EXPECT_EQ(red_while_open, 0) << "the computer played under the page";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.reflechit(); }, 5000));
    int red = 0;
    for (int index = 1; index <= cases; ++index) red += cell(index).BackColor() == rouge;
    EXPECT_EQ(red, 1);
}

// Tasks posted from other threads run on the event loop's thread, in the order posted.
TEST_F(Opponent, PostedTasksRunOnTheEventLoopsThreadInOrder) {
    std::vector<int> ran;
    bool elsewhere = false;
    std::thread poster([&] {
        for (int n = 0; n < 5; ++n)
            form.post([&, n] {
                ran.push_back(n);
                elsewhere |= QThread::currentThread() != QCoreApplication::instance()->thread();
            });
    });
    poster.join();
    EXPECT_TRUE(ran.empty()) << "a task ran outside the event loop";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 5; }, 5000));
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(elsewhere);
}

// The opponent is kept in the program's settings file, under its desktop id, and read back.
TEST_F(Opponent, OpponentIsKeptInTheSettings) {
    hard().trigger();
    EXPECT_EQ(QSettings(toolkit::qt::desktop_id).value("partie/adversaire").toString(), "difficile");
    toolkit::qt::Form next;
    Form1 again(next);
    EXPECT_EQ(again.adversaire(), engine::Level::difficile);
    int checked = 0;
    for (QAction* menu : next.window().findChild<QMenuBar*>()->actions())
        for (QAction* item : menu->menu()->actions())
            if (item->isChecked()) {
                ++checked;
                EXPECT_EQ(item->text(), "Contre l'ordinateur (d&ifficile)");
            }
    EXPECT_EQ(checked, 1);
}

}  // namespace
