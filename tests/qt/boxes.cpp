#include "tests/qt/boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <algorithm>

namespace {
// How often and how long to look for the box, in milliseconds.
constexpr int poll_every = 5;
constexpr int give_up_after = 5000;
}  // namespace

Answerer::Answerer(QString button) : button_(std::move(button)) {
    timer_.setInterval(poll_every);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

Answerer::~Answerer() { timer_.stop(); }

void Answerer::poll() {
    if (++polls_ > give_up_after / poll_every) {
        timer_.stop();
        return;
    }
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    timer_.stop();

    SeenBox seen{box->windowTitle(), box->text(), box->icon(), {}, box->frameGeometry()};
    // Buttons in the order the box lays them out on screen.
    QList<QAbstractButton*> buttons = box->buttons();
    std::sort(buttons.begin(), buttons.end(),
              [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    QAbstractButton* press = nullptr;
    for (QAbstractButton* button : buttons) {
        const QString text = button->text().remove('&');
        seen.buttons << text;
        if (text == button_) press = button;
    }
    seen_ = seen;

    if (press) {
        press->click();
    } else if (button_.isEmpty()) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
    } else {
        ADD_FAILURE() << "the box has no button " << button_.toStdString();
        box->done(0);
    }
}

std::optional<SeenBox> Answerer::seen() {
    if (!seen_) ADD_FAILURE() << "no message box appeared";
    return seen_;
}

const char* icon_name(QMessageBox::Icon icon) {
    switch (icon) {
        case QMessageBox::NoIcon: return "none";
        case QMessageBox::Information: return "information";
        case QMessageBox::Warning: return "warning";
        case QMessageBox::Critical: return "critical";
        case QMessageBox::Question: return "question";
    }
    return "?";
}
