// A test fixture: the game's window on real Qt widgets, loaded, shown and active. form.widget() is
// its client area, below the menu bar; form.window() the whole window.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>

#include "toolkit/qt/form.h"
#include "window/Form1.h"

struct QtWindow : testing::Test {
    toolkit::qt::Form form;
    Form1 window{form};

    void SetUp() override {
        form.load();
        form.window().show();
        form.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form.window()));
    }

    toolkit::qt::CellWidget& cell(int index) { return form.grille(index); }
    // The menu bar's item of that caption; a failure, and an action of no menu, when there is none.
    QAction& action(const QString& caption) {
        for (QAction* menu : form.window().findChild<QMenuBar*>()->actions())
            for (QAction* item : menu->menu()->actions())
                if (item->text() == caption) return *item;
        ADD_FAILURE() << "no menu item " << caption.toStdString();
        static QAction none;
        return none;
    }
    toolkit::qt::LabelWidget& label(const char* name) {
        return *form.widget().findChild<toolkit::qt::LabelWidget*>(name, Qt::FindDirectChildrenOnly);
    }
    // The colour drawn at the centre of a widget, as the screen shows it.
    static QColor drawn(QWidget& widget) {
        const QImage image = widget.grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
    void moveOver(toolkit::qt::CellWidget& target) {
        QMouseEvent move(QEvent::MouseMove, QPointF(16, 16), target.mapToGlobal(QPointF(16, 16)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&target, &move);
    }
    // A key for the window, made active first as a box closing may leave it inactive offscreen.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        form.window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window()));
        QTest::keyClick(&form.widget(), key, modifiers);
    }
};
