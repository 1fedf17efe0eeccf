/*
 * An event filter on the application catches dialogs as they are shown and queues a call that
 * offers each to a taker held in file-level state: the armed Answerer for message boxes, the
 * installed function for other dialogs. A dialog that is not taken fails the test and is rejected.
 * The Answerer records what a box shows before answering it, so seen() still has the record after
 * the box has closed.
 */
#include "tests/qt/boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

Answerer* armed = nullptr;  // the Answerer waiting for a box, if any
std::function<bool(QDialog&)> other_taker;  // what takes other dialogs, if anything does

// Meets each dialog as it is first shown. The dialog's own event loop has not started yet then, so
// what is done with it is queued to run inside that loop, once the dialog stands on the screen.
class Guard final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        // The property stays on the dialog, so one hidden and shown again is not met twice.
        if (!dialog || dialog->property("varlune_met").toBool()) return false;
        dialog->setProperty("varlune_met", true);
        QMetaObject::invokeMethod(dialog, [shown = QPointer<QDialog>(dialog)] { meet(shown); }, Qt::QueuedConnection);
        return false;
    }

private:
    static void meet(const QPointer<QDialog>& dialog) {
        if (!dialog) return;
        auto* box = qobject_cast<QMessageBox*>(dialog.data());
        if (box && armed && armed->take(*box)) return;
        if (!box && other_taker && other_taker(*dialog)) return;
        ADD_FAILURE() << "a box no test expected was shown: \"" << dialog->windowTitle().toStdString() << "\": "
                      << (box ? box->text().toStdString() : std::string("(not a message box)"));
        dialog->done(QDialog::Rejected);
    }
};

}  // namespace

void guard_boxes() {
    // Static because installEventFilter takes no ownership: the filter has to outlive this call.
    static Guard guard;
    qApp->installEventFilter(&guard);
}

void take_other_dialogs(std::function<bool(QDialog&)> taker) { other_taker = std::move(taker); }

Answerer::Answerer(QString button, std::function<bool()> once) : button_(std::move(button)), once_(std::move(once)) {
    if (armed) ADD_FAILURE() << "an Answerer is armed already";
    armed = this;
}

Answerer::~Answerer() {
    // If a later Answerer has replaced this one, it stays armed.
    if (armed == this) armed = nullptr;
}

bool Answerer::take(QMessageBox& box) {
    // An Answerer stays armed after its box but refuses a second, such as one opened by the button
    // it presses.
    if (seen_) return false;
    SeenBox seen{box.windowTitle(), box.text(), box.icon(), {}, box.frameGeometry()};
    // Buttons in the order the box lays them out on screen.
    QList<QAbstractButton*> buttons = box.buttons();
    std::sort(buttons.begin(), buttons.end(),
              [](QAbstractButton* a, QAbstractButton* b) { return a->x() < b->x(); });
    for (QAbstractButton* button : buttons) seen.buttons << button->text().remove('&');
    seen_ = seen;
    if (!once_) {
        answer(box);
        return true;
    }
    auto* looking = new QTimer(&box);
    auto* since = new QElapsedTimer;
    since->start();
    QObject::connect(looking, &QTimer::timeout, &box, [this, &box, looking, since] {
        const bool held = once_();
        // Each tick tests the condition again: at 4999 ms a false result still waits, at 5000 ms
        // it is reported and the box answered.
        if (!held && since->elapsed() < 5000) return;
        if (!held) ADD_FAILURE() << "the condition to answer the box never held";
        // Stopped before answering, since a click may run a nested event loop, where another tick
        // would use the deleted clock and answer twice.
        looking->stop();
        delete since;
        answer(box);
    });
    looking->start(5);
    return true;
}

void Answerer::answer(QMessageBox& box) {
    QAbstractButton* press = nullptr;
    // A button labelled "&Oui" matches "Oui"; if several match, the last is pressed.
    for (QAbstractButton* button : box.buttons())
        if (button->text().remove('&') == button_) press = button;
    if (press) {
        press->click();
    } else if (button_.isEmpty()) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&box, &escape);
    } else {
        ADD_FAILURE() << "the box has no button " << button_.toStdString();
        box.done(0);
    }
}

std::optional<SeenBox> Answerer::seen() {
    // Waiting runs the event loop, so a box shown without blocking can still be met here.
    if (!seen_ && !QTest::qWaitFor([this] { return seen_.has_value(); }, 1000))
        ADD_FAILURE() << "no message box appeared";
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
