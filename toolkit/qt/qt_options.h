// Qt's own command-line options, as Qt itself takes them.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace toolkit::qt {

// What QApplication takes of a command line.
struct TakenByQt {
    std::vector<bool> taken;     // for each argument after the program's name: Qt takes it
    bool lacks_value = false;    // the last argument is an option of Qt's that wanted a value after it
};

// Asks Qt which of the arguments are its own: a QApplication, made in a process of its own that
// ends at once (leaving nothing behind in this one), reads them and removes those it takes, as the
// program's application will; on the platform the program would start on, whose plugin takes its
// own options (-display for X11), and where that platform cannot start (no display) on Qt's
// offscreen one for the others. Costs some ten milliseconds; to be made before any thread starts.
// nullopt when Qt could not be asked.
std::optional<TakenByQt> askQt(const std::vector<std::string>& arguments);

}  // namespace toolkit::qt
