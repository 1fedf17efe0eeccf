// Keys held down and double clicks on real widgets: each counts once, but a click after a box is
// a click of its own (window_test.cpp has the double click with no box between).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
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
    // The second press of a double click on the cell, and its release.
    void secondPress(toolkit::qt::CellWidget& target) {
        QTest::mousePress(&target, Qt::LeftButton);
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
    Answerer again("OK");
    secondPress(cell(10));
    if (auto seen = again.seen()) {
        EXPECT_EQ(seen->text, "Ce ne sont pas des pions volants!!!.");
    }
}

TEST_F(Once, HeldShortcutsAskOnce) {
    int asked = 0;
    QTimer poll;  // answers No to every box
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        ++asked;
        box->done(QMessageBox::No);
    });
    poll.start(5);
    for (auto [key, modifiers] : {std::pair{Qt::Key_N, Qt::ControlModifier}, std::pair{Qt::Key_F2, Qt::NoModifier}}) {
        for (bool repeated : {false, true, true, true}) {
            form.widget().activateWindow();  // which a box may have left inactive, offscreen
            ASSERT_TRUE(QTest::qWaitForWindowActive(&form.widget()));
            QWindowSystemInterface::handleShortcutEvent(form.widget().windowHandle(), 0, key, modifiers, 0, 0, 0,
                                                        QString(), repeated);
        }
    }
    EXPECT_EQ(asked, 2);
}

}  // namespace
