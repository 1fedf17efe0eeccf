#include "toolkit/qt/ending.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace toolkit::qt {

namespace {

constexpr int caught[] = {SIGTERM, SIGINT, SIGHUP};
// The pipe a handler writes the signal's number to, for the event loop to read: only that may
// be done within a handler.
int pipe_ends[2] = {-1, -1};
volatile sig_atomic_t pending = 0;  // a signal written and not read yet

extern "C" void on_signal(int number) {
    if (pending == number) {
        // The same again before the loop could end the program: end it now.
        signal(number, SIG_DFL);
        raise(number);
        return;
    }
    pending = number;
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    (void)!write(pipe_ends[1], &byte, 1);
    errno = saved;
}

}  // namespace

SignalEnding::SignalEnding(std::function<void()> ending) : close_(std::move(ending)) {
    if (pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::perror("pipe2");
        std::abort();
    }
    notifier_ = new QSocketNotifier(pipe_ends[0], QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] {
        unsigned char byte = 0;
        if (read(pipe_ends[0], &byte, 1) != 1) return;
        notifier_->setEnabled(false);
        const int number = byte;
        close_();
        std::fflush(nullptr);
        signal(number, SIG_DFL);
        raise(number);
        std::_Exit(128 + number);  // were the signal blocked
    });
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : caught) sigaction(number, &action, nullptr);
}

SignalEnding::~SignalEnding() {
    for (int number : caught) signal(number, SIG_DFL);
    delete notifier_;
    close(pipe_ends[0]);
    close(pipe_ends[1]);
    pipe_ends[0] = pipe_ends[1] = -1;
    pending = 0;
}

}  // namespace toolkit::qt
