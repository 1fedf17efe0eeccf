// The program's start, watched: what Qt says while the application is made.
#pragma once

namespace toolkit::qt {

// Stands between Qt and the terminal while the application starts. Qt reports a display it
// cannot open (after some warnings) as a fatal error, which would end in a core dump with advice
// to reinstall: instead the program ends there with one line saying which display failed, and
// status 1 (after Qt's own messages when QT_DEBUG_PLUGINS is set). Qt's other messages wait, and
// are passed on once it has started.
class Starting {
public:
    // Watches from here on: before the application is made, with its command line.
    Starting(int argc, char** argv);
    // Once the application is made: passes on what Qt said meanwhile, and watches no more.
    void done();
};

}  // namespace toolkit::qt
