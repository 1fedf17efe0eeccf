// Keys held down and double clicks on real widgets: each counts once, but a click after a box is
// a click of its own (window_test.cpp has the double click with no box between).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include "tests/board.h"
#include "tests/qt/boxes.h"
#include "tests/qt/window.h"

namespace {

struct Once : QtWindow {
    // A key press as the keyboard repeats it while the key is held down.
    void repeat(Qt::Key key) {
        QKeyEvent again(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(&form.widget(), &again);
    }
    // The same as X sends it when Qt reads it apart: a release and a press at the same time.
    void repeatApart(Qt::Key key, quint64 at) {
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
        up.setTimestamp(at);
        QApplication::sendEvent(&form.widget(), &up);
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        down.setTimestamp(at);
        QApplication::sendEvent(&form.widget(), &down);
    }
    // The second press of a double click on the cell, and its release; after a box, Qt on X may
    // send the double click without its press.
    void secondPress(toolkit::qt::CellWidget& target, bool with_press = true) {
        if (with_press) QTest::mousePress(&target, Qt::LeftButton);
        QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(16, 16), target.mapToGlobal(QPointF(16, 16)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &twice);
        QTest::mouseRelease(&target, Qt::LeftButton);
    }
};

TEST_F(Once, HeldPlayKeyPlaysOnce) {
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        put(form, empty_board);
        window.jeu().tour = false;
        press(key);
        for (int i = 0; i < 5; ++i) repeat(key);
        for (quint64 at = 1000000; at < 1000005; ++at) repeatApart(key, at);
        EXPECT_EQ(text_of(form), text_of(Board{".........", ".........", ".........", ".........", ".........",
                                               ".........", "....B...."}));
    }
}

TEST_F(Once, HeldCursorKeyGoesOn) {
    press(Qt::Key_Left);
    repeat(Qt::Key_Left);
    repeat(Qt::Key_Left);
    EXPECT_TRUE(cell(2).framed());
    EXPECT_EQ(window.colonne_du_curseur(), 1);
}

TEST_F(Once, SecondPressAfterABoxIsAClick) {
    {
        Answerer answer("OK");
        QTest::mouseClick(&cell(10), Qt::LeftButton);  // nothing under it
        EXPECT_TRUE(answer.seen());
    }
    for (bool with_press : {true, false}) {
        SCOPED_TRACE(with_press ? "press and double click" : "double click alone");
        Answerer again("OK");
        secondPress(cell(10), with_press);
        if (auto seen = again.seen()) {
            EXPECT_EQ(seen->text, "Ce ne sont pas des pions volants!!!.");
        }
    }
}

TEST_F(Once, HeldShortcutsAskOnce) {
    const auto shortcut = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, bool repeated) {
        form.window().activateWindow();  // which a box may have left inactive, offscreen
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window()));
        QWindowSystemInterface::handleShortcutEvent(form.window().windowHandle(), 0, key, modifiers, 0, 0, 0,
                                                    QString(), repeated);
    };
    for (auto [key, modifiers] : {std::pair{Qt::Key_N, Qt::ControlModifier}, std::pair{Qt::Key_F2, Qt::NoModifier}}) {
        SCOPED_TRACE(key);
        {
            Answerer answer("Non");
            shortcut(key, modifiers, false);
            EXPECT_TRUE(answer.seen());
        }
        // With no Answerer armed, a box the repeats brought up fails the test as unexpected.
        for (int repeat = 0; repeat < 3; ++repeat) shortcut(key, modifiers, true);
    }
}

}  // namespace
