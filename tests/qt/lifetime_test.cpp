// What the window asks of its describer as it goes: the program and the tests destroy the window's
// handlers, the describer among them, before the window itself.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <memory>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include "toolkit/qt/form.h"
#include "window/Form1.h"

namespace {

// Names controls as the game does, and counts what it is asked once it is told it is gone.
struct Counting final : toolkit::Describer {
    Form1& window;
    bool gone = false;
    int asked_when_gone = 0;
    explicit Counting(Form1& described) : window(described) {}
    std::string cellName(int index) override {
        if (gone) ++asked_when_gone;
        return gone ? "" : window.cellName(index);
    }
    std::string labelName(std::string_view label, std::string_view caption) override {
        if (gone) ++asked_when_gone;
        return gone ? "" : window.labelName(label, caption);
    }
};

TEST(Lifetime, TheWindowGoingAsksNothingOfItsDescriber) {
    // As when a screen reader listens, with every control's accessible interface made and kept.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(platform, nullptr);
    platform->setActive(true);

    auto form = std::make_unique<toolkit::qt::Form>();
    auto window = std::make_unique<Form1>(*form);
    Counting describer(*window);
    form->describe(describer);
    form->load();
    form->window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form->window()));
    for (int index = 1; index <= 63; ++index)
        EXPECT_FALSE(QAccessible::queryAccessibleInterface(&form->grille(index))->text(QAccessible::Name).isEmpty());

    // The handlers go first, then the window, as in the program's start-up and the tests' fixture.
    describer.gone = true;
    window.reset();
    form.reset();
    platform->setActive(false);
    EXPECT_EQ(describer.asked_when_gone, 0);
}

}  // namespace
