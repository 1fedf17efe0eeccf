/*
 * An event filter hung on the window turns its first paint event into a queued report and quit.
 */
#include "bench/first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace bench {

namespace {

class FirstPaint final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        // The base returns false, so the window still gets its paint.
        return QObject::eventFilter(watched, event);
    }

private:
    // Keeps a repaint before the quit from reporting twice.
    bool seen_ = false;
};

}  // namespace

// The window, as parent, deletes the filter.
void quit_after_first_paint(QWidget& window) { window.installEventFilter(new FirstPaint(&window)); }

}  // namespace bench
