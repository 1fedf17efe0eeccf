// A screen reader's view of the desktop the tests run on: a D-Bus session of the tests' own with
// the AT-SPI accessibility bus on it, and an AT-SPI client (libatspi) hearing every focus event and
// every notification that shows.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

struct _AtspiEvent;  // libatspi's AtspiEvent; libatspi itself stays out of this header

namespace e2e {

class Program;

// A focus event as a screen reader got it: what the focused object was at that moment.
struct Focus {
    std::string role, name, description;
    std::string text;  // its whole text, if it has some to read
    std::string parent_role;  // and its parent's
    // The shape of the focused object if it is a table, or else of its parent if that is one.
    int rows = -1, columns = -1;
};

class Assistive {
public:
    // Starts the session bus on the tests' display (starting that first) and listens; the
    // programs started afterwards reach it.
    static Assistive& get();
    ~Assistive();

    // The focus events heard so far, oldest first; the words of the notifications shown so far,
    // which are what a screen reader speaks as they show; and forgetting them.
    const std::vector<Focus>& focuses() const { return focuses_; }
    const std::vector<std::string>& notifications() const { return notifications_; }
    void forget() {
        focuses_.clear();
        notifications_.clear();
    }

    // Calls the test, hearing what comes meanwhile, until it holds or the time runs out.
    bool eventually(const std::function<bool()>& test,
                    std::chrono::milliseconds patience = std::chrono::milliseconds(5000));
    // Hears what comes for that long.
    void listen(std::chrono::milliseconds time);
    // Opens the program's menu with its keys, as Program::openMenu does, until one of its items
    // takes the focus. Needs a program started after get(), which reaches this bus.
    bool openMenu(Program& program, const std::string& keys);
    // Whether a program of that name is on the accessibility bus's desktop.
    bool onDesktop(const std::string& program);

    // Sets the desktop's accessibility status (org.a11y.Status IsEnabled), as a screen reader
    // does when it starts.
    bool setEnabled(bool enabled);
    // Takes the bus's address off the X display, as on a desktop that does not put it there: a
    // program then learns of the bus from the session bus only.
    bool hideFromX();

private:
    Assistive();
    void pump();
    friend void hear(_AtspiEvent* event, void* self);

    pid_t session_ = 0;
    void* listener_ = nullptr;
    std::vector<Focus> focuses_;
    std::vector<std::string> notifications_;
};

}  // namespace e2e
