// The program's command line, read before Qt starts, so that asking for the help or the version
// needs no display. Holds no Qt header, so the start-up needs none.
#pragma once

#include <optional>
#include <string>

namespace toolkit::qt {

// What the help and the version say of the program.
struct ProgramInfo {
    std::string name;     // as typed on the command line: "varlune"
    std::string version;  // "1.0.0"
    std::string summary;  // one line on what it is
};

// Reads the arguments. --help (-h) prints the usage and --version (-v) the name and version, on
// standard output; an unknown option or an argument that is no option prints one line saying so
// and the usage, on standard error. The options of Qt itself (-platform, -display, -style, ...)
// are let through for the application to read. Returns the status to end the program with (0 after
// the help or the version, 2 after an error), or nullopt when the program is to go on. Also gives
// Qt the program's name and version.
std::optional<int> readCommandLine(int argc, char** argv, const ProgramInfo& program);

}  // namespace toolkit::qt
