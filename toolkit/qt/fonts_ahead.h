// The fonts' set-up, begun ahead on a thread of its own.
#pragma once

#include <thread>

namespace toolkit::qt {

// fontconfig's set-up (reading its configuration files and the cache of the fonts installed) is the
// longest step of the program's start, a third of all it does before its first frame, and the
// first text Qt measures waits for it. Begun on a thread of its own as the program starts, it runs
// while Qt connects to the display and loads its platform. The result is fontconfig's one
// configuration of the process, which Qt then finds made.
//
// Needs nothing of Qt, and may be made before the application. wait() returns once the set-up is
// over (at once when it never began: no fontconfig in the process); the destructor waits too.
// Should Qt ask for the fonts before wait(), nothing breaks: fontconfig keeps the first of two
// configurations made at once, and throws the other away.
class FontsAhead {
public:
    FontsAhead();
    void wait();

private:
    std::jthread setting_up_;
};

}  // namespace toolkit::qt
