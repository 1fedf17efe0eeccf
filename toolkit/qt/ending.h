// The program's end on SIGTERM, SIGINT and SIGHUP: what closing its window does (it keeps where the
// window was left, and tells the program, Form_Unload), and then the end a signal brings, with the
// signal's usual status, as if nothing had caught it.
#pragma once

#include <functional>

class QSocketNotifier;

namespace toolkit::qt {

class SignalEnding {
public:
    // Catches the three signals from now on; when one comes, the event loop (or the loop of a box
    // open at the time) runs ending, then the signal ends the program. The same signal again
    // before that ends it at once. One may exist at a time. Needs a QCoreApplication.
    explicit SignalEnding(std::function<void()> ending);
    // Gives the signals back their default disposition.
    ~SignalEnding();
    SignalEnding(const SignalEnding&) = delete;
    SignalEnding& operator=(const SignalEnding&) = delete;

private:
    std::function<void()> close_;
    QSocketNotifier* notifier_;
};

}  // namespace toolkit::qt
