// Answers the modal message box that the code under test is about to show, and tells what it
// showed. A test arms an Answerer, does what should bring a box up, then asks what was seen: that
// fails the test when no box appeared.
#pragma once

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>

struct SeenBox {
    QString title, text;
    QMessageBox::Icon icon;
    QStringList buttons;  // their texts as shown, without mnemonics, left to right
    QRect frame;          // where it stood on the screen
};

class Answerer {
public:
    // Answers the next box by pressing the button showing that text, or with Escape when the text
    // is empty.
    explicit Answerer(QString button = {});
    ~Answerer();
    Answerer(const Answerer&) = delete;
    Answerer& operator=(const Answerer&) = delete;

    // What the box showed; fails the test when no box was answered.
    std::optional<SeenBox> seen();

private:
    void poll();

    QString button_;
    QTimer timer_;
    int polls_ = 0;
    std::optional<SeenBox> seen_;
};

// The boxes' icons by name, for test output.
const char* icon_name(QMessageBox::Icon icon);
