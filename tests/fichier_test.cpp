// The game file: each state that matters written and read back the same, the text as people read
// it, and each bad file with the reason it gets.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/board.h"
#include "tests/e2e/temp_folder.h"
#include "tests/unprivileged.h"
#include "keeping/fichier.h"

namespace {

using fichier::Partie;
using engine::Level;

// Columns written as the file writes them, "4455", into the 0-based columns a game holds.
std::vector<int> colonnes(std::string_view chiffres) {
    // Only a shift from '1', with no check: "4455" gives 3, 3, 4, 4 and "9" gives 8, the last
    // column. The digits passed in have to be 1 to 9.
    std::vector<int> suite;
    for (char c : chiffres) suite.push_back(c - '1');
    return suite;
}

// The drawn game's moves (a full board with no line of four), as columns.
std::string drawn_columns(std::size_t count) {
    // The list drawn_game holds cells numbered from 1, nine to a row, so the column is what is
    // left after dividing by 9: cells 1, 10 and 19 all give '1', and cells 9 and 18 give '9'. A
    // count of 63 fills the board; a smaller one stops the same game earlier.
    std::string chiffres;
    for (std::size_t n = 0; n < count; ++n) chiffres += static_cast<char>('1' + (drawn_game[n] - 1) % 9);
    return chiffres;
}

// The columns as the file writes them.
std::string chiffres(const std::vector<int>& suite) {
    // The inverse of colonnes: 3, 3, 4, 4 gives "4455" again, so a failure message shows moves as
    // the file would.
    std::string texte;
    for (int colonne : suite) texte += static_cast<char>('1' + colonne);
    return texte;
}

}  // namespace

namespace fichier {
// GoogleTest prints the two games of a failed comparison through this operator. It finds it by the
// type of the argument, which is why it has to stand in the namespace of Partie and not in the
// unnamed one. An opponent of -1 stands for a game between two players.
std::ostream& operator<<(std::ostream& out, const Partie& partie) {
    return out << "{adversaire " << (partie.adversaire ? static_cast<int>(*partie.adversaire) : -1) << ", ouvre "
                << (partie.rouge_ouvre ? "rouge" : "bleu") << ", coups " << chiffres(partie.coups)
               << ", retablir " << chiffres(partie.a_retablir) << ", scores " << partie.score_bleu << ' ' << partie.score_rouge << '}';
}
}  // namespace fichier

namespace {

// ---- States written and read back.

struct State {
    // Shown with any failure through SCOPED_TRACE, since all the states share one test body.
    const char* name;
    Partie partie;
};

// Each state goes through defaut, ecrire and lire in turn, and the game that comes out is compared
// whole with the one put in, so a field lost on either side shows up here.
TEST(GameFile, EachStateIsReadBackAsItWasWritten) {
    // The values follow the order of Partie's members: opponent (none for two players), whether
    // red opens, moves played, moves to replay, blue's score, red's score. The large scores sit on
    // limits: 32768 is one past a signed 16-bit number, 4294967296 is 2^32, and
    // 9223372036854775807 is the largest signed 64-bit number. The last state splits the first 62
    // moves of the drawn game into 60 played and, through substr(60), 2 to replay, which leaves
    // one of the 63 cells empty.
    const State states[] = {
        {"the empty board, two players", {std::nullopt, false, {}, {}, 0, 0}},
        {"the empty board, the computer to open", {Level::moyen, true, {}, {}, 0, 0}},
        {"mid-game against facile", {Level::facile, false, colonnes("4455"), {}, 2, 1}},
        {"mid-game against moyen, opened by the computer", {Level::moyen, true, colonnes("545"), {}, 0, 3}},
        {"mid-game against difficile, the computer to move", {Level::difficile, false, colonnes("54"), {}, 1, 1}},
        {"after a take-back, two players", {std::nullopt, false, colonnes("45"), colonnes("56"), 0, 0}},
        {"after a take-back against the computer", {Level::facile, false, colonnes("4453"), colonnes("62"), 4, 0}},
        {"everything taken back", {std::nullopt, true, {}, colonnes("123"), 0, 0}},
        {"scores past 16 bits", {std::nullopt, false, colonnes("9"), {}, 32768, 40000}},
        {"scores past 32 bits, red's the largest the game counts",
         {std::nullopt, true, colonnes("1"), {}, 4294967296, 9223372036854775807}},
        {"one move short of a full board", {std::nullopt, false, colonnes(drawn_columns(62)), {}, 7, 7}},
        {"two moves to replay before a full board",
         {Level::moyen, false, colonnes(drawn_columns(60)), colonnes(drawn_columns(62).substr(60)), 0, 0}},
    };
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        // Comes before ecrire, which throws on a game that is none to keep: a wrong entry in the
        // table is then reported by its reason and not as an exception.
        ASSERT_EQ(fichier::defaut(state.partie), std::nullopt);
        const std::string texte = fichier::ecrire(state.partie);
        const fichier::Lu lu = fichier::lire(texte);
        EXPECT_EQ(lu.raison, "");
        // An ASSERT, as the next line reads through the optional. It ends the whole test, so the
        // states after a refused one are not tried.
        ASSERT_TRUE(lu.partie.has_value());
        EXPECT_EQ(*lu.partie, state.partie);
    }
}

TEST(GameFile, IsWrittenAsDocumented) {
    const Partie partie{Level::moyen, false, colonnes("4455"), colonnes("6"), 3, 40000};
    // The text is compared byte for byte, comment line and field order included. The line "trait"
    // is not a member set above but follows from the others: blue opens and four moves have been
    // played, so the turn is blue's again. The columns 3, 3, 4, 4 held in memory come out as 4455.
    EXPECT_EQ(fichier::ecrire(partie),
              "varlune-partie 1\n"
              "# Les coups : les colonnes jouées depuis la grille vide, de 1 (à gauche) à 9.\n"
              "adversaire: moyen\n"
              "ouvre: bleu\n"
              "trait: bleu\n"
              "score-bleu: 3\n"
              "score-rouge: 40000\n"
              "coups: 4455\n"
              "retablir: 6\n"
              "fin\n");
    // With no moves the turn belongs to whoever opens, here red. An empty list is written as the
    // bare name and colon, with no space after it.
    EXPECT_EQ(fichier::ecrire({std::nullopt, true, {}, {}, 0, 0}),
              "varlune-partie 1\n"
              "# Les coups : les colonnes jouées depuis la grille vide, de 1 (à gauche) à 9.\n"
              "adversaire: deux joueurs\n"
              "ouvre: rouge\n"
              "trait: rouge\n"
              "score-bleu: 0\n"
              "score-rouge: 0\n"
              "coups:\n"
              "retablir:\n"
              "fin\n");
}

TEST(GameFile, ReadsWhatPeopleWriteAsWell) {
    // Fields in another order, comments, blank lines, spaces, CR LF and a byte order mark.
    const fichier::Lu lu = fichier::lire(
        "\xEF\xBB\xBFvarlune-partie 1\r\n"
        "# écrit à la main\r\n"
        "\r\n"
        "coups:   1234  \r\n"
        "  trait : bleu\r\n"
        "ouvre: bleu\r\n"
        "retablir:\r\n"
        "adversaire: difficile\r\n"
        "score-rouge: 007\r\n"
        "score-bleu: 0\r\n"
        "fin\r\n"
        "# la fin\r\n");
    // An empty reason goes with a game, a filled one with a refusal. Here a comment after "fin" is
    // still accepted, while a field there is refused (see "text after the end" among the bad
    // files).
    EXPECT_EQ(lu.raison, "");
    ASSERT_TRUE(lu.partie.has_value());
    // The score 007 is read as 7, and as red's although its line comes before blue's: the name
    // decides, not the place. The extra parentheses keep the macro from taking the commas within
    // the braces as separators of its arguments.
    EXPECT_EQ(*lu.partie, (Partie{Level::difficile, false, colonnes("1234"), {}, 0, 7}));
}

TEST(GameFile, GivesTheCellEachMoveLandsIn) {
    // Column 1 twice, then 9, then 5; then the moves to replay, 1 and 9, on top of those.
    const Partie partie{std::nullopt, false, colonnes("1195"), colonnes("19"), 0, 0};
    // Cells count from 1 along the rows of nine, starting at the bottom, so a cell is 9 times the
    // pieces already in the column, plus the column. The second move in column 1 gives 9 + 1 = 10.
    // The moves to replay carry on from there: column 1 already holds two, giving 18 + 1 = 19, and
    // column 9 holds one, giving 9 + 9 = 18.
    EXPECT_EQ(fichier::cases(partie), (std::vector<int>{1, 10, 9, 5, 19, 18}));
}

TEST(GameFile, RefusesToWriteAGameThatIsNoneToKeep) {
    // The opener plays moves 1, 3, 5 and 7, all in column 1, and so ends the game with a vertical
    // line of four.
    EXPECT_THROW(fichier::ecrire({std::nullopt, false, colonnes("1212121"), {}, 0, 0}), std::invalid_argument);
    EXPECT_THROW(fichier::ecrire({std::nullopt, false, {}, {}, -1, 0}), std::invalid_argument);
    // Columns in memory run from 0 to 8, so 9 is the first one off the board.
    EXPECT_THROW(fichier::ecrire({std::nullopt, false, {9}, {}, 0, 0}), std::invalid_argument);
}

// ---- Bad files, each with its reason.

// A valid file but for the fields given, each "name: value" replacing that field's line.
std::string valid_but(std::initializer_list<std::pair<std::string, std::string>> changed) {
    std::string texte =
        "varlune-partie 1\n"
        "adversaire: moyen\n"
        "ouvre: bleu\n"
        "trait: bleu\n"
        "score-bleu: 3\n"
        "score-rouge: 4\n"
        "coups: 4455\n"
        "retablir:\n"
        "fin\n";
    for (const auto& [name, value] : changed) {
        // The newline and the colon around the name make it match a whole field at the start of a
        // line; the + 1 steps over that newline. The name has to be one of the fields above. The
        // search is done anew for each change, since an earlier one may have moved the lines.
        const std::size_t at = texte.find("\n" + name + ":") + 1;
        const std::size_t end = texte.find('\n', at);
        // An empty value leaves "name:" without a space, the form the writer gives an empty list.
        texte.replace(at, end - at, name + ":" + (value.empty() ? "" : " ") + value);
    }
    return texte;
}

// One refused file: how to put it on the disk, and the whole reason expected for it. A function
// and not a text makes the file, because some cases are no text at all: a folder, a pipe, a link,
// or nothing.
struct BadFile {
    const char* name;
    // Makes the file at that path (or leaves nothing there).
    std::function<void(const std::string&)> make;
    // Compared in full, so a change to the wording, the quoting or the line number in a message
    // has to be made here as well.
    std::string reason;
};

// The bytes are copied into the function returned, which runs later, when the argument is gone.
// They are a std::string so that NUL bytes count, and the binary mode writes line ends as given.
std::function<void(const std::string&)> holding(std::string bytes) {
    return [bytes](const std::string& path) { std::ofstream(path, std::ios::binary) << bytes; };
}

TEST(GameFile, EachBadFileGetsItsReason) {
    // Also serves to compute where to cut or insert: valid_but({}) gives this same text, so an
    // offset found in one holds in the other.
    const std::string valid = valid_but({});
    // If the unchanged file were refused, the cases built from it would prove nothing about their
    // one change, so the test stops here.
    ASSERT_TRUE(fichier::lire(valid).partie.has_value()) << fichier::lire(valid).raison;
    std::string big = "varlune-partie 1\n";
    while (big.size() <= fichier::taille_maximale) big += "# un commentaire pour rien, encore et encore\n";
    // The loop stops at the first whole line past the limit, so the exact size depends on the
    // length of that line. The expected reason quotes it, hence the value kept here.
    const std::size_t big_size = big.size();

    // Each entry aims at one defect and keeps the rest consistent. In "12121213" the seventh move
    // completes column 1 for the opener, so the eighth is the one refused; "1212121" stops on that
    // line, and its seven moves need "trait" set to red. Moves to replay count from 1 again: after
    // "121212", the first of "12" makes the line and the second is refused. The score
    // 9223372036854775808 is one past the largest counted. On Linux, reading /proc/self/mem from
    // its start gives an input-output error, as nothing is mapped there.
    const BadFile files[] = {
        {"missing", [](const std::string&) {}, "le fichier n'existe pas"},
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); },
         "c'est un dossier, pas un fichier"},
        {"a named pipe", [](const std::string& path) { mkfifo(path.c_str(), 0600); }, "ce n'est pas un fichier ordinaire"},
        {"unreadable: the disk fails under it",
         [](const std::string& path) { std::filesystem::create_symlink("/proc/self/mem", path); },
         "la lecture a échoué : le disque ne répond pas (erreur d'entrée-sortie)"},
        {"empty", holding(""), "le fichier est vide"},
        {"blank", holding("\n  \r\n\t\n"), "le fichier est vide"},
        {"binary: a NUL byte", holding(valid.substr(0, 30) + std::string(1, '\0') + valid.substr(30)),
         "ce n'est pas un fichier texte : il contient des octets binaires"},
        {"binary: not UTF-8", holding("varlune-partie 1\n# \xE9t\xE9\n" + valid.substr(17)),
         "ce n'est pas un fichier texte : il contient des octets binaires"},
        {"binary: random bytes", holding(std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00", 10)),
         "ce n'est pas un fichier texte : il contient des octets binaires"},
        {"truncated within the moves", holding(valid.substr(0, valid.find("coups: 44") + 9)),
         "le fichier est tronqué : il manque sa dernière ligne, « fin »"},
        {"truncated within its last line", holding(valid.substr(0, valid.size() - 2)),
         "le fichier est tronqué : il manque sa dernière ligne, « fin »"},
        {"huge", holding(big),
         "le fichier est trop gros (" + std::to_string(big_size) + " octets, pour 65536 au plus)"},
        {"huge, and sparse: found by its size, not read",
         [](const std::string& path) {
             // The temporary stream is closed at the end of this statement, so the header is on
             // the disk before the file is stretched.
             std::ofstream(path) << "varlune-partie 1\n";
             // Stretches the file to 2^30 = 1073741824 bytes without writing them. The added part
             // reads as NUL bytes, yet the reason expected is the size and not binary content. A
             // failed ASSERT leaves only this function, and the loop goes on.
             ASSERT_EQ(truncate(path.c_str(), 1 << 30), 0);
         },
         "le fichier est trop gros (1073741824 octets, pour 65536 au plus)"},
        {"another program's file", holding("[General]\nwindow=1\n"),
         "ce n'est pas une partie de Varlune : sa première ligne n'est pas « varlune-partie 1 »"},
        {"a header that only starts alike", holding("varlune-parties 1\nfin\n"),
         "ce n'est pas une partie de Varlune : sa première ligne n'est pas « varlune-partie 1 »"},
        {"unknown version", holding("varlune-partie 2\nplateau: 9x7\nfin\n"),
         "le format « 2 » est inconnu : ce programme lit le format 1"},
        {"no version", holding("varlune-partie\nfin\n"),
         "sa première ligne ne donne pas la version du format : « varlune-partie 1 » est attendu"},
        {"lines ended by CR alone", holding([] {
             // Built in a function called on the spot because std::replace works in place. Not one
             // LF is left, so the whole file is a single line to a reader that looks for LF.
             std::string text = valid_but({});
             std::replace(text.begin(), text.end(), '\n', '\r');
             return text;
         }()),
         "ses lignes finissent par un retour chariot seul (CR) : ce programme lit les fins de ligne LF ou CR LF"},
        {"a CR alone in a line", holding(valid_but({{"adversaire", "moyen\rfacile"}})),
         "ses lignes finissent par un retour chariot seul (CR) : ce programme lit les fins de ligne LF ou CR LF"},
        {"a full column", holding(valid_but({{"coups", "11111111"}})),
         "le coup n° 8, colonne 1, va dans une colonne déjà pleine"},
        {"a move after a line of four", holding(valid_but({{"coups", "12121213"}})),
         "le coup n° 8, colonne 3, vient après un alignement de quatre pions : la partie était finie"},
        {"moves ending on a line of four", holding(valid_but({{"coups", "1212121"}, {"trait", "rouge"}})),
         "le dernier coup aligne quatre pions : la partie est finie"},
        {"a full board", holding(valid_but({{"coups", drawn_columns(63)}, {"trait", "rouge"}})),
         "la grille est pleine : la partie est finie"},
        {"a column out of range: 0", holding(valid_but({{"coups", "4405"}})),
         "ligne 7 : le coup n° 3, « 0 », n'est pas une colonne de la grille (1 à 9)"},
        {"a column out of range: a letter", holding(valid_but({{"coups", "44A5"}})),
         "ligne 7 : le coup n° 3, « A », n'est pas une colonne de la grille (1 à 9)"},
        {"a column out of range: a space", holding(valid_but({{"coups", "44 55"}})),
         "ligne 7 : le coup n° 3, «   », n'est pas une colonne de la grille (1 à 9)"},
        {"a move to replay after a line of four", holding(valid_but({{"coups", "121212"}, {"retablir", "12"}})),
         "le coup à rétablir n° 2, colonne 2, vient après un alignement de quatre pions : la partie était finie"},
        {"a move to replay into a full column", holding(valid_but({{"coups", "1111111"}, {"trait", "rouge"}, {"retablir", "1"}})),
         "le coup à rétablir n° 1, colonne 1, va dans une colonne déjà pleine"},
        {"moves to replay ending on a line of four", holding(valid_but({{"coups", "121212"}, {"retablir", "1"}})),
         "le dernier coup à rétablir aligne quatre pions : la partie serait finie"},
        {"a negative score", holding(valid_but({{"score-bleu", "-3"}})),
         "ligne 5 : le score « -3 » n'est pas un nombre entier positif"},
        {"a score in words", holding(valid_but({{"score-rouge", "douze"}})),
         "ligne 6 : le score « douze » n'est pas un nombre entier positif"},
        {"a score left empty", holding(valid_but({{"score-rouge", ""}})),
         "ligne 6 : le score «  » n'est pas un nombre entier positif"},
        {"a score past the largest counted", holding(valid_but({{"score-rouge", "9223372036854775808"}})),
         "ligne 6 : le score « 9223372036854775808 » dépasse le plus grand que le jeu compte, 9223372036854775807"},
        {"the turn against the moves", holding(valid_but({{"trait", "rouge"}})),
         "ligne 4 : le trait est donné au joueur rouge alors que les coups le donnent au joueur bleu"},
        {"the turn against who opened", holding(valid_but({{"ouvre", "rouge"}})),
         "ligne 4 : le trait est donné au joueur bleu alors que les coups le donnent au joueur rouge"},
        {"an unknown opponent", holding(valid_but({{"adversaire", "expert"}})),
         "ligne 2 : l'adversaire « expert » est inconnu (deux joueurs, facile, moyen ou difficile)"},
        {"neither blue nor red", holding(valid_but({{"ouvre", "vert"}})), "ligne 3 : « vert » n'est ni « bleu » ni « rouge »"},
        {"a field missing", holding("varlune-partie 1\nadversaire: moyen\nfin\n"), "il manque le champ « ouvre »"},
        {"a field twice", holding(valid_but({}).insert(valid.find("fin"), "coups: 1\n")),
         "ligne 9 : le champ « coups » est donné deux fois"},
        {"an unknown field", holding(valid_but({}).insert(valid.find("fin"), "plateau: 9x7\n")),
         "ligne 9 : le champ « plateau » est inconnu"},
        {"a line that is no field", holding(valid_but({}).insert(valid.find("fin"), "Bonjour tout le monde\n")),
         "ligne 9 : « Bonjour tout le monde » n'est pas de la forme « champ: valeur »"},
        {"a long line, quoted cut short",
         holding(valid_but({}).insert(valid.find("fin"), std::string(60, 'x') + "\n")),
         "ligne 9 : « " + std::string(40, 'x') + "… » n'est pas de la forme « champ: valeur »"},
        {"text after the end", holding(valid + "coups: 1\n"), "ligne 10 : du texte suit la ligne « fin »"},
    };
    const TempFolder folder;
    int n = 0;
    for (const BadFile& file : files) {
        SCOPED_TRACE(file.name);
        // A new number for each file keeps the paths apart: "missing" needs a path where nothing
        // exists, and making a folder, a pipe or a link fails where something already stands.
        const std::string path = folder.path + "/partie-" + std::to_string(++n) + ".varlune";
        file.make(path);
        const fichier::Lu lu = fichier::ouvrir(path);
        // An EXPECT, so one file read wrongly does not hide the results of those after it.
        EXPECT_FALSE(lu.partie.has_value());
        EXPECT_EQ(lu.raison, file.reason);
    }
}

// Without the right to read it, for a user who has no right to (root has every right).
TEST(GameFile, AFileWithoutTheRightToReadIt) {
    const TempFolder folder;
    // Lets every user pass through the folder, so that the refusal comes from the file's own
    // rights and not from the folder's.
    chmod(folder.path.c_str(), 0755);
    const std::string path = folder.path + "/partie.varlune";
    std::ofstream(path) << valid_but({});
    // Taken away only once the text is written. The content is a valid game, which leaves the
    // missing right as the sole ground for refusal.
    chmod(path.c_str(), 0);
    EXPECT_EQ(unprivileged([&] { return fichier::ouvrir(path).raison; }), "l'accès en est refusé");
}

TEST(GameFile, OpensWhatItSaved) {
    const TempFolder folder;
    const std::string path = folder.path + "/partie.varlune";
    const Partie partie{Level::facile, true, colonnes("545"), colonnes("3"), 12, 70000};
    // No value means the file was saved. The game then comes back through ouvrir, so this covers
    // the path by way of the disk, where the test of the states above stays in memory.
    EXPECT_EQ(fichier::enregistrer(path, partie), std::nullopt);
    const fichier::Lu lu = fichier::ouvrir(path);
    ASSERT_TRUE(lu.partie.has_value()) << lu.raison;
    EXPECT_EQ(*lu.partie, partie);
}

}  // namespace
