// The command line of a program that takes one argument (the game file to open): the argument
// handed back as given, a second one refused, and the usage naming it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/temp_folder.h"
#include "toolkit/qt/command_line.h"

namespace {

using toolkit::qt::ProgramInfo;

const ProgramInfo program{"varlune", "1.0.0", "Varlune, un jeu.", "PARTIE", "la partie à ouvrir (un fichier .varlune)"};

// Compared character for character with what the program prints, so a change of wording, spacing
// or accents in the usage has to be made here too.
const std::string usage =
    "Utilisation : varlune [OPTION]... [PARTIE]\n"
    "Varlune, un jeu.\n"
    "\n"
    "  PARTIE  la partie à ouvrir (un fichier .varlune)\n"
    "\n"
    "  -h, --help     affiche cette aide et s'arrête\n"
    "  -v, --version  affiche la version et s'arrête\n"
    "\n"
    "Les options de Qt sont acceptées aussi, dont -platform NOM et -display AFFICHAGE.\n";

struct Read {
    toolkit::qt::Arguments arguments;
    std::string out, err;
};

// Reads the command line as the program does, with what it prints caught.
Read read(std::vector<std::string> words, bool with_operand = true) {
    const TempFolder folder;
    const std::string out = folder.path + "/out", err = folder.path + "/err";
    // Empties the stdio buffers before the descriptors change, so that text printed earlier, the
    // test framework's included, does not end up in the captured files.
    std::fflush(nullptr);
    const int saved_out = dup(STDOUT_FILENO), saved_err = dup(STDERR_FILENO);
    const int to_out = open(out.c_str(), O_WRONLY | O_CREAT, 0600), to_err = open(err.c_str(), O_WRONLY | O_CREAT, 0600);
    dup2(to_out, STDOUT_FILENO);
    dup2(to_err, STDERR_FILENO);
    // The program's name comes first, as argv[0]. It must be inserted before the pointers are
    // taken below, because inserting moves the strings and would leave argv pointing at the wrong
    // places.
    words.insert(words.begin(), "varlune");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    Read result;
    if (with_operand) {
        result.arguments = toolkit::qt::readArguments(static_cast<int>(argv.size()), argv.data(), program);
    } else {
        // Only the status is filled in this way, and the operand keeps its default value.
        result.arguments.status = toolkit::qt::readCommandLine(static_cast<int>(argv.size()), argv.data(), program);
    }
    // Flushed while the descriptors still lead to the files. Done after the restoration, the text
    // still buffered would go to the real output and be absent from the result.
    std::fflush(nullptr);
    dup2(saved_out, STDOUT_FILENO);
    dup2(saved_err, STDERR_FILENO);
    for (int fd : {saved_out, saved_err, to_out, to_err}) close(fd);
    const auto all = [](const std::string& path) {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    result.out = all(out);
    result.err = all(err);
    return result;
}

struct Case {
    const char* name;
    std::vector<std::string> words;
    // Without a value when the program is to go on and run, 0 when it has printed the help and
    // ends, 2 when the command line is refused.
    std::optional<int> status;
    std::string operand, out, err;
};

TEST(Arguments, EachCaseIsReadAsItShould) {
    const Case cases[] = {
        {"nothing", {}, std::nullopt, "", "", ""},
        {"a file", {"partie.varlune"}, std::nullopt, "partie.varlune", "", ""},
        {"a file after Qt's options", {"-platform", "offscreen", "-style", "Fusion", "/parties/été.varlune"},
         std::nullopt, "/parties/été.varlune", "", ""},
        {"a file named like an option, after --", {"--", "-x.varlune"}, std::nullopt, "-x.varlune", "", ""},
        {"two files", {"a.varlune", "b.varlune"}, 2, "", "", "varlune: argument inattendu : b.varlune\n" + usage},
        {"the help", {"--help"}, 0, "", usage, ""},
        {"an unknown option", {"--bogus", "a.varlune"}, 2, "", "", "varlune: option inconnue : --bogus\n" + usage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Read got = read(c.words);
        EXPECT_EQ(got.arguments.status, c.status);
        // On a refusal the operand is expected empty: with two files, the first one is not handed
        // back although it was acceptable by itself.
        EXPECT_EQ(got.arguments.operand, c.operand);
        EXPECT_EQ(got.out, c.out);
        EXPECT_EQ(got.err, c.err);
    }
}

TEST(Arguments, AProgramThatTakesNoneRefusesOne) {
    const Read got = read({"partie.varlune"}, false);
    EXPECT_EQ(got.arguments.status, 2);
    // Only the first line is compared, up to the line break, since the usage that follows differs
    // from the one above.
    EXPECT_EQ(got.err.substr(0, got.err.find('\n')), "varlune: argument inattendu : partie.varlune");
    // The operand's name is in the description passed in, so its absence shows that the usage
    // leaves it out. The search is case-sensitive, and the "partie.varlune" of the first line does
    // not match.
    EXPECT_EQ(got.err.find("PARTIE"), std::string::npos) << got.err;
}

}  // namespace
