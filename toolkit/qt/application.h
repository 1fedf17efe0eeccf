// The program's Qt application: the event loop, the French translation of Qt's own texts (the
// message boxes' buttons), and the window. Holds no Qt header, so the start-up needs none.
#pragma once

#include <memory>

#include "toolkit/toolkit.h"

namespace toolkit::qt {

class Form;

class Application {
public:
    // Starts Qt on the command line's display. Only one may exist at a time.
    Application(int& argc, char** argv);
    ~Application();

    // The window, empty until the program lays it out. Others can be made beside it (tests do).
    toolkit::Form& form();
    // Delivers the window's load to its handlers, shows the window where it was left at the last
    // run's end, and runs the event loop until the window is closed, keeping where it was left then
    // (in the settings named by the desktop id). Returns the program's exit status: 0 once closed,
    // 1 after an error.
    int run();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace toolkit::qt
