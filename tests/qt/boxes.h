// Every modal box the code under test shows is met here, as soon as it is shown. A test that expects
// one arms an Answerer, does what should bring it up, then asks what was seen: the Answerer answers
// the first box shown while it is armed. Any other box (none was expected, or it is a second one)
// fails the test at once, naming the box, and is closed, so that a broken modal path is a red test
// within moments instead of a test waiting on a box nobody answers.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>

struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon;
    QStringList buttons;  // their texts as shown, without mnemonics, left to right
    QRect frame;          // where it stood on the screen
};

// Starts meeting every box the application shows; once, from the tests' main, after the
// QApplication is made.
void guard_boxes();

// Lets a test meet dialogs other than message boxes (a file dialog): the taker is handed each one
// the guard meets that no Answerer took, and tells whether it took it; one it does not take fails
// the test as any other. One taker at a time; an empty one stops.
void take_other_dialogs(std::function<bool(QDialog&)> taker);

class Answerer {
public:
    // Answers the next box by pressing the button showing that text, or with Escape when the text
    // is empty: at once, or once the condition holds while the box stands open (looked at on the
    // box's event loop; one that does not hold within five seconds fails the test, and the box is
    // answered all the same). One Answerer is armed at a time.
    explicit Answerer(QString button = {}, std::function<bool()> once = {});
    ~Answerer();
    Answerer(const Answerer&) = delete;
    Answerer& operator=(const Answerer&) = delete;

    // What the box showed; fails the test when no box was answered within a second.
    std::optional<SeenBox> seen();

    // Takes the box, if this Answerer is still waiting for one; called by the guard.
    bool take(QMessageBox& box);

private:
    void answer(QMessageBox& box);

    QString button_;
    std::function<bool()> once_;
    std::optional<SeenBox> seen_;
};

// The boxes' icons by name, for test output.
const char* icon_name(QMessageBox::Icon icon);
