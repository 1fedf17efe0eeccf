// The program's command line, read before Qt starts, so that asking for the help or the version
// needs no display. Holds no Qt header, so the start-up needs none.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace toolkit::qt {

// What the help and the version say of the program.
struct ProgramInfo {
    std::string name;     // as typed on the command line: "varlune"
    std::string version;  // "1.0.0"
    std::string summary;  // one line on what it is
    // The one argument the program takes after its options, as the usage names it ("PARTIE"), and
    // what it is, for the usage; empty when it takes none.
    std::string operand = {};
    std::string operand_summary = {};
    // The program's own options besides --help and --version, as the usage shows them: the name
    // ("heberger"), the value it takes ("PORT"; empty for none), and what it does.
    struct Option {
        std::string name, value, summary;
    };
    std::vector<Option> options = {};
};

// What the command line asks for.
struct Arguments {
    std::optional<int> status;  // the status to end with at once, or nullopt to go on
    std::string operand;        // the argument given, when the program takes one; else empty
    // The program's own options given, by name, with their values (empty for one that takes none).
    std::map<std::string, std::string> options = {};
};

// As readCommandLine, for a program that may take one argument (ProgramInfo::operand): the usage
// shows it, one argument is accepted and handed back, a second is refused as an argument is when
// the program takes none.
Arguments readArguments(int argc, char** argv, const ProgramInfo& program);

// Reads the arguments. --help (-h) prints the usage and --version (-v) the name and version, on
// standard output; an unknown option or an argument that is no option prints one line saying so
// and the usage, on standard error. The options of Qt itself (-platform, -display, -style, ...)
// are let through for the application to read. Returns the status to end the program with (0 after
// the help or the version, 2 after an error), or nullopt when the program is to go on. Also gives
// Qt the program's name and version. For a program that takes no argument.
std::optional<int> readCommandLine(int argc, char** argv, const ProgramInfo& program);

}  // namespace toolkit::qt
